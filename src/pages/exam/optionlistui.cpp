/*
 * Builds and drives the option rows of one choice question. KindOf maps the question type to a
 * layout file, an element name and the names of the option and text controls in each row. Multiple
 * choice and true/false have their own entries, and every other type falls back to single choice.
 * ShowOptions rebuilds the rows and sets each chosen state from the user answer. After that,
 * ClickRow, ClickLetter and Toggle change the selection, and ChosenLetters reads it back from each
 * option's user data.
 */
#include "pages/exam/optionlistui.h"

#include "pages/rowfill.h"
#include "toolkit/optionui.h"

namespace ts {

namespace {

struct OptionKind {
    const char* element;
    const char* layout;
    const char* option;
    const char* text;
};

OptionKind KindOf(exam::QuestionType type) {
    switch (type) {
        case exam::kMultipleChoice:
            return {"CheckQuestion", ".\\exam\\checkquestion.xml", "optCheckQuestionItemInExamPage",
                    "txtCheckQuestionItemInExamPage"};
        case exam::kTrueFalse:
            return {"JudgeQuestion", ".\\exam\\judgequestion.xml", "optJudgeQuestionItemInExamPage",
                    "txtJudgeQuestionItemInExamPage"};
        default:
            return {"RadioQuestion", ".\\exam\\radioquestion.xml", "optRadioQuestionItemInExamPage",
                    "txtRadioQuestionItemInExamPage"};
    }
}

std::string LetterImage(const char* pattern, const std::string& letter) {
    // Letter "A" with pattern "_normal_inexam.png" gives file='.\exam\A_normal_inexam.png'
    // dest='0,0,24,24'.
    return std::string("file='.\\exam\\") + letter + pattern + "' dest='0,0,24,24'";
}

}  // namespace

OptionListUI::OptionListUI(exam::QuestionType type)
    : RecordListUI(KindOf(type).layout),
      m_type(type),
      m_optionName(KindOf(type).option),
      m_textName(KindOf(type).text) {
    SetChildPadding(kRowGap);
}

std::string OptionListUI::GetClass() const {
    return std::string(KindOf(m_type).element) + "UI";
}

void* OptionListUI::GetInterface(std::string_view name) {
    // Answers to its element name and to the common "OptionList". A single-choice list, for
    // example, answers to "RadioQuestion" and reports the class "RadioQuestionUI".
    if (name == KindOf(m_type).element || name == "OptionList") return this;
    return RecordListUI::GetInterface(name);
}

void OptionListUI::ShowOptions(const exam::SubjectListItemInfo& question) {
    RemoveAll();
    // One copy of the question is shared by every row's record.
    const auto record = std::make_shared<exam::SubjectListItemInfo>(question);
    for (const exam::LetteredOption& entry : exam::LetterOptions(question.options)) {
        CControlUI* row = AddRecordRow(record);
        auto* option = static_cast<COptionUI*>(
            FindInRow(row, m_optionName) ? FindInRow(row, m_optionName)->GetInterface("Option")
                                         : nullptr);
        // A row whose layout lacks the option control is kept but left empty; OptionOfRow returns
        // null for it, so the click paths skip it.
        if (option == nullptr) {
            continue;
        }
        option->SetUserData(entry.letter);
        // The letter is a picture: readers hear it from the name, on the row the keyboard
        // moves to and on the option itself.
        const std::string name = entry.letter + ". " + entry.text;
        row->SetAccessibleName(name);
        option->SetAccessibleName(name);
        // True/false options show their letter as text; the other kinds draw it with three images.
        if (m_type == exam::kTrueFalse) {
            option->SetText(entry.letter);
        } else {
            option->SetNormalImage(LetterImage("_normal_inexam.png", entry.letter));
            option->SetHotImage(LetterImage("_over_inexam.png", entry.letter));
            option->SetSelectedImage(LetterImage("_right_inexam.png", entry.letter));
        }
        SetChosen(row, option, exam::IsOptionChosen(m_type, entry.letter, question.userAnswer));
        SetTextAndTip(FindInRow(row, m_textName), entry.text);
    }
    const int rows = GetRowCount();
    // The height is the rows plus the gaps between them: 3 rows give 3*48 + 2*10 = 164, and no
    // rows give 0.
    SetFixedHeight(rows == 0 ? 0 : rows * kRowHeight + (rows - 1) * kRowGap);
}

COptionUI* OptionListUI::OptionOfRow(int index) const {
    CControlUI* control = FindInRow(GetItemAt(index), m_optionName);
    return control ? static_cast<COptionUI*>(control->GetInterface("Option")) : nullptr;
}

std::vector<std::string> OptionListUI::ChosenLetters() const {
    std::vector<std::string> letters;
    for (int i = 0; i < GetRowCount(); ++i) {
        if (COptionUI* option = OptionOfRow(i); option && option->IsSelected()) {
            letters.push_back(option->GetUserData());
        }
    }
    return letters;
}

void OptionListUI::SetChosen(CControlUI* row, COptionUI* option, bool chosen) {
    option->Selected(chosen, false);
    // The row stands for its option with readers, so it reports the option's state.
    row->SetAccessibleChecked(chosen);
}

void OptionListUI::Toggle(int index) {
    if (m_type == exam::kMultipleChoice) {
        COptionUI* option = OptionOfRow(index);
        SetChosen(GetItemAt(index), option, !option->IsSelected());
        return;
    }
    // Single choice and true/false select this row and clear every other row, so at most one
    // option stays chosen.
    for (int i = 0; i < GetRowCount(); ++i) {
        if (COptionUI* other = OptionOfRow(i)) {
            SetChosen(GetItemAt(i), other, i == index);
        }
    }
}

void OptionListUI::ClickRow(CControlUI* rowControl) {
    for (int i = 0; i < GetRowCount(); ++i) {
        CControlUI* row = GetItemAt(i);
        // Walks up from the clicked control through its parents to find the row that holds it. The
        // first matching row ends the search, even when that row has no option.
        for (CControlUI* c = rowControl; c != nullptr; c = c->GetParent()) {
            if (c == row) {
                if (OptionOfRow(i) != nullptr) {
                    Toggle(i);
                }
                return;
            }
        }
    }
}

bool OptionListUI::ClickLetter(const std::string& letter) {
    for (int i = 0; i < GetRowCount(); ++i) {
        if (COptionUI* option = OptionOfRow(i); option && option->GetUserData() == letter) {
            Toggle(i);
            return true;
        }
    }
    return false;
}

}  // namespace ts
