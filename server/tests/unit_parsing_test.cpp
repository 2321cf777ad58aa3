// Parsing of what arrives from clients: the interface query, byte ranges, nested multipart.
#include <gtest/gtest.h>

#include "apidispatcher.h"
#include "apirequest.h"
#include "byterange.h"
#include "multipartmixed.h"
#include "reply.h"

namespace demo {
namespace {

// The first key without = is the interface name. Values are percent-decoded, so %26, %2B and %25
// give &, + and %, and memberId= counts as present though empty.
TEST(ApiRequestTest, InterfaceNameIsTheBareFirstKeyAndValuesAreUnescaped) {
    const ApiRequest r = ApiRequest::FromQuery(
        "GET",
        "getNetProblemList&courseClassId=10101&pageNum=0&proContent=a%26b%2Bc+d%25"
        "&memberId=&channel=PC&deviceId=abc");
    EXPECT_EQ(r.interfaceName, "getNetProblemList");
    EXPECT_EQ(r.Param("proContent"), "a&b+c+d%");  // "+" is literal: the client sends %2B
    EXPECT_EQ(r.Param("pageNum"), "0");
    EXPECT_TRUE(r.Has("memberId"));
    EXPECT_EQ(r.DeviceId(), "abc");
}

// An empty segment from && is skipped, so channel and deviceId remain. Without a bare first key
// the name is empty and every pair is a parameter, and the name itself is percent-decoded.
TEST(ApiRequestTest, EmptyQueryAndNamelessQueries) {
    struct Case {
        const char* query;
        const char* name;
        size_t params;
    } cases[] = {
        {"getAllCourseClass&&channel=PC&deviceId=x", "getAllCourseClass", 2},
        {"", "", 0},
        {"userName=demo&password=x", "", 2},  // no bare first key: no interface
        {"getCode", "getCode", 0},
        {"%E4%B8%AD&a=1", "\xE4\xB8\xAD", 1},
    };
    for (const Case& c : cases) {
        const ApiRequest r = ApiRequest::FromQuery("GET", c.query);
        EXPECT_EQ(r.interfaceName, c.name) << c.query;
        EXPECT_EQ(r.params.size(), c.params) << c.query;
    }
}

// Only the values of password, newPwd, code and loginPassword become ***, and the whole escaped
// value is replaced, %26 included; other members stay readable.
TEST(ApiRequestTest, SecretsAreMaskedInTheLoggedQuery) {
    EXPECT_EQ(ApiRequest::MaskSecrets("doPwdLogin&userName=demo&password=s%26cret&deviceId=1"),
              "doPwdLogin&userName=demo&password=***&deviceId=1");
    EXPECT_EQ(
        ApiRequest::MaskSecrets("doResetPwd&memberId=1&newPwd=abc&code=123456&loginPassword=q"),
        "doResetPwd&memberId=1&newPwd=***&code=***&loginPassword=***");
}

// Against a 1000-byte file: an open end runs to byte 999, -5 is the last five bytes starting at
// 995, and an oversized suffix or end is clamped. A start at 1000 or a zero-length suffix is
// unsatisfiable. A reversed range, several ranges, another unit or junk fall back to the whole
// file.
TEST(ByteRangeTest, SingleRangesAgainstAThousandBytes) {
    using K = ByteRange::Kind;
    struct Case {
        const char* header;
        K kind;
        std::uint64_t first, length;
    } cases[] = {
        {"", K::Whole, 0, 1000},
        {"bytes=10-19", K::Partial, 10, 10},
        {"bytes=990-", K::Partial, 990, 10},
        {"bytes=-5", K::Partial, 995, 5},
        {"bytes=-5000", K::Partial, 0, 1000},
        {"bytes=900-5000", K::Partial, 900, 100},
        {"bytes=999-999", K::Partial, 999, 1},
        {"bytes=1000-", K::Unsatisfiable, 0, 0},
        {"bytes=-0", K::Unsatisfiable, 0, 0},
        {"bytes=20-10", K::Whole, 0, 1000},
        {"bytes=0-1,5-6", K::Whole, 0, 1000},
        {"items=0-10", K::Whole, 0, 1000},
        {"bytes=abc-", K::Whole, 0, 1000},
    };
    for (const Case& c : cases) {
        const ByteRange r = ByteRange::Parse(c.header, 1000);
        EXPECT_EQ(r.kind, c.kind) << c.header;
        // first and length are compared only for satisfiable kinds.
        if (c.kind == K::Unsatisfiable) continue;
        EXPECT_EQ(r.first, c.first) << c.header;
        EXPECT_EQ(r.length, c.length) << c.header;
    }
    // Content-Range states the inclusive last byte: first 10 with length 10 ends at 19.
    EXPECT_EQ(ByteRange::Parse("bytes=10-19", 1000).ContentRange(1000), "bytes 10-19/1000");
    // On an empty file even bytes=0- cannot be met.
    EXPECT_EQ(ByteRange::Parse("bytes=0-", 0).kind, K::Unsatisfiable);  // empty file
}

// The first part has a quoted filename with backslash-escaped quotes and content that itself holds
// a CRLF. The second uses the percent-encoded filename* form and has empty content. The CRLF
// before each boundary line belongs to the delimiter, not to the content.
TEST(MultipartMixedTest, SplitsTheFilesOfOneFormPart) {
    const std::string body =
        "--XyZ\r\nContent-Disposition: attachment; filename=\"a \\\"1\\\".png\"\r\n"
        "Content-Type: image/png\r\n\r\nPNG\r\nDATA\r\n"
        "--XyZ\r\nContent-Disposition: attachment; filename*=UTF-8''%E5%9B%BE.mp4\r\n\r\n"
        "\r\n--XyZ--\r\n";
    const auto files = MultipartMixed::Split("multipart/mixed; boundary=\"XyZ\"", body);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].fileName, "a \"1\".png");
    EXPECT_EQ(files[0].content, "PNG\r\nDATA");  // a CRLF inside the content is kept
    EXPECT_EQ(files[1].fileName, "\xE5\x9B\xBE.mp4");
    EXPECT_EQ(files[1].content, "");
    // No boundary parameter, or a body without the boundary, gives no files.
    EXPECT_TRUE(MultipartMixed::Split("multipart/mixed", body).empty());
    EXPECT_TRUE(MultipartMixed::Split("multipart/mixed; boundary=XyZ", "garbage").empty());
}

