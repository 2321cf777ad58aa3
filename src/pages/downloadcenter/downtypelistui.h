// DowntypeListUI: the resource types of a two-level classification ("cdcDowntypeList").
#pragma once

#include "pages/downloadcenter/downloadcenteriteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class DowntypeListUI : public RecordListUI<CListUI> {
  public:
    DowntypeListUI() : RecordListUI(".\\download\\downtypelist.xml") {}
    std::string GetClass() const override { return "DowntypeListUI"; }
    void* GetInterface(std::string_view name) override;

    bool AddItem(const DowntypeInfo& item);
};

}  // namespace ts
