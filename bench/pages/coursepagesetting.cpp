/*
 * Builds the course-page benchmark's world and measures it: JSON replies of a chosen size, a
 * loopback HTTP server that returns them, a scratch home with a pre-filled picture cache, and a
 * shown window made of the main window's fonts and styles around the course page.
 * CoursePageSetting's constructor creates these in a fixed order (environment, application, global
 * store, cache, server, URL and HTTP singletons, window, host, sections) and stops at the first
 * failure, leaving the reason in m_error. Its destructor tears them down in reverse. SettleUntil,
 * PaintProbe and WheelFrameMs drive and time the Qt event loop, and StatusKb reads memory figures.
 */
#include "coursepagesetting.h"

#include <stdlib.h>
#include <tinyxml2.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QWheelEvent>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/cachetree.h"
#include "pages/course/onelevelclassifycoursepageui.h"
#include "pages/maincontentui.h"

namespace ts::bench {

// Courses go into netCourseList groups of kGroupSize: an index that is a multiple of 100 closes
// the previous group, when there is one, and opens a new one, while other indexes just add a
// comma. For items = 250 the groups hold 0–99, 100–199 and 200–249. Ids are "s<n>", so course 1 is
// kSubjectId.
std::string MakeCourseListReply(int items) {
    constexpr int kGroupSize = 100;
    std::string reply = "{\"list\":[";
    for (int i = 0; i < items; ++i) {
        const std::string n = std::to_string(i);
        if (i % kGroupSize == 0) {
            reply += i > 0 ? "]},{\"netCourseList\":[" : "{\"netCourseList\":[";
        } else {
            reply += ',';
        }
        reply += "{\"netCourseId\":\"s" + n + "\",\"netCourseName\":\"高等数学（第" + n +
                 "册）函数、极限与连续\",\"courseClassId\":\"" + kTwoLevelId +
                 "\",\"courseClassName\":\"考研数学\",\"litimg\":\"http://127.0.0.1:8080/"
                 "files/img/course-" +
                 n + ".png\"}";
    }
    // With no items no group was opened, so only the list is closed; otherwise the last group's
    // array and object are closed first.
    reply += items > 0 ? "]}],\"status\":\"0\"}" : "],\"status\":\"0\"}";
    return reply;
}

// The getNetCourse reply of the list-reply benchmark (bench/httpmgr), at `items` videos.
std::string MakeVideoReply(int items) {
    std::string reply = "{\"netCourseList\":[";
    for (int i = 0; i < items; ++i) {
        const std::string n = std::to_string(i);
        if (i > 0) {
            reply += ',';
        }
        // Odd videos are collected and downloadable, and state cycles 0, 1, 2. The picture URL
        // ends in the same VideoPictureName that WriteVideoPictures stores, so every video has a
        // file of that name in the picture folder.
        reply += "{\"id\":\"v" + n + "\",\"netCourseName\":\"第" + n +
                 "讲 函数的极限与连续\",\"catalogId\":\"c" + n + "\",\"isCollect\":\"" +
                 (i % 2 ? "1" : "") + "\",\"litimg\":\"http://127.0.0.1:8080/img/" +
                 VideoPictureName(i) + "\",\"state\":" + std::to_string(i % 3) +
                 ",\"teacher\":\"张老师\",\"netCourseOrder\":" + n +
                 ",\"playUrl\":\"http://127.0.0.1:8080/video/" + n +
                 ".mp4\",\"look\":true,\"download\":" + (i % 2 ? "true" : "false") + "}";
    }
    reply += "],\"status\":\"0\"}";
    return reply;
}

std::string VideoPictureName(int index) {
    return std::to_string(index) + ".png";
}

ReplyServer::ReplyServer(std::map<std::string, std::string> replies)
    : m_replies(std::move(replies)) {}

// stop() ends listen_after_bind on the loop thread so the join can return; joinable() covers a
// Start that failed before the thread was made.
ReplyServer::~ReplyServer() {
    m_server.stop();
    if (m_loop.joinable()) {
        m_loop.join();
    }
}

bool ReplyServer::Start() {
    // Answers with the first reply, in map order, whose name the request carries as a query
    // parameter; a request naming none gets 404.
    m_server.Get(ServicePath(), [this](const httplib::Request& req, httplib::Response& res) {
        // The interface is the query's first item, a name without a value.
        for (const auto& [name, text] : m_replies) {
            if (req.has_param(name)) {
                res.set_content(text, "application/json;charset=UTF-8");
                return;
            }
        }
        res.status = 404;
    });
    // Binding before listening makes the port known before the loop thread starts; a non-positive
    // port means nothing could be bound.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0) {
        return false;
    }
    m_loop = std::thread([this] { m_server.listen_after_bind(); });
    // Polls every millisecond for roughly 5 s, so that once Start returns true, requests find the
    // server listening.
    for (int waited = 0; !m_server.is_running(); ++waited) {
        if (waited > 5000) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

namespace {

// The main window's layout with its controls replaced by the course page: the same window
// size, fonts and styles the rows are drawn with.
std::string CoursePageMarkup() {
    // Returns "" when the skin cannot be found or parsed or has no Window element, which the
    // setting reports as a missing mainframe.xml.
    const std::string path = CPaintManagerUI::ResolveResourcePath("mainframe.xml", ".\\skins\\");
    tinyxml2::XMLDocument doc;
    if (path.empty() || doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        return {};
    }
    tinyxml2::XMLElement* window = doc.FirstChildElement("Window");
    if (window == nullptr) {
        return {};
    }
    // next is read before DeleteChild, which destroys child. Only Font, Style and Default children
    // stay, then one CoursePage element is appended, which CoursePageWnd::CreateControl turns into
    // the course page.
    for (tinyxml2::XMLElement* child = window->FirstChildElement(); child != nullptr;) {
        tinyxml2::XMLElement* next = child->NextSiblingElement();
        const std::string name = child->Name();
        if (name != "Font" && name != "Style" && name != "Default") {
            window->DeleteChild(child);
        }
        child = next;
    }
    window->InsertEndChild(doc.NewElement("CoursePage"));
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    return printer.CStr();
}

// Pictures for every video, as if they had been fetched on an earlier visit.
bool WriteVideoPictures(int items) {
    // One 132×100 gradient is encoded once as picture 0, then copied to every other name instead
    // of being drawn again.
    QImage image(132, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 132, 100);
    gradient.setColorAt(0, QColor(0xF1, 0x2C, 0x1D));
    gradient.setColorAt(1, QColor(0x33, 0x66, 0xCC));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    const std::string folder = GetImageCacheFolder();
    const std::string first = folder + VideoPictureName(0);
    if (!image.save(QString::fromStdString(first), "PNG")) {
        return false;
    }
    std::error_code error;
    // Stops at the first failed copy, whose error makes the result false. With items of 1 or less
    // only picture 0 is written.
    for (int i = 1; i < items && !error; ++i) {
        std::filesystem::copy_file(first, folder + VideoPictureName(i),
                                   std::filesystem::copy_options::overwrite_existing, error);
    }
    return !error;
}

}  // namespace

// The markup is built here so that Markup() can be checked before Create.
CoursePageWnd::CoursePageWnd() : m_markup(CoursePageMarkup()) {}

// Returns nullptr for any class name other than the two handled here.
CControlUI* CoursePageWnd::CreateControl(const std::string& pstrClass) {
    if (pstrClass == "CoursePage") {
        return new MainContentUI(".\\course\\coursepage.xml", &m_PaintManager);
    }
    if (pstrClass == "OneLevelClassifyCoursePage") {
        return new OneLevelClassifyCoursePageUI;
    }
    return nullptr;
}

// Two classes: kOneLevelId with parent "0", and its child kTwoLevelId, the class every course in
// the list reply names. The one-level list holds only the first; the full list holds both.
BenchHost::BenchHost(CoursePageWnd& window) : m_window(window) {
    CourseClassItem one;
    one.id = kOneLevelId;
    one.pId = "0";
    one.courseClassLevel = "1";
    one.courseClassName = "考研";
    m_oneLevel.courseClassList.push_back(one);
    m_all.courseClassList.push_back(one);
    CourseClassItem two;
    two.id = kTwoLevelId;
    two.pId = kOneLevelId;
    two.courseClassLevel = "2";
    two.courseClassName = "考研数学";
    m_all.courseClassList.push_back(two);
}

CoursePageSetting::CoursePageSetting(int& argc, char** argv, const std::string& installFolder,
                                     int items) {
    // Offscreen rendering, unless the caller chose a platform, lets the benchmark run without a
    // display. Overwrite 0 keeps existing values, while the XDG variables below use 1 so they
    // always point into the scratch folder.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TESSALY_HOME", installFolder.c_str(), 0);  // a folder set by the caller wins
    // Nothing may land in the real home: log, machine identifier, picture cache.
    std::string root = (std::filesystem::temp_directory_path() / "tessaly-bench-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in root's own buffer and creates the folder, so root then holds
    // the real name.
    if (mkdtemp(root.data()) == nullptr) {
        m_error = "no scratch folder";
        return;
    }
    m_root = root;
    // Set before anything below is created, so whatever reads these variables sees the scratch
    // folders.
    setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);

    m_app = std::make_unique<CApplicationUI>(argc, argv);
    m_store = std::make_unique<globalmgr::GlobalMgr>(nullptr, nullptr);
    globalmgr::GlobalMgr::SetInstance(m_store.get());
    // Each early return leaves m_error set and the later members null, which Ready() and the
    // destructor both allow for.
    if (!CreateCacheTree() || !WriteVideoPictures(items)) {
        m_error = "could not write the picture cache below " + root;
        return;
    }
    m_server = std::make_unique<ReplyServer>(std::map<std::string, std::string>{
        {"getNetCourseList", MakeCourseListReply(items)}, {"getNetCourse", MakeVideoReply(items)}});
    if (!m_server->Start()) {
        m_error = "the reply server could not listen";
        return;
    }
    // Requests of the HTTP layer go to the server's bound port and service path.
    m_urls = std::make_unique<UrlMgr>(Endpoint{
        "http", "127.0.0.1", std::to_string(m_server->Port()), ReplyServer::ServicePath()});
    UrlMgr::SetInstance(m_urls.get());
    m_http = std::make_unique<HTTPMgr>();
    HTTPMgr::SetInstance(m_http.get());

    m_window = std::make_unique<CoursePageWnd>();
    if (m_window->Markup().empty()) {
        m_error = "skins/mainframe.xml not found below " + CPaintManagerUI::GetInstancePath();
        return;
    }
    // Create returns 0 when no window was made.
    if (m_window->Create(nullptr, "课程页基准", UI_WNDSTYLE_FRAME, WS_EX_WINDOWEDGE) == 0) {
        m_error = "the course page window could not be created";
        return;
    }
    // Host, then downloads, then courses: each is built from the ones before it.
    m_host = std::make_unique<BenchHost>(*m_window);
    m_downloads = std::make_unique<DownloadSection>(*m_host);
    m_courses = std::make_unique<CourseSection>(*m_host, *m_downloads);
    m_window->ShowWindow(true);
    // The probe is installed before any event loop pass, so the first paint of the shown window
    // cannot be missed.
    PaintProbe probe(m_window->GetWidget());
    if (!SettleUntil(probe.Painted())) {
        m_error = "the window was never painted";
    }
}

CoursePageSetting::~CoursePageSetting() {
    // Sections and window go first, then pending deferred deletions run while the application
    // still exists. Each singleton is cleared before its object is freed, and the application goes
    // last.
    m_courses.reset();
    m_downloads.reset();
    m_host.reset();
    m_window.reset();
    if (m_app) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    HTTPMgr::SetInstance(nullptr);
    m_http.reset();
    UrlMgr::SetInstance(nullptr);
    m_urls.reset();
    m_server.reset();
    globalmgr::GlobalMgr::SetInstance(nullptr);
    m_store.reset();
    m_app.reset();
    // The scratch folder is removed only when mkdtemp made it; errors are ignored.
    if (!m_root.empty()) {
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
}

// Matches course "s1" of the list reply and the two classes of BenchHost.
SubjectListItemInfo CoursePageSetting::Subject() const {
    SubjectListItemInfo subject;
    subject.oneLevelId = kOneLevelId;
    subject.twoLevelId = kTwoLevelId;
    subject.subjectId = kSubjectId;
    subject.subjectName = "高等数学（第1册）函数、极限与连续";
    subject.courseClassId = kTwoLevelId;
    subject.courseClassName = "考研数学";
    return subject;
}

// painted is captured by reference, so each check sees the probe's flag as paint events set it.
bool SettleUntil(const bool& painted) {
    return SettleUntilDone([&painted] { return painted; });
}

// Gives up after 30 s of wall time. Deferred deletions are sent explicitly on each pass, and one
// more full pass runs after done() holds.
bool SettleUntilDone(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 30000) {
            return false;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return true;
}

// Returning false lets every event still reach the widget; the filter only records that a paint
// arrived.
struct PaintProbe::Filter : QObject {
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        return false;
    }
};

// With a null widget nothing is installed and Painted() stays false, so SettleUntil times out.
PaintProbe::PaintProbe(QWidget* widget) : m_filter(std::make_unique<Filter>()) {
    if (widget != nullptr) {
        widget->installEventFilter(m_filter.get());
    }
}

PaintProbe::~PaintProbe() = default;

const bool& PaintProbe::Painted() const {
    return m_filter->painted;
}

double WheelFrameMs(QWidget* scroller) {
    auto* area = scroller != nullptr
                     ? scroller->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)
                     : nullptr;
    // 0 when the control has no direct-child QScrollArea.
    if (area == nullptr) {
        return 0;
    }
    QWidget* viewport = area->viewport();
    const QPointF pos(viewport->width() / 2.0, viewport->height() / 2.0);
    // Aimed at the viewport's centre with angleDelta (0, -120), one notch down, and an empty
    // pixelDelta.
    QWheelEvent wheel(pos, viewport->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QElapsedTimer timer;
    timer.start();
    // sendEvent handles the wheel synchronously, so the timer covers the scroll itself as well as
    // the following loop pass.
    QCoreApplication::sendEvent(viewport, &wheel);
    // The layout requests and the window's repaint the scroll posted.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    std::string line;
    while (std::getline(status, line)) {
        // For a line "VmHWM:   12345 kB", atol skips the spaces and stops at " kB", giving 12345.
        // A missing field or unreadable file gives 0.
        if (line.rfind(prefix, 0) == 0) {
            return std::atol(line.c_str() + prefix.size());
        }
    }
    return 0;
}

}  // namespace ts::bench
