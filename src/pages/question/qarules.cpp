/*
 * Implements the Q&A rules without touching any widget: the post length limit, page arithmetic for
 * the question list, attachment checks and the order of the pose page's classification combo. The
 * file dialog filter, the type check and the wrong-type message all take their type list from one
 * helper. That helper parses the comma-separated setting and falls back to built-in extensions
 * when the setting yields none. CheckAttachment returns a single verdict, and AttachmentMessage
 * turns it into the warning text.
 */
#include "pages/question/qarules.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "core/encoding.h"

namespace ts::qa {

namespace {

constexpr double kMegabyte = 1000000.0;

// Splits on commas, strips leading spaces and dots and trailing spaces, and drops empty pieces.
// For example, " .jpg,png ," gives {"jpg", "png"}. An empty setting runs the loop once and gives
// nothing. A piece of only spaces is cleared whole, because find_first_not_of returns npos.
std::vector<std::string> SplitTypes(const std::string& setting) {
    std::vector<std::string> types;
    std::size_t start = 0;
    while (start <= setting.size()) {
        const std::size_t end = std::min(setting.find(',', start), setting.size());
        std::string type = setting.substr(start, end - start);
        type.erase(0, type.find_first_not_of(" ."));
        type.erase(type.find_last_not_of(' ') + 1);
        if (!type.empty()) {
            types.push_back(type);
        }
        start = end + 1;
    }
    return types;
}

std::vector<std::string> AllowedTypes(AttachmentKind kind, const UploadLimits& limits) {
    const bool picture = kind == AttachmentKind::Picture;
    std::vector<std::string> types = SplitTypes(picture ? limits.pictureTypes : limits.videoTypes);
    // If the setting is missing or holds only separators, the built-in list is used. Every allowed
    // type is therefore non-empty.
    if (types.empty()) {
        types = picture ? std::vector<std::string>{"jpg", "png", "gif", "bmp"}
                        : std::vector<std::string>{"mp4", "mov"};
    }
    return types;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool IsPostTooLong(const std::string& utf8) {
    return LocalByteLength(utf8) > kMaxPostBytes;
}

// Nothing is added before the division, so there is no overflow. For example, 25 questions give 2
// + 1 = 3 pages and 20 give exactly 2.
std::int32_t PageCount(std::int32_t questionCount) {
    if (questionCount <= 0) {
        return 0;
    }
    return questionCount / kPageSize + (questionCount % kPageSize != 0 ? 1 : 0);
}

std::int32_t PreviousPage(std::int32_t page) {
    return page > 1 ? page - 1 : 1;
}

std::int32_t NextPage(std::int32_t page, std::int32_t pages) {
    // When there are no pages, a stored page of 1 stays 1 instead of dropping to 0.
    return page < pages ? page + 1 : std::max(page, 1);
}

std::int32_t StoredPage(const std::string& text) {
    // With nine digits at most, stoi cannot leave the int32 range. A sign or any other character
    // makes the text read as page 1, and "0" is raised to 1 by the max.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return 1;
    }
    return std::max(std::stoi(text), 1);
}

std::string PageText(std::int32_t page, std::int32_t pages) {
    return "{c #F12C1D}" + std::to_string(page) + "{/c}/" + std::to_string(pages);
}

FileFilter FilterFor(AttachmentKind kind, const UploadLimits& limits) {
    FileFilter filter;
    filter.description =
        kind == AttachmentKind::Picture ? "图片文件(*.jpg,*.png,etc)" : "视频文件(*.mp4,*.mov,etc)";
    for (const std::string& type : AllowedTypes(kind, limits)) {
        filter.patterns.push_back("*." + type);
    }
    return filter;
}

// When the path has no separator, the whole path is the name. A path that ends in a separator
// gives an empty name.
std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

AttachmentCheck CheckAttachment(AttachmentKind kind, const UploadLimits& limits,
                                const std::string& path, std::int64_t bytes, std::int32_t listed) {
    const std::string name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    // A name with no dot has an empty extension. An empty extension matches no allowed type, so
    // the file is refused as the wrong type.
    const std::string extension = dot == std::string::npos ? "" : Lower(name.substr(dot + 1));
    const std::vector<std::string> allowed = AllowedTypes(kind, limits);
    if (std::none_of(allowed.begin(), allowed.end(),
                     [&](const std::string& type) { return Lower(type) == extension; })) {
        return AttachmentCheck::WrongType;
    }
    const double limit =
        kind == AttachmentKind::Picture ? limits.pictureMegabytes : limits.videoMegabytes;
    // The limit is counted in 1,000,000 bytes. With a 2M limit, 2,000,000 bytes pass and 2,000,001
    // bytes are too large. An unset limit of 0 refuses any file that is not empty.
    if (static_cast<double>(bytes) > limit * kMegabyte) {
        return AttachmentCheck::TooLarge;
    }
    // The type is checked first, then the size, then the count; only the first failure is
    // reported. With maxCount 5 and 5 files listed, adding one more is refused.
    if (limits.maxCount < listed + 1) {
        return AttachmentCheck::TooMany;
    }
    return AttachmentCheck::Ok;
}

std::string AttachmentMessage(AttachmentCheck check, AttachmentKind kind,
                              const UploadLimits& limits) {
    const bool picture = kind == AttachmentKind::Picture;
    char text[160];
    switch (check) {
        case AttachmentCheck::Ok:
            return {};
        case AttachmentCheck::WrongType: {
            std::string types;
            for (const std::string& type : AllowedTypes(kind, limits)) {
                // Joins the same list the check used, separated by commas without spaces.
                types += (types.empty() ? "" : ",") + type;
            }
            return std::string(picture ? "图片" : "视频") + "文件类型不符合要求（" + types + "）";
        }
        case AttachmentCheck::TooLarge:
            // %.0lf rounds the limit to whole megabytes, and snprintf truncates anything past the
            // 160-byte buffer.
            std::snprintf(
                text, sizeof text,
                picture ? "图片文件大小超过限制（%.0lfM）" : "视频文件大小超过限制（%.0lfM）",
                picture ? limits.pictureMegabytes : limits.videoMegabytes);
            return text;
        case AttachmentCheck::TooMany:
            std::snprintf(text, sizeof text, "上传附件数量超过限制（%d个）", limits.maxCount);
            return text;
    }
    // This is reached only by a value outside the enum's listed cases.
    return {};
}

std::string AttachmentRowText(AttachmentKind kind, std::int32_t position, const std::string& path) {
    // RenumberAttachments relies on this text starting with "(" and on the first ")" ending the
    // number.
    return "(" + std::to_string(position) + ")" +
           (kind == AttachmentKind::Picture ? "图片附件：" : "视频附件：") + FileNameOf(path);
}

std::vector<QuestionKind> OrderQuestionKinds(const std::vector<QuestionKind>& children) {
    std::map<std::string, std::string> idByName;
    for (const QuestionKind& child : children) {
        // A later entry with the same name overwrites the earlier one's id, so the result has one
        // kind per name.
        idByName[child.name] = child.id;
    }
    std::vector<std::pair<std::string, QuestionKind>> keyed;  // the name's GB18030 bytes first
    keyed.reserve(idByName.size());
    for (const auto& [name, id] : idByName) {
        keyed.push_back({Utf8ToLocalBytes(name), QuestionKind{name, id}});
    }
    // Names that convert alike (malformed text) keep their own byte order among themselves.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // std::string compares its chars as unsigned, so this is ascending byte order of the
        // converted names.
        return a.first != b.first ? a.first < b.first : a.second.name < b.second.name;
    });
    std::vector<QuestionKind> kinds;
    kinds.reserve(keyed.size());
    for (auto& entry : keyed) {
        kinds.push_back(std::move(entry.second));
    }
    return kinds;
}

bool IsVideoAdjunct(const std::string& adjunctType, bool forQuestion) {
    // Only question attachments accept the upper-case type; an answer's "MP4" attachment is not
    // treated as a video.
    return adjunctType == "mp4" || (forQuestion && adjunctType == "MP4");
}

}  // namespace ts::qa
