/*
 * Keeps a list of picture paths and a position in it, and on each step looks up one control by
 * name through the paint manager and gives it the current picture, a screen-reader name and the
 * stored size. AddImage keeps m_count equal to the list size; Clear empties name, list and
 * position but keeps width and height, and SetSize stores a size and applies it at once.
 */
#include "commonmgr/cycleimage.h"

#include "core/log.h"
#include "toolkit/controlui.h"
#include "toolkit/paintmanagerui.h"

namespace ts {

void CycleImage::Clear() {
    m_name.clear();
    m_index = 0;
    m_count = 0;
    m_images.clear();
}

void CycleImage::AddImage(const std::string& path) {
    m_images.push_back(path);
    m_count = static_cast<std::int32_t>(m_images.size());
}

std::string CycleImage::ShowElement(CPaintManagerUI* pManager) {
    if (m_count <= 0 || m_images.empty()) {
        return {};
    }
    // Starts again from the first picture when the position lies past the end of the list.
    if (m_index >= m_images.size()) {
        m_index = 0;
    }
    const std::string picture = m_images[m_index];
    const std::string name = BannerName(m_index, m_images.size());
    // Wraps after the last picture: with 3 pictures, position 2 shows the third and sets the
    // position back to 0.
    m_index = (m_index + 1 >= m_images.size()) ? 0 : m_index + 1;
    // The position has already advanced, so a missing manager or control still moves the rotation
    // on and the picture is still returned.
    CControlUI* banner = pManager ? pManager->FindControl(m_name) : nullptr;
    if (banner != nullptr) {
        banner->SetFixedWidth(m_width);
        banner->SetFixedHeight(m_height);
        banner->SetBkImage(picture);
        banner->SetAccessibleName(name);
        TS_WRITE_LOG("update banner:" + picture);
    }
    return picture;
}

std::string CycleImage::BannerName(std::size_t index, std::size_t count) {
    return "横幅 " + std::to_string(index + 1) + "/" + std::to_string(count);
}

void CycleImage::SetSize(std::int32_t width, std::int32_t height, CPaintManagerUI* pManager) {
    m_width = width;
    m_height = height;
    ApplySize(pManager);
}

void CycleImage::SizeForClientWidth(int clientWidth, std::int32_t& width, std::int32_t& height) {
    // Client widths of 24 or less give 0 by 0; for example 124 gives width 100 and height 100 ×
    // 0.2459… = 24.59, truncated to 24.
    width = clientWidth > 24 ? clientWidth - 24 : 0;
    height = static_cast<std::int32_t>(width * 0.2459016393442623);
}

void CycleImage::ApplySize(CPaintManagerUI* pManager) const {
    CControlUI* banner = pManager ? pManager->FindControl(m_name) : nullptr;
    if (banner != nullptr) {
        banner->SetFixedWidth(m_width);
        banner->SetFixedHeight(m_height);
    }
}

}  // namespace ts
