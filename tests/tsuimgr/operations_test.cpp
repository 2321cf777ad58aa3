// Operations, the navigation history and the page-update dispatcher.
#include <gtest/gtest.h>

#include <any>

#include "toolkit/uilib.h"
#include "tsuimgr/mainwindowfixture.h"
#include "tsuimgr/upageparam.h"
#include "tsuimgr/updatetype.h"

namespace ts::test {

using uimgr::NewPageParam;
using uimgr::SetPageParam;
using uimgr::SetUpdateType;
using uimgr::UPageParamPtr;

namespace {

// Builds the operation from TypedOperation; passing record as false clears bRecordHistory through
// the same keyed setter the tests below check, so Put leaves it out of the history.
UPageParamPtr Operation(std::int32_t type, bool record = true) {
    UPageParamPtr param = TypedOperation(type);
    if (!record) SetPageParam(false, uimgr::PPK_RECORDHISTORY, param);
    return param;
}

}  // namespace

// Each key writes one field, and only a value of that field's exact type lands: std::string for
// the string keys, std::int32_t for PPK_NARG1, bool for the flags. The two any-keys take whatever
// is given, here a string and a double.
TEST(PageParamTest, SetPageParamStoresOnlyValuesOfTheFieldsType) {
    UPageParamPtr p = NewPageParam();
    SetPageParam(std::string("id-1"), uimgr::PPK_STRARG1, p);
    SetPageParam(std::string("parent"), uimgr::PPK_STRARG2, p);
    SetPageParam(std::int32_t{7}, uimgr::PPK_NARG1, p);
    SetPageParam(false, uimgr::PPK_BARG1, p);
    SetPageParam(std::string("x"), uimgr::PPK_STREXTRA3, p);
    SetPageParam(std::string("any"), uimgr::PPK_ANYARG1, p);
    SetPageParam(3.5, uimgr::PPK_ANYARG2, p);
    SetPageParam(false, uimgr::PPK_RECORDHISTORY, p);
    EXPECT_EQ(p->strArg1, "id-1");
    EXPECT_EQ(p->strArg2, "parent");
    EXPECT_EQ(p->nArg1, 7);
    EXPECT_FALSE(p->bArg1);
    EXPECT_EQ(p->strExtra3, "x");
    EXPECT_EQ(std::any_cast<std::string>(p->anyArg1), "any");
    EXPECT_EQ(std::any_cast<double>(p->anyArg2), 3.5);
    EXPECT_FALSE(p->bRecordHistory);

    // Wrong types, keys without a field, unknown keys and a null record change nothing.
    UPageParamPtr q = NewPageParam();
    // Every write below is one the setter must refuse. A string is not a bool, the literal 1 is an
    // int, a string literal is a const char* rather than std::string, and true is not a string.
    SetPageParam(std::string("true"), uimgr::PPK_BARG1, q);
    SetPageParam(1, uimgr::PPK_RECORDHISTORY, q);  // int, not bool
    SetPageParam("c-string", uimgr::PPK_STRARG1, q);
    SetPageParam(true, uimgr::PPK_STRARG2, q);
    // These keys are outside the ones above, so a std::string under them reaches no field.
    for (int key : {11, 12, 13, 15, -1}) SetPageParam(std::string("v"), key, q);
    SetPageParam(std::string("v"), uimgr::PPK_STRARG1, nullptr);
    // A freshly constructed record is the reference. The bool fields default to true, so their
    // staying true shows the refused writes changed nothing.
    const uimgr::UPageParam defaults;
    EXPECT_TRUE(q->bArg1);
    EXPECT_TRUE(q->bRecordHistory);
    EXPECT_TRUE(q->bSpare);
    EXPECT_EQ(q->strArg1, defaults.strArg1);
    EXPECT_EQ(q->strArg2, defaults.strArg2);
    EXPECT_EQ(q->strExtra1, "");
    EXPECT_FALSE(q->anyArg1.has_value());
}

// CaseLogLine gives "NAME : description" for a type number with a case. Each number in the loop
// yields an empty string.
TEST(UpdateTypeTest, CatalogueLogLinesAndHistoryRules) {
    EXPECT_EQ(uimgr::CaseLogLine(8), "UT_HOMEPAGE_INIT : 更新首页初始化界面");
    EXPECT_EQ(uimgr::CaseLogLine(62), "UI_EXAM_QUESTIONNEXT : 下一题");
    EXPECT_EQ(uimgr::CaseLogLine(85), "UT_DOWNLOAD_OPER_DOWNLOADDOWNITEM : 资源条目下载");
    for (int noCase : {0, 2, 3, 4, 5, 11, 38, 48, 69, 80, 86}) {
        EXPECT_EQ(uimgr::CaseLogLine(noCase), "") << noCase;
    }
    EXPECT_FALSE(uimgr::IsRecordedByDefault(25));
    EXPECT_FALSE(uimgr::IsRecordedByDefault(37));
    EXPECT_TRUE(uimgr::IsRecordedByDefault(36));
    EXPECT_TRUE(uimgr::IsRecordedByDefault(52));  // the producer decides
}

class HistoryTest : public MainWindowTest {};

// There are 101 recorded puts and the history holds 100, so the oldest, put[0], is dropped. That
// leaves put[1] at the front and put[100] at the back.
TEST_F(HistoryTest, KeepsTheNewest100RecordedOperations) {
    auto frame = BareWindow();
    std::vector<UPageParamPtr> put;
    for (int i = 0; i < 101; ++i) {
        put.push_back(Operation(uimgr::UT_HOMEPAGE_MINE_INIT));
        frame->Put(put.back());
    }
    ASSERT_EQ(frame->GetHistory().size(), 100u);
    EXPECT_EQ(frame->GetHistory().front(), put[1]);
    EXPECT_EQ(frame->GetHistory().back(), put[100]);

    // Banner steps, start-up loads and unrecorded operations never enter it.
    frame->Put(Operation(uimgr::UT_CYCLEIMAGE));
    // The flag is true going in and false afterwards, so Put itself turns it off for this type.
    UPageParamPtr init = Operation(uimgr::UT_MAIN_INIT);  // flag left true
    frame->Put(init);
    EXPECT_FALSE(init->bRecordHistory);
    frame->Put(Operation(uimgr::UT_HOMEPAGE_HISTORY_INIT, false));
    // The back entry is unchanged, so none of the three operations above was appended.
    EXPECT_EQ(frame->GetHistory().back(), put[100]);
}

// Reback drops the newest entry and replays the one now on top. count receives the history size
// left after the drop.
TEST_F(HistoryTest, BackReplaysThePreviousEntryAndStopsAtTheFirst) {
    auto frame = BareWindow();
    std::vector<std::int32_t> executed;
    frame->SetOperationObserver(
        [&](const uimgr::UPageParam& p) { executed.push_back(p.eUpdateType); });
    const UPageParamPtr first = Operation(12), second = Operation(13), third = Operation(14);
    frame->Put(first);
    frame->Put(second);
    frame->Put(third);
    executed.clear();

    // With [first, second, third], the first Reback drops third and replays second, giving count
    // 2. The next drops second, giving count 1.
    std::int32_t count = -1;
    EXPECT_TRUE(frame->Reback(count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(executed, std::vector<std::int32_t>{13});
    ASSERT_EQ(frame->GetHistory().size(), 2u);
    EXPECT_EQ(frame->GetHistory().back(), second);

    EXPECT_TRUE(frame->Reback(count));
    EXPECT_EQ(count, 1);
    // The only entry left: dropped, nothing shown anew.
    executed.clear();
    EXPECT_FALSE(frame->Reback(count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(executed.empty());
    EXPECT_TRUE(frame->GetHistory().empty());
    // count is set to -1 so that the 0 below proves Reback wrote it even with an empty history.
    count = -1;
    EXPECT_FALSE(frame->Reback(count));
    EXPECT_EQ(count, 0);
    EXPECT_NE(LogText().find("历史队列：1"), std::string::npos);
}

// Each click goes back once, and the tooltip shows the history size left: 1 after the first click,
// 0 after the second.
TEST_F(HistoryTest, BackButtonShowsTheCountInItsTooltip) {
    auto frame = StartMainWindow();
    ASSERT_TRUE(frame);
    frame->Put(Operation(uimgr::UT_HOMEPAGE_HOTCOURSE));  // history: 8, 10
    RearmSignInPrompt(*frame);
    SignIn("back-user", "back");  // no sign-in prompt in between
    CControlUI* back = Find(*frame, "btnRebackInSubCaption");
    ASSERT_NE(back, nullptr);
    SendNotify(*frame, "click", back);
    EXPECT_EQ(back->GetToolTip(), "回退数量:1");
    SendNotify(*frame, "click", back);
    EXPECT_EQ(back->GetToolTip(), "回退数量:0");
}

// All four types go through Put. Only 90 has no handler, so it alone logs the unknown-type line,
// yet all four log the update line and all four are recorded.
TEST_F(HistoryTest, DispatcherLogsUnknownTypesAndRoutesEmptyCases) {
    auto frame = StartMainWindow();
    ASSERT_TRUE(frame);
    const std::string before = LogText();
    const std::size_t historyBefore = frame->GetHistory().size();
    auto* tab = Find(*frame, "tabMainContent");
    frame->Put(Operation(11));
    frame->Put(Operation(90));
    frame->Put(Operation(2));
    frame->Put(Operation(5));
    // Only the log written since the snapshot is counted, so lines from start-up do not inflate
    // the counts.
    const std::string added = LogText().substr(before.size());
    EXPECT_EQ(CountOccurrences(added, "未知任务类型，不处理,eUpdateType : 90"), 1);
    EXPECT_EQ(CountOccurrences(added, "未知任务类型"), 1);  // 11, 2 and 5 have a handler
    EXPECT_EQ(CountOccurrences(added, "Main线程更新页面"), 4);
    EXPECT_EQ(CountOccurrences(added, "UT_"), 0);  // no case log line for any of them
    EXPECT_EQ(CountOccurrences(added, "UI_"), 0);
    EXPECT_EQ(frame->GetHistory().size(), historyBefore + 4);
    EXPECT_EQ(static_cast<CTabLayoutUI*>(tab->GetInterface("TabLayout"))->GetCurSel(), 0);
    // The cover is hidden again after each of them.
    EXPECT_FALSE(Find(*frame, "ctlBlank")->IsVisible());
    EXPECT_FALSE(Find(*frame, "ganLoading")->IsVisible());
}

TEST_F(HistoryTest, NewVersionNoticeAppearsDuringStartUpUnderTheCover) {
    // A service that offers a newer client: the start-up data announce it while type 4 runs.
    ASSERT_FALSE(Service().Post("/control/settings?serviceVersion=9.9.9").empty());
    bool coverShown = false;
    // The box hook runs while the notice is up, so it records whether the cover was showing at
    // that moment rather than after start-up ends.
    m_onBox = [&](const std::string&) {
        WindowImplBase* main = CWindowRegistry::FindWindow(uimgr::kMainWindowTitle);
        CPaintManagerUI& pm = main->GetPaintManager();
        coverShown =
            pm.FindControl("ctlBlank")->IsVisible() && pm.FindControl("ganLoading")->IsVisible();
    };
    auto frame = StartMainWindow();
    // The version is put back before the assert, so a failed start does not leave later tests
    // facing a newer client.
    Service().Post("/control/settings?serviceVersion=1.0.0");
    ASSERT_TRUE(frame);
    EXPECT_EQ(m_boxTexts,
              std::vector<std::string>{"存在新版本客户端，请您到岚拓教育网站上进行下载安装"});
    EXPECT_TRUE(coverShown);
    EXPECT_FALSE(Find(*frame, "ctlBlank")->IsVisible());
    EXPECT_FALSE(Find(*frame, "ganLoading")->IsVisible());
}

TEST_F(HistoryTest, RunTaskShowsTheTipsUntilItsThreadEnds) {
    auto frame = StartMainWindow();
    ASSERT_TRUE(frame);
    CControlUI* tips = Find(*frame, "lblTips");
    CControlUI* blank = Find(*frame, "lblBlank");
    ASSERT_TRUE(tips && blank);
    // RunTask shows the tips and the blank cover synchronously, then starts a thread. The hide
    // that thread asks for arrives later on the UI thread, hence the WaitFor.
    frame->RunTask(90, Operation(90));
    // Shown at once on the UI thread; the worker's hide reaches the UI thread afterwards.
    EXPECT_TRUE(blank->IsVisible());
    EXPECT_EQ(tips->GetText(), "任务加载中...");
    ASSERT_TRUE(WaitFor([&] { return !blank->IsVisible(); }));
    EXPECT_FALSE(tips->IsVisible());
    // Once hidden, the label's text returns to its resting value as well as going invisible.
    EXPECT_EQ(tips->GetText(), "提示信息");
    // The end line is waited for rather than checked at once. The test does not treat it as
    // written by the time the cover is seen gone.
    ASSERT_TRUE(
        WaitFor([&] { return LogText().find("任务加载线程执行完成") != std::string::npos; }));
    EXPECT_NE(LogText().find("任务加载线程执行开始"), std::string::npos);
}

}  // namespace ts::test
