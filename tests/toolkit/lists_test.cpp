// Long lists and tile grids: only the rows in or near the view have widgets, every row stays
// addressable by index, scrolling brings rows (and their clicks) back, a refill frees the old
// widgets at once, and adding rows costs neither a layout nor a renumbering per row.
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>
#include <memory>

#include "testwindow.h"
#include "toolkit/uiwait.h"

namespace ts {
namespace {

using test::TestWnd;

struct RowRecord {
    explicit RowRecord(int i) : id(i) {}
    int id;
};

constexpr int kRowHeight = 20;

// A row as the pages build them: a record in its tag, user data and a named cell.
CListContainerElementUI* MakeRow(int i) {
    auto* row = new CListContainerElementUI;
    row->SetName("row");
    row->SetFixedHeight(kRowHeight);
    row->SetUserData("u" + std::to_string(i));
    row->SetTag(std::make_shared<RowRecord>(i));
    auto* cell = new CLabelUI;
    cell->SetName("cell");
    cell->SetText("row " + std::to_string(i));
    row->Add(cell);
    return row;
}

void Fill(CContainerUI* box, int count) {
    for (int i = 0; i < count; ++i) box->Add(MakeRow(i));
}

// The kinds of long container: a list scrolling itself, a grid of tiles (8 a row) inside a
// scrolling column, as the course page holds its video tiles, and a list sized by its rows in
// a page that scrolls as a whole, as the course catalogue holds its subjects (2,000 rows are
// 40,000 pixels, far taller than any window).
struct Kind {
    const char* name;
    const char* markup;
    const char* container;  // the one holding the rows
    const char* scroller;   // the one scrolling
    int perLine;            // rows side by side
};

const Kind kKinds[] = {
    {"list", R"(<Window size="320,200"><List name="box"/></Window>)", "box", "box", 1},
    {"tiles",
     R"(<Window size="320,200"><VerticalLayout name="outer" vscrollbar="true">
          <TileLayout name="box" columns="8" childpadding="0"/></VerticalLayout></Window>)",
     "box", "outer", 8},
    {"list_in_page",
     R"(<Window size="320,200"><VerticalLayout name="page" vscrollbar="true">
          <VerticalLayout inset="0,0,0,0"><List name="box"/></VerticalLayout>
        </VerticalLayout></Window>)",
     "box", "page", 1},
};

class LongLists : public ::testing::TestWithParam<Kind> {
  protected:
    void Open(int rows) {
        wnd = std::make_unique<TestWnd>(GetParam().markup);
        ASSERT_NE(wnd->Create(nullptr, "长列表", UI_WNDSTYLE_FRAME, 0), 0u);
        wnd->ShowWindow(true);
        box = wnd->Find<CContainerUI>(GetParam().container);
        scroller = wnd->Find<CContainerUI>(GetParam().scroller);
        Fill(box, rows);
        ASSERT_TRUE(test::WaitUntil([&] { return box->GetItemAt(0)->HasWidget(); }));
        test::Drain();
    }
    void TearDown() override {
        if (wnd) wnd->Close(IDOK);
        test::Drain();
    }
    // The first row of a line of rows.
    int RowAtLine(int line) const { return line * GetParam().perLine; }
    // The most rows that may have widgets with the view still: the view and one view's extent
    // above and below it, and a line cut at each edge.
    int NearbyMost() const {
        return (3 * (scroller->GetHeight() / kRowHeight) + 2) * GetParam().perLine;
    }

    std::unique_ptr<TestWnd> wnd;
    CContainerUI* box = nullptr;
    CContainerUI* scroller = nullptr;
};

