// Drawing shared by the two row kinds: background by state and the row line. Internal.
#pragma once

#include <QRect>

#include "toolkit/uitypes.h"

class QPainter;

namespace ts {

class CControlUI;
struct TListInfoUI;

// Background of a row: selected, hot or normal colours/images of the owner's row look, or
// the row's own background colour. Returns the colour used (0 when none).
void PaintListRowBackground(QPainter& painter, CControlUI* row, const QRect& rect,
                            const TListInfoUI* info, bool selected, bool hot, DWORD ownBk);

}  // namespace ts
