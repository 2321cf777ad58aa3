/*
 * Provides a simple HTML viewer control built on a QTextBrowser. Web pages come through a fetcher
 * callback shared by the whole process, and local files are resolved through the paint manager or
 * the resource path. Navigate reads the page, pushes the previous URL onto a back stack and passes
 * the body to LoadHtml. LoadHtml stores the html and its base URL and pushes both to the widget
 * when one exists; ApplyToWidget does the same when the widget is created later. Calls from other
 * threads are forwarded to the UI thread, and link clicks in the view return through
 * OnLinkClicked.
 */
#include "toolkit/webbrowserui.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <mutex>

#include "toolkit/controlwidget.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

using ui_util::Q;
using ui_util::S;

namespace {

// The fetcher lives in a function-local static guarded by its own mutex, so setting it and reading
// it from any thread always sees a whole callback.
std::mutex& FetcherMutex() {
    static std::mutex m;
    return m;
}
CWebBrowserUI::ResourceFetcher& Fetcher() {
    static CWebBrowserUI::ResourceFetcher f;
    return f;
}

bool IsWebUrl(const std::string& url) {
    std::string l = ui_util::ToLower(url);
    return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
}

// Copies the callback under the lock and calls it outside the lock. A slow download therefore
// never blocks SetResourceFetcher, and replacing the fetcher does not affect a fetch already under
// way. With no fetcher set, every web fetch returns false.
bool Fetch(const std::string& url, std::string& body) {
    CWebBrowserUI::ResourceFetcher f;
    {
        std::lock_guard<std::mutex> lock(FetcherMutex());
        f = Fetcher();
    }
    return f && f(url, body);
}

// The text view; pictures of web pages come through the fetcher.
class BrowserView : public QTextBrowser {
  public:
    QVariant loadResource(int type, const QUrl& name) override {
        // Only images on http or https go through the fetcher. When the fetch fails, an empty
        // variant is returned, so the picture is missing but the page still shows. All other
        // resources use QTextBrowser's own loading against the document's base URL.
        if (type == QTextDocument::ImageResource &&
            (name.scheme() == "http" || name.scheme() == "https")) {
            std::string body;
            if (Fetch(S(name.toString()), body)) {
                QImage image;
                image.loadFromData(reinterpret_cast<const uchar*>(body.data()),
                                   static_cast<int>(body.size()));
                return image;
            }
            return QVariant();
        }
        return QTextBrowser::loadResource(type, name);
    }
};

BrowserView* ViewOf(ControlWidget* w) {
    // Returns null when there is no widget, or when its inner widget is not a BrowserView.
    return w != nullptr ? dynamic_cast<BrowserView*>(w->Inner()) : nullptr;
}

}  // namespace

void CWebBrowserUI::SetResourceFetcher(ResourceFetcher fetcher) {
    std::lock_guard<std::mutex> lock(FetcherMutex());
    Fetcher() = std::move(fetcher);
}

CWebBrowserUI::CWebBrowserUI() = default;

std::string CWebBrowserUI::GetClass() const {
    return "WebBrowserUI";
}

void* CWebBrowserUI::GetInterface(std::string_view name) {
    if (name == "WebBrowser") return this;
    return CControlUI::GetInterface(name);
}

bool CWebBrowserUI::Navigate(const std::string& url) {
    TS_UI_CALL(Navigate(url));
    std::string body;
    std::string base = url;
    if (IsWebUrl(url)) {
        if (!Fetch(url, body)) return false;
    } else {
        QString path = Q(url);
        if (path.startsWith("file://")) path = QUrl(path).toLocalFile();
        std::string resolved = m_pManager != nullptr
                                   ? m_pManager->ResolvePath(S(path))
                                   : CPaintManagerUI::ResolveResourcePath(S(path), "");
        if (resolved.empty()) return false;
        QFile file(Q(resolved));
        if (!file.open(QIODevice::ReadOnly)) return false;
        body = file.readAll().toStdString();
        base = S(QUrl::fromLocalFile(Q(resolved)).toString());
    }
    // Only a non-empty current URL is pushed. GoBack and Refresh clear m_sUrl before calling
    // Navigate, which keeps their own step out of the history.
    if (!m_sUrl.empty()) m_history.push_back(m_sUrl);
    m_sUrl = url;
    LoadHtml(body, base);
    // LoadHtml clears m_sUrl whenever it receives an empty base, so the URL is set again after the
    // call.
    m_sUrl = url;
    return true;
}

