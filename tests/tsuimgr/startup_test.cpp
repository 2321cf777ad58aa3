// Start-up, the home page, the banner and the sign-in state of the caption.
#include <gtest/gtest.h>
#include <json/json.h>

#include <QImage>
#include <QWidget>
#include <atomic>
#include <cstdio>
#include <map>

#include "commonmgr/cycleimage.h"
#include "core/cachetree.h"
#include "core/globalmgr.h"
#include "pages/classifycoursehomepageui.h"
#include "pages/homelistiteminfo.h"
#include "pages/homepictures.h"
#include "pages/homerowlistui.h"
#include "pages/maincontentui.h"
#include "pages/pagecontrolfactory.h"
#include "toolkit/buttonui.h"
#include "toolkit/uilib.h"
#include "toolkit/uiwait.h"
#include "tsuimgr/mainwindowfixture.h"
#include "tsuimgr/startupprefetch.h"
#include "windows/login_demoservice.h"

namespace ts::test {

namespace {

// Reads the demo service's log of the requests it received and returns its "requests" array. When
// the text does not parse, the result is a null value, which iterates as empty.
Json::Value Requests(DemoServiceProcess& service) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string text = service.Get("/control/requests");
    reader->parse(text.data(), text.data() + text.size(), &value, nullptr);
    return value["requests"];
}

// Returns 0 when the control is missing or is not a HomeRowListUI, so a count comparison fails
// instead of crashing.
std::size_t Rows(uimgr::CDuiFrameWnd& frame, const char* list) {
    auto* rows = dynamic_cast<HomeRowListUI*>(frame.GetPaintManager().FindControl(list));
    return rows ? rows->GetRowCount() : 0;
}

// Returns -9 when no control has that name, a value no real selection takes, so a missing tab is
// not mistaken for tab 0.
int TabSel(uimgr::CDuiFrameWnd& frame, const char* name) {
    CControlUI* tab = frame.GetPaintManager().FindControl(name);
    return tab ? static_cast<CTabLayoutUI*>(tab->GetInterface("TabLayout"))->GetCurSel() : -9;
}

}  // namespace

// Each test starts its own main window, against the demo service the fixture provides.
class StartUpTest : public MainWindowTest {};

