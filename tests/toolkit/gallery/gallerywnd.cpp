/*
 * Demo window that fills a download list and a course tile area from row and card markup when it
 * opens, then updates labels and removes rows in response to notifications. Rows and cards each
 * have their own builder: the first call loads the file and later calls reuse the loaded markup. A
 * row's record is stored both on the row and on its delete button, and OnClick uses that shared
 * record to find which row to remove.
 */
#include "gallery/gallerywnd.h"

#include <strings.h>

#include "gallery/hoverprobeui.h"
#include "toolkit/uilib.h"

namespace ts::gallery {

// The skin folder is the TS_GALLERY_DIR build setting.
std::string CGalleryWnd::GetSkinFolder() {
    return TS_GALLERY_DIR;
}

// Builder callback: "HoverProbe" in any letter case makes a CHoverProbeUI, and every other unknown
// name gets nullptr.
CControlUI* CGalleryWnd::CreateControl(const std::string& pstrClass) {
    if (strcasecmp(pstrClass.c_str(), "HoverProbe") == 0) return new CHoverProbeUI;
    return nullptr;
}

// Adds the four rows and three cards, then sets the count label.
void CGalleryWnd::InitWindow() {
    AddRow({"第一章 课程导学：如何高效备考.mp4", "128MB/256MB", 50, false});
    AddRow({"第二章 单选题解题技巧讲义.pdf", "2MB/2MB", 100, true});
    AddRow({"第三章 历年真题精讲（上）.mp4", "36MB/312MB", 12, false});
    AddRow({"第四章 判断题常见陷阱.mp4", "0B/198MB", 0, false});
    AddCard("财务会计基础精讲", "王老师 · 1.2万人学习");
    AddCard("经济法核心考点", "李老师 · 8,630人学习");
    AddCard("税法真题串讲", "陈老师 · 5,102人学习");
    UpdateCount();
}

void CGalleryWnd::AddRow(const GalleryRowInfo& info) {
    auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("lstDownloads"));
    if (list == nullptr) return;
    // The window itself is the callback, so HoverProbe elements in the row markup can be built.
    CControlUI* row = m_rowBuilder.GetMarkup()->IsValid()
                          ? m_rowBuilder.Create(this, &m_PaintManager)
                          : m_rowBuilder.Create("galleryrow.xml", "", this, &m_PaintManager);
    auto* element =
        row != nullptr ? static_cast<CContainerUI*>(row->GetInterface("Container")) : nullptr;
    // Without a list, or if the built control is not a container, no row is added.
    if (element == nullptr) return;
    auto record = std::make_shared<GalleryRowInfo>(info);
    element->SetTag(record);
    if (CControlUI* icon = element->FindSubControl("ctlRowIcon"))
        icon->SetBkImage(info.document ? "icon_doc.svg" : "icon_video.svg");
    if (CControlUI* name = element->FindSubControl("lblRowName")) {
        name->SetText(info.name);
        name->SetToolTip(info.name);
    }
    if (auto* prg = static_cast<CProgressUI*>(element->FindSubControl("prgRow")))
        prg->SetValue(info.percent);
    if (CControlUI* size = element->FindSubControl("lblRowSize")) size->SetText(info.size);
    if (CControlUI* del = element->FindSubControl("btnRowDelete")) del->SetTag(record);
    list->Add(element);
}

void CGalleryWnd::AddCard(const std::string& name, const std::string& info) {
    auto* tiles = static_cast<CContainerUI*>(m_PaintManager.FindControl("tlyCourses"));
    if (tiles == nullptr) return;
    // Same load-once-then-reuse pattern as AddRow, using the card builder.
    CControlUI* card = m_cardBuilder.GetMarkup()->IsValid()
                           ? m_cardBuilder.Create(this, &m_PaintManager)
                           : m_cardBuilder.Create("gallerycard.xml", "", this, &m_PaintManager);
    auto* box =
        card != nullptr ? static_cast<CContainerUI*>(card->GetInterface("Container")) : nullptr;
    if (box == nullptr) return;
    if (CControlUI* l = box->FindSubControl("lblCardName")) l->SetText(name);
    if (CControlUI* l = box->FindSubControl("lblCardInfo")) l->SetText(info);
    tiles->Add(box);
}

void CGalleryWnd::UpdateCount() {
    auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("lstDownloads"));
    CControlUI* label = m_PaintManager.FindControl("lblCount");
    if (list != nullptr && label != nullptr)
        label->SetText("共 {c #F12C1D}" + std::to_string(list->GetCount()) + "{/c} 项");
}

void CGalleryWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender->GetName();
    if (name == "closebtn") {
        Close(IDOK);
    } else if (name == "btnPrimary") {
        ++m_clicks;
        if (CControlUI* l = m_PaintManager.FindControl("lblClicks"))
            l->SetText("点击 " + std::to_string(m_clicks) + " 次");
    } else if (name == "btnRowDelete") {
        // The row goes away from inside its own button's notification.
        auto* list = static_cast<CListUI*>(m_PaintManager.FindControl("lstDownloads"));
        auto record = msg.pSender->GetTag<GalleryRowInfo>();
        // Rows are matched by record pointer, because every row uses the same control names.
        for (int i = 0; list != nullptr && record != nullptr && i < list->GetCount(); ++i) {
            if (list->GetItemAt(i)->GetTag<GalleryRowInfo>() == record) {
                // Stop right after removing: the indexes after i have shifted.
                list->RemoveAt(i);
                break;
            }
        }
        // Updates the count even when no row matched.
        UpdateCount();
    }
}

void CGalleryWnd::Notify(TNotifyUI& msg) {
    // pSender may be null, and then the name is empty.
    const std::string name = msg.pSender != nullptr ? msg.pSender->GetName() : "";
    if (msg.sType == "click") {
        OnClick(msg);
    } else if (msg.sType == "selectchanged" && (name == "optTabList" || name == "optTabWeb")) {
        if (auto* tab = static_cast<CTabLayoutUI*>(m_PaintManager.FindControl("tabRight")))
            tab->SelectItem(name == "optTabList" ? 0 : 1);
    } else if (msg.sType == "textchanged" && name == "edtAccount") {
        if (CControlUI* l = m_PaintManager.FindControl("lblEcho"))
            l->SetText("你好，" + msg.pSender->GetText());
    } else if ((msg.sType == "valuechanged" || msg.sType == "movevaluechanged") &&
               name == "sldVolume") {
        auto* slider = static_cast<CSliderUI*>(msg.pSender);
        if (CControlUI* l = m_PaintManager.FindControl("lblVolume"))
            l->SetText("音量 " + std::to_string(slider->GetValue()));
    } else if (msg.sType == "itemactivate") {
        // The record comes from the activated row's tag. The label is set only when a record is
        // found.
        auto record = msg.pSender->GetTag<GalleryRowInfo>();
        if (CControlUI* l = m_PaintManager.FindControl("lblActivated");
            l != nullptr && record != nullptr)
            l->SetText("打开：" + record->name);
    }
    // Every message is passed on to the base class after it is handled here.
    WindowImplBase::Notify(msg);
}

}  // namespace ts::gallery
