/*
 * Paints a list row's background from the owning list's row look and the row's state. The selected
 * look wins over the hot look, which applies only to enabled rows; otherwise the row's own colour
 * is used, with the list's colour as the fallback. The colour is filled first, then any image is
 * drawn over it, then the optional separator line.
 */
#include "toolkit/listrowpaint.h"

#include <QPainter>

#include "toolkit/controlui.h"
#include "toolkit/listitemui.h"
#include "toolkit/uiutil.h"

namespace ts {

namespace {
// Used when the list sets no colour for the selected or hot state.
constexpr DWORD kDefaultSelectedBk = 0xFFFDECEA;  // a tint of the accent red
constexpr DWORD kDefaultHotBk = 0xFFF5F5F5;
}  // namespace

void PaintListRowBackground(QPainter& painter, CControlUI* row, const QRect& rect,
                            const TListInfoUI* info, bool selected, bool hot, DWORD ownBk) {
    DWORD color = ownBk;
    std::string image;
    if (info != nullptr) {
        if (selected) {
            color = info->dwSelectedBkColor != 0 ? info->dwSelectedBkColor : kDefaultSelectedBk;
            image = info->sSelectedImage;
        } else if (hot && row->IsEnabled()) {
            color = info->dwHotBkColor != 0 ? info->dwHotBkColor : kDefaultHotBk;
            image = info->sHotImage;
        } else {
            if (color == 0) color = info->dwBkColor;
            image = info->sBkImage;
        }
    }
    // Colours carry alpha in the top byte; a colour with alpha 0, such as 0x00FFFFFF or an unset
    // 0, is not filled.
    if ((color >> 24) != 0) painter.fillRect(rect, ui_util::ToQColor(color));
    if (!image.empty()) row->DrawImage(painter, image);
    if (info != nullptr && (info->dwLineColor >> 24) != 0) {
        // The line is one pixel high on the rectangle's last row of pixels, inside the row.
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1),
                         ui_util::ToQColor(info->dwLineColor));
    }
}

}  // namespace ts
