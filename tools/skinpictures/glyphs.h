// The symbols of the skin pictures, drawn on a 24-unit grid as small SVG documents so they
// stay sharp at every scale. fg is the symbol's colour, bg the colour of cut-outs inside it
// (the plate under it, usually).
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace skinpictures {

// The SVG document of a glyph, or an empty string for an unknown name.
QString GlyphSvg(const QString& name, const QColor& fg, const QColor& bg);
QStringList GlyphNames();

}  // namespace skinpictures
