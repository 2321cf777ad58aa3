/*
 * A horizontal record list whose rows each hold one option button, found by name inside the row
 * layout and styled per added record. Skin attributes can replace the row layout and the option
 * name after construction, and rows added afterwards use the new values.
 */
#include "pages/classifybarui.h"

#include "toolkit/optionui.h"
#include "toolkit/renderengine.h"

namespace ts {

namespace {

// Left padding in pixels for every button except the first.
constexpr int kButtonGap = 24;

}  // namespace

ClassifyBarUI::ClassifyBarUI(std::string rowLayout, std::string optionName, int paddingTop,
                             int paddingBottom)
    : RecordListUI(std::move(rowLayout)),
      m_optionName(std::move(optionName)),
      m_paddingTop(paddingTop),
      m_paddingBottom(paddingBottom) {}

void* ClassifyBarUI::GetInterface(std::string_view name) {
    if (name == "ClassifyBar") return this;
    return RecordListUI::GetInterface(name);
}

void ClassifyBarUI::SetAttribute(const std::string& name, const std::string& value) {
    if (name == "itemlayout") {
        SetRowLayout(value);
    } else if (name == "itemoption") {
        m_optionName = value;
    } else {
        RecordListUI::SetAttribute(name, value);
    }
}

bool ClassifyBarUI::AddButton(const ListItemRecordPtr& record, const std::string& text,
                              const std::string& toolTip, const std::string& group, bool first,
                              bool selected) {
    CControlUI* row = AddRecordRow(record);
    CControlUI* control = FindInRow(row, m_optionName);
    auto* option = control ? static_cast<COptionUI*>(control->GetInterface("Option")) : nullptr;
    // A row whose layout lacks an option of that name still counts as added; the result is false
    // only when no row was built.
    if (option == nullptr) {
        return row != nullptr;
    }
    option->SetText(text);
    const SIZE size =
        CRenderEngine::GetTextSize(GetManager(), text, option->GetFont(), option->GetTextStyle());
    const RECT inset = option->GetTextPadding();
    // The width fits the text exactly: measured text width plus the option's left and right text
    // padding, e.g. 60 + 8 + 8 = 76.
    option->SetFixedWidth(static_cast<int>(size.cx + inset.left + inset.right));
    option->SetToolTip(toolTip);
    option->SetPadding(RECT{first ? 0 : kButtonGap, m_paddingTop, 0, m_paddingBottom});
    option->SetGroup(group);
    option->Selected(selected, false);
    return true;
}

}  // namespace ts
