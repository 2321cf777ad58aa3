/*
 * Builds the sample documents in memory as byte strings. For the PDF, the text stream is composed
 * first, then the numbered objects are appended while their byte offsets are recorded, and a
 * cross-reference table and trailer are written from those offsets. For the ZIP, each entry's
 * local header and data go into one buffer while its central-directory record builds up in a
 * second buffer. That second buffer and an end record pointing back at it are then appended. All
 * multi-byte ZIP fields go through little-endian helpers.
 */
#include "documentwriter.h"

#include <cstdint>
#include <cstdio>

#include "checksums.h"

namespace demo {

namespace {

// Puts a backslash before the three PDF string delimiters and drops every byte outside printable
// ASCII, so "a(b)" becomes "a\(b\)" and the non-ASCII bytes of UTF-8 text are lost.
std::string PdfEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127) out += c;
    }
    return out;
}

// Writes the low byte first, as ZIP fields require; Put32 builds on this, so 0x04034b50 is emitted
// as 50 4b 03 04.
void Put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::string DocumentWriter::Pdf(const std::string& title, const std::vector<std::string>& lines) {
    // The title is set at 20 pt at y=780; body lines follow at 12 pt from y=740, each 18 points
    // lower, so the third line sits at y=704.
    std::string stream = "BT /F1 20 Tf 56 780 Td (" + PdfEscape(title) + ") Tj ET\n";
    int y = 740;
    for (const std::string& line : lines) {
        stream += "BT /F1 12 Tf 56 " + std::to_string(y) + " Td (" + PdfEscape(line) + ") Tj ET\n";
        y -= 18;
    }
    // Each object's number is its position plus one, which the "N 0 R" references inside rely on;
    // reordering this list breaks the catalog, page, contents and font links.
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Records the byte offset where each object starts; the xref table must list these exact
        // positions.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char entry[32];
        // Each xref entry comes out exactly 20 bytes long: a ten-digit offset, generation, in-use
        // flag and a line ending.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::string DocumentWriter::Zip(const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::uint16_t time = 0;                                    // 00:00:00
    // MS-DOS date packing: years since 1980 go in bits 9 and up, the month in bits 5–8 and the day
    // in bits 0–4.
    const std::uint16_t date = ((2024 - 1980) << 9) | (1 << 5) | 1;  // 2024-01-01
    std::string zip;
    std::string central;
    for (const auto& [name, content] : entries) {
        const std::uint32_t crc = Crc32(content.data(), content.size());
        const auto size = static_cast<std::uint32_t>(content.size());
        const auto offset = static_cast<std::uint32_t>(zip.size());
        Put32(zip, 0x04034b50);
        Put16(zip, 10);      // version needed
        Put16(zip, 0x0800);  // UTF-8 names
        Put16(zip, 0);       // stored
        Put16(zip, time);
        Put16(zip, date);
        Put32(zip, crc);
        Put32(zip, size);
        Put32(zip, size);
        Put16(zip, static_cast<std::uint16_t>(name.size()));
        Put16(zip, 0);
        zip += name;
        zip += content;

        Put32(central, 0x02014b50);
        Put16(central, 20);
        Put16(central, 10);
        Put16(central, 0x0800);
        Put16(central, 0);
        Put16(central, time);
        Put16(central, date);
        Put32(central, crc);
        Put32(central, size);
        Put32(central, size);
        Put16(central, static_cast<std::uint16_t>(name.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, 0);
        Put32(central, offset);
        central += name;
    }
    const auto centralOffset = static_cast<std::uint32_t>(zip.size());
    zip += central;
    Put32(zip, 0x06054b50);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, static_cast<std::uint16_t>(entries.size()));
    Put16(zip, static_cast<std::uint16_t>(entries.size()));
    Put32(zip, static_cast<std::uint32_t>(central.size()));
    Put32(zip, centralOffset);
    Put16(zip, 0);
    return zip;
}

}  // namespace demo
