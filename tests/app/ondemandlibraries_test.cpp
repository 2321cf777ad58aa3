// The libraries the client opens itself at first use: each is absent from the process until
// its first call, and the calls forwarded to it behave as the library's own. Each such test
// runs in a new copy of this program, so the library is absent at its start whichever tests
// ran before it here (shuffled or repeated).
#include <gtest/gtest.h>
#include <qrencode.h>
#include <unistd.h>
#include <vlc/vlc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/ondemandlibrary.h"
#include "core/secretbox.h"

namespace ts {
namespace {

bool IsMapped(const std::string& file) {
    std::ifstream maps("/proc/self/maps");
    const std::string text((std::istreambuf_iterator<char>(maps)),
                           std::istreambuf_iterator<char>());
    return text.find("/" + file) != std::string::npos;
}

// Runs `body` in this program executed anew (not forked: a fork keeps what is mapped), which
// runs only the calling test; passes when the body failed nothing there.
template <class Body>
void InAFreshProcess(Body body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            body();
            std::fflush(stdout);
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "")
        << "the checks above failed in the new process";
}

void SealAndOpenASecret() {
    ASSERT_FALSE(IsMapped("libsodium.so")) << "linked as a needed library";
    char folder[] = "/tmp/tessaly-ondemand-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    {
        SecretBox box(std::string(folder) + "/secret.key");
        const std::string sealed = box.Protect("demo123");
        EXPECT_TRUE(IsMapped("libsodium.so"));
        ASSERT_EQ(sealed.rfind("v1:", 0), 0u) << sealed;
        EXPECT_EQ(box.Unprotect(sealed), std::optional<std::string>("demo123"));
        // One changed character in the sealed text's last bytes (the ciphertext): it no
        // longer opens.
        std::string tampered = sealed;
        char& changed = tampered[tampered.size() - 6];
        changed = changed == 'A' ? 'B' : 'A';
        EXPECT_EQ(box.Unprotect(tampered), std::nullopt);
    }
    std::filesystem::remove_all(folder);
}

TEST(OnDemandLibraries, SecretsAreSealedAndOpenedThroughLibsodiumOpenedAtFirstUse) {
    InAFreshProcess(&SealAndOpenASecret);
}

void EncodeAQrCode() {
    ASSERT_FALSE(IsMapped("libqrencode.so")) << "linked as a needed library";
    // Five bytes at level L fit the smallest symbol, version 1: 21 x 21 modules.
    QRcode* code = QRcode_encodeString8bit("hello", 0, QR_ECLEVEL_L);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->version, 1);
    EXPECT_EQ(code->width, 21);
    QRcode_free(code);
    EXPECT_TRUE(IsMapped("libqrencode.so"));
}

TEST(OnDemandLibraries, QrCodeIsEncodedByLibqrencodeOpenedAtFirstUse) {
    InAFreshProcess(&EncodeAQrCode);
}

void MakePlayerObjects() {
    ASSERT_FALSE(IsMapped("libvlc.so")) << "linked as a needed library";
    const char* const arguments[] = {"--quiet", "--vout=dummy", "--aout=dummy"};
    libvlc_instance_t* instance = libvlc_new(3, arguments);
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(IsMapped("libvlc.so"));
    libvlc_media_t* media = libvlc_media_new_path(instance, "/nonexistent/video.mp4");
    ASSERT_NE(media, nullptr);
    libvlc_media_player_t* player = libvlc_media_player_new_from_media(media);
    ASSERT_NE(player, nullptr);
    libvlc_media_t* held = libvlc_media_player_get_media(player);  // one more reference
    EXPECT_EQ(held, media);
    libvlc_media_release(held);
    EXPECT_FLOAT_EQ(libvlc_media_player_get_rate(player), 1.0f);
    EXPECT_EQ(libvlc_media_player_set_rate(player, 1.5f), 0);
    EXPECT_FLOAT_EQ(libvlc_media_player_get_rate(player), 1.5f);
    libvlc_media_player_release(player);
    libvlc_media_release(media);
    libvlc_release(instance);
}

TEST(OnDemandLibraries, PlayerObjectsAreMadeByLibvlcOpenedAtFirstUse) {
    InAFreshProcess(&MakePlayerObjects);
}

struct OneFunction {
    void (*function)() = nullptr;
};

TEST(OnDemandLibraries, MissingLibraryOrFunctionGivesNoTable) {
    EXPECT_EQ(OpenLibraryOnDemand("libtessaly-absent.so.1"), nullptr);
    const auto bindMissing = [](OneFunction& table, auto bind) {
        return bind("tessaly_no_such_function", table.function);
    };
    EXPECT_EQ(OpenLibraryTable<OneFunction>("libtessaly-absent.so.1", bindMissing), nullptr);
    EXPECT_EQ(OpenLibraryTable<OneFunction>("libc.so.6", bindMissing), nullptr);
    const auto bindPresent = [](OneFunction& table, auto bind) {
        return bind("getpid", table.function);
    };
    const OneFunction* found = OpenLibraryTable<OneFunction>("libc.so.6", bindPresent);
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found->function, nullptr);
}

}  // namespace
}  // namespace ts
