// Parsing of inline text markup, colours and image attribute strings.
#include <gtest/gtest.h>

#include "toolkit/imageattr.h"
#include "toolkit/imagefileattr.h"
#include "toolkit/textmarkup.h"

namespace ts {
namespace {

// Each case pairs an input with the plain text StripTextMarkup must return. A known tag with a
// valid argument is dropped and {n} becomes a newline. An opening colour tag with no close is
// still dropped. Anything not recognised is kept exactly as typed: a colour word, an unknown name,
// a lone brace, an empty tag or a non-numeric font.
TEST(TextMarkup, StripsKnownTagsAndKeepsEverythingElse) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"欢迎您，{c #F12C1D}张三{/c}", "欢迎您，张三"},
        {"单选题: {c #F12C1D}12{/c}", "单选题: 12"},
        {"{c #F12C1D}3{/c}/10", "3/10"},
        {"{b}粗{/b}{i}斜{/i}{u}下{/u}{f 2}字{/f}", "粗斜下字"},
        {"一{n}二", "一\n二"},
        {"{c #F12C1D}未闭合", "未闭合"},
        {"{c red}x{/c}", "{c red}x"},  // not a colour: shown as typed; the close tag still ends it
        {"{unknown}x", "{unknown}x"},
        {"a{b", "a{b"},
        {"{}", "{}"},
        {"{f x}y", "{f x}y"},
        {"", ""},
    };
    // The input is streamed on failure, so a failing case names itself among the twelve.
    for (const auto& c : cases) EXPECT_EQ(StripTextMarkup(c.in), c.out) << c.in;
}

TEST(TextMarkup, RunsCarryColourAndStyle) {
    // The runs split where the style changes. Both closing tags of the middle run come before "
    // 项", so that last run has neither colour nor bold.
    auto runs = ParseTextMarkup("共 {c #F12C1D}{b}4{/b}{/c} 项");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].sText, "共 ");
    EXPECT_FALSE(runs[0].bHasColor);
    EXPECT_EQ(runs[1].sText, "4");
    EXPECT_TRUE(runs[1].bHasColor);
    // A six-digit colour gets full alpha, so #F12C1D becomes 0xFFF12C1D.
    EXPECT_EQ(runs[1].dwColor, 0xFFF12C1Du);
    EXPECT_TRUE(runs[1].bBold);
    EXPECT_EQ(runs[2].sText, " 项");
    EXPECT_FALSE(runs[2].bHasColor);
    EXPECT_FALSE(runs[2].bBold);

    auto fonts = ParseTextMarkup("{f 3}a{/f}b");
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].iFont, 3);
    // After {/f} the font index goes back to -1, the value a run without a font tag carries.
    EXPECT_EQ(fonts[1].iFont, -1);
}

// The accepted forms here are a "#" prefix, a "0x" prefix or no prefix, with six or eight hex
// digits. Six digits gain 0xFF alpha and eight keep their own, as with 0x80F12C1D. Five digits, a
// non-hex digit, empty text and a lone "#" must fail.
TEST(TextMarkup, ColourForms) {
    struct Case {
        const char* in;
        bool ok;
        DWORD color;
    };
    const Case cases[] = {
        {"#F12C1D", true, 0xFFF12C1D},
        {"#80F12C1D", true, 0x80F12C1D},
        {"0xff666666", true, 0xFF666666},
        {"FF333333", true, 0xFF333333},
        {"#F12C1", false, 0},
        {"#GG2C1D", false, 0},
        {"", false, 0},
        {"#", false, 0},
    };
    for (const auto& c : cases) {
        DWORD color = 0;
        EXPECT_EQ(ParseColor(c.in, color), c.ok) << c.in;
        // The colour is compared only on success; what a failed parse leaves in it is not checked.
        if (c.ok) {
            EXPECT_EQ(color, c.color) << c.in;
        }
    }
}