// The observer records every operation the frame executes. Start-up executes exactly two: the
// main-window init, which is kept out of history, and the home-page init, which becomes the only
// history entry.
TEST_F(StartUpTest, PutsFourThenEightAndFillsTheHomeRowsFromTheServiceOnce) {
    std::vector<uimgr::UPageParam> executed;
    auto frame = StartMainWindow([&](uimgr::CDuiFrameWnd& f) {
        f.SetOperationObserver([&](const uimgr::UPageParam& p) { executed.push_back(p); });
    });
    ASSERT_TRUE(frame);
    ASSERT_EQ(executed.size(), 2u);
    EXPECT_EQ(executed[0].eUpdateType, uimgr::UT_MAIN_INIT);
    EXPECT_FALSE(executed[0].bRecordHistory);
    EXPECT_EQ(executed[1].eUpdateType, uimgr::UT_HOMEPAGE_INIT);
    ASSERT_EQ(frame->GetHistory().size(), 1u);
    EXPECT_EQ(frame->GetHistory().front()->eUpdateType, uimgr::UT_HOMEPAGE_INIT);

    // Each start-up request once, in the loaders' order.
    const char* order[] = {"getAllCourseClass", "getCourseClassify", "getHomePageData",
                           "getFirstCycleImg"};
    // Maps each interface name to the sequence numbers of its requests. The loop below then needs
    // exactly one per name, with each number above the previous one, starting above 0.
    std::map<std::string, std::vector<long long>> seqs;
    for (const Json::Value& entry : Requests(Service())) {
        seqs[entry["interface"].asString()].push_back(entry["seq"].asInt64());
    }
    long long previous = 0;
    for (const char* name : order) {
        ASSERT_EQ(seqs[name].size(), 1u) << name;
        EXPECT_GT(seqs[name][0], previous) << name;
        previous = seqs[name][0];
    }

    // The rows are the service's entries, in reply order.
    const HomePageReply& home = frame->GetHomePageCache();
    // These lists must be non-empty so the row-count comparisons below cannot pass as 0 == 0.
    ASSERT_FALSE(home.hotNetCourseList.empty());
    ASSERT_FALSE(home.recomNetCourseList.empty());
    ASSERT_FALSE(frame->GetOneLevelClassifyCache().courseClassList.empty());
    EXPECT_EQ(Rows(*frame, "cbcClassifyCourseHomepage"),
              frame->GetOneLevelClassifyCache().courseClassList.size());
    EXPECT_EQ(Rows(*frame, "cbcRecommendCourseHomepage"), home.recomNetCourseList.size());
    EXPECT_EQ(Rows(*frame, "cbcHotCourseHomepage"), home.hotNetCourseList.size());
    auto* hot = dynamic_cast<HomeRowListUI*>(Find(*frame, "cbcHotCourseHomepage"));
    // The first row of the hot list is searched through its Container interface, where its labels
    // and buttons are found by name.
    CControlUI* firstRow = static_cast<CContainerUI*>(hot)->GetItemAt(0);
    auto* row = static_cast<CContainerUI*>(firstRow->GetInterface("Container"));
    const HotCourseItem& first = home.hotNetCourseList[0];
    EXPECT_EQ(row->FindSubControl("lbl_hotcoursehomepage_name")->GetText(), first.netCourseName);
    EXPECT_EQ(row->FindSubControl("lbl_hotcoursehomepage_name")->GetToolTip(), first.netCourseName);
    EXPECT_EQ(row->FindSubControl("btn_courseteacher_hotcoursehomepage")->GetText(),
              first.courseTeacher);
    // The view count is shown normalised through stoi: a reply of "007" shows as "7".
    EXPECT_EQ(row->FindSubControl("btn_loohnum_hotcoursehomepage")->GetText(),
              std::to_string(std::stoi(first.loohNum)));
    CControlUI* picture = row->FindSubControl("btn_hotcoursehomepage");
    // The picture is the cached copy of the course's small image, drawn into a 308 by 220
    // destination.
    EXPECT_EQ(static_cast<CButtonUI*>(picture->GetInterface("Button"))->GetNormalImage(),
              "file='" + GetCachedImagePath(first.litimg) + "' dest='0,0,308,220'");
    // The picture and the name label of one row return the same record object, so the pointers
    // compare equal.
    auto record = std::dynamic_pointer_cast<HomeListItemInfo>(GetRowRecord(picture));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->id, first.id);
    EXPECT_EQ(record, std::dynamic_pointer_cast<HomeListItemInfo>(
                          GetRowRecord(row->FindSubControl("lbl_hotcoursehomepage_name"))));

    // Showing the home page again keeps one row per entry and asks nothing again.
    frame->Put(TypedOperation(uimgr::UT_HOMEPAGE_INIT));
    // Putting the home-page init again must neither duplicate rows nor send a request: each of the
    // two counts stays at 1.
    Pump(50);
    EXPECT_EQ(Rows(*frame, "cbcHotCourseHomepage"), home.hotNetCourseList.size());
    EXPECT_EQ(Rows(*frame, "cbcClassifyCourseHomepage"),
              frame->GetOneLevelClassifyCache().courseClassList.size());
    EXPECT_EQ(Service().RequestCount("getHomePageData"), 1);
    EXPECT_EQ(Service().RequestCount("getCourseClassify"), 1);

    // The home page as a user sees it, kept as an artefact of the test run.
    frame->ResizeClient(1280, 800);
    // The predicate never holds, so this waits the full 1500 ms as a fixed delay before the window
    // is captured.
    WaitFor([&] { return false; }, 1500);  // pictures arrive and repaint
    KeepPicture(*frame, "tsuimgr-homepage-1280x800.png");
}