void CWebBrowserUI::LoadHtml(const std::string& html, const std::string& baseUrl) {
    TS_UI_POST(LoadHtml(html, baseUrl));
    m_sHtml = html;
    m_sBaseUrl = baseUrl;
    if (baseUrl.empty()) m_sUrl.clear();
    // Without a widget, the page waits in m_sHtml and m_sBaseUrl until ApplyToWidget runs.
    if (Widget() != nullptr) ApplyToWidget();
}

std::string CWebBrowserUI::GetUrl() const {
    TS_UI_CALL(GetUrl());
    return m_sUrl;
}

std::string CWebBrowserUI::GetPendingUrl() const {
    TS_UI_CALL(GetPendingUrl());
    return m_sPendingUrl;
}

std::string CWebBrowserUI::GetPlainText() const {
    TS_UI_CALL(GetPlainText());
    // Uses the live view when there is one. Otherwise it renders the stored html into a temporary
    // document to get the same plain text.
    if (BrowserView* view = ViewOf(Widget())) return S(view->toPlainText());
    QTextDocument doc;
    doc.setHtml(Q(m_sHtml));
    return S(doc.toPlainText());
}

void CWebBrowserUI::SetHomePage(const std::string& url) {
    TS_UI_POST(SetHomePage(url));
    m_sHomePage = url;
}

void CWebBrowserUI::NavigateHomePage() {
    TS_UI_POST(NavigateHomePage());
    if (!m_sHomePage.empty()) Navigate(m_sHomePage);
}

bool CWebBrowserUI::GoBack() {
    // m_sUrl is cleared before navigating, so the page being left is not pushed. If navigation
    // fails, the old URL is restored, but the entry taken from the history is not put back.
    TS_UI_CALL(GoBack());
    if (m_history.empty()) return false;
    std::string prev = m_history.back();
    m_history.pop_back();
    std::string current = m_sUrl;
    m_sUrl.clear();
    bool ok = Navigate(prev);
    if (ok && !m_history.empty()) m_history.pop_back();
    if (!ok) m_sUrl = current;
    return ok;
}

void CWebBrowserUI::Refresh() {
    TS_UI_POST(Refresh());
    // Nothing is reloaded while there is no current URL. Clearing m_sUrl before Navigate keeps the
    // reload from being pushed onto the history.
    if (m_sUrl.empty()) return;
    std::string url = m_sUrl;
    m_sUrl.clear();
    Navigate(url);
    if (!m_history.empty() && m_history.back() == url) m_history.pop_back();
}

void CWebBrowserUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    // Attribute names match in any case, and unknown ones go to CControlUI with their original
    // spelling. The url attribute navigates at once, so the page loads while the skin is being
    // read.
    const std::string name = ui_util::ToLower(rawName);
    if (name == "url")
        Navigate(value);
    else if (name == "homepage")
        SetHomePage(value);
    else if (name == "html")
        LoadHtml(value);
    else
        CControlUI::SetAttribute(rawName, value);
}

void CWebBrowserUI::OnLinkClicked(const std::string& url) {
    // m_sPendingUrl holds the clicked link only while the linkclick notification is delivered, so
    // handlers can read it through GetPendingUrl. Navigation follows whatever the handlers do.
    m_sPendingUrl = url;
    Notify("linkclick");
    QUrl target(Q(url));
    // A relative link resolves against the base URL. Links that resolve to file URLs are passed to
    // Navigate as local paths.
    if (target.isRelative() && !m_sBaseUrl.empty()) target = QUrl(Q(m_sBaseUrl)).resolved(target);
    Navigate(target.isLocalFile() ? S(target.toLocalFile()) : S(target.toString()));
    m_sPendingUrl.clear();
}

ControlWidget* CWebBrowserUI::CreateWidget() {
    ControlWidget* w = CControlUI::CreateWidget();
    auto* view = new BrowserView;
    view->setObjectName("tsWebView");
    // With openLinks off, clicks reach OnLinkClicked instead of QTextBrowser's own navigation. The
    // handler checks the lifetime token because the view can outlive this control.
    view->setOpenLinks(false);
    view->setFrameShape(QFrame::NoFrame);
    auto life = Lifetime();
    QObject::connect(view, &QTextBrowser::anchorClicked, view, [life, this](const QUrl& url) {
        if (!life.expired()) OnLinkClicked(S(url.toString()));
    });
    w->SetInner(view);
    return w;
}

void CWebBrowserUI::ApplyToWidget() {
    CControlUI::ApplyToWidget();
    BrowserView* view = ViewOf(Widget());
    if (view == nullptr) return;
    // The base URL is set before the html, so relative images resolve while setHtml loads them.
    if (!m_sBaseUrl.empty()) view->document()->setBaseUrl(QUrl(Q(m_sBaseUrl)));
    view->setHtml(Q(m_sHtml));
}

}  // namespace ts