TEST(ImageAttribute, ParsesTheFormsLayoutsUse) {
    TImageAttrUI a;
    ASSERT_TRUE(ParseImageAttribute("file='btn_login_ico_normal.png' dest='0,0,18,18'", a));
    EXPECT_EQ(a.sFile, "btn_login_ico_normal.png");
    ASSERT_TRUE(a.bHasDest);
    EXPECT_EQ(a.rcDest.left, 0);
    EXPECT_EQ(a.rcDest.right, 18);
    EXPECT_EQ(a.rcDest.bottom, 18);
    // With no fade in the string, the fade is 255.
    EXPECT_EQ(a.nFade, 255);

    ASSERT_TRUE(ParseImageAttribute("file='/c/p.png' fade='100' dest='0,0,180,138'", a));
    EXPECT_EQ(a.nFade, 100);
    EXPECT_EQ(a.rcDest.right, 180);

    // The same object held a dest from the call before, so bHasDest being false shows each parse
    // resets what the string leaves out.
    ASSERT_TRUE(ParseImageAttribute("file='bg.png' xtiled='true' ytiled='true'", a));
    EXPECT_TRUE(a.bXTiled);
    EXPECT_TRUE(a.bYTiled);
    EXPECT_FALSE(a.bHasDest);

    // The C++ literal "\\" is a single backslash, and it must reach sFile unchanged.
    ASSERT_TRUE(ParseImageAttribute(
        "file='.\\homepage\\userimage_inmine_default.png' dest='0,0,100,100'", a));
    EXPECT_EQ(a.sFile, ".\\homepage\\userimage_inmine_default.png");

    // Double-quoted values are read like single-quoted ones, and both source and corner give four
    // numbers in order.
    ASSERT_TRUE(
        ParseImageAttribute("file=\"x.png\" source='1,2,3,4' corner='4,4,4,4' fade='999'", a));
    EXPECT_TRUE(a.bHasSource);
    EXPECT_EQ(a.rcSource.top, 2);
    EXPECT_EQ(a.rcCorner.right, 4);
    EXPECT_EQ(a.nFade, 255);  // clamped

    // A bare path (a cached picture given as it is) is the file itself.
    ASSERT_TRUE(ParseImageAttribute("/home/u/.cache/img/ab12.jpg", a));
    EXPECT_EQ(a.sFile, "/home/u/.cache/img/ab12.jpg");
    EXPECT_FALSE(a.bHasDest);
}

// Empty or blank input, an empty file value and a string with only a dest all return false. The
// last one must also leave sFile empty even though it set a dest.
TEST(ImageAttribute, NoFileMeansNoImage) {
    TImageAttrUI a;
    EXPECT_FALSE(ParseImageAttribute("", a));
    EXPECT_FALSE(ParseImageAttribute("   ", a));
    EXPECT_FALSE(ParseImageAttribute("file='' dest='0,0,1,1'", a));
    EXPECT_FALSE(ParseImageAttribute("dest='0,0,1,1'", a));
    EXPECT_TRUE(a.sFile.empty());
}

// Paths from outside (a service's file name, a home folder) may hold quotes; built into a
// string with a destination and a fade they must come back whole, or name no file at all.
TEST(ImageAttribute, OutsidePathsRoundTripOrNameNoFile) {
    // Each path goes through ImageFileAttr and is joined with a fade and a dest. The parse must
    // then return the path unchanged, and the other attributes must still apply.
    struct Case {
        const char* path;
        bool kept;
    };
    const Case cases[] = {
        {"/home/u/.cache/img/ab12.jpg", true},
        {"/home/o'neil/img/it's.png", true},
        {"/c/say \"hi\".png", true},
        {"/c/file='x.png' dest='0,0,1,1'", true},
        {"/c/a'b\"c.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TImageAttrUI a;
        const bool parsed =
            ParseImageAttribute(ImageFileAttr(c.path) + " fade='100' dest='1,2,3,4'", a);
        ASSERT_EQ(parsed, c.kept);
        if (!c.kept) {
            EXPECT_TRUE(a.sFile.empty());
            continue;
        }
        EXPECT_EQ(a.sFile, c.path);
        EXPECT_EQ(a.nFade, 100);
        EXPECT_EQ(a.rcDest.left, 1);
        EXPECT_EQ(a.rcDest.bottom, 4);
    }
}

}  // namespace
}  // namespace ts
