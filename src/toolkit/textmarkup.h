// Inline markup of label texts: {c #RRGGBB}..{/c} (or #AARRGGBB) colour, {b}..{/b} bold,
// {i}..{/i} italic, {u}..{/u} underline, {f n}..{/f} font index n, {n} line break. A brace
// that does not open a known tag is shown as it is; unclosed tags end with the text.
#pragma once

#include <string>
#include <vector>

#include "toolkit/uitypes.h"

namespace ts {

struct TTextRunUI {
    std::string sText;
    bool bHasColor = false;
    DWORD dwColor = 0;
    bool bBold = false;
    bool bItalic = false;
    bool bUnderline = false;
    int iFont = -1;           // −1: the control's font
    bool bLineBreak = false;  // a run that only breaks the line
};

std::vector<TTextRunUI> ParseTextMarkup(const std::string& text);
// The text a reader sees: tags removed, {n} as "\n".
std::string StripTextMarkup(const std::string& text);
// "#RRGGBB", "#AARRGGBB", "0xAARRGGBB", "AARRGGBB" → 0xAARRGGBB (no alpha: opaque).
bool ParseColor(const std::string& text, DWORD& color);

}  // namespace ts
