// The generated files must be valid of their kind, and the password hash must be the
// standard one (checked against published test vectors).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "checksums.h"
#include "documentwriter.h"
#include "indexedimage.h"
#include "jpegwriter.h"
#include "passwords.h"
#include "picturepainter.h"
#include "processrunner.h"
#include "servicetestkit.h"
#include "sha256.h"

namespace demo {
namespace {

// Reads four bytes at `at` as a big-endian unsigned number, the byte order of PNG lengths, CRCs
// and JPEG frame fields. Each char goes through uint8_t first so a byte above 127 is not
// sign-extended into the upper bits.
std::uint32_t Be32(const std::string& s, size_t at) {
    return (std::uint32_t(std::uint8_t(s[at])) << 24) |
           (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint8_t(s[at + 3]);
}

// Reads `bytes` bytes (at most four) at `at` as little-endian, looping from the highest address
// down. For bytes 0x34 0x12 with bytes=2 the result is 0x1234.
std::uint32_t Le(const std::string& s, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(s[at + i]);
    return v;
}

TEST(ChecksumsTest, StandardCheckValues) {
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Crc32("IEND", 4), 0xAE426082u);
    EXPECT_EQ(Adler32("Wikipedia", 9), 0x11E60398u);
}

TEST(PngTest, ChunksCarryValidChecksumsAndThePixelsSurviveTheZlibStream) {
    PictureDesign design;
    design.width = 300;  // rows of 301 bytes: more than one stored block of 65535 bytes
    design.height = 260;
    design.label = "COURSE 2001";
    const IndexedImage image = PicturePainter::Paint(design);
    const std::string png = image.EncodePng();
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::string idat, types;
    // After the 8-byte signature each chunk is length (4), type (4), data (length), CRC (4), hence
    // the step of 12 + length.
    for (size_t at = 8; at < png.size();) {
        const std::uint32_t length = Be32(png, at);
        const std::string type = png.substr(at + 4, 4);
        // The CRC covers the type and the data but not the length, so it starts at at + 4 and
        // spans length + 4 bytes.
        ASSERT_EQ(Crc32(png.data() + at + 4, length + 4), Be32(png, at + 8 + length)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(Be32(png, at + 8), 300u);
            EXPECT_EQ(Be32(png, at + 12), 260u);
        }
        // Image data may be split over several IDAT chunks; their payloads are joined into one
        // zlib stream before decoding.
        if (type == "IDAT") idat += png.substr(at + 8, length);
        types += type + " ";
        at += 12 + length;
    }
    EXPECT_EQ(types, "IHDR PLTE IDAT IEND ");
    // Undo the stored deflate blocks and compare with the picture.
    std::string raw;
    // Skips the two-byte zlib header. Each block is then read as stored: one header byte whose low
    // bit marks the last block, LEN and NLEN as little-endian 16-bit values, then LEN raw bytes.
    size_t at = 2;
    for (bool last = false; !last;) {
        last = (idat[at] & 1) != 0;
        const size_t len = Le(idat, at + 1, 2);
        // NLEN must be the one's complement of LEN.
        ASSERT_EQ(len ^ 0xFFFF, Le(idat, at + 3, 2));
        raw += idat.substr(at + 5, len);
        at += 5 + len;
    }
    // After the last block the stream ends with the big-endian Adler-32 of all uncompressed bytes.
    EXPECT_EQ(Be32(idat, at), Adler32(raw.data(), raw.size()));
    // Each scanline is one filter byte plus 300 palette indices, so 301 × 260 = 78260 bytes.
    ASSERT_EQ(raw.size(), 301u * 260u);
    for (int y = 0; y < 260; ++y) {
        // Filter type 0 is expected on every row, so the rest of the row must equal the picture's
        // indices byte for byte.
        EXPECT_EQ(raw[y * 301], '\0');
        ASSERT_EQ(std::memcmp(raw.data() + y * 301 + 1, image.Pixels().data() + y * 300, 300), 0);
    }
}

TEST(PdfTest, CrossReferenceOffsetsPointAtTheirObjects) {
    const std::string pdf = DocumentWriter::Pdf("Handout (1)", {"line one", "line \\ two"});
    // rfind starting at position 0 can only match at the very start, so this checks that the file
    // begins with the header.
    ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
    const size_t startxref = pdf.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    // stoul reads the digits after "startxref\n" and stops at the newline, giving the byte offset
    // of the xref table.
    const size_t xref = std::stoul(pdf.substr(startxref + 10));
    ASSERT_EQ(pdf.compare(xref, 4, "xref"), 0);
    for (int object = 1; object <= 5; ++object) {
        // Entry 0 is the free-list head, so object n's 10-digit offset starts 20·n bytes past the
        // two header lines. With xref at 500, object 3 is read at 500 + 9 + 60 = 569.
        const size_t entry = xref + 5 + 4 + 20 * object;  // "xref\n" "0 6\n", 20 bytes per entry
        const size_t offset = std::stoul(pdf.substr(entry, 10));
        // "n 0 obj" is n's digits plus six characters, so the compared length grows with the digit
        // count.
        EXPECT_EQ(pdf.substr(offset, std::to_string(object).size() + 6),
                  std::to_string(object) + " 0 obj");
    }
    EXPECT_NE(pdf.find("(Handout \\(1\\))"), std::string::npos);  // brackets escaped
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

TEST(ZipTest, CentralDirectoryMatchesTheStoredEntries) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"readme.txt", "hello\n"}, {"b.pdf", std::string(70000, 'x')}, {"empty", ""}};
    const std::string zip = DocumentWriter::Zip(entries);
    // With no trailing comment the end-of-central-directory record is the last 22 bytes. Offset 10
    // holds the entry count and offset 16 the central directory's start.
    const size_t eocd = zip.size() - 22;
    ASSERT_EQ(Le(zip, eocd, 4), 0x06054b50u);
    ASSERT_EQ(Le(zip, eocd + 10, 2), entries.size());
    size_t central = Le(zip, eocd + 16, 4);
    for (const auto& [name, content] : entries) {
        // Central header layout: CRC at 16, uncompressed size at 24, name length at 28, local
        // header offset at 42, name from 46.
        ASSERT_EQ(Le(zip, central, 4), 0x02014b50u);
        const std::uint32_t crc = Le(zip, central + 16, 4);
        EXPECT_EQ(crc, Crc32(content.data(), content.size())) << name;
        EXPECT_EQ(Le(zip, central + 24, 4), content.size()) << name;
        const size_t nameLength = Le(zip, central + 28, 2);
        EXPECT_EQ(zip.substr(central + 46, nameLength), name);
        const size_t local = Le(zip, central + 42, 4);
        ASSERT_EQ(Le(zip, local, 4), 0x04034b50u);
        EXPECT_EQ(Le(zip, local + 14, 4), crc);
        // The local header is 30 bytes plus the name. Matching the content right after it shows
        // the entry is stored uncompressed with no extra field.
        EXPECT_EQ(zip.substr(local + 30 + nameLength, content.size()), content);
        central += 46 + nameLength;
    }
}

