// What the demo service parses of a client's request: the query of the service path (and its
// masked form for the request log), a Range header against a file size, and a nested
// multipart/mixed body. The input holds the query, the Range header and the part's content
// type as backslash-ended texts (FuzzedDataProvider), the file size in its last eight bytes
// and the body in between. Every body that splits into files is written again in the form
// libcurl sends and must split into the same files.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "apirequest.h"
#include "byterange.h"
#include "fuzzsupport.h"
#include "multipartmixed.h"

namespace {

using namespace demo;

void CheckQuery(const std::string& query) {
    const ApiRequest request = ApiRequest::FromQuery("GET", query);
    const ApiRequest masked = ApiRequest::FromQuery("GET", ApiRequest::MaskSecrets(query));
    FUZZ_CHECK(masked.interfaceName == request.interfaceName);
    FUZZ_CHECK(masked.params.size() == request.params.size());
    for (std::size_t i = 0; i < request.params.size(); ++i) {
        const auto& [name, value] = request.params[i];
        FUZZ_CHECK(masked.params[i].first == name);
        if (ApiRequest::IsSecret(name)) {
            FUZZ_CHECK(masked.params[i].second == "***" || masked.params[i].second.empty());
        } else {
            FUZZ_CHECK(masked.params[i].second == value);
        }
    }
}

void CheckRange(const std::string& header, std::uint64_t size) {
    const ByteRange range = ByteRange::Parse(header, size);
    switch (range.kind) {
        case ByteRange::Kind::Whole:
            FUZZ_CHECK(range.first == 0 && range.length == size);
            break;
        case ByteRange::Kind::Partial:
            FUZZ_CHECK(range.length > 0 && range.first < size &&
                       range.length <= size - range.first);
            break;
        case ByteRange::Kind::Unsatisfiable:
            break;
    }
    range.ContentRange(size);
}

// Characters RFC 2046 allows in a boundary (a space not at its end).
bool IsBoundary(const std::string& boundary) {
    static const std::string kAllowed =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ'()+_,-./:=? ";
    return !boundary.empty() && boundary.size() <= 70 && boundary.back() != ' ' &&
           boundary.find_first_not_of(kAllowed) == std::string::npos;
}

// The body libcurl writes for several files in one form part.
std::string MixedBody(const std::vector<UploadedFile>& files, const std::string& boundary) {
    std::string body;
    for (const UploadedFile& file : files) {
        body += "--" + boundary + "\r\nContent-Disposition: attachment; filename=\"" +
                file.fileName + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                file.content + "\r\n";
    }
    return body + "--" + boundary + "--\r\n";
}

void CheckMultipart(const std::string& contentType, const std::string& body) {
    MultipartMixed::FileNameOf(contentType);
    const std::vector<UploadedFile> files = MultipartMixed::Split(contentType, body);
    if (files.empty()) {
        return;
    }
    std::string boundary = MultipartMixed::Boundary(contentType);
    if (!IsBoundary(boundary)) {
        boundary = "------------------------fuzz0123456789";
    }
    for (const UploadedFile& file : files) {
        // Names libcurl would have to escape, and contents holding the delimiter, cannot be
        // written in this form.
        if (file.fileName.find_first_of("\"\\\r\n") != std::string::npos ||
            file.content.find("--" + boundary) != std::string::npos) {
            return;
        }
    }
    const std::vector<UploadedFile> again = MultipartMixed::Split(
        "multipart/mixed; boundary=\"" + boundary + "\"", MixedBody(files, boundary));
    FUZZ_CHECK(again.size() == files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        FUZZ_CHECK(again[i].fileName == files[i].fileName);
        FUZZ_CHECK(again[i].content == files[i].content);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string query = input.ConsumeRandomLengthString(4096);
    const std::string range = input.ConsumeRandomLengthString(256);
    const std::string contentType = input.ConsumeRandomLengthString(512);
    const std::uint64_t fileSize = input.ConsumeIntegral<std::uint64_t>();
    const std::string body = input.ConsumeRemainingBytesAsString();

    CheckQuery(query);
    CheckRange(range, fileSize);
    CheckMultipart(contentType, body);
    return 0;
}
