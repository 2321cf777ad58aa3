/*
 * Holds the glyph table, which maps each name to SVG path fragments on a 24-unit grid. The table
 * is built once, with the colour tokens "FG" and "BG" in place of real colours. Line makes stroked
 * outlines and Fill makes filled shapes. GlyphSvg copies a fragment, swaps the tokens for the
 * requested colours and wraps it in a complete document. GlyphNames lists the same table's keys.
 */
#include "glyphs.h"

#include <QMap>
#include <QtMath>

namespace skinpictures {

namespace {

// Stroked outline in the symbol colour; `w` the line width in grid units.
QString Line(const QString& d, double w = 2.0) {
    // "FG" is a token that GlyphSvg replaces with the symbol's colour.
    return QString(
               "<path d=\"%1\" fill=\"none\" stroke=\"FG\" stroke-width=\"%2\" "
               "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>")
        .arg(d)
        .arg(w);
}

// The same colour fills %1 and strokes %2 with a thin 0.6 line, which slightly rounds and widens
// the shape. Passing "BG" draws a cut-out in the plate colour.
QString Fill(const QString& d, const char* colour = "FG") {
    return QString(
               "<path d=\"%1\" fill=\"%2\" stroke=\"%2\" stroke-width=\"0.6\" "
               "stroke-linejoin=\"round\"/>")
        .arg(d, colour);
}

// A five-pointed star centred a little below the middle, so it looks centred.
QString StarPath() {
    // Ten vertices alternate between the outer radius 10.2 and the inner radius 4.3, 36° apart,
    // starting straight up at −90°. For example, i=0 gives "M12.00 2.70" and i=1 (at −54°) gives
    // "L14.53 9.42".
    QString d;
    const double cx = 12, cy = 12.9, outer = 10.2, inner = 4.3;
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = qDegreesToRadians(-90.0 + i * 36.0);
        d += QString("%1%2 %3")
                 .arg(i == 0 ? "M" : "L")
                 .arg(cx + r * qCos(a), 0, 'f', 2)
                 .arg(cy + r * qSin(a), 0, 'f', 2);
    }
    return d + "Z";
}

// Both speaker glyphs share this body and differ only in the lines drawn beside it.
const QString kSpeaker = "M3.5 9.3h3.6L12 5.2v13.6l-4.9-4.1H3.5z";

const QMap<QString, QString>& Bodies() {
    // As a function-local static, the table is built once on first use.
    static const QMap<QString, QString> bodies = {
        {"play", Fill("M8 5.2v13.6L19 12z")},
        {"pause", Fill("M6.5 5h3.6v14H6.5zM13.9 5h3.6v14h-3.6z")},
        {"sound-on", Fill(kSpeaker) + Line("M15.2 9.2a4 4 0 0 1 0 5.6", 1.9) +
                         Line("M17.8 6.6a7.6 7.6 0 0 1 0 10.8", 1.9)},
        {"sound-off", Fill(kSpeaker) + Line("M15.6 9.4l5.2 5.2M20.8 9.4l-5.2 5.2", 1.9)},
        {"fullscreen", Line("M4 9.5V4h5.5M14.5 4H20v5.5M20 14.5V20h-5.5M9.5 20H4v-5.5", 2.2)},
        {"fullscreen-exit", Line("M9.5 4v5.5H4M20 9.5h-5.5V4M14.5 20v-5.5H20M4 14.5h5.5V20", 2.2)},
        {"previous", Fill("M18 5.2v13.6L8.6 12z") + Fill("M5.2 5.2h2.6v13.6H5.2z")},
        {"next", Fill("M6 5.2v13.6L15.4 12z") + Fill("M16.2 5.2h2.6v13.6h-2.6z")},
        {"list", Line("M8.5 6.5H20M8.5 12H20M8.5 17.5H20", 2.0) +
                     Fill("M3.6 5.3h2.4v2.4H3.6zM3.6 10.8h2.4v2.4H3.6zM3.6 16.3h2.4v2.4H3.6z")},
        {"star", Fill(StarPath())},
        {"star-outline", Line(StarPath(), 1.7)},
        {"check", Line("M5.5 12.5l4.2 4.2 8.8-9.4", 2.6)},
        {"close", Line("M6.5 6.5l11 11M17.5 6.5l-11 11", 2.1)},
        {"download", Line("M12 4v11.5M7 10.8l5 4.9 5-4.9M5 19.5h14", 2.1)},
        {"download-circle", Line("M12 7v8.5M8.3 12l3.7 3.7 3.7-3.7", 2.0) +
                                Line("M12 2.8a9.2 9.2 0 1 1 0 18.4a9.2 9.2 0 1 1 0-18.4z", 1.6)},
        {"pause-circle", Line("M10 8.5v7M14 8.5v7", 2.2) +
                             Line("M12 2.8a9.2 9.2 0 1 1 0 18.4a9.2 9.2 0 1 1 0-18.4z", 1.6)},
        {"person", Fill("M12 4.2a4.1 4.1 0 1 1 0 8.2a4.1 4.1 0 1 1 0-8.2z") +
                       Fill("M4.2 20.4c0.3-4.3 3.6-6.6 7.8-6.6s7.5 2.3 7.8 6.6z")},
        {"bell", Fill("M12 3.2c-3.4 0-5.6 2.6-5.6 5.9v4.4L4.8 16.6h14.4l-1.6-3.1V9.1"
                      "c0-3.3-2.2-5.9-5.6-5.9z") +
                     Fill("M9.8 18.3h4.4a2.2 2.2 0 0 1-4.4 0z")},
        {"exclaim", Fill("M10.7 5.5h2.6l-0.4 9.6h-1.8z") +
                        Fill("M12 16.6a1.5 1.5 0 1 1 0 3a1.5 1.5 0 1 1 0-3z")},
        {"info",
         Fill("M12 4.6a1.5 1.5 0 1 1 0 3a1.5 1.5 0 1 1 0-3z") + Fill("M10.8 9.6h2.4v9.4h-2.4z")},
        {"equalizer", Fill("M4.5 10h3.5v9.5H4.5zM10.25 4.5h3.5v15h-3.5zM16 7.5h3.5v12H16z")},
        {"video", Line("M3.5 5.5h17v13h-17z", 1.5) + Fill("M10 9v6l5.2-3z")},
        {"image", Line("M3.5 4.5h17v15h-17z", 1.5) +
                      Fill("M8.3 7.8a1.8 1.8 0 1 1 0 3.6a1.8 1.8 0 1 1 0-3.6z") +
                      Line("M4.5 17.8l5-5 3.6 3.6 2.6-2.6 3.8 3.8", 1.5)},
        {"document", Line("M6 3h8.2L18.5 7.3V21H6z", 1.6) + Line("M14 3.2v4.3h4.3", 1.6)},
        {"book", Fill("M11.3 6.6C9.4 5.2 6.7 4.6 3.5 4.7v12.6c3.2-0.1 5.9 0.5 7.8 1.9z") +
                     Fill("M12.7 6.6c1.9-1.4 4.6-2 7.8-1.9v12.6c-3.2-0.1-5.9 0.5-7.8 1.9z") +
                     Fill("M8 8.8v6.4l4.6-3.2z", "BG")},
        {"play-circle", Fill("M12 1.8a10.2 10.2 0 1 1 0 20.4a10.2 10.2 0 1 1 0-20.4z") +
                            Fill("M9.8 7.6v8.8l7.1-4.4z", "BG")},
    };
    return bodies;
}

}  // namespace

QString GlyphSvg(const QString& name, const QColor& fg, const QColor& bg) {
    const auto it = Bodies().find(name);
    // Callers treat the empty string as an unknown name.
    if (it == Bodies().end()) return QString();
    QString body = *it;
    // A fully transparent colour becomes "none" so that part is not painted at all. Otherwise
    // name() gives "#rrggbb", without alpha.
    const auto paint = [](const QColor& c) { return c.alpha() == 0 ? QString("none") : c.name(); };
    // The quotes are part of the match, so only the attribute values "FG" and "BG" are replaced.
    body.replace("\"FG\"", "\"" + paint(fg) + "\"");
    body.replace("\"BG\"", "\"" + paint(bg) + "\"");
    // SVG 1.1 colours carry no alpha: a translucent symbol is drawn as a translucent group.
    return QString(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">"
               "<g opacity=\"%1\">%2</g></svg>")
        .arg(fg.alphaF())
        .arg(body);
}

QStringList GlyphNames() {
    // QMap keeps its keys sorted, so the names come out in alphabetical order.
    return Bodies().keys();
}

}  // namespace skinpictures
