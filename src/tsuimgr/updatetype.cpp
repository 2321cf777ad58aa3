/*
 * Keeps one catalogue row per listed update type, giving its enumerator name, the second half of
 * its log line and its history rule. The functions answer questions about a type from that row or
 * from hand-kept switch lists. FindUpdateTypeInfo searches the rows, and CaseLogLine,
 * IsRecordedByDefault and ShowsPage read the row it returns. IsReadOnlyPageView and IsLocalPage
 * test fixed sets of enumerators instead. The main window's section handlers take their first log
 * line from CaseLogLine.
 */
#include "tsuimgr/updatetype.h"

#include <iterator>

namespace ts::uimgr {

namespace {

using H = HistoryRule;

// Types 3 and 4 have handler cases but no log line of their own (UpdateMain logs nothing).
constexpr UpdateTypeInfo kCatalogue[] = {
    {3, "UT_CYCLEIMAGE", "", H::No},
    {4, "UT_MAIN_INIT", "", H::No},
    {8, "UT_HOMEPAGE_INIT", "更新首页初始化界面", H::Yes},
    {9, "UT_HOMEPAGE_RECOMMENDCOURSE", "推荐课程界面更新", H::Yes},
    {10, "UT_HOMEPAGE_HOTCOURSE", "热门课程界面更新", H::Yes},
    {12, "UT_HOMEPAGE_MINE_INIT", "我的界面初始化更新", H::Yes},
    {13, "UT_HOMEPAGE_HISTORY_INIT", "历史界面初始化更新", H::Yes},
    {14, "UT_HOMEPAGE_COLLECT_INIT", "收藏界面初始化更新", H::Yes},
    {15, "UT_HOMEPAGE_DOWNLOAD_INIT", "下载界面初始化更新", H::Yes},
    {16, "UT_HOMEPAGE_MINE_PERSONALCENTER", "我的界面个人中心初始化更新", H::Yes},
    {17, "UT_HOMEPAGE_MINE_MYCOURSE", "我的界面我的讲题初始化更新", H::Yes},
    {18, "UT_HOMEPAGE_MINE_MYEXAM", "我的界面我的题库初始化更新", H::Yes},
    {19, "UT_HOMEPAGE_MINE_MYQUESTION", "我的界面我的问答初始化更新", H::Yes},
    {20, "UT_HOMEPAGE_MINE_MYERRORQUESTION", "我的界面我的错题初始化更新", H::Yes},
    {21, "UT_HOMEPAGE_MINE_CUSTOMERCENTER", "我的界面客服中心初始化更新", H::Yes},
    {22, "UT_HOMEPAGE_MINE_MYOPINION", "我的界面意见反馈初始化更新", H::Yes},
    {23, "UT_HOMEPAGE_DOWNLOADING", "正在下载界面更新", H::Yes},
    {24, "UT_HOMEPAGE_DOWNLOADED", "已下载界面更新", H::Yes},
    {25, "UT_HOMEPAGE_DOWNLOADINGVIDEO", "正在下载视频数据更新", H::No},
    {26, "UT_HOMEPAGE_DOWNLOADEDVIDEO", "已下载视频数据更新", H::No},
    {27, "UT_HOMEPAGE_OPER_REMOVEDOWNLOADINGITEM", "删除下载中条目数据", H::No},
    {28, "UT_HOMEPAGE_OPER_PAUSEDOWNLOADINGITEM", "下载中条目暂停/继续", H::No},
    {29, "UT_HOMEPAGE_OPER_REMOVEDOWNLOADEDITEM", "删除已下载条目数据", H::No},
    {30, "UT_HOMEPAGE_OPER_DOWNLOADING_SELECT", "下载中界面_全选", H::No},
    {31, "UT_HOMEPAGE_OPER_DOWNLOADING_SELECT_PAUSE", "下载中界面_选中暂停", H::No},
    {32, "UT_HOMEPAGE_OPER_DOWNLOADING_SELECT_CONTINUE", "下载中界面_选中下载", H::No},
    {33, "UT_HOMEPAGE_OPER_DOWNLOADING_SELECT_REMOVE", "下载中界面_选中删除", H::No},
    {34, "UT_HOMEPAGE_OPER_DOWNLOADED_SELECT", "已下载界面_全选", H::No},
    {35, "UT_HOMEPAGE_OPER_DOWNLOADED_SELECT_REMOVE", "已下载界面_删除选中", H::No},
    {36, "UT_HOMEPAGE_COLLECTCOURSELIST", "收藏讲题列表更新", H::Yes},
    {37, "UT_HOMEPAGE_COLLECTQUESTIONLIST", "收藏考题列表更新", H::No},
    {40, "UT_COURSE_INIT", "课件初始化界面", H::Yes},
    {41, "UT_COURSE_CONTENT", "课程列表展示", H::Yes},
    {42, "UT_COURSE_CLASSLIST", "课件列表展示", H::Yes},
    {43, "UT_COURSE_CLASSDOWNLIST", "课件列表下载", H::Yes},
    {44, "UT_COURSE_CLASSDOWNLIST_SELECT", "选中课件更新_课件列表下载", H::No},
    {45, "UT_COURSE_DOWNLOADINGVIDEO", "正在下载界面添加条目并下载", H::No},
    {46, "UT_COURSE_OPER_DOWNLOADINGDOCUMENT", "讲义列表下载", H::No},
    {47, "UT_COURSE_OPER_DOWNLOADVIDEO", "正在下载界面添加条目并下载", H::No},
    {50, "UT_EXAM_INIT", "题库初始化界面更新", H::Yes},
    {51, "UT_EXAM_CONTENT", "题库列表展示", H::Yes},
    {52, "UT_EXAM_PAPERLIST", "考题列表展示", H::ByProducer},
    {53, "UT_EXAM_PAPERINIT", "答题卡", H::No},
    {54, "UT_EXAM_PAPERSTART", "开始做题", H::No},
    {55, "UT_EXAM_PAPERRESTART", "重新做题", H::No},
    {56, "UT_EXAM_PAPERCONTINUE", "继续做题", H::No},
    {57, "UT_EXAM_PAPERSUBMIT", "提交考卷", H::No},
    {58, "UT_EXAM_PAPERANALYSIS", "查看分析", H::No},
    {59, "UT_EXAM_PAPERANALYSIS_COLLECT", "查看收藏考题分析", H::Yes},
    {60, "UT_EXAM_PAPERERROR", "查看错题", H::ByProducer},
    {61, "UT_EXAM_QUESTIONINFO", "题目信息加载", H::No},
    {62, "UI_EXAM_QUESTIONNEXT", "下一题", H::No},
    {63, "UI_EXAM_QUESTIONPREV", "上一题", H::No},
    {64, "UI_EXAM_QUESTIONSUBMIT", "题目答案提交", H::No},
    {65, "UI_EXAM_QUESTIONCOLLECT", "收藏考题", H::No},
    {66, "UT_EXAM_PAPERINIT_ANALYSIS", "答题卡解析", H::No},
    {67, "UI_EXAM_QUESTIONNEXT_ANALYSIS", "下一题解析", H::No},
    {68, "UI_EXAM_QUESTIONPREV_ANALYSIS", "上一题解析", H::No},
    {71, "UT_QUESTION_INIT", "问答初始化界面更新", H::Yes},
    {72, "UT_QUESTION_CONTENT", "问答列表展示", H::Yes},
    {73, "UT_QUESTION_CONTENT_PRIVPAGE", "上一页问答列表", H::No},
    {74, "UT_QUESTION_CONTENT_NEXTPAGE", "下一页问答列表", H::No},
    {75, "UT_QUESTION_CONTENT_SEARCH", "搜索问答列表", H::No},
    {76, "UT_QUESTION_ANSWER", "问答回答问题界面更新", H::Yes},
    {77, "UT_QUESTION_SUBMITANSWER", "问答界面提交回答", H::No},
    {78, "UT_QUESTION_POSE", "问答提交问题界面更新", H::Yes},
    {79, "UT_QUESTION_SUBMITPOSE", "问答提交问题界面更新", H::No},
    {82, "UT_DOWNLOAD_INIT", "下载中心初始化界面", H::Yes},
    {83, "UT_DOWNLOAD_CONTENT", "资源类型列表展示", H::Yes},
    {84, "UT_DOWNLOAD_DOWNITEMLIST", "资源条目列表", H::Yes},
    {85, "UT_DOWNLOAD_OPER_DOWNLOADDOWNITEM", "资源条目下载", H::No},
};

}  // namespace

// A linear scan of the seventy-one rows. The returned pointer addresses the static table and stays
// valid for the whole run. If a value were listed twice, only its first row would be found.
const UpdateTypeInfo* FindUpdateTypeInfo(std::int32_t type) {
    for (const UpdateTypeInfo& info : kCatalogue) {
        if (info.value == type) {
            return &info;
        }
    }
    return nullptr;
}

std::string CaseLogLine(std::int32_t type) {
    const UpdateTypeInfo* info = FindUpdateTypeInfo(type);
    // Types 3 and 4 have an empty explanation and so, like unlisted types, give an empty line.
    // Example: 85 gives "UT_DOWNLOAD_OPER_DOWNLOADDOWNITEM : 资源条目下载".
    if (info == nullptr || info->explanation[0] == '\0') {
        return {};
    }
    return std::string(info->name) + " : " + info->explanation;
}

bool IsRecordedByDefault(std::int32_t type) {
    const UpdateTypeInfo* info = FindUpdateTypeInfo(type);
    // Only a listed type whose rule is No gives false. For example, 53 gives false, while 52
    // (ByProducer) and the unlisted 11 both give true.
    return info == nullptr || info->history != HistoryRule::No;
}

// Operations that show a page and only read from the service: when their requests find no
// service the page makes way for the empty state, and they run again when it answers.
// Actions that send something (answers, questions, downloads, paper starts) are never
// repeated by themselves.
bool IsReadOnlyPageView(std::int32_t type) {
    // This list is kept by hand and does not follow the history column. 37 is here although its
    // row says No, while 59 and 78, both Yes, are not; 15, 23 and 24 are left to IsLocalPage.
    switch (type) {
        case UT_HOMEPAGE_INIT:
        case UT_HOMEPAGE_RECOMMENDCOURSE:
        case UT_HOMEPAGE_HOTCOURSE:
        case UT_HOMEPAGE_MINE_INIT:
        case UT_HOMEPAGE_HISTORY_INIT:
        case UT_HOMEPAGE_COLLECT_INIT:
        case UT_HOMEPAGE_MINE_PERSONALCENTER:
        case UT_HOMEPAGE_MINE_MYCOURSE:
        case UT_HOMEPAGE_MINE_MYEXAM:
        case UT_HOMEPAGE_MINE_MYQUESTION:
        case UT_HOMEPAGE_MINE_MYERRORQUESTION:
        case UT_HOMEPAGE_MINE_CUSTOMERCENTER:
        case UT_HOMEPAGE_MINE_MYOPINION:
        case UT_HOMEPAGE_COLLECTCOURSELIST:
        case UT_HOMEPAGE_COLLECTQUESTIONLIST:
        case UT_COURSE_INIT:
        case UT_COURSE_CONTENT:
        case UT_COURSE_CLASSLIST:
        case UT_COURSE_CLASSDOWNLIST:
        case UT_EXAM_INIT:
        case UT_EXAM_CONTENT:
        case UT_EXAM_PAPERLIST:
        case UT_QUESTION_INIT:
        case UT_QUESTION_CONTENT:
        case UT_QUESTION_CONTENT_PRIVPAGE:
        case UT_QUESTION_CONTENT_NEXTPAGE:
        case UT_QUESTION_CONTENT_SEARCH:
        case UT_QUESTION_ANSWER:
        case UT_DOWNLOAD_INIT:
        case UT_DOWNLOAD_CONTENT:
        case UT_DOWNLOAD_DOWNITEMLIST:
            return true;
        default:
            return false;
    }
}

// The download page reads only local lists: it stays usable without the service.
bool IsLocalPage(std::int32_t type) {
    // Exactly three types. The list actions 25–35, which work on the same lists, are not included,
    // so ShowsPage returns false for them.
    return type == UT_HOMEPAGE_DOWNLOAD_INIT || type == UT_HOMEPAGE_DOWNLOADING ||
           type == UT_HOMEPAGE_DOWNLOADED;
}

// Operations that put a page in front: every one the back button can show again, the download
// page, and the paper, analysis and Q&A pages reached otherwise. The empty state never stays
// over a page shown after it.
bool ShowsPage(std::int32_t type) {
    // The checks run in order: the two lists first, then any listed type whose rule is not No,
    // which adds 59, 60 and 78, then the paper switch. Unlike IsRecordedByDefault, an unlisted
    // type such as 11 finds no row here and ends false, as does 57.
    if (IsReadOnlyPageView(type) || IsLocalPage(type)) {
        return true;
    }
    if (const UpdateTypeInfo* info = FindUpdateTypeInfo(type)) {
        if (info->history != HistoryRule::No) {
            return true;
        }
    }
    // These six paper and analysis views all have the rule No, so only this switch makes them
    // count as showing a page.
    switch (type) {
        case UT_EXAM_PAPERINIT:
        case UT_EXAM_PAPERSTART:
        case UT_EXAM_PAPERRESTART:
        case UT_EXAM_PAPERCONTINUE:
        case UT_EXAM_PAPERANALYSIS:
        case UT_EXAM_PAPERINIT_ANALYSIS:
            return true;
        default:
            return false;
    }
}

}  // namespace ts::uimgr
