// OneLevelClassifyDownloadCenterPageUI: the download centre's one-level classification bar
// ("onelevelclassifycoursepage.xml" rows, option "optOneLevelClassifyCourseForDownloadCenter").
#pragma once

#include "pages/classifybarui.h"

namespace ts {

// A ClassifyBarUI built from the download folder's one-level row layout and option name, with 21
// and 22 handed to the base as they stand.
class OneLevelClassifyDownloadCenterPageUI : public ClassifyBarUI {
  public:
    OneLevelClassifyDownloadCenterPageUI()
        : ClassifyBarUI(".\\download\\onelevelclassifycoursepage.xml",
                        "optOneLevelClassifyCourseForDownloadCenter", 21, 22) {}

    std::string GetClass() const override { return "OneLevelClassifyDownloadCenterPageUI"; }
    // Answers "OneLevelClassifyDownloadCenterPage" with this object and passes any other name to
    // ClassifyBarUI, so lookups of the base's interfaces still succeed.
    void* GetInterface(std::string_view name) override {
        if (name == "OneLevelClassifyDownloadCenterPage") return this;
        return ClassifyBarUI::GetInterface(name);
    }
};

}  // namespace ts
