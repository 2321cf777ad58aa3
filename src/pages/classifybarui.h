// ClassifyBarUI: a bar of classification buttons (options of one group), each built from a
// row layout holding one option, sized to its text. The bars of the course section and of
// the download centre differ only in layout file, option name and padding; the exam and Q&A
// sections use the course bar's class with their own layout and option named in the skin.
#pragma once

#include <string>
#include <vector>

#include "pages/classifyiteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/horizontallayoutui.h"

namespace ts {

class ClassifyBarUI : public RecordListUI<CHorizontalLayoutUI> {
  public:
    ClassifyBarUI(std::string rowLayout, std::string optionName, int paddingTop, int paddingBottom);

    void* GetInterface(std::string_view name) override;
    // "itemlayout" and "itemoption": a section that reuses another section's bar names its own
    // row layout and option.
    void SetAttribute(const std::string& name, const std::string& value) override;

    // One button: text, tooltip, selection, group and the record as tag.
    bool AddButton(const ListItemRecordPtr& record, const std::string& text,
                   const std::string& toolTip, const std::string& group, bool first, bool selected);
    // Records of the buttons in bar order, as type T.
    template <class T>
    std::vector<std::shared_ptr<T>> GetButtonRecords() const {
        std::vector<std::shared_ptr<T>> records;
        for (int i = 0; i < GetRowCount(); ++i) {
            if (auto record = GetRowRecordAt<T>(i)) {
                records.push_back(std::move(record));
            }
        }
        return records;
    }

  private:
    std::string m_optionName;
    int m_paddingTop;
    int m_paddingBottom;
};

}  // namespace ts
