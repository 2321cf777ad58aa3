/*
 * Checks the tooltip helpers. Label and value are joined with ":" when both are present, either
 * one alone is used as it stands, and the download-progress helper supplies its own label. A null
 * control is accepted without effect.
 */
#include "windows/tooltips.h"

#include <gtest/gtest.h>

#include "toolkit/controlui.h"

namespace ts {
namespace {

TEST(ToolTipsTest, LabelAndValueCombine) {
    const struct {
        const char* label;
        const char* value;
        const char* expected;
    } cases[] = {
        {"", "12.5MB", "12.5MB"},
        {"文件大小", "12.5MB", "文件大小:12.5MB"},
        {"文件大小", "", "文件大小"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        CControlUI control;
        // The "old" tooltip shows that each call replaces the text, even with "" when both parts
        // are empty.
        control.SetToolTip("old");
        SetLabelToolTip(&control, c.label, c.value);
        EXPECT_EQ(control.GetToolTip(), c.expected) << c.label << " / " << c.value;
    }
}

TEST(ToolTipsTest, DownloadProgressCarriesItsLabel) {
    CControlUI control;
    SetDownloadProgressToolTip(&control, "45%");
    EXPECT_EQ(control.GetToolTip(), "下载进度:45%");
    // An empty value drops the colon as well.
    SetDownloadProgressToolTip(&control, "");
    EXPECT_EQ(control.GetToolTip(), "下载进度");
}

TEST(ToolTipsTest, MissingControlIsLeftAlone) {
    // The test passes simply by returning.
    SetLabelToolTip(nullptr, "文件大小", "1KB");  // a page without that control: no crash
    SetDownloadProgressToolTip(nullptr, "1%");
}

}  // namespace
}  // namespace ts
