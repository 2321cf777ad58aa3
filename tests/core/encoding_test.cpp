#include <gtest/gtest.h>

#include "core/encoding.h"

#include <filesystem>

#include "core/paths.h"
#include "core/testenv.h"

namespace ts {
namespace {

TEST(UrlEncodeTest, EncodesOnlyHighBytes) {
    const struct {
        std::string input;
        std::string encoded;
    } cases[] = {
        {"http://127.0.0.1:18780/api?a b&c=1%2&d=/x", "http://127.0.0.1:18780/api?a b&c=1%2&d=/x"},
        {"中", "%E4%B8%AD"},
        {"q=中文", "q=%E4%B8%AD%E6%96%87"},
        {"", ""},
        // An invalid byte is repaired to U+FFFD before encoding.
        {"a\xFF", "a%EF%BF%BD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlEncode(c.input), c.encoded) << c.input;
    }
}

TEST(EncodingTest, RepairsInvalidUtf8AndKeepsValidText) {
    const std::string valid = "岚拓教育 abc 😀";
    EXPECT_EQ(AnsiToUtf8(valid), valid);
    EXPECT_EQ(Utf8ToAnsi(valid), valid);
    const struct {
        std::string input;
        std::string repaired;
    } cases[] = {
        {"a\x80z", "a\xEF\xBF\xBDz"},                              // stray continuation byte
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong "/"
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xE4\xB8", "\xEF\xBF\xBD"},                              // truncated 中: one replacement
        {"\xE4\xB8x", "\xEF\xBF\xBDx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiToUtf8(c.input), c.repaired);
    }
}

TEST(EncodingTest, LocalByteLengthCountsChineseAsTwo) {
    EXPECT_EQ(LocalByteLength(""), 0u);
    EXPECT_EQ(LocalByteLength("abc"), 3u);
    EXPECT_EQ(LocalByteLength("中文a"), 5u);
    std::string chinese;
    for (int i = 0; i < 300; ++i) {
        chinese += "问";
    }
    EXPECT_EQ(LocalByteLength(chinese), 600u);
    EXPECT_EQ(LocalByteLength("😀"), 4u);
}

// GB18030 bytes worked out from the code page's tables: 中 is D6D0; a character beyond the
// BMP takes four bytes, U+1F600 being the 62,976th after U+10000 (0x94 0x39 0xFC 0x36); an
// invalid byte is first repaired to U+FFFD (0x84 0x31 0xA4 0x37).
TEST(EncodingTest, LocalBytesAreTheCodePagesAndFallBackToUtf8WithOneLogLine) {
    test::TempHome home;
    const struct {
        std::string input;
        std::string local;
    } cases[] = {
        {"", ""},
        {"Excel", "Excel"},
        {"中", "\xD6\xD0"},
        {"😀", "\x94\x39\xFC\x36"},
        {"a\xFF", "a\x84\x31\xA4\x37"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToLocalBytes(c.input), c.local) << c.input;

    SetLocalCodePage("TESSALY-NO-SUCH-CODE-PAGE");
    EXPECT_EQ(Utf8ToLocalBytes("中"), "中");
    EXPECT_EQ(Utf8ToLocalBytes("a\xFF"), "a\xEF\xBF\xBD");  // still repaired
    SetLocalCodePage("GB18030");
    EXPECT_EQ(Utf8ToLocalBytes("中"), "\xD6\xD0");

    std::string log;
    std::error_code noLog;
    for (const auto& file :
         std::filesystem::directory_iterator(GetTempFolder() + "tscaches/log", noLog))
        log += test::ReadWholeFile(file.path().string());
    const std::string line =
        "cannot convert to TESSALY-NO-SUCH-CODE-PAGE: names are ordered by their UTF-8 bytes";
    const std::size_t at = log.find(line);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "logged once, not once a name";
}

}  // namespace
}  // namespace ts
