// Loading and drawing of skin pictures (PNG, JPEG, BMP, GIF first frame, SVG). Pictures are
// cached by path and reloaded when the file changes; a missing file draws nothing and is
// looked for again at a later repaint (pictures arrive after their download). Internal.
#pragma once

#include <QPixmap>
#include <QRect>
#include <string>

class QPainter;

namespace ts {

class CPaintManagerUI;

class ImageCache {
  public:
    // The picture at an existing path (null pixmap when it cannot be decoded). `size` is used
    // for vector pictures; a "name@2x.ext" beside the file is preferred on dense screens.
    static QPixmap Load(const std::string& path, QSize size = QSize(), qreal dpr = 1.0);
    // Resolves (at most once a second per name) the file a skin reference names.
    static std::string Resolve(CPaintManagerUI* pm, const std::string& file);
    // Draws an image attribute string inside `controlRect`; false when nothing was drawn.
    static bool Draw(QPainter& painter, const QRect& controlRect, const std::string& image,
                     CPaintManagerUI* pm);
    static void Clear();
};

}  // namespace ts
