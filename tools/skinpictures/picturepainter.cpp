/*
 * Renders one PictureSpec into an image at a given scale. RenderPicture builds a Painter over the
 * spec and the caller's error string, and Render dispatches on spec.kind to one of five drawing
 * routines. Those routines read their options through Colour, Number and Text, each falling back
 * to a default when a key is empty. Problems never stop the drawing: Fail keeps the first reason,
 * a bad colour draws as magenta and a bad number uses its default. Render then returns a null
 * image if any reason was recorded. All drawing is in spec units on a scaled painter, so the same
 * code yields the 1x and 2x pictures.
 */
#include "picturepainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include "glyphs.h"

namespace skinpictures {

namespace {

// The shared palette: the brand red and the text greys of the layouts.
constexpr QRgb kRed = 0xFFF12C1D;
constexpr QRgb kLightGrey = 0xFFF3F3F3;
constexpr QRgb kMidGrey = 0xFFC8C8C8;
constexpr QRgb kTextGrey = 0xFF999999;

const char* kFontFamily = "Noto Sans CJK SC";

// "RRGGBB", "AARRGGBB" or "none"; invalid text gives an invalid colour.
QColor ParseColour(const std::string& text) {
    // "none" becomes a fully transparent colour, which the drawing code detects by alpha() == 0.
    if (text == "none") return QColor(Qt::transparent);
    bool ok = false;
    const uint value = QString::fromStdString(text).toUInt(&ok, 16);
    // Six hex digits get an opaque alpha, so "F12C1D" is 0xFFF12C1D; eight digits carry their own
    // alpha. Any other length, or text that is not hex, gives an invalid colour.
    if (!ok || (text.size() != 6 && text.size() != 8)) return QColor();
    return text.size() == 6 ? QColor::fromRgb(0xFF000000u | value) : QColor::fromRgba(value);
}

class Painter {
  public:
    // The Painter only holds references: spec and error must outlive it, which RenderPicture
    // ensures by using it as a temporary.
    Painter(const PictureSpec& spec, QString& error) : m_spec(spec), m_error(error) {}

    QColor Colour(const char* key, QRgb fallback) {
        const std::string text = m_spec.Value(key);
        if (text.empty()) return QColor::fromRgba(fallback);
        QColor c = ParseColour(text);
        // The failure is recorded, but drawing goes on with magenta so the rest of the picture
        // still renders.
        if (!c.isValid()) Fail(QString("bad colour %1=%2").arg(key, QString::fromStdString(text)));
        return c.isValid() ? c : QColor(Qt::magenta);
    }
    double Number(const char* key, double fallback) {
        const std::string text = m_spec.Value(key);
        if (text.empty()) return fallback;
        bool ok = false;
        const double v = QString::fromStdString(text).toDouble(&ok);
        if (!ok) Fail(QString("bad number %1=%2").arg(key, QString::fromStdString(text)));
        return ok ? v : fallback;
    }
    QString Text(const char* key) { return QString::fromStdString(m_spec.Value(key)); }
    void Fail(const QString& reason) {
        // Only the first reason is kept, so the message points at the earliest problem.
        if (m_error.isEmpty()) m_error = reason;
    }

    // The plate under a glyph or letter: plate=none|circle|round|square, bg=, border=.
    void DrawPlate(QPainter& p, const QRectF& box) {
        const QString plate = Text("plate");
        if (plate.isEmpty() || plate == "none") return;
        // Both default to transparent, so a plate with no bg or border draws nothing visible.
        const QColor fill = Colour("bg", 0x00000000);
        const QColor border = Colour("border", 0x00000000);
        const double width = border.alpha() != 0 ? Number("borderwidth", 1.0) : 0.0;
        // The rectangle is inset by half the pen width so the border stays inside the box. For
        // example, a width of 2 on a 24-unit box strokes from 1 to 23.
        const QRectF r = box.adjusted(width / 2, width / 2, -width / 2, -width / 2);
        p.setPen(width > 0 ? QPen(border, width) : QPen(Qt::NoPen));
        p.setBrush(fill.alpha() != 0 ? QBrush(fill) : QBrush(Qt::NoBrush));
        if (plate == "circle") {
            p.drawEllipse(r);
        } else if (plate == "round") {
            // The radius is a fraction of the shorter side: the default 0.22 on 24 units gives
            // 5.28.
            const double radius = Number("radius", 0.22) * qMin(r.width(), r.height());
            p.drawRoundedRect(r, radius, radius);
        } else if (plate == "square") {
            p.drawRect(r);
        } else {
            // An unknown plate draws nothing and only records the reason.
            Fail("unknown plate " + plate);
        }
    }

