/*
 * Saves and loads the two download lists as JSON objects that each hold one array,
 * "downloadinglist" or "downloadedlist", in the user config folder. The save functions turn each
 * row into an object through WriteCommon plus members specific to the list. The load functions
 * read elements in file order through ReadCommon and the typed member readers, which throw
 * MalformedElement, so a load stops at the first bad element. On load, DownloadedInsertPosition
 * reorders the downloaded rows so that those of one subject sit together in cworder order.
 */
#include "httpmgr/downloadlistfile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <stdexcept>

#include <json/value.h>

#include "core/fileutil.h"
#include "core/globalmgr.h"
#include "httpmgr/tsjsonmgr.h"

namespace ts {

namespace {

// Status text that SaveDownloadingList stores for every row it writes.
constexpr const char* kPaused = "暂停";

// Thrown for an element that cannot be loaded; loading stops there.
struct MalformedElement : std::runtime_error {
    MalformedElement() : std::runtime_error("malformed download list element") {}
};

// A missing key reads as null in jsoncpp, so an absent member loads as empty text; a present
// member of another kind makes the whole element malformed.
std::string StringMember(const Json::Value& item, const char* key) {
    const Json::Value& value = item[key];
    if (value.isNull()) {
        return {};
    }
    if (!value.isString()) {
        throw MalformedElement();
    }
    return value.asString();
}

// An absent member reads as 0; a present value that is not an int throws.
std::int32_t IntMember(const Json::Value& item, const char* key) {
    const Json::Value& value = item[key];
    if (value.isNull()) {
        return 0;
    }
    if (!value.isInt()) {
        throw MalformedElement();
    }
    return value.asInt();
}

// Accepts an integer or a real value and returns it as a double; an absent member reads as 0.0.
double NumberMember(const Json::Value& item, const char* key) {
    const Json::Value& value = item[key];
    if (value.isNull()) {
        return 0.0;
    }
    if (!value.isNumeric()) {
        throw MalformedElement();
    }
    return value.asDouble();
}

// Sizes are stored as decimal texts; anything else is malformed.
std::int64_t SizeMember(const Json::Value& item, const char* key) {
    // A missing member yields empty text and so throws here, which makes sizes required. "123"
    // gives 123; "12a" stops at 'a', short of the end, and throws; "-5" parses as -5, which
    // LoadDownloadingList then raises to 0 for the total size.
    const std::string text = StringMember(item, key);
    std::int64_t size = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), size);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        throw MalformedElement();
    }
    return size;
}

// Lists written while downloads lived in the temporary folder point into the data folder now.
std::string MovedPath(std::string path) {
    for (const std::string from : {"Local\\Temp", "Local/Temp"}) {
        for (auto at = path.find(from); at != std::string::npos; at = path.find(from, at)) {
            path.replace(at, from.size(), "Roaming");
            // Moves past the 7 characters of "Roaming" so the search resumes after the
            // replacement; "a\Local\Temp\b" becomes "a\Roaming\b".
            at += 7;
        }
    }
    return path;
}

template <class Row>
void WriteCommon(Json::Value& item, const Row& row) {
    item["taskno"] = row.taskno;
    item["url"] = row.url;
    item["path"] = row.path;
    item["taskname"] = row.taskname;
    item["totalfilesize"] = std::to_string(row.totalfilesize);
    item["downloadtype"] = row.downloadtype;
    // Types 0 and 1 carry course and subject members; 0 adds cwname and 1 handoutname. Any other
    // type writes only the base members. ReadCommon reads back the same set, and the callers write
    // status.
    if (row.downloadtype == 0 || row.downloadtype == 1) {
        item["cwid"] = row.cwid;
        item["cworder"] = row.cworder;
        item["subjectid"] = row.subjectid;
        item["subjectname"] = row.subjectname;
        item["subjectlitimg"] = row.subjectlitimg;
    }
    if (row.downloadtype == 0) {
        item["cwname"] = row.cwname;
    } else if (row.downloadtype == 1) {
        item["handoutname"] = row.handoutname;
    }
}

template <class Row>
void ReadCommon(const Json::Value& item, Row& row) {
    // Mirrors WriteCommon member for member and also reads status; the stored path passes through
    // MovedPath.
    if (!item.isObject()) {
        throw MalformedElement();
    }
    row.taskno = StringMember(item, "taskno");
    row.url = StringMember(item, "url");
    row.path = MovedPath(StringMember(item, "path"));
    row.taskname = StringMember(item, "taskname");
    row.totalfilesize = SizeMember(item, "totalfilesize");
    row.status = StringMember(item, "status");
    row.downloadtype = IntMember(item, "downloadtype");
    if (row.downloadtype == 0 || row.downloadtype == 1) {
        row.cwid = StringMember(item, "cwid");
        row.cworder = IntMember(item, "cworder");
        row.subjectid = StringMember(item, "subjectid");
        row.subjectname = StringMember(item, "subjectname");
        row.subjectlitimg = StringMember(item, "subjectlitimg");
    }
    if (row.downloadtype == 0) {
        row.cwname = StringMember(item, "cwname");
    } else if (row.downloadtype == 1) {
        row.handoutname = StringMember(item, "handoutname");
    }
}

bool SaveList(const std::string& path, const char* key, Json::Value items) {
    if (items.empty()) {
        // An empty list removes the file instead of writing an empty array. It counts as saved
        // when the file is already absent or its removal succeeds, and loading a missing file
        // gives no rows either way.
        return !PathExists(path) || RemovePath(path);
    }
    Json::Value document(Json::objectValue);
    document[key] = std::move(items);
    return WriteJsonFile(path, document) == 0;
}