TEST(JpegTest, AnOtherDecoderSeesThePicture) {
    PictureDesign design;
    design.width = 203;  // not a multiple of 8: the last blocks repeat the edge
    design.height = 61;
    design.hue = 140;
    design.label = "MAP 70113";
    const IndexedImage image = PicturePainter::Paint(design);
    const std::string jpeg = JpegWriter::Encode(image);
    ASSERT_EQ(jpeg.substr(0, 4), "\xFF\xD8\xFF\xE0");
    ASSERT_EQ(jpeg.substr(jpeg.size() - 2), "\xFF\xD9");
    const size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // After the SOF0 marker come a 2-byte length and a 1-byte precision. So frame + 5 starts
    // height then width, two bytes each, read as one big-endian word.
    EXPECT_EQ(Be32(jpeg, frame + 5), (61u << 16) | 203u);  // height, then width

    // Without the external decoder the structural checks above still run and the rest is skipped,
    // not failed.
    if (!ProcessRunner::Available("ffmpeg")) GTEST_SKIP() << "ffmpeg is needed to decode it";
    test::TempDir dir;
    const std::string in = dir.Path() + "/p.jpg", out = dir.Path() + "/p.rgb";
    std::ofstream(in, std::ios::binary) << jpeg;
    ASSERT_TRUE(ProcessRunner::Run({"ffmpeg", "-nostdin", "-loglevel", "error", "-i", in, "-f",
                                    "rawvideo", "-pix_fmt", "rgb24", out},
                                   30));
    std::stringstream decoded;
    decoded << std::ifstream(out, std::ios::binary).rdbuf();
    const std::string rgb = decoded.str();
    ASSERT_EQ(rgb.size(), 203u * 61u * 3u);
    // Lossy, but close to every pixel on average.
    double error = 0;
    // Adds the absolute per-channel difference between each decoded pixel and the palette colour
    // it was painted with.
    for (size_t i = 0; i < image.Pixels().size(); ++i) {
        const Rgb c = image.Palette()[image.Pixels()[i]];
        error += std::abs(std::uint8_t(rgb[3 * i]) - c.r) +
                 std::abs(std::uint8_t(rgb[3 * i + 1]) - c.g) +
                 std::abs(std::uint8_t(rgb[3 * i + 2]) - c.b);
    }
    // The mean error per channel must stay below 4 out of 255.
    EXPECT_LT(error / (3.0 * image.Pixels().size()), 4.0);
}