TEST_F(StartUpTest, TakesRepliesAskedForBeforeTheWindowAndAsksAgainForEmptyOnes) {
    // Two replies arrive early with entries of their own; the other two brought nothing
    // (as when the service did not answer) and must be asked for when the window starts.
    std::atomic<int> fetches{0};
    // The prefetch fills only the all-classes and home-page replies, each with status "0". The
    // classification and first-banner replies stay empty, so the window asks the service for those
    // two, once each. The prefetch itself runs once.
    auto frame = StartMainWindow([&](uimgr::CDuiFrameWnd& f) {
        f.SetStartupPrefetch(
            std::make_unique<uimgr::StartupPrefetch>([&](uimgr::StartupReplies& replies) {
                ++fetches;
                replies.allCourseClass.courseClassList.push_back({"e1", "", "1", "早类", ""});
                replies.allCourseClass.status = "0";
                replies.homePage.hotNetCourseList.push_back({"e7", "早到的课", "王老师", "3", ""});
                replies.homePage.status = "0";
            }));
    });
    ASSERT_TRUE(frame);
    EXPECT_EQ(fetches.load(), 1);
    EXPECT_EQ(Service().RequestCount("getAllCourseClass"), 0);
    EXPECT_EQ(Service().RequestCount("getHomePageData"), 0);
    EXPECT_EQ(Service().RequestCount("getCourseClassify"), 1);
    EXPECT_EQ(Service().RequestCount("getFirstCycleImg"), 1);

    // The cache holds exactly the prefetched class "e1", not a list from the service.
    ASSERT_EQ(frame->GetAllCourseClassCache().courseClassList.size(), 1u);
    EXPECT_EQ(frame->GetAllCourseClassCache().courseClassList[0].id, "e1");
    EXPECT_FALSE(frame->GetOneLevelClassifyCache().courseClassList.empty());
    EXPECT_FALSE(frame->GetFirstCycleImageCache().images.empty());
    // The hot row list shows the single early course instead of the service's list.
    ASSERT_EQ(Rows(*frame, "cbcHotCourseHomepage"), 1u);
    auto* hot = static_cast<CContainerUI*>(Find(*frame, "cbcHotCourseHomepage"));
    auto* row = static_cast<CContainerUI*>(hot->GetItemAt(0)->GetInterface("Container"));
    EXPECT_EQ(row->FindSubControl("lbl_hotcoursehomepage_name")->GetText(), "早到的课");
}

TEST_F(StartUpTest, MorePagesShowTheRecommendedAndHotCourses) {
    auto frame = StartMainWindow();
    ASSERT_TRUE(frame);
    // After signing in, the "more" buttons open their pages directly.
    SignIn("10001", "demo");  // no sign-in prompt in between
    SendNotify(*frame, "click", Find(*frame, "btnMoreForRecommendCourseHomepage"));
    // "More" for recommended courses selects tab 2 of the home page, and "more" for hot courses
    // selects tab 3. Both pages keep the main-content and sub-caption tabs at 0.
    EXPECT_EQ(TabSel(*frame, "tabHomePage"), 2);
    EXPECT_EQ(Rows(*frame, "cdcRecommendCourse"),
              frame->GetHomePageCache().recomNetCourseList.size());
    SendNotify(*frame, "click", Find(*frame, "btnMoreForHotCourseHomepage"));
    EXPECT_EQ(TabSel(*frame, "tabHomePage"), 3);
    EXPECT_EQ(TabSel(*frame, "tabMainContent"), 0);
    EXPECT_EQ(TabSel(*frame, "tabSubCaption"), 0);
    ASSERT_EQ(Rows(*frame, "cdcHotCourse"), frame->GetHomePageCache().hotNetCourseList.size());
    // The hot-course page is recorded in history as its own operation.
    EXPECT_EQ(frame->GetHistory().back()->eUpdateType, uimgr::UT_HOMEPAGE_HOTCOURSE);
    WaitFor([&] { return false; }, 800);
    KeepPicture(*frame, "tsuimgr-hotcourses-1280x800.png");
}

// The banner starts on the home page's name with the demo service's three pictures. Each timer
// tick shows the next picture and wraps after the last: four ticks show 0, 1, 2, 0. Ticks leave
// history unchanged and log each picture shown.
TEST_F(StartUpTest, BannerStepsThroughItsPicturesOnTimerTicks) {
    auto frame = StartMainWindow();
    ASSERT_TRUE(frame);
    const CycleImage& banner = frame->GetCycleImage();
    EXPECT_EQ(banner.GetName(), "btnHomeBannerForClassifyCourseHomepage");
    const std::vector<std::string> pictures = banner.GetImages();
    ASSERT_EQ(pictures.size(), 3u);  // the demo service's home banners
    CControlUI* control = Find(*frame, "btnHomeBannerForClassifyCourseHomepage");
    const std::size_t history = frame->GetHistory().size();
    std::vector<std::string> shown;
    for (int tick = 0; tick < 4; ++tick) {
        frame->SendMessage(WM_TIMER, uimgr::kBannerTimerId, 0);
        shown.push_back(control->GetBkImage());
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{pictures[0], pictures[1], pictures[2], pictures[0]}));
    EXPECT_EQ(frame->GetHistory().size(), history);
    EXPECT_NE(LogText().find("update banner:" + pictures[1]), std::string::npos);

    // The banner follows the window's width: client width − 24 by 15/61 of it.
    frame->ResizeClient(1300, 800);
    ASSERT_TRUE(WaitFor([&] { return banner.GetWidth() == frame->GetClientRect().Width() - 24; }));
    EXPECT_EQ(control->GetFixedWidth(), banner.GetWidth());
    // With a 1300-wide client the banner is 1276 wide, and its height is 1276 * 15 / 61 = 313
    // after integer division.
    EXPECT_EQ(control->GetFixedHeight(), banner.GetWidth() * 15 / 61);
}