// Parameter names match case-insensitively, only outside quoted strings and only as whole names:
// filename= inside a quoted value, or xboundary, does not count. No filename gives an empty
// string.
TEST(MultipartMixedTest, ParametersAreFoundOutsideQuotedValuesOnly) {
    const struct {
        const char* disposition;
        const char* fileName;
    } names[] = {
        {" attachment; filename=\"x filename*=UTF-8''y.png\"", "x filename*=UTF-8''y.png"},
        {" attachment; name=\"filename=a.txt\"; filename=\"b;c.txt\"", "b;c.txt"},
        {" attachment; FILENAME=plain.png; size=3", "plain.png"},
        {" attachment; name=\"f\"", ""},
    };
    for (const auto& c : names) {
        EXPECT_EQ(MultipartMixed::FileNameOf(c.disposition), c.fileName) << c.disposition;
    }
    EXPECT_EQ(MultipartMixed::Boundary("multipart/mixed; charset=\"boundary=x\"; boundary=real"),
              "real");
    EXPECT_EQ(MultipartMixed::Boundary("multipart/mixed; xboundary=a; Boundary=\"b c\""), "b c");
}

// MixedBool changes the JSON type of a flag by turn: 0 a boolean, 1 an integer, 2 a string. Each
// turn from 0 to 5 must read back as the intended truth under the client's rule.
TEST(ReplyTest, MixedFlagsReadBackAsTheSameBooleanUnderTheClientsRule) {
    // The client's boolean rule: true, a non-zero number or a non-empty text are true.
    auto clientBool = [](const Json::Value& v) {
        if (v.isBool()) return v.asBool();
        if (v.isNumeric()) return v.asDouble() != 0;
        if (v.isString()) return !v.asString().empty();
        return false;
    };
    for (int turn = 0; turn < 6; ++turn) {
        EXPECT_TRUE(clientBool(Reply::MixedBool(true, turn))) << turn;
        EXPECT_FALSE(clientBool(Reply::MixedBool(false, turn))) << turn;
    }
    EXPECT_TRUE(Reply::MixedBool(true, 0).isBool());
    EXPECT_TRUE(Reply::MixedBool(true, 1).isInt());
    EXPECT_TRUE(Reply::MixedBool(true, 2).isString());
}

TEST(ReplyTest, VersionsCompareNumerically) {
    EXPECT_LT(Reply::CompareVersions("1.0.0", "1.0.1"), 0);
    EXPECT_LT(Reply::CompareVersions("1.9", "1.10"), 0);
    EXPECT_EQ(Reply::CompareVersions("1.0", "1.0.0"), 0);
    EXPECT_GT(Reply::CompareVersions("2.0.0", "1.99.99"), 0);
}

// Mistype retypes a reply: the numeric texts status, memberId and a nested list id become
// integers, the boolean result becomes the text "true", and non-numeric text stays a string.
TEST(MistypeTest, NumbersInTextsAndTextsInFlags) {
    Json::Value reply;
    reply["status"] = "0";
    reply["result"] = true;
    reply["memberId"] = "10001";
    reply["msg"] = "登录成功";
    reply["list"].append(Json::Value());
    reply["list"][0]["id"] = "42";
    const Json::Value typed = ApiDispatcher::Mistype(reply);
    EXPECT_TRUE(typed["status"].isInt());
    EXPECT_EQ(typed["result"], Json::Value("true"));
    EXPECT_TRUE(typed["memberId"].isIntegral());
    EXPECT_TRUE(typed["msg"].isString());
    EXPECT_TRUE(typed["list"][0]["id"].isIntegral());
}

}  // namespace
}  // namespace demo