    void DrawGlyph(QPainter& p, const QString& name, const QRectF& box, const QColor& fg,
                   const QColor& cut) {
        if (name.isEmpty() || name == "none") return;
        const QString svg = GlyphSvg(name, fg, cut);
        if (svg.isEmpty()) {
            Fail("unknown glyph " + name + " (known: " + GlyphNames().join(' ') + ")");
            return;
        }
        // An empty name or "none" has already returned, and an unknown one failed above, so this
        // renders only real table entries.
        QSvgRenderer renderer(svg.toUtf8());
        if (!renderer.isValid()) {
            Fail("glyph " + name + " does not render");
            return;
        }
        // Square box centred in the given one, so symbols keep their proportions.
        const double side = qMin(box.width(), box.height());
        renderer.render(
            &p, QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side));
    }

    void DrawText(QPainter& p, const QString& text, const QRectF& box, double pixelSize,
                  const QColor& colour, bool bold, int flags = Qt::AlignCenter) {
        QFont font(kFontFamily);
        // The pixel size is rounded and kept at least 1, since QFont needs a positive size.
        font.setPixelSize(qMax(1, qRound(pixelSize)));
        font.setBold(bold);
        // Without hinting, outlines are not snapped to the pixel grid, so 1x and 2x text keep the
        // same shapes.
        font.setHintingPreference(QFont::PreferNoHinting);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(box, flags, text);
    }

    // A symbol, optionally on a plate.
    void Glyph(QPainter& p, const QRectF& all) {
        DrawPlate(p, all);
        // This repeats DrawPlate's test for whether a plate was drawn. With a plate the default
        // pad is 0.22 of the shorter side, so a 24×24 glyph box shrinks to a 13.44-unit square.
        const bool plated = !Text("plate").isEmpty() && Text("plate") != "none";
        const double pad = Number("pad", plated ? 0.22 : 0.0) * qMin(all.width(), all.height());
        // Here bg defaults to white, unlike DrawPlate's transparent default. The cut colour
        // follows bg unless bg is transparent, and then it is white.
        const QColor bg = Colour("bg", 0xFFFFFFFF);
        DrawGlyph(p, Text("glyph"), all.adjusted(pad, pad, -pad, -pad), Colour("fg", 0xFF666666),
                  Colour("cut", bg.alpha() != 0 ? bg.rgba() : 0xFFFFFFFF));
    }

    // A letter or short text centred on a plate.
    void Letter(QPainter& p, const QRectF& all) {
        DrawPlate(p, all);
        // For example, a 24-unit-high letter at the default 0.56 gets 13.44, rounded to a 13-pixel
        // font.
        const double size = Number("textsize", 0.56) * all.height();
        // Optical centring: CJK fonts sit latin capitals a little high in their line box.
        DrawText(p, Text("text"), all.translated(0, all.height() * 0.02), size,
                 Colour("fg", 0xFF666666), Text("bold") != "false");
    }

    // A stand-in picture for a course, video or image that is not there (yet).
    void Placeholder(QPainter& p, const QRectF& all) {
        p.fillRect(all, Colour("bg", kLightGrey));
        const QString text = Text("text");
        const double side = qMin(all.width(), all.height());
        // Alone, the glyph takes 42% of the shorter side; with a caption it takes 34%. For
        // example, on a 200×120 picture with text, the glyph is 40.8, the text size is 13.2
        // (within the 11–22 bounds), the gap is 7.2, the total is 66.48 and the top is 26.76.
        const double glyph = side * (text.isEmpty() ? 0.42 : 0.34);
        const double textSize = qBound(11.0, side * 0.11, 22.0);
        const double gap = text.isEmpty() ? 0 : side * 0.06;
        const double total = glyph + (text.isEmpty() ? 0 : gap + textSize * 1.4);
        const double top = all.center().y() - total / 2;
        DrawGlyph(p, Text("glyph"), QRectF(all.center().x() - glyph / 2, top, glyph, glyph),
                  Colour("fg", kMidGrey), Colour("bg", kLightGrey));
        if (!text.isEmpty()) {
            DrawText(p, text, QRectF(all.left(), top + glyph + gap, all.width(), textSize * 1.4),
                     textSize, Colour("textcolor", kTextGrey), false);
        }
    }

