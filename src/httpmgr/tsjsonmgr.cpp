/*
 * Reads JSON from text or a file with one lenient reader setup and writes JSON files by atomic
 * replacement. Both readers parse into a local value and move it into the caller's value only
 * after a full parse succeeds, so on -1 the caller's value is left as it was. The readers differ
 * only in logging.
 */
#include "httpmgr/tsjsonmgr.h"

#include <fstream>
#include <memory>
#include <sstream>

#include <json/reader.h>
#include <json/writer.h>

#include "core/fileutil.h"
#include "core/log.h"

namespace ts {

namespace {

// Comments allowed, any value at the root, trailing text ignored; the stack limit keeps a
// hostile nesting depth from exhausting the stack.
bool ParseTolerant(const std::string& text, Json::Value& value, std::string& errors) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["strictRoot"] = false;
    builder["stackLimit"] = 1000;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The reader gets an explicit begin and end pointer, so a text holding NUL bytes is read to
    // its full length rather than cut off at the first NUL.
    return reader->parse(text.data(), text.data() + text.size(), &value, &errors);
}

}  // namespace

int readJsonString(const std::string& text, Json::Value& value) {
    if (text.empty()) {
        return -1;
    }
    try {
        std::string errors;
        Json::Value parsed;
        if (!ParseTolerant(text, parsed, errors)) {
            TS_WRITE_LOG("fail to parse json,error:" + errors);
            return -1;
        }
        value = std::move(parsed);
        return 0;
    } catch (const std::exception&) {
        // Only this exception path logs the whole text; a parse that simply fails logs just the
        // reader's error message.
        TS_WRITE_LOG("fail to parse json,data:" + text);
        return -1;
    }
}

int ReadJsonFile(const std::string& path, Json::Value& value) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    // A missing or unreadable file leaves the buffer empty, so it ends in the same -1 as an empty
    // file.
    if (in) {
        buffer << in.rdbuf();
    }
    const std::string text = buffer.str();
    if (text.empty()) {
        return -1;
    }
    try {
        std::string errors;
        Json::Value parsed;
        if (!ParseTolerant(text, parsed, errors)) {
            return -1;
        }
        value = std::move(parsed);
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

int WriteJsonFile(const std::string& path, const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "   ";
    builder["emitUTF8"] = true;        // texts stay readable, not \u escapes
    builder["commentStyle"] = "None";  // short arrays on one line
    std::string text = Json::writeString(builder, value);
    // An empty result is treated as a failure, so nothing empty is ever written over the file.
    if (text.empty()) {
        return -1;
    }
    text += '\n';
    // Returns the result of WriteFileAtomically, turned into the 0 / -1 convention the readers
    // also use.
    return WriteFileAtomically(path, text) ? 0 : -1;
}

}  // namespace ts
