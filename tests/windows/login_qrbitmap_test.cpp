// The QR picture file: headers, size per symbol version, and one module as 8 x 8 pixels,
// top row first, black for dark and white for light.
#include <gtest/gtest.h>
#include <qrencode.h>

#include <cstdint>
#include <string>
#include <utility>

#include "core/testenv.h"
#include "windows/qrbitmapwriter.h"

namespace ts::test {
namespace {

std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                      static_cast<std::uint8_t>(b[at + 1]) << 8);
}

// Module (x, y) of the picture: every pixel of its 8 x 8 block must have one colour.
int ModuleColour(const std::string& bmp, int side, int x, int y) {
    const std::size_t rowBytes = static_cast<std::size_t>(side) * 3;
    const auto first = static_cast<std::uint8_t>(bmp[54 + (y * 8) * rowBytes + (x * 8) * 3]);
    for (int py = 0; py < 8; ++py) {
        for (int px = 0; px < 8 * 3; ++px) {
            const auto byte =
                static_cast<std::uint8_t>(bmp[54 + (y * 8 + py) * rowBytes + x * 24 + px]);
            if (byte != first) return -1;
        }
    }
    return first;
}

TEST(QrBitmapWriter, HeadersAndSizeFollowTheSmallestVersion) {
    struct Case {
        std::string text;
        int modules;
    };
    // Level L in 8-bit mode holds 17 bytes in version 1 (21 modules), 32 in version 2.
    for (const Case& c : {Case{std::string(17, 'a'), 21}, Case{std::string(18, 'a'), 25},
                          Case{"0123456789abcdef0123456789abcdef#pc", 29}}) {
        SCOPED_TRACE(c.text);
        const std::string bmp = MakeQrBitmap(c.text);
        const int side = c.modules * 8;
        const std::uint32_t image = static_cast<std::uint32_t>(side * side * 3);
        ASSERT_EQ(bmp.size(), 54u + image);
        EXPECT_EQ(bmp.substr(0, 2), "BM");
        EXPECT_EQ(U32(bmp, 2), 54u + image);
        EXPECT_EQ(U32(bmp, 6), 0u);  // two reserved words
        EXPECT_EQ(U32(bmp, 10), 54u);
        EXPECT_EQ(U32(bmp, 14), 40u);
        EXPECT_EQ(static_cast<std::int32_t>(U32(bmp, 18)), side);
        EXPECT_EQ(static_cast<std::int32_t>(U32(bmp, 22)), -side);  // top-down
        EXPECT_EQ(U16(bmp, 26), 1);
        EXPECT_EQ(U16(bmp, 28), 24);
        for (std::size_t at = 30; at < 54; at += 4) EXPECT_EQ(U32(bmp, at), 0u) << at;
    }
}

TEST(QrBitmapWriter, EveryModuleIsAnEightPixelBlockInItsColourTopRowFirst) {
    const std::string text = "8e1f0a2b-loginqr#pc";
    const std::string bmp = MakeQrBitmap(text);
    QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_L);
    ASSERT_NE(code, nullptr);
    const int w = code->width;
    ASSERT_EQ(bmp.size(), 54u + static_cast<std::size_t>(w * 8) * (w * 8) * 3);
    for (int y = 0; y < w; ++y) {
        for (int x = 0; x < w; ++x) {
            const int expected = (code->data[y * w + x] & 1) ? 0 : 255;
            ASSERT_EQ(ModuleColour(bmp, w * 8, x, y), expected) << x << "," << y;
        }
    }
    QRcode_free(code);
    // The finder patterns sit top left, top right and bottom left, whatever the encoder:
    // a picture stored bottom-up or mirrored would fail here.
    const int side = w * 8;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, w - 1}}) {
        EXPECT_EQ(ModuleColour(bmp, side, x, y), 0);
    }
    EXPECT_EQ(ModuleColour(bmp, side, 1, 1), 255);
    EXPECT_EQ(ModuleColour(bmp, side, 7, 7), 255);    // separator
    EXPECT_EQ(ModuleColour(bmp, side, 8, w - 8), 0);  // the always-dark module
}

TEST(QrBitmapWriter, PictureNameKeepsTheServicesIdInsideThePictureFolder) {
    EXPECT_EQ(QrPictureName("3f2a-9C_b"), "loginqr_3f2a-9C_b.bmp");
    EXPECT_EQ(QrPictureName(""), "loginqr_.bmp");
    EXPECT_EQ(QrPictureName("../../.bashrc"), "loginqr________bashrc.bmp");
    EXPECT_EQ(QrPictureName("a\\b c"), "loginqr_a_b_c.bmp");
}

TEST(QrBitmapWriter, WritesTheFileIntoMissingFolders) {
    TempHome home;
    const std::string path = home.Root() + "/a/b/loginqr_x.bmp";
    ASSERT_TRUE(WriteQrBitmap("x#pc", path));
    EXPECT_EQ(ReadWholeFile(path), MakeQrBitmap("x#pc"));
    EXPECT_FALSE(WriteQrBitmap("x#pc", path + "/not-a-folder/y.bmp"));
}

}  // namespace
}  // namespace ts::test
