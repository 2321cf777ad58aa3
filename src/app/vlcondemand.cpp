// The player's calls into libvlc, with the library opened by the program when the first video
// is opened instead of by the dynamic loader before main: libvlc and libvlccore take about a
// third of a megabyte of resident memory at start and are needed by no page that shows then.
//
// The executable is linked with --as-needed: these definitions satisfy every reference to
// libvlc, so the library is no dependency of the program (a build check guards that). The
// library is opened on the first call, which is libvlc_new (everything else needs an object
// made through it). When it cannot be opened that call returns no instance, which the player
// already treats as a failed start; the other calls then do nothing.
#include <vlc/vlc.h>

#include "app/ondemandlibrary.h"

namespace {

// Every libvlc function the player calls.
#define TS_VLC_FUNCTIONS(X)               \
    X(libvlc_new)                         \
    X(libvlc_release)                     \
    X(libvlc_media_new_location)          \
    X(libvlc_media_new_path)              \
    X(libvlc_media_release)               \
    X(libvlc_media_tracks_get)            \
    X(libvlc_media_tracks_release)        \
    X(libvlc_media_player_new_from_media) \
    X(libvlc_media_player_release)        \
    X(libvlc_media_player_get_media)      \
    X(libvlc_media_player_event_manager)  \
    X(libvlc_media_player_play)           \
    X(libvlc_media_player_set_pause)      \
    X(libvlc_media_player_stop)           \
    X(libvlc_media_player_get_length)     \
    X(libvlc_media_player_get_time)       \
    X(libvlc_media_player_set_time)       \
    X(libvlc_media_player_get_position)   \
    X(libvlc_media_player_set_position)   \
    X(libvlc_media_player_get_rate)       \
    X(libvlc_media_player_get_state)      \
    X(libvlc_media_player_set_rate)       \
    X(libvlc_media_player_set_xwindow)    \
    X(libvlc_event_attach)                \
    X(libvlc_event_detach)                \
    X(libvlc_audio_get_volume)            \
    X(libvlc_audio_set_volume)            \
    X(libvlc_video_get_size)              \
    X(libvlc_video_set_callbacks)         \
    X(libvlc_video_set_format_callbacks)  \
    X(libvlc_video_set_key_input)         \
    X(libvlc_video_set_mouse_input)

TS_LIBRARY_TABLE(VlcApi, TS_VLC_FUNCTIONS);

// Opens the library; nullptr when that fails (logged).
const VlcApi* Open() {
    return ts::OpenLibraryTable<VlcApi>("libvlc.so.5");
}

// The first call opens the library (every later one, on any thread, sees the same result).
const VlcApi* Api() {
    static const VlcApi* const api = Open();
    return api;
}

// Calls the library's function held in Slot, or gives `failed` when the library is not open.
template <auto Slot, class Failed, class... Args>
auto Call(Failed failed, Args... args) {
    const VlcApi* api = Api();
    return api != nullptr ? (api->*Slot)(args...) : failed;
}

template <auto Slot, class... Args>
void Run(Args... args) {
    if (const VlcApi* api = Api()) (api->*Slot)(args...);
}

}  // namespace

