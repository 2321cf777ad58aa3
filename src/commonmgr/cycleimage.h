// CycleImage: the banner rotator. It drives one control, found by name in a window, through a
// list of local pictures: each step shows the next picture as the control's background and
// gives the control the banner's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ts {

class CPaintManagerUI;

class CycleImage {
  public:
    // Forgets the control name, the pictures and the position (the size is kept).
    void Clear();
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    // Appends a picture; the count follows the number of pictures.
    void AddImage(const std::string& path);
    // Shows the picture at the index on the named control, names the control after it for
    // screen readers, and advances the index (back to the first after the last). Returns the
    // picture shown; "" and no change without pictures.
    std::string ShowElement(CPaintManagerUI* pManager);

    // Stores the banner size and gives it to the named control at once.
    void SetSize(std::int32_t width, std::int32_t height, CPaintManagerUI* pManager);
    // The banner size for a window client width: width − 24 by 15/61 of that, truncated.
    static void SizeForClientWidth(int clientWidth, std::int32_t& width, std::int32_t& height);
    // The name of the banner showing picture `index` (from 0) of `count`: the pictures carry
    // no title, so their place ("横幅 2/5").
    static std::string BannerName(std::size_t index, std::size_t count);

    std::uint32_t GetIndex() const { return m_index; }
    std::int32_t GetCount() const { return m_count; }
    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    const std::vector<std::string>& GetImages() const { return m_images; }

  private:
    void ApplySize(CPaintManagerUI* pManager) const;

    std::string m_name;
    std::uint32_t m_index = 0;
    std::int32_t m_count = 0;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::vector<std::string> m_images;
};

}  // namespace ts
