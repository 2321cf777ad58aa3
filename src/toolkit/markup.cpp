/*
 * Loads layout markup into a tinyxml2 document held by a shared pointer, using a process-wide
 * cache keyed by path. LoadFromFile compares the file's modification time and size against the
 * cached entry under a mutex. When both match it reuses the parsed document, or the recorded
 * error; otherwise it reads and parses the file and stores the result, success or failure alike.
 * LoadFromText parses every time and never caches. Parse turns each failure into a message and a
 * location string, and a loader's result is simply whether a document came back.
 */
#include "toolkit/markup.h"

#include <tinyxml2.h>

#include <QFile>
#include <QFileInfo>
#include <map>
#include <mutex>

#include "toolkit/uiutil.h"

namespace ts {

namespace {

// One parse result: either doc is set, or error and location say why not. modified and size
// identify the file version; the size of -1 can never match a real file's size.
struct Cached {
    std::shared_ptr<const tinyxml2::XMLDocument> doc;
    std::string error;
    std::string location;
    qint64 modified = 0;
    qint64 size = -1;
};

// Function-local statics are built on first use, so the lock and the cache exist before any loader
// touches them, whatever the static initialisation order.
std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, Cached>& Cache() {
    static std::map<std::string, Cached> cache;
    return cache;
}

Cached Parse(const std::string& text, const std::string& source) {
    Cached out;
    auto doc = std::make_shared<tinyxml2::XMLDocument>();
    if (doc->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        out.error = source + ": line " + std::to_string(doc->ErrorLineNum()) + ": " +
                    (doc->ErrorStr() != nullptr ? doc->ErrorStr() : "invalid markup");
        out.location = source + ":" + std::to_string(doc->ErrorLineNum());
        return out;
    }
    // A parse that succeeds without a root element still counts as a failure, so a valid document
    // always has a root.
    if (doc->RootElement() == nullptr) {
        out.error = source + ": no element";
        out.location = source;
        return out;
    }
    out.doc = std::move(doc);
    return out;
}

}  // namespace

CMarkup::CMarkup() = default;
CMarkup::~CMarkup() = default;

bool CMarkup::LoadFromFile(const std::string& path) {
    // Releasing first means a failed load never leaves an earlier document or error behind.
    Release();
    m_sSource = path;
    QFileInfo info(ui_util::Q(path));
    if (!info.exists() || !info.isFile()) {
        m_sError = path + ": file not found";
        m_sErrorLocation = path;
        return false;
    }
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    const qint64 size = info.size();
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        auto it = Cache().find(path);
        // A hit needs both the same millisecond modification time and the same size. A cached
        // failure is returned as well, so an unchanged broken file is not parsed again.
        if (it != Cache().end() && it->second.modified == modified && it->second.size == size) {
            m_doc = it->second.doc;
            m_sError = it->second.error;
            m_sErrorLocation = it->second.location;
            return m_doc != nullptr;
        }
    }
    // The read and the parse happen outside the lock, so two threads loading the same changed file
    // can both parse it, and the later store replaces the earlier one.
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        m_sError = path + ": cannot be read";
        m_sErrorLocation = path;
        return false;
    }
    const QByteArray bytes = file.readAll();
    Cached parsed = Parse(bytes.toStdString(), path);
    parsed.modified = modified;
    parsed.size = size;
    {
        std::lock_guard<std::mutex> lock(CacheMutex());
        // Failures are stored as well as successes, keyed by the path exactly as given.
        Cache()[path] = parsed;
    }
    m_doc = parsed.doc;
    m_sError = parsed.error;
    m_sErrorLocation = parsed.location;
    return m_doc != nullptr;
}

bool CMarkup::LoadFromText(const std::string& xml) {
    Release();
    m_sSource = "(text)";
    // Errors from text are reported against the source name "(text)".
    Cached parsed = Parse(xml, m_sSource);
    m_doc = parsed.doc;
    m_sError = parsed.error;
    m_sErrorLocation = parsed.location;
    return m_doc != nullptr;
}

void CMarkup::Release() {
    m_doc.reset();
    m_sError.clear();
    m_sErrorLocation.clear();
}

bool CMarkup::IsValid() const {
    return m_doc != nullptr;
}
std::string CMarkup::GetLastErrorMessage() const {
    return m_sError;
}
std::string CMarkup::GetLastErrorLocation() const {
    return m_sErrorLocation;
}

}  // namespace ts