TEST_F(StartUpTest, SectionBannersAskForTheirPlacementAndClassification) {
    auto frame = StartMainWindow();
    ASSERT_TRUE(frame);
    SignIn("10001", "demo");
    // The home banner stays in place and no request is sent.
    frame->UpdateBanner(uimgr::UT_COURSE_INIT, nullptr);  // no record: nothing happens
    EXPECT_EQ(frame->GetCycleImage().GetName(), "btnHomeBannerForClassifyCourseHomepage");
    EXPECT_EQ(Service().RequestCount("getCycleImg"), 0);

    // strArg1 names the classification, here "101". The banner switches to the course page's
    // control and asks the service with function=1 and courseClass=101, getting back the one
    // picture of that classification.
    auto course = TypedOperation(uimgr::UT_COURSE_INIT);
    course->strArg1 = "101";
    frame->UpdateBanner(uimgr::UT_COURSE_INIT, course);
    EXPECT_EQ(frame->GetCycleImage().GetName(), "btnCourseBannerForCoursePage");
    ASSERT_EQ(frame->GetCycleImage().GetCount(), 1);  // the classification's own banner
    EXPECT_NE(frame->GetCycleImage().GetImages()[0].find("banner-course-101"), std::string::npos);
    std::string query;
    // Keeps the query of the last getCycleImg request in the log.
    for (const Json::Value& entry : Requests(Service())) {
        if (entry["interface"].asString() == "getCycleImg") query = entry["query"].asString();
    }
    EXPECT_NE(query.find("function=1"), std::string::npos) << query;
    EXPECT_NE(query.find("courseClass=101"), std::string::npos) << query;

    auto question = TypedOperation(uimgr::UT_QUESTION_INIT);
    // The question page gets a banner control of its own and at least one picture.
    frame->UpdateBanner(uimgr::UT_QUESTION_INIT, question);
    EXPECT_EQ(frame->GetCycleImage().GetName(), "btnQuestionBannerForQuestionPage");
    EXPECT_GT(frame->GetCycleImage().GetCount(), 0);
}

