// The gallery window: every control kind of the toolkit, filled with sample rows.
#pragma once

#include "toolkit/dialogbuilder.h"
#include "toolkit/windowimplbase.h"

namespace ts::gallery {

// The record behind one download row (kept as the tag of the row's controls).
struct GalleryRowInfo {
    std::string name;
    std::string size;
    int percent = 0;
    bool document = false;
};

class CGalleryWnd : public WindowImplBase {
  public:
    std::string GetSkinFolder() override;
    std::string GetSkinFile() override { return "gallery.xml"; }
    std::string GetWindowClassName() const override { return "TessalyGallery"; }
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    CControlUI* CreateControl(const std::string& pstrClass) override;

  private:
    void AddRow(const GalleryRowInfo& info);
    void AddCard(const std::string& name, const std::string& info);
    void UpdateCount();
    void OnClick(TNotifyUI& msg);

    CDialogBuilder m_rowBuilder;
    CDialogBuilder m_cardBuilder;
    int m_clicks = 0;
};

}  // namespace ts::gallery
