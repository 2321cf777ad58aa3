// VlcVideoFrames: the pictures of a libvlc media player taken through its video callbacks
// rather than a native window, so they can be drawn by our own surface on any screen.
//
// Pictures come as planar YUV 4:2:0 at the video's own visible size: libvlc then neither
// converts nor scales a picture it shows again. It does show a paused picture again several
// times a second; a picture equal to the last one shown is dropped here, so a paused video
// costs one comparison per repeat and nothing downstream. A new picture is turned into 32-bit
// RGB and handed to the handler on libvlc's video thread.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

struct libvlc_media_player_t;

namespace ts {

// One picture: width × height pixels 0xffRRGGBB, rows packed; `aspect` is the shape to draw it
// in (width / height of the shown picture, with the video's sample aspect applied).
struct VideoFrame {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    double aspect = 1.0;
};

// BT.601 studio-range YUV 4:2:0 to 0xffRRGGBB. Chroma planes are (width + 1) / 2 wide and
// (height + 1) / 2 high.
void ConvertI420ToRgb32(const std::uint8_t* y, int yPitch, const std::uint8_t* u,
                        const std::uint8_t* v, int uvPitch, int width, int height,
                        std::uint32_t* out);

class VlcVideoFrames {
  public:
    using Handler = std::function<void(const VideoFrame&)>;

    explicit VlcVideoFrames(Handler handler) : m_handler(std::move(handler)) {}
    VlcVideoFrames(const VlcVideoFrames&) = delete;
    VlcVideoFrames& operator=(const VlcVideoFrames&) = delete;

    // Routes the player's pictures here; call before it plays. This object outlives the player.
    void Attach(libvlc_media_player_t* player);

    std::uint64_t HandedFrames() const;
    // Pictures libvlc showed again unchanged (a paused video's), dropped here.
    std::uint64_t RepeatedFrames() const;

  private:
    struct Buffer {
        std::vector<std::uint8_t> bytes;
    };
    static unsigned OnFormat(void** opaque, char* chroma, unsigned* width, unsigned* height,
                             unsigned* pitches, unsigned* lines);
    static void* OnLock(void* opaque, void** planes);
    static void OnUnlock(void* opaque, void* picture, void* const* planes);
    static void OnDisplay(void* opaque, void* picture);

    unsigned Format(char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                    unsigned* lines);
    void* Lock(void** planes);
    void Display(void* picture);
    bool SameAsShown(const Buffer& buffer) const;
    std::uint8_t* Plane(Buffer& buffer, int plane);

    Handler m_handler;
    libvlc_media_player_t* m_player = nullptr;
    mutable std::mutex m_lock;
    int m_width = 0;
    int m_height = 0;
    int m_yPitch = 0;
    int m_uvPitch = 0;
    double m_aspect = 1.0;
    std::vector<Buffer> m_buffers;
    int m_next = 0;
    int m_shown = -1;
    std::vector<std::uint32_t> m_rgb;
    std::uint64_t m_handed = 0;
    std::uint64_t m_repeated = 0;
};

}  // namespace ts
