// CHtmlUI: the rich-content control. It turns a question, answer or post text that may hold
// HTML into a column of blocks — texts, images, videos and other files — each built from a
// small layout file chosen per context, and it is the layout builder's callback for those
// blocks ("HtmlText", "HtmlImage", "HtmlVideo", "HtmlOther"). Skins name it "Html".
//
// A fill goes: Reset, SetLayoutFiles, optionally the decoration, SetContent, Parse, optionally
// AddImageAddress/AddVideoAddress, ShowBlocks; the page then reads GetTotalHeight. Image and
// other blocks queue their files for the image cache (http and https addresses only) and are
// shown at once, at their fixed height; the picture is drawn when its file arrives. A click on
// an image block opens the image viewer; a click on a video block calls the video opener the
// application installed. UI thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "commonuimgr/htmlblocks.h"
#include "toolkit/listui.h"
#include "toolkit/uinotify.h"

namespace ts {

class CHtmlUI : public CListUI, public IDialogBuilderCallback {
  public:
    using VideoOpener = std::function<void(const std::string& address)>;

    static constexpr const char* kDefaultTextLayout = ".\\system\\htmltext.xml";
    static constexpr const char* kDefaultImageLayout = ".\\system\\htmlimage.xml";
    static constexpr const char* kDefaultVideoLayout = ".\\system\\htmlvideo.xml";
    static constexpr const char* kDefaultOtherLayout = ".\\system\\htmlother.xml";

    CHtmlUI();
    ~CHtmlUI() override;
    std::string GetClass() const override { return "HtmlUI"; }
    void* GetInterface(std::string_view name) override;
    void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;

    // Removes every block and forgets content, decoration, block lists and layout files.
    void Reset();
    // The layout file of each kind of block; "" means the default of its kind.
    void SetLayoutFiles(const std::string& text, const std::string& image, const std::string& video,
                        const std::string& other);
    std::string GetLayoutFile(HtmlBlockKind kind) const;

    void SetDecoration(const std::string& decoration) { m_decoration.text = decoration; }
    void SetDecorationPosition(int position) { m_decoration.position = position; }
    void SetDecorationSide(int side) { m_decoration.side = side; }
    const HtmlDecoration& GetDecoration() const { return m_decoration; }

    void SetContent(const std::string& content) { m_content = content; }
    // Parse rewrites it: spaces become "&nbsp;".
    const std::string& GetContent() const { return m_content; }

    // Splits the content into the block lists (appending; blocks already shown stay).
    void Parse();
    // Attachments shown with the content; an empty address is ignored.
    void AddImageAddress(const std::string& address);
    void AddVideoAddress(const std::string& address);
    const HtmlBlocks& GetBlocks() const { return m_blocks; }

    // Adds the blocks of the kinds in `kinds` (HtmlBlockKind bits): all texts, then images,
    // videos and others.
    void ShowBlocks(unsigned kinds);
    // Sum of the heights of the blocks added since the reset.
    int GetTotalHeight() const { return m_totalHeight; }
    // The line width text blocks were measured against (0 until text blocks are shown).
    int GetContentWidth() const { return m_contentWidth; }

    // "HtmlText", "HtmlImage", "HtmlVideo", "HtmlOther": a block built from the layout file of
    // that kind; nullptr when the kind has no layout file or it cannot be built.
    CControlUI* CreateControl(const std::string& pstrClass) override;

    // What a click on a video block does; the application installs it once. Without one the
    // click does nothing.
    static void SetVideoOpener(VideoOpener opener);

  private:
    // Hears the clicks of the window the control lives in and keeps those of its own blocks.
    class ClickListener : public INotifyUI {
      public:
        explicit ClickListener(CHtmlUI& owner) : m_owner(owner) {}
        void Notify(TNotifyUI& msg) override;

      private:
        CHtmlUI& m_owner;
    };

    void ListenTo(CPaintManagerUI* pManager);
    void StopListening();
    void OnBlockClick(CControlUI* sender);
    // The block (a direct item of this list) that holds `control`; nullptr when none does.
    CControlUI* BlockOf(CControlUI* control) const;

    void ShowTextBlocks();
    void ShowImageBlocks();
    void ShowVideoBlocks();
    void ShowOtherBlocks();
    // Builds a block of a kind and looks up its named control.
    CControlUI* BuildBlock(HtmlBlockKind kind, const std::string& controlName,
                           CControlUI*& control);
    void AddBlock(CControlUI* block, int height);

    std::string m_content;
    HtmlDecoration m_decoration;
    HtmlBlocks m_blocks;
    std::array<std::string, 4> m_layouts;  // text, image, video, other
    int m_contentWidth = 0;
    int m_totalHeight = 0;

    ClickListener m_listener{*this};
    CPaintManagerUI* m_listened = nullptr;
    std::weak_ptr<void> m_listenedLife;
};

}  // namespace ts
