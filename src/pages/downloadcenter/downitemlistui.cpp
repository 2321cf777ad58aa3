/*
 * Fills the download centre's resource list: each resource record becomes a row whose type icon is
 * chosen from its address and whose name cell shows the resource name.
 */
#include "pages/downloadcenter/downitemlistui.h"

#include <strings.h>

#include "core/fileutil.h"
#include "pages/rowfill.h"

namespace ts {

void* DownitemListUI::GetInterface(std::string_view name) {
    if (name == "DownitemList") return this;
    return RecordListUI::GetInterface(name);
}

std::string DownitemListUI::IconFor(const std::string& address) {
    // Only the extension of the address's file name counts, compared without case: "notes.PDF"
    // gets the PDF icon, while "scan.png" or a name with no extension gets the picture icon.
    return strcasecmp(GetExtension(GetFileName(address)).c_str(), ".pdf") == 0
               ? ".\\download\\pdflogo_indownloadcenter.png"
               : ".\\download\\pnglogo_indownloadcenter.png";
}

bool DownitemListUI::AddItem(const DownitemInfo& item) {
    CControlUI* row = AddRecordRow(std::make_shared<DownitemInfo>(item));
    if (row == nullptr) {
        return false;
    }
    if (CControlUI* icon = FindInRow(row, "lblDownitemTypeInDownitemList")) {
        icon->SetBkImage(IconFor(item.attrAddress));
        icon->SetToolTip(item.extend);
    }
    SetTextAndTip(FindInRow(row, "lblDownitemNameInDownitemList"), item.attrName);
    return true;
}

}  // namespace ts
