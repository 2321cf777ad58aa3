// Receives a libvlc player's decoded pictures into buffers owned here, turns each new one into
// 32-bit RGB and hands it to the handler. Attach registers the static callbacks with this object
// as their opaque pointer. libvlc then calls Format once per video format, which sizes the
// buffers. For each picture it calls Lock, which picks a buffer to decode into, and then Display,
// which converts that buffer unless it matches the last one shown. The sizes, buffers and counters
// are shared under m_lock between these callbacks and the counter getters.
#define TS_LOG_MODULE "tsuimgr/playerframe"

#include "player/vlcvideoframes.h"

#include <vlc/vlc.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/log.h"

namespace ts {

namespace {

// Lock skips the buffer shown last, so three of the four buffers rotate while the shown one is
// kept for comparison.
constexpr int kBufferCount = 4;      // libvlc may hold more than one picture at a time
constexpr unsigned kMaxSide = 8192;  // larger pictures are refused (no output, no crash)

// Rounds up to a multiple of step: AlignUp(1366, 32) is 1397 / 32 * 32 = 1376.
int AlignUp(int value, int step) {
    return (value + step - 1) / step * step;
}

std::uint8_t Clamp(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// Uses the sample aspect of the first video track whose two parts are both positive, or 1.0 when
// there is none. The media and its track list are released before returning.
double SampleAspect(libvlc_media_player_t* player) {
    double aspect = 1.0;
    libvlc_media_t* media = libvlc_media_player_get_media(player);
    if (media == nullptr) return aspect;
    libvlc_media_track_t** tracks = nullptr;
    const unsigned count = libvlc_media_tracks_get(media, &tracks);
    for (unsigned i = 0; i < count; ++i) {
        const libvlc_media_track_t* track = tracks[i];
        if (track->i_type == libvlc_track_video && track->video->i_sar_num > 0 &&
            track->video->i_sar_den > 0) {
            aspect = static_cast<double>(track->video->i_sar_num) / track->video->i_sar_den;
            break;
        }
    }
    libvlc_media_tracks_release(tracks, count);
    libvlc_media_release(media);
    return aspect;
}

}  // namespace

// Fixed point with 8 fraction bits: adding 128 rounds and >> 8 scales back. Each chroma sample
// covers a 2x2 block through row / 2 and col / 2. Y=16 with U=V=128 gives c=0, d=e=0 and 128 >> 8
// = 0, which is black. Y=235 gives c=65262, and (65262 + 128) >> 8 = 255, which is white.
void ConvertI420ToRgb32(const std::uint8_t* y, int yPitch, const std::uint8_t* u,
                        const std::uint8_t* v, int uvPitch, int width, int height,
                        std::uint32_t* out) {
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* yRow = y + static_cast<std::ptrdiff_t>(row) * yPitch;
        const std::uint8_t* uRow = u + static_cast<std::ptrdiff_t>(row / 2) * uvPitch;
        const std::uint8_t* vRow = v + static_cast<std::ptrdiff_t>(row / 2) * uvPitch;
        std::uint32_t* outRow = out + static_cast<std::ptrdiff_t>(row) * width;
        for (int col = 0; col < width; ++col) {
            const int c = 298 * (yRow[col] - 16);
            const int d = uRow[col / 2] - 128;
            const int e = vRow[col / 2] - 128;
            const std::uint32_t r = Clamp((c + 409 * e + 128) >> 8);
            const std::uint32_t g = Clamp((c - 100 * d - 208 * e + 128) >> 8);
            const std::uint32_t b = Clamp((c + 516 * d + 128) >> 8);
            outRow[col] = 0xff000000u | (r << 16) | (g << 8) | b;
        }
    }
}

void VlcVideoFrames::Attach(libvlc_media_player_t* player) {
    m_player = player;
    // OnFormat reaches the same this pointer through its void** argument; no cleanup callback is
    // registered.
    libvlc_video_set_callbacks(player, &OnLock, &OnUnlock, &OnDisplay, this);
    libvlc_video_set_format_callbacks(player, &OnFormat, nullptr);
}

std::uint64_t VlcVideoFrames::HandedFrames() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_handed;
}

std::uint64_t VlcVideoFrames::RepeatedFrames() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_repeated;
}

unsigned VlcVideoFrames::OnFormat(void** opaque, char* chroma, unsigned* width, unsigned* height,
                                  unsigned* pitches, unsigned* lines) {
    return static_cast<VlcVideoFrames*>(*opaque)->Format(chroma, width, height, pitches, lines);
}

void* VlcVideoFrames::OnLock(void* opaque, void** planes) {
    return static_cast<VlcVideoFrames*>(opaque)->Lock(planes);
}

// Nothing to release here: the buffers stay owned by this object, and the picture is dealt with in
// Display.
void VlcVideoFrames::OnUnlock(void*, void*, void* const*) {}

void VlcVideoFrames::OnDisplay(void* opaque, void* picture) {
    static_cast<VlcVideoFrames*>(opaque)->Display(picture);
}

