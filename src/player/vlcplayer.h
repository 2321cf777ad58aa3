// VlcPlayer: one libvlc media player drawing into a native window or handing its pictures
// to a frame handler. Network addresses
// (http, https, ftp, rtsp) are opened as locations and remembered, so a long pause can
// reopen the stream at the same place; anything else is a local path.
//
// The three event handlers run on libvlc's own thread: they may only hand the event on
// (post it), never call back into the player.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/vlcvideoframes.h"

struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_event_t;

namespace ts {

class VlcPlayer {
  public:
    using Handler = std::function<void()>;
    // Where the player is, as libvlc sees it (not as its posted events have told so far).
    enum class State { None, Opening, Playing, Paused, Stopped, Ended, Error };

    VlcPlayer() = default;
    ~VlcPlayer();
    VlcPlayer(const VlcPlayer&) = delete;
    VlcPlayer& operator=(const VlcPlayer&) = delete;

    // Arguments every new instance gets beside the player's own (tests: "--aout=dummy").
    static void SetExtraArguments(std::vector<std::string> arguments);
    static bool IsNetworkAddress(const std::string& address);

    // The native window the video is drawn into; 0 draws nowhere (dummy output).
    void SetOutputWindow(std::uint32_t xwindow) { m_xwindow = xwindow; }
    // Pictures handed to `handler` (on libvlc's video thread) instead of a window; an empty
    // handler goes back to the window. Stops the video playing now.
    void SetFrameHandler(VlcVideoFrames::Handler handler);
    // New pictures handed on since the frame handler was set (repeats are not).
    std::uint64_t HandedFrames() const { return m_frames ? m_frames->HandedFrames() : 0; }
    std::uint64_t RepeatedFrames() const { return m_frames ? m_frames->RepeatedFrames() : 0; }
    // Stops the video playing now first: its events never reach the new handlers.
    void SetHandlers(Handler playing, Handler position, Handler end);

    bool Open(const std::string& address);  // UTF-8 address or path
    void Resume();
    void Play();
    void Pause();
    void Stop();   // stops and releases the player
    void Close();  // Stop, release the instance, forget the address

    bool HasPlayer() const { return m_player != nullptr; }
    State GetState() const;          // None without a player
    std::int64_t GetTime() const;    // ms, -1 without a player
    std::int64_t GetLength() const;  // ms, -1 without a player or when unknown
    float GetPosition() const;       // 0 … 1, -1 without a player
    void SetPosition(float position);
    void SetTime(std::int64_t ms);
    int GetVolume() const;  // -1 without audio output
    void SetVolume(int volume);
    void VolumeUp();
    void VolumeDown();
    void Forward();
    void Back();
    void SetRate(float rate);  // ignored when negative
    float GetRate() const;

  private:
    static void OnEvent(const libvlc_event_t* event, void* self);
    bool EnsureInstance();
    void AttachEvents();
    void DetachEvents();

    libvlc_instance_t* m_instance = nullptr;
    libvlc_media_player_t* m_player = nullptr;
    std::uint32_t m_xwindow = 0;
    std::unique_ptr<VlcVideoFrames> m_frames;
    std::string m_networkAddress;
    Handler m_onPlaying;
    Handler m_onPosition;
    Handler m_onEnd;
};

}  // namespace ts