    // The application's mark (an open book with a play sign) on the brand red; with a text,
    // the text goes beside (wide pictures) or under (others) the mark.
    void Logo(QPainter& p, const QRectF& all) {
        const QColor bg = Colour("bg", kRed);
        const QColor fg = Colour("fg", 0xFFFFFFFF);
        const QString text = Text("text");
        const double radius = Number("radius", 0.2) * qMin(all.width(), all.height());
        p.setPen(Qt::NoPen);
        p.setBrush(bg);
        p.drawRoundedRect(all, radius, radius);
        if (text.isEmpty()) {
            const double pad = qMin(all.width(), all.height()) * 0.16;
            // The book's play sign is painted in bg, so the red shows through it.
            DrawGlyph(p, "book", all.adjusted(pad, pad, -pad, -pad), fg, bg);
            return;
        }
        // A picture counts as wide when its width is at least 2.2 times its height.
        if (all.width() >= 2.2 * all.height()) {
            const double mark = all.height() * 0.7;
            const double textSize = all.height() * 0.42;
            QFont font(kFontFamily);
            font.setPixelSize(qRound(textSize));
            font.setBold(true);
            // The text is measured with the same family, size and weight DrawText uses, so the
            // mark, gap and text can be centred as one block.
            const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
            const double gap = all.height() * 0.2;
            const double left = all.center().x() - (mark + gap + textWidth) / 2;
            DrawGlyph(p, "book", QRectF(left, all.center().y() - mark / 2, mark, mark), fg, bg);
            // The text box gets two units of slack beyond the measured width.
            DrawText(p, text, QRectF(left + mark + gap, all.top(), textWidth + 2, all.height()),
                     textSize, fg, true, Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            const double mark = all.height() * 0.46;
            // The size is capped by height and by width per character. For example, a 120×120 logo
            // with a two-character text gets min(24, 120 / 3.5 ≈ 34.3) = 24.
            const double textSize = qMin(all.height() * 0.2, all.width() / (text.size() + 1.5));
            // The mark plus one text line of 1.5 × textSize is centred vertically as a block.
            const double top = all.center().y() - (mark + textSize * 1.5) / 2;
            DrawGlyph(p, "book", QRectF(all.center().x() - mark / 2, top, mark, mark), fg, bg);
            DrawText(p, text, QRectF(all.left(), top + mark, all.width(), textSize * 1.5), textSize,
                     fg, true);
        }
    }

    // A page with a folded corner and a coloured band naming the file type.
    void Document(QPainter& p, const QRectF& all) {
        // The page is centred, covering 74% of the width and 92% of the height. The folded corner
        // cuts 32% of the page width off its top right.
        const double w = all.width() * 0.74, h = all.height() * 0.92;
        const QRectF page(all.center().x() - w / 2, all.center().y() - h / 2, w, h);
        const double fold = w * 0.32;
        QPainterPath outline;
        outline.moveTo(page.topLeft());
        outline.lineTo(page.right() - fold, page.top());
        outline.lineTo(page.right(), page.top() + fold);
        outline.lineTo(page.bottomRight());
        outline.lineTo(page.bottomLeft());
        outline.closeSubpath();
        // The line is at least one unit wide and grows as width / 24: a 48-wide picture gets 2.
        const double line = qMax(1.0, all.width() / 24.0);
        p.setPen(
            QPen(Colour("border", 0xFFBBBBBB), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Colour("bg", 0xFFFFFFFF));
        p.drawPath(outline.translated(0, 0));
        QPainterPath corner;
        corner.moveTo(page.right() - fold, page.top());
        corner.lineTo(page.right() - fold, page.top() + fold);
        corner.lineTo(page.right(), page.top() + fold);
        p.setBrush(Qt::NoBrush);
        p.drawPath(corner);
        // The band spans 6% to 78% of the whole width, while the page starts at 13%, so the band
        // sticks out past the page's left edge.
        const QRectF band(all.left() + all.width() * 0.06, page.top() + h * 0.5, all.width() * 0.72,
                          h * 0.3);
        p.setPen(Qt::NoPen);
        p.setBrush(Colour("fg", kRed));
        // The band's corner radius equals the line width. The label is white at 78% of the band's
        // height.
        p.drawRoundedRect(band, line, line);
        DrawText(p, Text("text"), band, band.height() * 0.78, QColor(Qt::white), true);
    }

    QImage Render(int scale) {
        // The image is sized in pixels as spec × scale; after p.scale, all drawing uses spec
        // units. For example, 24×24 at scale 2 gives 48×48.
        QImage image(m_spec.width * scale, m_spec.height * scale,
                     QImage::Format_ARGB32_Premultiplied);
        // The image starts transparent, so anything a kind leaves unpainted stays clear.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
        const QRectF all(0, 0, m_spec.width, m_spec.height);
        const std::string& kind = m_spec.kind;
        if (kind == "glyph")
            Glyph(p, all);
        else if (kind == "letter")
            Letter(p, all);
        else if (kind == "placeholder")
            Placeholder(p, all);
        else if (kind == "logo")
            Logo(p, all);
        else if (kind == "document")
            Document(p, all);
        else
            Fail("unknown kind " + QString::fromStdString(kind));
        // Painting is ended before the image is returned.
        p.end();
        // Any recorded reason yields a null image, even if most of the picture was drawn.
        return m_error.isEmpty() ? image : QImage();
    }

  private:
    const PictureSpec& m_spec;
    QString& m_error;
};

}  // namespace

QImage RenderPicture(const PictureSpec& spec, int scale, QString& error) {
    // The string is cleared first so that Fail's first-reason rule starts fresh and a reason from
    // an earlier call cannot fail this one.
    error.clear();
    return Painter(spec, error).Render(scale);
}

}  // namespace skinpictures