unsigned VlcVideoFrames::Format(char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                                unsigned* lines) {
    // The size offered is the decoder's, padded (180 lines come as 192); asking for the
    // visible size keeps libvlc from scaling the padding in.
    unsigned visibleWidth = 0;
    unsigned visibleHeight = 0;
    // Falls back to the offered size when libvlc has no size yet, reports zero, or reports more
    // than it offered.
    if (libvlc_video_get_size(m_player, 0, &visibleWidth, &visibleHeight) != 0 ||
        visibleWidth == 0 || visibleHeight == 0 || visibleWidth > *width ||
        visibleHeight > *height) {
        visibleWidth = *width;
        visibleHeight = *height;
    }
    if (visibleWidth == 0 || visibleHeight == 0 || visibleWidth > kMaxSide ||
        visibleHeight > kMaxSide) {
        TS_WRITE_LOG("video picture size refused: " + std::to_string(visibleWidth) + "x" +
                     std::to_string(visibleHeight));
        // Returning 0 fails the format, so no picture is decoded into this object.
        return 0;
    }
    const double sampleAspect = SampleAspect(m_player);
    std::lock_guard<std::mutex> lock(m_lock);
    std::memcpy(chroma, "I420", 4);
    m_width = static_cast<int>(visibleWidth);
    m_height = static_cast<int>(visibleHeight);
    m_yPitch = AlignUp(m_width, 32);
    m_uvPitch = AlignUp((m_width + 1) / 2, 32);
    // Gives the shape to draw in: 720x576 with 4:3 samples gives 1.333 * 720 / 576 = 1.667.
    m_aspect = sampleAspect * m_width / m_height;
    *width = visibleWidth;
    *height = visibleHeight;
    pitches[0] = static_cast<unsigned>(m_yPitch);
    pitches[1] = pitches[2] = static_cast<unsigned>(m_uvPitch);
    lines[0] = static_cast<unsigned>(m_height);
    lines[1] = lines[2] = static_cast<unsigned>((m_height + 1) / 2);
    // For 640x360: 640 * 360 + 2 * 320 * 180 = 345600 bytes per buffer, laid out as Y, then U,
    // then V.
    const std::size_t bytes = static_cast<std::size_t>(m_yPitch) * lines[0] +
                              2 * static_cast<std::size_t>(m_uvPitch) * lines[1];
    // Every buffer is reallocated, so m_shown is reset below and no picture of the new format is
    // compared with an old buffer.
    m_buffers.assign(kBufferCount, Buffer{});
    for (Buffer& buffer : m_buffers) buffer.bytes.assign(bytes, 0);
    m_rgb.assign(static_cast<std::size_t>(m_width) * m_height, 0);
    m_next = 0;
    m_shown = -1;
    return 1;  // one buffer per picture
}

// The offsets match the layout given to libvlc in Format: for 640x360, U starts at 230400 and V at
// 288000.
std::uint8_t* VlcVideoFrames::Plane(Buffer& buffer, int plane) {
    const std::size_t ySize = static_cast<std::size_t>(m_yPitch) * m_height;
    const std::size_t uvSize = static_cast<std::size_t>(m_uvPitch) * ((m_height + 1) / 2);
    std::uint8_t* base = buffer.bytes.data();
    if (plane == 0) return base;
    return base + ySize + (plane == 1 ? 0 : uvSize);
}

void* VlcVideoFrames::Lock(void** planes) {
    std::lock_guard<std::mutex> lock(m_lock);
    // Never the buffer shown last: the next picture is compared with it.
    if (m_next == m_shown) m_next = (m_next + 1) % kBufferCount;
    const int index = m_next;
    // Advances round-robin: with m_shown 2 and m_next 2, this picture gets buffer 3 and m_next
    // wraps to 0.
    m_next = (m_next + 1) % kBufferCount;
    Buffer& buffer = m_buffers[static_cast<std::size_t>(index)];
    for (int plane = 0; plane < 3; ++plane) planes[plane] = Plane(buffer, plane);
    // The index travels as libvlc's picture handle (offset by one: never null).
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(index + 1));
}

bool VlcVideoFrames::SameAsShown(const Buffer& buffer) const {
    // With nothing shown yet, the first picture after Format is always handed on.
    if (m_shown < 0) return false;
    const Buffer& shown = m_buffers[static_cast<std::size_t>(m_shown)];
    // Row by row over the visible part only: the padding past a row's end is not written.
    const std::uint8_t* a = buffer.bytes.data();
    const std::uint8_t* b = shown.bytes.data();
    for (int row = 0; row < m_height; ++row, a += m_yPitch, b += m_yPitch) {
        if (std::memcmp(a, b, static_cast<std::size_t>(m_width)) != 0) return false;
    }
    // After the Y loop, a and b already point at U; V follows U directly, so one loop covers both
    // planes.
    const int uvWidth = (m_width + 1) / 2;
    const int uvRows = 2 * ((m_height + 1) / 2);  // U, then V
    for (int row = 0; row < uvRows; ++row, a += m_uvPitch, b += m_uvPitch) {
        if (std::memcmp(a, b, static_cast<std::size_t>(uvWidth)) != 0) return false;
    }
    return true;
}

void VlcVideoFrames::Display(void* picture) {
    std::lock_guard<std::mutex> lock(m_lock);
    // Undoes Lock's offset; a handle outside the buffers is ignored and not counted.
    const int index = static_cast<int>(reinterpret_cast<std::uintptr_t>(picture)) - 1;
    if (index < 0 || index >= static_cast<int>(m_buffers.size())) return;
    Buffer& buffer = m_buffers[static_cast<std::size_t>(index)];
    if (index == m_shown || SameAsShown(buffer)) {  // a paused picture shown again
        ++m_repeated;
        return;
    }
    m_shown = index;
    ConvertI420ToRgb32(Plane(buffer, 0), m_yPitch, Plane(buffer, 1), Plane(buffer, 2), m_uvPitch,
                       m_width, m_height, m_rgb.data());
    // The handler runs while m_lock is held, so it must not call HandedFrames or RepeatedFrames on
    // this object.
    ++m_handed;
    // The handler copies what it keeps: the pixels are rewritten by the next picture.
    if (m_handler) m_handler(VideoFrame{m_rgb.data(), m_width, m_height, m_aspect});
}

}  // namespace ts
