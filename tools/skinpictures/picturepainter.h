// Draws one picture of the table at a scale (1 or 2): flat shapes in the shared palette.
#pragma once

#include <QImage>
#include <QString>

#include "picturetable.h"

namespace skinpictures {

// The picture at `scale` times its size; a null image and the reason when the line asks
// for an unknown kind, glyph or colour.
QImage RenderPicture(const PictureSpec& spec, int scale, QString& error);

}  // namespace skinpictures
