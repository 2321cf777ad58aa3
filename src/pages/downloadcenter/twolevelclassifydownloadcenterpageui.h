// TwoLevelClassifyDownloadCenterPageUI: the download centre's two-level classification bar
// ("twolevelclassifycoursepage.xml" rows, option "optTwoLevelClassifyCourseForDownloadCenter").
#pragma once

#include "pages/classifybarui.h"

namespace ts {

// A ClassifyBarUI built from the download folder's two-level row layout and option name, with 0
// and 0 handed to the base as they stand.
class TwoLevelClassifyDownloadCenterPageUI : public ClassifyBarUI {
  public:
    TwoLevelClassifyDownloadCenterPageUI()
        : ClassifyBarUI(".\\download\\twolevelclassifycoursepage.xml",
                        "optTwoLevelClassifyCourseForDownloadCenter", 0, 0) {}

    std::string GetClass() const override { return "TwoLevelClassifyDownloadCenterPageUI"; }
    // Answers "TwoLevelClassifyDownloadCenterPage" with this object and passes any other name to
    // ClassifyBarUI, so lookups of the base's interfaces still succeed.
    void* GetInterface(std::string_view name) override {
        if (name == "TwoLevelClassifyDownloadCenterPage") return this;
        return ClassifyBarUI::GetInterface(name);
    }
};

}  // namespace ts
