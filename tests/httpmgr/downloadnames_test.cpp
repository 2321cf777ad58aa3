#include "httpmgr/downloadnames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ts {
namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

bool IsValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 4;
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// What every produced name must be, whatever came in: one visible path component that fits.
void ExpectOneComponent(const std::string& name) {
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_EQ(name.find('\\'), std::string::npos) << name;
    EXPECT_NE(name.front(), '.') << name;
    EXPECT_LE(name.size(), kMaxFileNameBytes) << name;
    EXPECT_TRUE(IsValidUtf8(name)) << name;
    for (const char c : name) {
        EXPECT_GE(static_cast<unsigned char>(c), 0x20) << name;
    }
}

const std::string kLongChinese = Repeat("讲", 300);  // 900 bytes

TEST(DownloadNamesTest, SafeFileNameMakesOneComponent) {
    struct Case {
        std::string name;
        std::string extension;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"高等数学 第1讲", "", "高等数学 第1讲"},
        {"../../etc/passwd", "", "___.._etc_passwd"},
        {"a/b\\c", "", "a_b_c"},
        {"\x01x\x7f", "", "_x_"},
        {std::string("a\0b", 3), "", "a_b"},
        {".hidden", "", "_hidden"},
        {"..", "", "下载文件"},
        {".", "", "下载文件"},
        {"", "", "下载文件"},
        {"", ".pdf", "下载文件.pdf"},
        {"..", ".pdf", "下载文件.pdf"},
        {"a", "./x", "a._x"},
    };
    for (const Case& c : cases) {
        const std::string name = SafeFileName(c.name, c.extension);
        EXPECT_EQ(name, c.expected) << c.name;
        ExpectOneComponent(name);
    }
}

TEST(DownloadNamesTest, LongNamesAreCutOnCharactersAndKeepTheirExtension) {
    const std::string plain = SafeFileName(kLongChinese);
    EXPECT_EQ(plain, Repeat("讲", 66));  // 198 bytes: a 67th character would pass 200
    const std::string withExtension = SafeFileName(kLongChinese, ".pdf");
    EXPECT_EQ(withExtension, Repeat("讲", 65) + ".pdf");
    ExpectOneComponent(withExtension);

    // Mixed widths: the cut falls inside a character and backs off to its start.
    const std::string mixed = SafeFileName("a" + kLongChinese);
    EXPECT_EQ(mixed, "a" + Repeat("讲", 66));
    // An extension made of a whole query cannot push the name out.
    ExpectOneComponent(SafeFileName(kLongChinese, "." + Repeat("x", 500)));
    // Bytes that are no text are still cut to the limit.
    EXPECT_EQ(SafeFileName(std::string(300, '\x80')).size(), kMaxFileNameBytes);
}

TEST(DownloadNamesTest, HandoutNameLosesATrailingPercentage) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"word(35%)", "word"},        {"word（35%）", "word"}, {"word（35％）", "word"},
        {"word(35％）", "word"},      {"a(b)(35%)", "a(b)"},   {"(100%)", ""},
        {"word(35%) ", "word(35%) "},  // the bracket must end the name
        {"word35%)", "word35%)"},      // no opening bracket
        {"word(35)", "word(35)"},      // no percent sign
        {"word(35%x)", "word(35%x)"},  // the percent sign must close the bracket
        {"第二讲", "第二讲"},
    };
    for (const auto& [name, base] : cases) {
        EXPECT_EQ(HandoutBaseName(name), base) << name;
    }
}

TEST(DownloadNamesTest, DocumentNamesAddTheirKindAndTheAddressExtension) {
    EXPECT_EQ(HandoutFileName("word(35%)", "http://h/files/x.pdf"), "word讲义..pdf");
    EXPECT_EQ(HandoutFileName("../x", "http://h/a.pdf"), "___x讲义..pdf");
    EXPECT_EQ(HandoutFileName("(35%)", "http://h/a.pdf"), "讲义..pdf");
    // Only the last component of the address can hold the extension; a query is no part of it.
    EXPECT_EQ(HandoutFileName("w", "http://127.0.0.1:8080/files/doc"), "w讲义.");
    EXPECT_EQ(HandoutFileName("w", "http://h/a.pdf?sig=1.2/3"), "w讲义..pdf");

    EXPECT_EQ(ResourceFileName("课表", "http://h/r.PDF"), "课表资源..PDF");
    EXPECT_EQ(ResourceFileName("a/b", "http://h/x.png#p.2"), "a_b资源..png");
    const std::string longName = ResourceFileName(kLongChinese, "http://h/x.docx");
    EXPECT_EQ(longName.substr(longName.size() - 5), ".docx");
    ExpectOneComponent(longName);
}

TEST(DownloadNamesTest, VideoNameIsTheAddressFileName) {
    EXPECT_EQ(VideoFileName("http://h/v/1 第一讲.mp4"), "1 第一讲.mp4");
    EXPECT_EQ(VideoFileName("http://h/v.mp4?token=a/b.c"), "v.mp4");
    EXPECT_EQ(VideoFileName("http://h/v/"), "");
    EXPECT_EQ(VideoFileName(""), "");
    EXPECT_EQ(VideoFileName("http://h/v/.."), "下载文件");
    const std::string longName = VideoFileName("http://h/v/" + kLongChinese + ".mp4");
    EXPECT_EQ(longName, Repeat("讲", 65) + ".mp4");
}

TEST(DownloadNamesTest, TemporaryPathJoinsFolderNameAndSuffix) {
    EXPECT_EQ(TemporaryPath("/d/", "a.mp4", ".vdownloading"), "/d/a.mp4.vdownloading");
    EXPECT_EQ(TemporaryPath("/d", "a讲义..pdf", ".ddownloading"), "/d/a讲义..pdf.ddownloading");
}

}  // namespace
}  // namespace ts
