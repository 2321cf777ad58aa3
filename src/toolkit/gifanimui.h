// CGifAnimUI: the loading animation. Plays the animated image given as its background
// ("bkimage" naming a .gif), or, without one, draws a spinning ring in the fore colour.
// Plays while visible unless autoplay="false".
#pragma once

#include "toolkit/controlui.h"

namespace ts {

class CGifAnimUI : public CControlUI {
  public:
    CGifAnimUI();
    ~CGifAnimUI() override;
    std::string GetClass() const override;
    void* GetInterface(std::string_view name) override;

    void PlayGif();
    void PauseGif();
    void StopGif();
    bool IsPlaying() const;
    bool IsAutoPlay() const;
    void SetAutoPlay(bool bAuto = true);
    DWORD GetForeColor() const;
    void SetForeColor(DWORD dwColor);

    void SetVisible(bool bVisible = true) override;
    void SetAttribute(const std::string& name, const std::string& value) override;
    void PaintBkImage(QPainter& painter) override;
    void DoEvent(TEventUI& event) override;

  protected:
    void ApplyToWidget() override;
    void ReleaseWidget() override;

    bool m_bAutoPlay = true;
    bool m_bPlaying = false;
    DWORD m_dwForeColor = 0xFFF12C1D;
    int m_nFrame = 0;
    struct Movie;
    std::unique_ptr<Movie> m_movie;
};

}  // namespace ts