// The elements of the list's array; null when the file is missing, not JSON or has none.
Json::Value ReadList(const std::string& path, const char* key) {
    Json::Value document;
    // Each of these failures returns a null value, over which the loaders' range loops run zero
    // times.
    if (ReadJsonFile(path, document) != 0 || !document.isObject() || !document[key].isArray()) {
        return Json::Value();
    }
    return document[key];
}

}  // namespace

// The file name is appended as is; no separator is added here.
std::string GetDownloadingListPath() {
    return GetUserConfigFolder() + "downloadinglist.json";
}

std::string GetDownloadedListPath() {
    return GetUserConfigFolder() + "downloadedlist.json";
}

bool SaveDownloadingList(const std::string& path,
                         const std::vector<DownloadingListItemInfo*>& rows) {
    Json::Value items(Json::arrayValue);
    for (DownloadingListItemInfo* row : rows) {
        // This changes the status in the caller's own row objects as well as in the saved copy.
        row->status = kPaused;  // nothing resumes by itself after a restart
        Json::Value item(Json::objectValue);
        WriteCommon(item, *row);
        item["localfilesize"] = std::to_string(row->localfilesize);
        item["downloadpercent"] = row->downloadpercent;
        item["status"] = row->status;
        item["resume"] = row->resume;
        items.append(std::move(item));
    }
    return SaveList(path, "downloadinglist", std::move(items));
}

bool SaveDownloadedList(const std::string& path,
                        const std::vector<const DownloadedListItemInfo*>& rows) {
    Json::Value items(Json::arrayValue);
    for (const DownloadedListItemInfo* row : rows) {
        Json::Value item(Json::objectValue);
        WriteCommon(item, *row);
        item["downloadstamp"] = row->downloadstamp;
        item["viewtime"] = row->viewtime;
        item["status"] = row->status;
        items.append(std::move(item));
    }
    return SaveList(path, "downloadedlist", std::move(items));
}

std::vector<DownloadingListItemInfo> LoadDownloadingList(const std::string& path) {
    std::vector<DownloadingListItemInfo> rows;
    try {
        for (const Json::Value& item : ReadList(path, "downloadinglist")) {
            DownloadingListItemInfo row;
            ReadCommon(item, row);
            row.localfilesize = SizeMember(item, "localfilesize");
            row.downloadpercent = NumberMember(item, "downloadpercent");
            const Json::Value& resume = item["resume"];
            // Anything but a boolean true, including a missing or non-boolean member, loads as
            // false rather than making the element malformed.
            row.resume = resume.isBool() && resume.asBool();
            // A size not learnt yet (the start was offline, or the program quit first) is
            // learnt again by the next try; the row, and the part it points to, stay.
            row.totalfilesize = std::max<std::int64_t>(row.totalfilesize, 0);
            rows.push_back(std::move(row));
        }
    } catch (const MalformedElement&) {
        // the rows read before the malformed element stay
    }
    return rows;
}

std::vector<DownloadedListItemInfo> ReadDownloadedList(const std::string& path) {
    std::vector<DownloadedListItemInfo> rows;
    try {
        for (const Json::Value& item : ReadList(path, "downloadedlist")) {
            DownloadedListItemInfo row;
            ReadCommon(item, row);
            row.downloadstamp = StringMember(item, "downloadstamp");
            row.viewtime = StringMember(item, "viewtime");
            rows.push_back(std::move(row));
        }
    } catch (const MalformedElement&) {
        // the rows read before the malformed element stay
    }
    return rows;
}

std::vector<DownloadedListItemInfo> LoadDownloadedList(const std::string& path) {
    std::vector<DownloadedListItemInfo> display;
    // Rows are inserted one by one in file order. With (subject, order) rows read as (S,2), (T,1),
    // (S,1): (S,2) goes to 0; (T,1) matches no row and also goes to 0; (S,1) meets (S,2) at index
    // 1 with a larger order and goes there, giving (T,1), (S,1), (S,2).
    for (DownloadedListItemInfo& row : ReadDownloadedList(path)) {
        // The pointer view is rebuilt on each pass because inserting into display can move its
        // elements, which invalidates pointers taken before.
        std::vector<const DownloadedListItemInfo*> shown;
        shown.reserve(display.size());
        for (const DownloadedListItemInfo& existing : display) {
            shown.push_back(&existing);
        }
        const std::size_t at = DownloadedInsertPosition(shown, row);
        display.insert(display.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
    }
    return display;
}

std::size_t DownloadedInsertPosition(const std::vector<const DownloadedListItemInfo*>& rows,
                                     const DownloadedListItemInfo& item) {
    // Rows of other subjects are skipped. With subject rows at index 2 (order 1) and index 3
    // (order 3), order 2 gives 3 and order 5 gives 4; an equal order 3 also gives 4, after its
    // equal. A subject with no row gives 0.
    std::size_t position = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->subjectid != item.subjectid) {
            continue;
        }
        if (item.cworder < rows[i]->cworder) {
            return i;  // before the first row of its subject with a larger order
        }
        position = i + 1;
    }
    return position;
}

int DownloadedRowPosition(const std::vector<const DownloadedListItemInfo*>& rows,
                          const std::string& subjectId, std::int32_t cwOrder) {
    if (subjectId.empty()) {
        return -1;
    }
    DownloadedListItemInfo item;
    item.subjectid = subjectId;
    // A negative order is treated as 0; an empty subject id gives -1 without any search.
    item.cworder = cwOrder < 0 ? 0 : cwOrder;
    const std::size_t position = DownloadedInsertPosition(rows, item);
    // 0 is the top either way: before the subject's first row, or no row of it at all.
    return position == 0 ? -1 : static_cast<int>(position);
}

}  // namespace ts
