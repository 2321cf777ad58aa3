// OptionListUI: the option rows of a choice question ("RadioQuestion", "CheckQuestion",
// "JudgeQuestion"): a lettered option and its text per row, every control tagged with the
// shown question. Single choice and true/false keep one option chosen, multiple choice any.
#pragma once

#include <string>
#include <vector>

#include "pages/exam/examiteminfo.h"
#include "pages/exam/examrules.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class COptionUI;

class OptionListUI : public RecordListUI<CListUI> {
  public:
    explicit OptionListUI(exam::QuestionType type);
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    // The question's options, lettered without gaps, chosen after its user answer; the list
    // becomes as tall as its rows.
    void ShowOptions(const exam::SubjectListItemInfo& question);
    // The letters of the chosen options, in list order.
    std::vector<std::string> ChosenLetters() const;
    // Chooses the option of a row (single choice, true/false) or toggles it (multiple choice).
    void ClickRow(CControlUI* rowControl);
    // The same for the option with that letter; false when there is none.
    bool ClickLetter(const std::string& letter);
    int GetOptionCount() const { return GetRowCount(); }

    static constexpr int kRowHeight = 48;
    static constexpr int kRowGap = 10;

  private:
    COptionUI* OptionOfRow(int index) const;
    void SetChosen(CControlUI* row, COptionUI* option, bool chosen);
    // Chooses or toggles the option of the row at `index` (it has one).
    void Toggle(int index);

    exam::QuestionType m_type;
    std::string m_optionName;
    std::string m_textName;
};

}  // namespace ts
