/*
 * Plays a control's background picture as a QMovie when its image attribute resolves to a
 * decodable animation, and otherwise steps a frame counter on a timer to draw a turning arc.
 * PlayGif builds the Movie holder only once a widget exists and reuses it; PauseGif and StopGif
 * halt whichever of movie or timer exists, and PaintBkImage draws either the movie's current frame
 * or the arc at m_nFrame. ReleaseWidget drops the holder, and ApplyToWidget restarts playback when
 * autoplay is on and the control is visible.
 */
#include "toolkit/gifanimui.h"

#include <QMovie>
#include <QPainter>
#include <QTimer>

#include "toolkit/controlwidget.h"
#include "toolkit/imageattr.h"
#include "toolkit/imagecache.h"
#include "toolkit/uithread.h"
#include "toolkit/uiutil.h"

namespace ts {

namespace {
// Each tick turns the arc 10 degrees (360 / 36), so one full turn takes 36 × 40 = 1440 ms.
constexpr int kSpinnerStepMs = 40;
constexpr int kSpinnerSteps = 36;
}  // namespace

// The running animation: a movie for animated pictures, or a tick timer for the spinner.
struct CGifAnimUI::Movie {
    // file is the path the movie was built from; a repeated PlayGif with an unchanged background
    // keeps the running movie rather than reloading it.
    std::unique_ptr<QMovie> movie;
    std::unique_ptr<QTimer> timer;
    std::string file;
};

CGifAnimUI::CGifAnimUI() = default;
CGifAnimUI::~CGifAnimUI() = default;

std::string CGifAnimUI::GetClass() const {
    return "GifAnimUI";
}

void* CGifAnimUI::GetInterface(std::string_view name) {
    if (name == "GifAnim") return this;
    return CControlUI::GetInterface(name);
}

void CGifAnimUI::PlayGif() {
    TS_UI_POST(PlayGif());
    // The flag is set even when there is no widget yet and nothing runs.
    m_bPlaying = true;
    if (Widget() == nullptr) return;
    if (!m_movie) m_movie = std::make_unique<Movie>();
    TImageAttrUI attr;
    std::string path =
        ParseImageAttribute(m_sBkImage, attr) ? ImageCache::Resolve(m_pManager, attr.sFile) : "";
    if (!path.empty() && path != m_movie->file) {
        m_movie->file = path;
        m_movie->movie = std::make_unique<QMovie>(ui_util::Q(path));
        auto life = Lifetime();
        // The lambda holds a raw this, so the weak lifetime handle is checked before Invalidate;
        // using Widget() as context ends the connection with that widget.
        QObject::connect(m_movie->movie.get(), &QMovie::frameChanged, Widget(), [life, this](int) {
            if (!life.expired()) Invalidate();
        });
    }
    // A movie that cannot be decoded, or no movie at all, falls through to the spinner timer.
    if (m_movie->movie && m_movie->movie->isValid()) {
        m_movie->movie->setPaused(false);
        // setPaused(false) resumes a paused movie; start() is still needed for one never started
        // or stopped by StopGif.
        if (m_movie->movie->state() != QMovie::Running) m_movie->movie->start();
        return;
    }
    if (!m_movie->timer) {
        m_movie->timer = std::make_unique<QTimer>();
        m_movie->timer->setInterval(kSpinnerStepMs);
        auto life = Lifetime();
        QObject::connect(m_movie->timer.get(), &QTimer::timeout, Widget(), [life, this] {
            if (life.expired()) return;
            // The modulo keeps m_nFrame in 0..35.
            m_nFrame = (m_nFrame + 1) % kSpinnerSteps;
            Invalidate();
        });
    }
    m_movie->timer->start();
}

void CGifAnimUI::PauseGif() {
    TS_UI_POST(PauseGif());
    m_bPlaying = false;
    if (!m_movie) return;
    if (m_movie->movie) m_movie->movie->setPaused(true);
    if (m_movie->timer) m_movie->timer->stop();
}

void CGifAnimUI::StopGif() {
    TS_UI_POST(StopGif());
    m_bPlaying = false;
    // Back to frame 0 so the spinner's arc starts at the top again.
    m_nFrame = 0;
    if (!m_movie) return;
    if (m_movie->movie) m_movie->movie->stop();
    if (m_movie->timer) m_movie->timer->stop();
    Invalidate();
}

bool CGifAnimUI::IsPlaying() const {
    TS_UI_CALL(IsPlaying());
    return m_bPlaying;
}

bool CGifAnimUI::IsAutoPlay() const {
    TS_UI_CALL(IsAutoPlay());
    return m_bAutoPlay;
}

void CGifAnimUI::SetAutoPlay(bool bAuto) {
    TS_UI_POST(SetAutoPlay(bAuto));
    m_bAutoPlay = bAuto;
}

DWORD CGifAnimUI::GetForeColor() const {
    TS_UI_CALL(GetForeColor());
    return m_dwForeColor;
}

void CGifAnimUI::SetForeColor(DWORD dwColor) {
    TS_UI_POST(SetForeColor(dwColor));
    m_dwForeColor = dwColor;
    Invalidate();
}

void CGifAnimUI::SetVisible(bool bVisible) {
    TS_UI_POST(SetVisible(bVisible));
    CControlUI::SetVisible(bVisible);
    // With autoplay off, showing or hiding leaves playback as it was.
    if (!m_bAutoPlay) return;
    if (bVisible)
        PlayGif();
    else
        PauseGif();
}

void CGifAnimUI::SetAttribute(const std::string& rawName, const std::string& value) {
    TS_UI_POST(SetAttribute(rawName, value));
    // Only the lower-cased copy is compared; the base class gets the name as given.
    const std::string name = ui_util::ToLower(rawName);
    if (name == "autoplay")
        SetAutoPlay(ui_util::ParseBool(value));
    else if (name == "forecolor")
        SetForeColor(ui_util::ParseColorAttr(value));
    else
        CControlUI::SetAttribute(rawName, value);
}

void CGifAnimUI::PaintBkImage(QPainter& painter) {
    if (Widget() == nullptr) return;
    const QRect rc = Widget()->rect();
    if (m_movie && m_movie->movie && m_movie->movie->isValid()) {
        QPixmap frame = m_movie->movie->currentPixmap();
        // The frame keeps its aspect ratio inside the control: a 100x50 frame in a 40x40 rect
        // becomes 40x20, placed 10 pixels down so it is centred.
        QSize size = frame.size().scaled(rc.size(), Qt::KeepAspectRatio);
        QRect target(rc.center().x() - size.width() / 2, rc.center().y() - size.height() / 2,
                     size.width(), size.height());
        painter.drawPixmap(target, frame);
        return;
    }
    TImageAttrUI attr;
    // A background that is not a .gif is painted by the base class; a .gif that failed to decode,
    // or no background at all, gets the spinner.
    if (ParseImageAttribute(m_sBkImage, attr) && !ui_util::EndsWithNoCase(attr.sFile, ".gif")) {
        CControlUI::PaintBkImage(painter);
        return;
    }
    // The spinner: a ring with a bright arc that turns.
    int side = std::min(rc.width(), rc.height());
    if (side <= 4) return;
    // The stroke is a tenth of the shorter side, at least 2: side 40 gives pen 4 and a 32x32 ring
    // inset 4 from the centred square.
    qreal pen = std::max(2.0, side / 10.0);
    QRectF ring(rc.center().x() - side / 2.0 + pen, rc.center().y() - side / 2.0 + pen,
                side - 2 * pen, side - 2 * pen);
    QColor accent = ui_util::ToQColor(m_dwForeColor);
    QColor faint = accent;
    faint.setAlpha(40);
    painter.setPen(QPen(faint, pen));
    painter.drawEllipse(ring);
    painter.setPen(QPen(accent, pen, Qt::SolidLine, Qt::RoundCap));
    // Qt angles are sixteenths of a degree, counter-clockwise from three o'clock; the arc starts
    // at 90° (twelve o'clock) less 10° per frame, so frame 3 starts at 60°, and the negative span
    // draws 100° clockwise.
    int start = 90 * 16 - m_nFrame * (360 / kSpinnerSteps) * 16;
    painter.drawArc(ring, start, -100 * 16);
}

void CGifAnimUI::DoEvent(TEventUI& event) {
    CControlUI::DoEvent(event);
}

void CGifAnimUI::ApplyToWidget() {
    CControlUI::ApplyToWidget();
    if (m_bAutoPlay && m_bVisible) PlayGif();
}

void CGifAnimUI::ReleaseWidget() {
    // Movie and timer go with the widget; m_bPlaying is left as it was, and the next PlayGif
    // builds them again.
    m_movie.reset();
    CControlUI::ReleaseWidget();
}

}  // namespace ts