TEST_P(LongLists, OnlyRowsNearTheViewHaveWidgetsYetEveryRowIsAddressable) {
    constexpr int kRows = 2000;
    Open(kRows);
    const int lines = kRows / GetParam().perLine;
    const int viewLines = scroller->GetHeight() / kRowHeight;
    ASSERT_GT(viewLines, 0);
    // The view plus one view's extent below it (at the top there is nothing above).
    EXPECT_GE(box->GetRealisedCount(), viewLines * GetParam().perLine);
    EXPECT_LE(box->GetRealisedCount(), NearbyMost());
    // The scroll range comes from the row heights alone.
    EXPECT_EQ(scroller->GetScrollRange().cy, lines * kRowHeight - scroller->GetHeight());

    CControlUI* far = box->GetItemAt(1500);
    ASSERT_NE(far, nullptr);
    EXPECT_FALSE(far->HasWidget());
    EXPECT_EQ(static_cast<CContainerUI*>(far)->FindSubControl("cell")->GetText(), "row 1500");
    EXPECT_EQ(far->GetUserData(), "u1500");
    ASSERT_NE(far->GetTag<RowRecord>(), nullptr);
    EXPECT_EQ(far->GetTag<RowRecord>()->id, 1500);
    EXPECT_EQ(box->GetItemIndex(far), 1500);
}

TEST_P(LongLists, ScrollingGivesWidgetsToRowsComingIntoViewAndTheirClicksWork) {
    Open(2000);
    const int line = 1500 / GetParam().perLine;
    scroller->SetScrollPos(SIZE{0, line * kRowHeight});
    CControlUI* row = box->GetItemAt(RowAtLine(line));
    ASSERT_TRUE(test::WaitUntil([&] { return row->HasWidget(); }));
    // Rows far out of view keep no widgets, but for one the mouse may still be on (a click of
    // a test before, at the same place of the screen), which keeps its widget for its events.
    int farRealised = 0;
    for (int i = 0; i < RowAtLine(5); ++i) farRealised += box->GetItemAt(i)->HasWidget() ? 1 : 0;
    EXPECT_LE(farRealised, 1) << "rows far out of view keep no widgets";
    EXPECT_LE(box->GetRealisedCount(), NearbyMost());

    wnd->notes.clear();
    test::ClickControl(static_cast<CContainerUI*>(row)->FindSubControl("cell"));
    ASSERT_TRUE(test::WaitUntil([&] { return !wnd->notes.empty(); }));
    bool clicked = false;
    for (const TNotifyUI& n : wnd->notes)
        clicked = clicked || (n.sType == "itemclick" && n.pSender == row);
    EXPECT_TRUE(clicked);

    // Back to the top: the first row is shown again, with its text.
    scroller->SetScrollPos(SIZE{0, 0});
    ASSERT_TRUE(test::WaitUntil([&] { return box->GetItemAt(0)->HasWidget(); }));
    EXPECT_EQ(static_cast<CContainerUI*>(box->GetItemAt(0))->FindSubControl("cell")->GetText(),
              "row 0");
}

TEST_P(LongLists, ARefillFreesTheOldWidgetsAtOnce) {
    Open(300);
    // A row given its widget just below the view (the rows at the top may be under the mouse
    // a test before left there, and those wait for the event to end).
    ASSERT_TRUE(box->GetItemAt(RowAtLine(12))->HasWidget());
    QPointer<QWidget> old = box->GetItemAt(RowAtLine(12))->GetWidget();
    box->RemoveAll();
    EXPECT_TRUE(old.isNull()) << "the old row's widget outlived the refill";
    Fill(box, 300);
    ASSERT_TRUE(test::WaitUntil([&] { return box->GetItemAt(0)->HasWidget(); }));
    EXPECT_LE(box->GetRealisedCount(), NearbyMost());
}

TEST_P(LongLists, ARowGrowingOrAddedAfterTheLayoutMovesTheScrollRange) {
    if (GetParam().perLine > 1) GTEST_SKIP() << "a grid's lines take the cell size";
    Open(300);
    const long before = scroller->GetScrollRange().cy;
    ASSERT_GT(before, 0);
    // The page around the list keeps the list's measured size only until its rows change.
    box->GetItemAt(0)->SetFixedHeight(kRowHeight + 30);
    EXPECT_TRUE(test::WaitUntil([&] { return scroller->GetScrollRange().cy == before + 30; }))
        << scroller->GetScrollRange().cy;
    box->Add(MakeRow(300));
    EXPECT_TRUE(test::WaitUntil([&] {
        return scroller->GetScrollRange().cy == before + 30 + kRowHeight;
    })) << scroller->GetScrollRange().cy;
}

