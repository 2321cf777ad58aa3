// Fonts of the font table as Qt fonts. Internal.
#pragma once

#include <QFont>

namespace ts {

class CPaintManagerUI;

// The font of that index in the manager's table (the default font for −1, an unknown index
// or no manager). Families fall back to a CJK-capable font.
QFont UiFont(const CPaintManagerUI* pm, int index);

}  // namespace ts
