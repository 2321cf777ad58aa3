// QuestionListForCollectUI: the member's collected exam questions ("cdcQuestionListForCollect").
// A row shows the question's title as rich content; its "more" button opens the question's
// analysis, its uncollect button takes it out of the collection.
#pragma once

#include "pages/exam/examiteminfo.h"
#include "pages/recordlistui.h"
#include "toolkit/listui.h"

namespace ts {

class QuestionListForCollectUI : public RecordListUI<CListUI> {
  public:
    QuestionListForCollectUI();
    std::string GetClass() const override { return "QuestionListForCollectUI"; }
    void* GetInterface(std::string_view name) override;

    bool AddItem(const exam::SubjectListItemInfo& item);
    // Removes the row that carries this record; false when no row does.
    bool RemoveItem(const ListItemRecordPtr& record);
};

}  // namespace ts