void PrintTo(const Kind& kind, std::ostream* os) {
    *os << kind.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, LongLists, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// A row that counts how often a layout asks for its size.
class CountingRow : public CListContainerElementUI {
  public:
    SIZE EstimateSize(SIZE) override {
        ++estimates;
        return SIZE{0, kRowHeight};
    }
    int estimates = 0;
};

// How often a layout asked the first of `count` rows added in one go for its size, once the
// list was shown and settled.
int EstimatesOfFirstRow(int count) {
    TestWnd wnd(R"(<Window size="320,200"><List name="list"/></Window>)");
    EXPECT_NE(wnd.Create(nullptr, "批量", UI_WNDSTYLE_FRAME, 0), 0u);
    wnd.ShowWindow(true);
    test::Drain();
    auto* list = wnd.Find<CListUI>("list");
    std::vector<CountingRow*> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back(new CountingRow);
        list->Add(rows.back());
    }
    test::Drain();
    EXPECT_TRUE(rows.front()->HasWidget());
    EXPECT_EQ(list->GetScrollRange().cy, count * kRowHeight - list->GetHeight());
    const int estimates = rows.front()->estimates;
    wnd.Close(IDOK);
    test::Drain();
    return estimates;
}

TEST(ListBatch, AddingManyRowsLaysTheListOutOnceNotPerRow) {
    // A layout pass asks each row a few times (the scroll area's size, the placing); passes per
    // added or shown row would make the count grow with the rows.
    const int few = EstimatesOfFirstRow(50);
    const int many = EstimatesOfFirstRow(1000);
    EXPECT_GT(few, 0);
    EXPECT_LT(many, 2 * few) << few << " for 50 rows";
}

TEST(ListBatch, RowsOfFixedHeightInAScrollingPageAreNeverMeasured) {
    // Qt's scroll area asks the page's height for a width of 0 on every layout pass; a list
    // that answered by measuring each row's natural width would cost a pass over every row's
    // texts each time (the course catalogue's subjects).
    TestWnd wnd(R"(<Window size="320,200"><VerticalLayout name="page" vscrollbar="true">
                     <VerticalLayout><List name="list"/></VerticalLayout>
                   </VerticalLayout></Window>)");
    ASSERT_NE(wnd.Create(nullptr, "页面中的列表", UI_WNDSTYLE_FRAME, 0), 0u);
    wnd.ShowWindow(true);
    test::Drain();
    auto* list = wnd.Find<CListUI>("list");
    std::vector<CountingRow*> rows;
    for (int i = 0; i < 500; ++i) {
        rows.push_back(new CountingRow);
        rows.back()->SetFixedHeight(kRowHeight);
        list->Add(rows.back());
    }
    ASSERT_TRUE(test::WaitUntil([&] { return rows.front()->HasWidget(); }));
    test::Drain();
    EXPECT_EQ(wnd.Find<CContainerUI>("page")->GetScrollRange().cy,
              500 * kRowHeight - wnd.Find<CContainerUI>("page")->GetHeight());
    EXPECT_EQ(rows.back()->estimates, 0);
    wnd.Close(IDOK);
    test::Drain();
}

TEST(ListBatch, InsertingKeepsTheSelectionOnItsRowAndNumbersTheRowsAfter) {
    CPaintManagerUI pm;
    CDialogBuilder b;
    CControlUI* root = b.Create(R"(<List name="list"/>)", "", nullptr, &pm);
    pm.AttachDialog(root);
    auto* list = static_cast<CListUI*>(root);
    Fill(list, 5);
    ASSERT_TRUE(list->SelectItem(2, false, false));
    CControlUI* selected = list->GetItemAt(2);
    list->AddAt(MakeRow(99), 0);
    EXPECT_EQ(list->GetCurSel(), 3);
    EXPECT_EQ(list->GetItemAt(3), selected);
    for (int i = 0; i < list->GetCount(); ++i) {
        auto* item = static_cast<IListItemUI*>(list->GetItemAt(i)->GetInterface("ListItem"));
        EXPECT_EQ(item->GetIndex(), i);
        EXPECT_EQ(item->IsSelected(), i == 3) << "row " << i;
    }
    list->RemoveAt(1);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(static_cast<IListItemUI*>(list->GetItemAt(4)->GetInterface("ListItem"))->GetIndex(),
              4);
    test::Drain();
}

}  // namespace
}  // namespace ts
