/*
 * Builds the rich-content list. The content is split into text, image, video and other block
 * lists, and ShowBlocks turns each entry into a control that the layout builder makes from that
 * kind's layout file. Each block's fixed height is added to a running total. kKinds ties each kind
 * to its class name and default layout, in the same order as m_layouts. Clicks reach the control
 * through a notifier registered on its paint manager: ClickListener passes them to OnBlockClick,
 * which finds the block under the sender and acts by the kind stored in the block's tag.
 */
#include "commonuimgr/htmlui.h"

#include <algorithm>
#include <cctype>

#include "commonuimgr/htmlimagefetch.h"
#include "commonuimgr/showhtmlimagewnd.h"
#include "toolkit/buttonui.h"
#include "toolkit/containerui.h"
#include "toolkit/dialogbuilder.h"
#include "toolkit/imagefileattr.h"
#include "toolkit/labelui.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/renderengine.h"

namespace ts {

namespace {

struct BlockKindInfo {
    HtmlBlockKind kind;
    const char* className;      // the element the builder asks for
    const char* defaultLayout;  // used when a page passes ""
};

// Entries stand in the order text, image, video, other, and SetLayoutFiles and m_layouts use the
// same indices.
constexpr BlockKindInfo kKinds[] = {
    {kHtmlTextBlocks, "HtmlText", CHtmlUI::kDefaultTextLayout},
    {kHtmlImageBlocks, "HtmlImage", CHtmlUI::kDefaultImageLayout},
    {kHtmlVideoBlocks, "HtmlVideo", CHtmlUI::kDefaultVideoLayout},
    {kHtmlOtherBlocks, "HtmlOther", CHtmlUI::kDefaultOtherLayout},
};

constexpr const char* kTextLabel = "lblHtmlText";
constexpr const char* kImageButton = "btnHtmlImage";
constexpr const char* kVideoButton = "btnHtmlVideo";
constexpr const char* kVideoPicture = "file='.\\system\\htmlvideo.png' dest='0,0,241,154'";

// An unknown kind, or several bits together, falls back to index 0, the text kind.
int IndexOf(HtmlBlockKind kind) {
    for (int i = 0; i < 4; ++i) {
        if (kKinds[i].kind == kind) return i;
    }
    return 0;
}

bool EqualsNoCase(const std::string& a, const char* b) {
    const std::string_view other(b);
    return a.size() == other.size() &&
           std::equal(a.begin(), a.end(), other.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string FileImage(const std::string& path) {
    return ImageFileAttr(path);
}

// A function-local static: one opener serves all CHtmlUI instances and is made on first use.
CHtmlUI::VideoOpener& VideoOpenerSlot() {
    static CHtmlUI::VideoOpener opener;
    return opener;
}

}  // namespace

CHtmlUI::CHtmlUI() {
    // Blocks are content, not choices: no hot or selected tint unless a layout asks for one
    // (a colour with alpha 0 paints nothing but replaces the toolkit's default).
    SetHotItemBkColor(0x00FFFFFF);
    SetSelectedItemBkColor(0x00FFFFFF);
}

CHtmlUI::~CHtmlUI() {
    StopListening();
}

void* CHtmlUI::GetInterface(std::string_view name) {
    if (name == "Html") return this;
    return CListUI::GetInterface(name);
}

void CHtmlUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
    // Only a change of manager drops the listener; with the same manager the existing registration
    // stays, so the listener is not added twice.
    if (pManager != m_listened) StopListening();
    CListUI::SetManager(pManager, pParent, bInit);
    // m_listened is null here after a change of manager or when nothing was listened to, so
    // AddNotifier runs once per manager.
    if (pManager != nullptr && m_listened == nullptr) ListenTo(pManager);
}

void CHtmlUI::ListenTo(CPaintManagerUI* pManager) {
    pManager->AddNotifier(&m_listener);
    m_listened = pManager;
    // The weak lifetime lets StopListening tell whether the manager still exists before calling
    // RemoveNotifier on it.
    m_listenedLife = pManager->Lifetime();
}

void CHtmlUI::StopListening() {
    if (m_listened != nullptr && !m_listenedLife.expired()) {
        m_listened->RemoveNotifier(&m_listener);
    }
    m_listened = nullptr;
    m_listenedLife.reset();
}

void CHtmlUI::Reset() {
    RemoveAll();
    m_content.clear();
    m_decoration = HtmlDecoration{};
    m_blocks = HtmlBlocks{};
    // Layouts are emptied, not set to the defaults. Until SetLayoutFiles runs, CreateControl gives
    // nullptr and no block of any kind is built.
    m_layouts = {};
    m_contentWidth = 0;
    m_totalHeight = 0;
}

void CHtmlUI::SetLayoutFiles(const std::string& text, const std::string& image,
                             const std::string& video, const std::string& other) {
    const std::string* given[] = {&text, &image, &video, &other};
    for (int i = 0; i < 4; ++i) {
        // An empty argument takes the default from kKinds at the same index.
        m_layouts[i] = given[i]->empty() ? kKinds[i].defaultLayout : *given[i];
    }
}

std::string CHtmlUI::GetLayoutFile(HtmlBlockKind kind) const {
    return m_layouts[IndexOf(kind)];
}

void CHtmlUI::Parse() {
    SplitHtmlContent(m_content, m_blocks);
}

void CHtmlUI::AddImageAddress(const std::string& address) {
    if (!address.empty()) m_blocks.images.push_back(address);
}

void CHtmlUI::AddVideoAddress(const std::string& address) {
    if (!address.empty()) m_blocks.videos.push_back(address);
}

// The order is fixed whatever the bits: text blocks first, then image, video and other blocks.
void CHtmlUI::ShowBlocks(unsigned kinds) {
    if ((kinds & kHtmlTextBlocks) != 0) ShowTextBlocks();
    if ((kinds & kHtmlImageBlocks) != 0) ShowImageBlocks();
    if ((kinds & kHtmlVideoBlocks) != 0) ShowVideoBlocks();
    if ((kinds & kHtmlOtherBlocks) != 0) ShowOtherBlocks();
}

CControlUI* CHtmlUI::CreateControl(const std::string& pstrClass) {
    for (int i = 0; i < 4; ++i) {
        if (!EqualsNoCase(pstrClass, kKinds[i].className)) continue;
        if (m_layouts[i].empty()) return nullptr;
        CDialogBuilder builder;
        // This control is passed as the builder's callback, and the block is made on this
        // control's paint manager.
        return builder.Create(m_layouts[i], "", this, GetManager());
    }
    return nullptr;
}

CControlUI* CHtmlUI::BuildBlock(HtmlBlockKind kind, const std::string& controlName,
                                CControlUI*& control) {
    control = nullptr;
    // This goes through CreateControl, so a kind without a layout file yields nullptr.
    CControlUI* block = CreateControl(kKinds[IndexOf(kind)].className);
    if (block == nullptr) return nullptr;
    // The block's kind tells its clicks apart (image and other blocks share a button name).
    block->SetTag(static_cast<UINT_PTR>(kind));
    // The named control may be the block's root or a control inside it. A block with neither
    // leaves control null and is still returned and added.
    if (block->GetName() == controlName) {
        control = block;
    } else if (auto* container = static_cast<CContainerUI*>(block->GetInterface("Container"))) {
        control = container->FindSubControl(controlName);
    }
    return block;
}

void CHtmlUI::AddBlock(CControlUI* block, int height) {
    block->SetFixedHeight(height);
    m_totalHeight += height;
    Add(block);
}

void CHtmlUI::ShowTextBlocks() {
    for (std::size_t i = 0; i < m_blocks.texts.size(); ++i) {
        const std::string text =
            TextBlockForDisplay(m_blocks.texts[i], static_cast<int>(i) + 1, m_decoration);
        CControlUI* control = nullptr;
        CControlUI* block = BuildBlock(kHtmlTextBlocks, kTextLabel, control);
        // A block that cannot be built ends the whole loop, so no later text block is added.
        if (block == nullptr) return;
        auto* label =
            control != nullptr ? static_cast<CLabelUI*>(control->GetInterface("Label")) : nullptr;
        // Without a label, the text is measured with font -1 and a left-aligned, word-breaking
        // style.
        int font = -1;
        UINT style = DT_LEFT | DT_TOP | DT_WORDBREAK;
        if (label != nullptr) {
            label->SetText(text);
            label->SetUserData(text);
            font = label->GetFont();
            style = label->GetTextStyle();
        }
        const SIZE measured = CRenderEngine::GetTextSize(GetManager(), text, font, style);
        AddBlock(block,
                 TextBlockHeight(static_cast<int>(measured.cx), static_cast<int>(measured.cy)));
        // This is set only when a text block is added, so it stays 0 when there are none.
        m_contentWidth = kHtmlLineWidth;
    }
}

void CHtmlUI::ShowImageBlocks() {
    // Returning here keeps FetchHtmlPicture from queueing pictures for blocks that cannot be
    // built.
    if (m_layouts[IndexOf(kHtmlImageBlocks)].empty()) return;  // nothing to fetch for
    for (const std::string& address : m_blocks.images) {
        const HtmlPicture picture = FetchHtmlPicture(address);
        // A hidden block adds no height.
        if (!picture.shown) continue;
        const std::string& path = picture.path;
        CControlUI* control = nullptr;
        CControlUI* block = BuildBlock(kHtmlImageBlocks, kImageButton, control);
        if (block == nullptr) return;
        if (auto* button = control != nullptr
                               ? static_cast<CButtonUI*>(control->GetInterface("Button"))
                               : nullptr) {
            // With no path, the button keeps the layout's own image and its user data is "", which
            // is what a click hands the viewer.
            if (!path.empty()) button->SetNormalImage(FileImage(path));
            button->SetUserData(path);
            button->SetToolTip("点击查看图片详情");
            button->SetAccessibleName(BlockFileName(address));
        }
        AddBlock(block, kHtmlMediaBlockHeight);
    }
}

void CHtmlUI::ShowVideoBlocks() {
    for (const std::string& address : m_blocks.videos) {
        CControlUI* control = nullptr;
        CControlUI* block = BuildBlock(kHtmlVideoBlocks, kVideoButton, control);
        if (block == nullptr) return;
        if (auto* button = control != nullptr
                               ? static_cast<CButtonUI*>(control->GetInterface("Button"))
                               : nullptr) {
            button->SetNormalImage(kVideoPicture);
            button->SetUserData(address);
            button->SetToolTip("点击查看视频详情");
        }
        AddBlock(block, kHtmlMediaBlockHeight);
    }
}

void CHtmlUI::ShowOtherBlocks() {
    if (m_layouts[IndexOf(kHtmlOtherBlocks)].empty()) return;
    for (const std::string& address : m_blocks.others) {
        const HtmlPicture picture = FetchHtmlPicture(address);
        if (!picture.shown) continue;
        const std::string& path = picture.path;
        CControlUI* control = nullptr;
        // The block is built with the image button name, but its tag is the other kind, so
        // OnBlockClick acts on neither image nor video for it.
        CControlUI* block = BuildBlock(kHtmlOtherBlocks, kImageButton, control);
        if (block == nullptr) return;
        if (auto* button = control != nullptr
                               ? static_cast<CButtonUI*>(control->GetInterface("Button"))
                               : nullptr) {
            if (!path.empty()) {
                // The tiling attributes are appended to the image attribute string only for this
                // kind.
                button->SetNormalImage(FileImage(path) + " xtiled='true' ytiled='true'");
            }
            button->SetToolTip("点击查看其他类型详情");
            button->SetUserData(path);
            button->SetAccessibleName(BlockFileName(address));
        }
        AddBlock(block, kHtmlMediaBlockHeight);
    }
}

CControlUI* CHtmlUI::BlockOf(CControlUI* control) const {
    for (CControlUI* c = control; c != nullptr; c = c->GetParent()) {
        // Climbs from the sender to the ancestor whose parent is this list; a control from another
        // list gives nullptr.
        if (c->GetParent() == this) return c;
    }
    return nullptr;
}

void CHtmlUI::OnBlockClick(CControlUI* sender) {
    const CControlUI* block = BlockOf(sender);
    if (block == nullptr) return;
    const std::string name = sender->GetName();
    // Both the button name and the tag must match, because other blocks use the same button name
    // and are told apart only by the tag.
    if (name == kImageButton && block->GetTag() == kHtmlImageBlocks) {
        const std::string path = sender->GetUserData();
        CShowHtmlImageWnd::Open(path);
        auto* button = static_cast<CButtonUI*>(sender->GetInterface("Button"));
        if (button != nullptr && !path.empty()) {
            // After the viewer opens, the button's image is set again from the same path.
            button->SetNormalImage(FileImage(path));
        }
    } else if (name == kVideoButton && block->GetTag() == kHtmlVideoBlocks) {
        // An empty opener, the state before any SetVideoOpener call, makes the click do nothing.
        if (const VideoOpener& open = VideoOpenerSlot()) open(sender->GetUserData());
    }
}

void CHtmlUI::ClickListener::Notify(TNotifyUI& msg) {
    // Every click in the window passes here; OnBlockClick drops those from outside this list
    // through BlockOf.
    if (msg.sType == "click" && msg.pSender != nullptr) m_owner.OnBlockClick(msg.pSender);
}

void CHtmlUI::SetVideoOpener(VideoOpener opener) {
    VideoOpenerSlot() = std::move(opener);
}

}  // namespace ts
