// Wraps one libvlc instance and at most one media player. The instance is made on the first Open,
// and its arguments depend on the video output present then plus the process-wide extra arguments.
// Each Open replaces the previous player, and libvlc's playing, position and end events are
// forwarded to handlers set beforehand. Stop detaches the events and releases the player, so
// handlers and frame output change only after it; Close also releases the instance. Getters return
// -1, or 1.0 for the rate, when there is no player, and setters then do nothing.
#define TS_LOG_MODULE "tsuimgr/playerframe"

#include "player/vlcplayer.h"

#include <vlc/vlc.h>

#include <mutex>

#include "core/log.h"
#include "player/playrules.h"
#include "player/videoaddress.h"

namespace ts {

namespace {

// Shared by every VlcPlayer; the lock keeps SetExtraArguments from changing the list while
// EnsureInstance copies it.
std::mutex g_argumentsLock;
std::vector<std::string> g_extraArguments;

// The player events the handlers are told.
constexpr libvlc_event_e kEvents[] = {libvlc_MediaPlayerPlaying, libvlc_MediaPlayerPositionChanged,
                                      libvlc_MediaPlayerEndReached};

}  // namespace

VlcPlayer::~VlcPlayer() {
    Close();
}

// Affects only instances made afterwards, since EnsureInstance reads the list once, when a
// player's instance is first created.
void VlcPlayer::SetExtraArguments(std::vector<std::string> arguments) {
    std::lock_guard<std::mutex> lock(g_argumentsLock);
    g_extraArguments = std::move(arguments);
}

bool VlcPlayer::IsNetworkAddress(const std::string& address) {
    // The same rule as the check of video addresses: "HTTP://…" is no local path.
    return IsNetworkVideoAddress(address);
}

void VlcPlayer::SetHandlers(Handler playing, Handler position, Handler end) {
    // libvlc's thread may be inside a handler of the playing video right now: the video
    // stops (no event runs after that) before the handlers change under it.
    Stop();
    m_onPlaying = std::move(playing);
    m_onPosition = std::move(position);
    m_onEnd = std::move(end);
}

void VlcPlayer::SetFrameHandler(VlcVideoFrames::Handler handler) {
    Stop();  // the pictures' receiver outlives the player that hands them on
    m_frames.reset();
    // An empty handler leaves m_frames null, so the next Open sends video to the X window if one
    // is set.
    if (handler) m_frames = std::make_unique<VlcVideoFrames>(std::move(handler));
}

bool VlcPlayer::EnsureInstance() {
    // The instance is made once, so its output argument follows the window and frame handler
    // present at that moment and is not revisited when they change later.
    if (m_instance != nullptr) return true;
    std::vector<std::string> arguments = {"--quiet", "--no-video-title-show"};
    // Without a window or a frame handler to draw into libvlc would open a window of its own.
    if (m_xwindow == 0 && !m_frames)
        arguments.push_back("--vout=dummy");
    else
        arguments.push_back("--no-xlib");  // Qt owns the X connection's threading
    {
        std::lock_guard<std::mutex> lock(g_argumentsLock);
        arguments.insert(arguments.end(), g_extraArguments.begin(), g_extraArguments.end());
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    // argv points into arguments, which live until libvlc_new has returned.
    m_instance = libvlc_new(static_cast<int>(argv.size()), argv.data());
    if (m_instance == nullptr) TS_WRITE_LOG("libvlc_new failed");
    return m_instance != nullptr;
}

bool VlcPlayer::Open(const std::string& address) {
    // An empty address or a failed instance returns before Stop, leaving any current video
    // playing.
    if (address.empty() || !EnsureInstance()) return false;
    Stop();
    libvlc_media_t* media = nullptr;
    if (IsNetworkAddress(address)) {
        media = libvlc_media_new_location(m_instance, address.c_str());
        // Remembered so that Resume can reopen a stream; a local path clears it, and Resume then
        // just plays on.
        m_networkAddress = address;
    } else {
        media = libvlc_media_new_path(m_instance, address.c_str());
        m_networkAddress.clear();
    }
    if (media == nullptr) return false;
    m_player = libvlc_media_player_new_from_media(media);
    // The player holds its own reference to the media, so this one is released at once.
    libvlc_media_release(media);
    if (m_player == nullptr) return false;
    // Frames go to the handler when one is set, otherwise to the X window, with libvlc's own mouse
    // and key handling turned off.
    if (m_frames) {
        m_frames->Attach(m_player);
    } else if (m_xwindow != 0) {
        libvlc_media_player_set_xwindow(m_player, m_xwindow);
        // Clicks and keys stay with the window around the video.
        libvlc_video_set_mouse_input(m_player, 0);
        libvlc_video_set_key_input(m_player, 0);
    }
    // Events are attached before playback starts so that the first playing event reaches a
    // handler.
    AttachEvents();
    libvlc_media_player_play(m_player);
    return true;
}

void VlcPlayer::AttachEvents() {
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(m_player);
    for (libvlc_event_e type : kEvents)
        libvlc_event_attach(events, type, &VlcPlayer::OnEvent, this);
}

void VlcPlayer::DetachEvents() {
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(m_player);
    for (libvlc_event_e type : kEvents)
        libvlc_event_detach(events, type, &VlcPlayer::OnEvent, this);
}

// Runs on libvlc's thread; the video window's handlers only post a message back. A handler that is
// not set is skipped.
void VlcPlayer::OnEvent(const libvlc_event_t* event, void* self) {
    auto* player = static_cast<VlcPlayer*>(self);
    switch (event->type) {
        case libvlc_MediaPlayerPlaying:
            if (player->m_onPlaying) player->m_onPlaying();
            break;
        case libvlc_MediaPlayerPositionChanged:
            if (player->m_onPosition) player->m_onPosition();
            break;
        case libvlc_MediaPlayerEndReached:
            if (player->m_onEnd) player->m_onEnd();
            break;
        default:
            break;
    }
}

void VlcPlayer::Resume() {
    if (m_player == nullptr) return;
    if (m_networkAddress.empty()) {
        Play();
        return;
    }
    // The position is read before Stop releases the player and is kept in whole thousandths; it is
    // sought again only if the reopen succeeds.
    const int thousandths = play::PositionThousandths(GetPosition());
    // A copy, since Open assigns m_networkAddress while it still holds the address by reference.
    const std::string address = m_networkAddress;
    Stop();
    if (Open(address)) SetPosition(static_cast<float>(thousandths) / 1000.0f);
}

void VlcPlayer::Play() {
    if (m_player != nullptr) libvlc_media_player_play(m_player);
}

void VlcPlayer::Pause() {
    if (m_player != nullptr) libvlc_media_player_set_pause(m_player, 1);
}

void VlcPlayer::Stop() {
    if (m_player == nullptr) return;
    // Events are detached, then stopping waits for libvlc's threads: after both, no event of
    // this video reaches a handler.
    DetachEvents();
    libvlc_media_player_stop(m_player);
    libvlc_media_player_release(m_player);
    // Every other method checks m_player for null before it calls libvlc.
    m_player = nullptr;
}

void VlcPlayer::Close() {
    Stop();
    if (m_instance != nullptr) {
        libvlc_release(m_instance);
        m_instance = nullptr;
    }
    m_networkAddress.clear();
}

VlcPlayer::State VlcPlayer::GetState() const {
    if (m_player == nullptr) return State::None;
    switch (libvlc_media_player_get_state(m_player)) {
        case libvlc_Opening:
        case libvlc_Buffering:
            return State::Opening;
        case libvlc_Playing:
            return State::Playing;
        case libvlc_Paused:
            return State::Paused;
        case libvlc_Stopped:
            return State::Stopped;
        case libvlc_Ended:
            return State::Ended;
        case libvlc_Error:
            return State::Error;
        // NothingSpecial, like the case of no player, reports None.
        case libvlc_NothingSpecial:
            break;
    }
    return State::None;
}

std::int64_t VlcPlayer::GetTime() const {
    return m_player != nullptr ? libvlc_media_player_get_time(m_player) : -1;
}

std::int64_t VlcPlayer::GetLength() const {
    return m_player != nullptr ? libvlc_media_player_get_length(m_player) : -1;
}

float VlcPlayer::GetPosition() const {
    return m_player != nullptr ? libvlc_media_player_get_position(m_player) : -1.0f;
}

void VlcPlayer::SetPosition(float position) {
    if (m_player != nullptr) libvlc_media_player_set_position(m_player, position);
}

void VlcPlayer::SetTime(std::int64_t ms) {
    if (m_player != nullptr) libvlc_media_player_set_time(m_player, ms);
}

int VlcPlayer::GetVolume() const {
    return m_player != nullptr ? libvlc_audio_get_volume(m_player) : -1;
}

void VlcPlayer::SetVolume(int volume) {
    // Negative volumes are ignored, so the -1 that GetVolume returns without a player is never
    // set.
    if (m_player != nullptr && volume >= 0) libvlc_audio_set_volume(m_player, volume);
}

void VlcPlayer::VolumeUp() {
    // VolumeAfterUp gives nullopt for the -1 of no audio output, so nothing is set; for example,
    // 95 becomes 100.
    if (const auto volume = play::VolumeAfterUp(GetVolume())) SetVolume(*volume);
}

void VlcPlayer::VolumeDown() {
    if (const auto volume = play::VolumeAfterDown(GetVolume())) SetVolume(*volume);
}

void VlcPlayer::Forward() {
    if (m_player == nullptr) return;
    // With an unknown length (0 or less), the jump is not bounded at the end.
    SetTime(play::TimeAfterForward(GetTime(), GetLength()));
}

void VlcPlayer::Back() {
    if (m_player == nullptr) return;
    SetTime(play::TimeAfterBack(GetTime()));
}

void VlcPlayer::SetRate(float rate) {
    if (m_player != nullptr && rate >= 0) libvlc_media_player_set_rate(m_player, rate);
}

float VlcPlayer::GetRate() const {
    return m_player != nullptr ? libvlc_media_player_get_rate(m_player) : 1.0f;
}

}  // namespace ts
