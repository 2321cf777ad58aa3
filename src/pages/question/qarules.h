// The rules of the Q&A pages apart from widgets: the byte limit of posts, paging, and the
// attachments a member may add (kinds, types, size, count) with the texts that tell why not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ts::qa {

// A post (answer or question text) may hold at most this many bytes of the local code page.
constexpr std::size_t kMaxPostBytes = 600;
bool IsPostTooLong(const std::string& utf8);

// Ten questions a page; pages are counted from 1 on screen and from 0 on the wire.
constexpr std::int32_t kPageSize = 10;
// Rounded up, 0 for none; a count near the 32-bit limit cannot overflow.
std::int32_t PageCount(std::int32_t questionCount);
std::int32_t PreviousPage(std::int32_t page);                  // never below 1
std::int32_t NextPage(std::int32_t page, std::int32_t pages);  // never beyond the last
// The page stored as decimal text; anything else (or below 1) reads as 1.
std::int32_t StoredPage(const std::string& text);
// "{c #F12C1D}%d{/c}/%d".
std::string PageText(std::int32_t page, std::int32_t pages);

enum class AttachmentKind { Picture, Video };

// The member's upload settings.
struct UploadLimits {
    std::int32_t maxCount = 0;
    double pictureMegabytes = 0;
    std::string pictureTypes;  // comma-separated extensions, "" for the built-in ones
    double videoMegabytes = 0;
    std::string videoTypes;
};

// What the open-file dialog offers: its description and one "*.ext" pattern per allowed
// type, in the setting's order (the whole setting, however long).
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};
FileFilter FilterFor(AttachmentKind kind, const UploadLimits& limits);

enum class AttachmentCheck { Ok, WrongType, TooLarge, TooMany };
// A chosen file of `bytes` bytes for a list that holds `listed` files already. The type is
// the extension, compared without regard to case; sizes are counted in 1,000,000 bytes.
AttachmentCheck CheckAttachment(AttachmentKind kind, const UploadLimits& limits,
                                const std::string& path, std::int64_t bytes, std::int32_t listed);
// The warning for a refused file ("" for Ok).
std::string AttachmentMessage(AttachmentCheck check, AttachmentKind kind,
                              const UploadLimits& limits);
// "(%d)图片附件：%s" or "(%d)视频附件：%s" with the position and the file name.
std::string AttachmentRowText(AttachmentKind kind, std::int32_t position, const std::string& path);
// The text after the last "/" or "\".
std::string FileNameOf(const std::string& path);

// A kind a new question can be filed under: a two-level classification.
struct QuestionKind {
    std::string name;
    std::string id;
};
// The kinds of the combo from the classifications of one level-one classification, in list
// order: one per name (a later entry of a name replaces an earlier one), in ascending byte
// order of the names in the local code page (GB18030).
std::vector<QuestionKind> OrderQuestionKinds(const std::vector<QuestionKind>& children);

// Whether an attachment of a question (`forQuestion`, "mp4" or "MP4") or of an answer ("mp4"
// only) is shown as a video.
bool IsVideoAdjunct(const std::string& adjunctType, bool forQuestion);

}  // namespace ts::qa