TEST(PictureTest, ATurnedPictureIsPortraitAndReadsUprightAfterATurnToTheLeft) {
    PictureDesign design;
    design.width = 90;
    design.height = 160;
    design.hue = 340;
    design.label = "QA 8";
    design.style = "turned";
    const IndexedImage turned = PicturePainter::Paint(design);
    ASSERT_EQ(turned.Width(), 90);
    ASSERT_EQ(turned.Height(), 160);
    PictureDesign landscape = design;
    landscape.width = 160;
    landscape.height = 90;
    landscape.style = "normal";
    const IndexedImage page = PicturePainter::Paint(landscape);
    // A turn to the left brings pixel (x, y) of the turned picture to (y, 89 - x).
    int differing = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 90; ++x) {
            const Rgb a = turned.Palette()[turned.Pixels()[static_cast<size_t>(y) * 90 + x]];
            // Pixels are row-major (row · width + column). Turned pixel (0, 0) is compared with
            // the page's row 89, column 0.
            const Rgb b = page.Palette()[page.Pixels()[static_cast<size_t>(89 - x) * 160 + y]];
            // Colours, not indices, are compared, since the two pictures carry separate palettes.
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differing, 0);
}

TEST(PasswordHashTest, MatchesPublishedVectorsAndVerifies) {
    const auto abc = Sha256::Of("abc");
    EXPECT_EQ(ToHex(abc.data(), abc.size()),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const auto twoBlocks = Sha256::Of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq");
    EXPECT_EQ(ToHex(twoBlocks.data(), twoBlocks.size()),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // One and two iterations check both a single HMAC round and the chaining of a second one.
    EXPECT_EQ(Pbkdf2Sha256Hex("password", "salt", 1),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    EXPECT_EQ(Pbkdf2Sha256Hex("password", "salt", 2),
              "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
    const Passwords::Hashed a = Passwords::Hash("demo123");
    const Passwords::Hashed b = Passwords::Hash("demo123");
    // Each Hash call draws its own salt, so the same password yields different salts and hence
    // different hashes.
    EXPECT_NE(a.salt, b.salt);
    EXPECT_NE(a.hash, b.hash);
    EXPECT_TRUE(Passwords::Verify("demo123", a.salt, a.hash));
    EXPECT_FALSE(Passwords::Verify("demo124", a.salt, a.hash));
    // An empty salt and hash must not verify any password.
    EXPECT_FALSE(Passwords::Verify("demo123", "", ""));
}

}  // namespace
}  // namespace demo
