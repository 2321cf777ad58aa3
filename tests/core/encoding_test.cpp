#include <gtest/gtest.h>

#include "core/encoding.h"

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

}  // namespace
}  // namespace ts
