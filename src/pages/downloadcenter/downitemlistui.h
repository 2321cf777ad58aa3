// DownitemListUI: the resources of one type ("cdcDownitemListInDownitemList"), each with a
// file-type icon, to open or download.
#pragma once

#include "pages/downloadcenter/downloadcenteriteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class DownitemListUI : public RecordListUI<CListUI> {
  public:
    DownitemListUI() : RecordListUI(".\\download\\downitemlist.xml") {}
    std::string GetClass() const override { return "DownitemListUI"; }
    void* GetInterface(std::string_view name) override;

    bool AddItem(const DownitemInfo& item);

    // The icon of a resource: the PDF icon for a ".pdf" address (any case), else the picture one.
    static std::string IconFor(const std::string& address);
};

}  // namespace ts