// With a client width of 634 the banner is 634 - 24 = 610 wide, and 610 * 15 / 61 = 150 high. A
// client narrower than 24 gives a banner of 0 by 0.
TEST(CycleImageTest, SizesAndEmptyBanners) {
    std::int32_t width = 0, height = 0;
    CycleImage::SizeForClientWidth(634, width, height);
    EXPECT_EQ(width, 610);
    EXPECT_EQ(height, 150);
    CycleImage::SizeForClientWidth(10, width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    CycleImage banner;
    banner.SetName("absent");
    EXPECT_EQ(banner.ShowElement(nullptr), "");  // no pictures: ticks are ignored
    EXPECT_EQ(banner.GetIndex(), 0u);
    banner.AddImage("a.png");
    banner.AddImage("b.png");
    EXPECT_EQ(banner.GetCount(), 2);
    // Each call returns the current picture and then moves on, wrapping from the last back to the
    // first. Clear also drops the name.
    EXPECT_EQ(banner.ShowElement(nullptr), "a.png");
    EXPECT_EQ(banner.ShowElement(nullptr), "b.png");
    EXPECT_EQ(banner.ShowElement(nullptr), "a.png");
    banner.Clear();
    EXPECT_EQ(banner.GetCount(), 0);
    EXPECT_EQ(banner.GetName(), "");
}

// The existence check is passed in, so these cases need no files. A cached picture that exists is
// used as the normal image as it is, and its "-over" variant is framed at 8,3,224,133 for hover.
// An empty path falls back to skin pictures named after the classification. A missing cached file
// falls back to the default tile, shown faded on hover.
TEST(HomePicturesTest, ClassificationAndCoursePictureStrings) {
    EXPECT_EQ(HoverVariant("http://h/files/img/class-101-normal.png"),
              "http://h/files/img/class-101-over.png");
    const auto exists = [](const std::string&) { return true; };
    const auto missing = [](const std::string&) { return false; };
    ButtonImages cached = ClassifyPictureImages("/c/class-101-normal.png", "会计", exists);
    EXPECT_EQ(cached.normal, "/c/class-101-normal.png");
    EXPECT_EQ(cached.hot, "file='/c/class-101-over.png' dest='8,3,224,133'");
    ButtonImages named = ClassifyPictureImages("", "会计", exists);
    EXPECT_EQ(named.normal,
              "file='.\\skins\\default\\homepage\\会计-normal.png' dest='0,0,232,146'");
    EXPECT_EQ(named.hot, "file='.\\skins\\default\\homepage\\会计-over.png' dest='8,3,224,133'");
    ButtonImages fallback = ClassifyPictureImages("/c/x-normal.png", "会计", missing);
    EXPECT_EQ(fallback.normal,
              "file='.\\skins\\default\\homepage\\classify_course_normal_default.png' "
              "dest='8,3,224,133'");
    EXPECT_EQ(fallback.hot,
              "file='.\\skins\\default\\homepage\\classify_course_normal_default.png' "
              "fade='100' dest='8,3,224,133'");
    EXPECT_TRUE(
        SkinPictureExists(".\\skins\\default\\homepage\\classify_course_normal_default.png"));

    // A course picture is framed by its kind's destination. When no picture path is given, the
    // kind's default skin picture is used.
    ButtonImages hot = CoursePictureImages(CoursePictureKind::HotHome, "/c/p.png");
    EXPECT_EQ(hot.normal, "file='/c/p.png' dest='0,0,308,220'");
    EXPECT_EQ(hot.hot, "file='/c/p.png' fade='100' dest='0,0,308,220'");
    ButtonImages more = CoursePictureImages(CoursePictureKind::RecommendMore, "");
    EXPECT_EQ(more.normal,
              "file='.\\skins\\default\\homepage\\推荐课程-default.png' dest='0,0,228,178'");
}

// A tile built before its picture was downloaded shows the default, and its own pictures,
// normal and hover, once the picture arrives: no repaint, hover or refill needed.
TEST_F(StartUpTest, AClassificationTileBuiltBeforeItsPictureShowsItWhenItArrives) {
    auto frame = StartMainWindow();
    ASSERT_TRUE(frame);
    auto* tiles = dynamic_cast<ClassifyCourseHomepageUI*>(
        frame->GetPaintManager().FindControl("cbcClassifyCourseHomepage"));
    ASSERT_NE(tiles, nullptr);
    CourseClassItem item;
    item.id = "909";
    item.courseClassName = "迟到的分类";
    item.litimg = Service().BaseUrl() + "/files/img/class-909-normal.png";
    const std::string cached = GetCachedImagePath(item.litimg);
    ASSERT_FALSE(cached.empty());
    // Deleting the cached copy makes the new tile start on the default picture.
    std::remove(cached.c_str());
    ASSERT_TRUE(tiles->AddItem(item));
    CControlUI* control = frame->GetPaintManager().FindSubControlByName(
        tiles->GetItemAt(tiles->GetRowCount() - 1), "btn_classifycoursehomepage");
    auto* button = control ? static_cast<CButtonUI*>(control->GetInterface("Button")) : nullptr;
    ASSERT_NE(button, nullptr);
    const std::string fallback =
        "file='.\\skins\\default\\homepage\\classify_course_normal_default.png' "
        "dest='8,3,224,133'";
    EXPECT_EQ(button->GetNormalImage(), fallback);

    // The download puts the picture in place.
    QImage picture(232, 146, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(QString::fromStdString(cached), "PNG"));
    // Waits up to 5000 ms for the tile to switch to the file by itself, with no repaint, hover or
    // refill.
    EXPECT_TRUE(WaitFor([&] { return button->GetNormalImage() == cached; }, 5000))
        << button->GetNormalImage();
    EXPECT_EQ(button->GetHotImage(),
              "file='" + cached.substr(0, cached.size() - 11) + "-over.png' dest='8,3,224,133'");
    std::remove(cached.c_str());
}

TEST_F(StartUpTest, ControlFactoriesCreatePagesAndListsByName) {
    auto frame = StartMainWindow();
    ASSERT_TRUE(frame);
    // Page classes of the main window, compared without regard to case.
    std::unique_ptr<CControlUI> home(frame->CreateControl("homepage"));
    auto* page = dynamic_cast<MainContentUI*>(home.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetLayoutFile(), ".\\homepage\\homepage.xml");
    EXPECT_TRUE(page->IsLayoutLoaded());
    std::unique_ptr<CControlUI> exam(frame->CreateControl("ExamPage"));
    ASSERT_NE(dynamic_cast<MainContentUI*>(exam.get()), nullptr);
    EXPECT_EQ(frame->CreateControl("NoSuchPage"), nullptr);
    std::unique_ptr<CControlUI> web(frame->CreateControl("wkeWebkit"));
    EXPECT_NE(web.get(), nullptr);

    // The custom tags of page layouts: T creates T + "UI" save for the named exceptions, and
    // unknown names are not tags at all.
    std::unique_ptr<CControlUI> hot(CreatePageControl("HOTCOURSEHOMEPAGE"));
    EXPECT_NE(dynamic_cast<HomeRowListUI*>(hot.get()), nullptr);
    EXPECT_EQ(hot->GetClass(), "HotCourseHomepageUI");
    std::unique_ptr<CControlUI> subjects(CreatePageControl("CourseInfoInMainContent"));
    ASSERT_NE(subjects, nullptr);
    EXPECT_EQ(subjects->GetClass(), "SubjectListUI");
    EXPECT_TRUE(IsPageControlTag("RadioQuestion"));
    std::unique_ptr<CControlUI> mine(CreatePageControl("mycourseinfoinmaincontent"));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetClass(), "MySubjectListUI");
    EXPECT_FALSE(IsPageControlTag("HomePage"));
    // The classification bars of the course section and download centre are the window's.
    std::unique_ptr<CControlUI> bar(frame->CreateControl("onelevelclassifycoursepage"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetClass(), "OneLevelClassifyCoursePageUI");

    // Esc does not close the main window.
    EXPECT_NE(frame->ResponseDefaultKeyEvent(VK_ESCAPE), 0);
    // Pumping lets any close message be processed before the window is checked.
    Pump(20);
    EXPECT_TRUE(frame->IsWindow());
}

TEST_F(StartUpTest, CaptionFollowsTheSignInState) {
    auto frame = StartMainWindow();
    ASSERT_TRUE(frame);
    auto* login =
        static_cast<CButtonUI*>(Find(*frame, "btnLoginInCaption")->GetInterface("Button"));
    EXPECT_EQ(login->GetText(), "登录");
    EXPECT_EQ(login->GetFixedWidth(), 51);
    EXPECT_EQ(login->GetNormalImage(), "file='btn_login_ico_normal.png' dest='0,0,18,18'");

    SignIn("10001", "demo");
    // Once signed in, the caption greets the user, with the name coloured through markup. It drops
    // the icon, uses font 2 and widens to the measured text. The mine page switches to its
    // signed-in tab and shows the name.
    frame->UpdateLoginStatus();
    EXPECT_EQ(login->GetText(), "欢迎您，{c #F12C1D}demo{/c}");
    EXPECT_EQ(login->GetNormalImage(), "");
    EXPECT_EQ(login->GetFont(), 2);
    const SIZE measured = CRenderEngine::GetTextSize(&frame->GetPaintManager(), login->GetText(), 2,
                                                     login->GetTextStyle());
    EXPECT_EQ(login->GetFixedWidth(), measured.cx);
    EXPECT_GT(measured.cx, 51);
    EXPECT_EQ(TabSel(*frame, "tabUserLoginInMinePage"), 1);
    EXPECT_EQ(Find(*frame, "lblUserNameOrTipsInMinePage")->GetText(), "demo");

    // A sign-in whose validity ended turns the caption back and is logged.
    globalmgr::GlobalMgr::Instance().Set("validtime", "1000");
    frame->UpdateLoginStatus();
    EXPECT_EQ(login->GetText(), "登录");
    bool signedIn = true;
    // signedIn starts true, so reading false proves the flag was written as false, not just left
    // unset.
    ASSERT_TRUE(globalmgr::GlobalMgr::Instance().GetBool("loginsuccess", signedIn));
    EXPECT_FALSE(signedIn);
    EXPECT_EQ(TabSel(*frame, "tabUserLoginInMinePage"), 0);
    EXPECT_NE(LogText().find("用户登录过期，需要重新登录!!!"), std::string::npos);
}

}  // namespace ts::test