extern "C" {

libvlc_instance_t* libvlc_new(int argc, const char* const* argv) {
    return Call<&VlcApi::libvlc_new>(nullptr, argc, argv);
}

void libvlc_release(libvlc_instance_t* instance) {
    Run<&VlcApi::libvlc_release>(instance);
}

libvlc_media_t* libvlc_media_new_location(libvlc_instance_t* instance, const char* mrl) {
    return Call<&VlcApi::libvlc_media_new_location>(nullptr, instance, mrl);
}

libvlc_media_t* libvlc_media_new_path(libvlc_instance_t* instance, const char* path) {
    return Call<&VlcApi::libvlc_media_new_path>(nullptr, instance, path);
}

void libvlc_media_release(libvlc_media_t* media) {
    Run<&VlcApi::libvlc_media_release>(media);
}

unsigned libvlc_media_tracks_get(libvlc_media_t* media, libvlc_media_track_t*** tracks) {
    return Call<&VlcApi::libvlc_media_tracks_get>(0u, media, tracks);
}

void libvlc_media_tracks_release(libvlc_media_track_t** tracks, unsigned count) {
    Run<&VlcApi::libvlc_media_tracks_release>(tracks, count);
}

libvlc_media_player_t* libvlc_media_player_new_from_media(libvlc_media_t* media) {
    return Call<&VlcApi::libvlc_media_player_new_from_media>(nullptr, media);
}

void libvlc_media_player_release(libvlc_media_player_t* player) {
    Run<&VlcApi::libvlc_media_player_release>(player);
}

libvlc_media_t* libvlc_media_player_get_media(libvlc_media_player_t* player) {
    return Call<&VlcApi::libvlc_media_player_get_media>(nullptr, player);
}

libvlc_event_manager_t* libvlc_media_player_event_manager(libvlc_media_player_t* player) {
    return Call<&VlcApi::libvlc_media_player_event_manager>(nullptr, player);
}

int libvlc_media_player_play(libvlc_media_player_t* player) {
    return Call<&VlcApi::libvlc_media_player_play>(-1, player);
}

void libvlc_media_player_set_pause(libvlc_media_player_t* player, int pause) {
    Run<&VlcApi::libvlc_media_player_set_pause>(player, pause);
}

void libvlc_media_player_stop(libvlc_media_player_t* player) {
    Run<&VlcApi::libvlc_media_player_stop>(player);
}

libvlc_time_t libvlc_media_player_get_length(libvlc_media_player_t* player) {
    return Call<&VlcApi::libvlc_media_player_get_length>(-1, player);
}

libvlc_time_t libvlc_media_player_get_time(libvlc_media_player_t* player) {
    return Call<&VlcApi::libvlc_media_player_get_time>(-1, player);
}

void libvlc_media_player_set_time(libvlc_media_player_t* player, libvlc_time_t time) {
    Run<&VlcApi::libvlc_media_player_set_time>(player, time);
}

float libvlc_media_player_get_position(libvlc_media_player_t* player) {
    return Call<&VlcApi::libvlc_media_player_get_position>(-1.0f, player);
}

void libvlc_media_player_set_position(libvlc_media_player_t* player, float position) {
    Run<&VlcApi::libvlc_media_player_set_position>(player, position);
}

float libvlc_media_player_get_rate(libvlc_media_player_t* player) {
    return Call<&VlcApi::libvlc_media_player_get_rate>(1.0f, player);
}

libvlc_state_t libvlc_media_player_get_state(libvlc_media_player_t* player) {
    return Call<&VlcApi::libvlc_media_player_get_state>(libvlc_Error, player);
}

int libvlc_media_player_set_rate(libvlc_media_player_t* player, float rate) {
    return Call<&VlcApi::libvlc_media_player_set_rate>(-1, player, rate);
}

void libvlc_media_player_set_xwindow(libvlc_media_player_t* player, uint32_t drawable) {
    Run<&VlcApi::libvlc_media_player_set_xwindow>(player, drawable);
}

int libvlc_event_attach(libvlc_event_manager_t* events, libvlc_event_type_t type,
                        libvlc_callback_t callback, void* data) {
    return Call<&VlcApi::libvlc_event_attach>(-1, events, type, callback, data);
}

void libvlc_event_detach(libvlc_event_manager_t* events, libvlc_event_type_t type,
                         libvlc_callback_t callback, void* data) {
    Run<&VlcApi::libvlc_event_detach>(events, type, callback, data);
}

int libvlc_audio_get_volume(libvlc_media_player_t* player) {
    return Call<&VlcApi::libvlc_audio_get_volume>(-1, player);
}

int libvlc_audio_set_volume(libvlc_media_player_t* player, int volume) {
    return Call<&VlcApi::libvlc_audio_set_volume>(-1, player, volume);
}

int libvlc_video_get_size(libvlc_media_player_t* player, unsigned num, unsigned* width,
                          unsigned* height) {
    return Call<&VlcApi::libvlc_video_get_size>(-1, player, num, width, height);
}

void libvlc_video_set_callbacks(libvlc_media_player_t* player, libvlc_video_lock_cb lock,
                                libvlc_video_unlock_cb unlock, libvlc_video_display_cb display,
                                void* opaque) {
    Run<&VlcApi::libvlc_video_set_callbacks>(player, lock, unlock, display, opaque);
}

void libvlc_video_set_format_callbacks(libvlc_media_player_t* player, libvlc_video_format_cb setup,
                                       libvlc_video_cleanup_cb cleanup) {
    Run<&VlcApi::libvlc_video_set_format_callbacks>(player, setup, cleanup);
}

void libvlc_video_set_key_input(libvlc_media_player_t* player, unsigned on) {
    Run<&VlcApi::libvlc_video_set_key_input>(player, on);
}

void libvlc_video_set_mouse_input(libvlc_media_player_t* player, unsigned on) {
    Run<&VlcApi::libvlc_video_set_mouse_input>(player, on);
}

}  // extern "C"
