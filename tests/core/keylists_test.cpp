#include <gtest/gtest.h>

#include "core/keylists.h"

namespace ts {
namespace {

using NumberMap = std::map<std::string, int>;
using PairMap = std::map<std::string, std::pair<int, int>>;

TEST(KeyListsTest, KeyNumberList) {
    const struct {
        const char* text;
        NumberMap expected;
    } cases[] = {
        {"12#3,13#x,14", {{"12", 3}}},
        {"", {}},
        {"a#1,a#2", {{"a", 2}}},            // later items overwrite
        {"a#1#2,b#,c#-4", {{"c", -4}}},     // three parts, empty number
        {"a#99999999999,b#1", {{"b", 1}}},  // out of 32-bit range
        {"a# 1,b#1.5", {}},                 // not a plain decimal integer
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseKeyNumberList(c.text), c.expected) << c.text;
    }
}

TEST(KeyListsTest, KeyPairList) {
    const struct {
        const char* text;
        PairMap expected;
    } cases[] = {
        {"k#1*2.5", {{"k", {1, 2}}}},
        {"a#3*-1.9,b#4", {{"a", {3, -1}}}},  // truncated towards zero; b lacks "*"
        {"a#1.5*2,b#1*x,c#1*2*3", {}},       // first piece must be an integer
        {"a#1*2,a#5*6", {{"a", {5, 6}}}},
        {"a#1*1e20", {}},  // does not fit an integer
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseKeyPairList(c.text), c.expected) << c.text;
    }
}

TEST(KeyListsTest, FileFilter) {
    using namespace std::string_literals;
    EXPECT_EQ(MakeFileFilter("jpg,png", 0), "图片文件(*.jpg,*.png,etc)\0*.jpg;*.png;\0\0"s);
    EXPECT_EQ(MakeFileFilter("mp4", 1), "视频文件(*.mp4,*.mov,etc)\0*.mp4;\0\0"s);
    EXPECT_EQ(MakeFileFilter("", 0), "");
}

}  // namespace
}  // namespace ts
