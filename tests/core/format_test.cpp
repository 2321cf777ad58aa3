/*
 * Covers the text helpers: size formatting, the MD5 digest, the current-time text and unique
 * identifiers. Each is checked against fixed expected strings or a regular expression,
 * table-driven where there are several inputs.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/format.h"
#include "core/md5.h"

namespace ts {
namespace {

// The unit steps up only once a value exceeds 1024 of the smaller unit, and the division
// truncates. For example, 1025 bytes is 1KB, 1048576 is still 1024KB, and INT64_MAX stays in GB
// since there is no larger unit.
TEST(FormatSizeTest, UnitsAndTruncation) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0B"},
        {1024, "1024B"},
        {1025, "1KB"},
        {1048576, "1024KB"},
        {1048577, "1MB"},
        {1073741824, "1024MB"},
        {5 * 1073741824LL, "5GB"},
        {-5, "-5B"},
        {INT64_MAX, "8589934591GB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatSize(c.bytes), c.text) << c.bytes;
    }
}

TEST(Md5Test, Rfc1321Vectors) {
    const struct {
        const char* input;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        // 62 and 80 bytes: the padding spills into a second block.
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CMD5Class::Digest(c.input), c.digest) << c.input;
    }
    // Exactly 56 bytes: the length no longer fits the first padded block.
    EXPECT_EQ(CMD5Class::Digest(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
}

// The time text must end with a newline. Uniqueness over 100 draws is checked by a set whose size
// must stay 100.
TEST(FormatTest, NowTextAndUniqueIds) {
    EXPECT_TRUE(
        std::regex_match(FormatNowText(), std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\n)")));
    std::set<std::string> ids;
    for (int i = 0; i < 100; ++i) {
        const std::string id = NewUniqueId();
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 100u);  // drawn from a random source, not the clock
}

}  // namespace
}  // namespace ts
