/*
 * Builds a QFont from an entry of the manager's font table, sized in pixels, with the table's
 * family first and fixed fallback families after it.
 */
#include "toolkit/uifonts.h"

#include "toolkit/paintmanagerui.h"
#include "toolkit/uiutil.h"

namespace ts {

QFont UiFont(const CPaintManagerUI* pm, int index) {
    TFontInfoUI info;
    if (pm != nullptr) {
        info = pm->GetFontInfo(index);
    } else {
        info.iSize = 13;
    }
    QFont font;
    QStringList families;
    if (!info.sName.empty()) families << ui_util::Q(info.sName);
    families << "Noto Sans CJK SC"
             << "Noto Sans"
             << "DejaVu Sans";
    font.setFamilies(families);
    // A table size of 0 or less becomes 13 px.
    font.setPixelSize(info.iSize > 0 ? info.iSize : 13);
    font.setBold(info.bBold);
    font.setUnderline(info.bUnderline);
    font.setItalic(info.bItalic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace ts
