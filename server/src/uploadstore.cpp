/*
 * Checks and writes attachments. CheckLimits matches each file's extension against the member
 * row's image and video lists and their limits. Store then writes the files under the uploads
 * folder with numbered, reduced names and returns their addresses. Store is the only method that
 * touches the disk; the name helpers are static and work on text alone.
 */
#include "uploadstore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database.h"

namespace demo {

namespace fs = std::filesystem;

std::string UploadStore::ExtensionOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    // A dot at the start, as in ".profile", or at the end, as in "a.", gives no extension;
    // "Photo.JPG" gives "jpg" and "a.tar.gz" gives "gz".
    if (dot == std::string::npos || dot == 0 || dot + 1 >= name.size()) return {};
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

std::string UploadStore::SafeBaseName(const std::string& clientName) {
    std::string base = clientName;
    // Both kinds of slash are cut, so a path from any client keeps only its last part; for example
    // C:\docs\a.pdf becomes a.pdf.
    const size_t slash = base.find_last_of("/\\");
    if (slash != std::string::npos) base = base.substr(slash + 1);
    // The extension is kept apart so that a name of only unsafe characters keeps it.
    std::string ext;
    for (char c : ExtensionOf(base))
        if (std::isalnum(static_cast<unsigned char>(c)) && ext.size() < 10) ext += c;
    if (!ext.empty()) base = base.substr(0, base.rfind('.'));
    std::string stem;
    // Allowed characters are kept, each run of other characters becomes one underscore, and none
    // is added at the start: "My Photo!.JPG" gives the stem "My_Photo_" and the name
    // "My_Photo_.jpg".
    for (unsigned char c : base) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_')
            stem += static_cast<char>(c);
        else if (!stem.empty() && stem.back() != '_')
            stem += '_';
    }
    while (!stem.empty() && stem.front() == '.') stem.erase(stem.begin());
    if (stem.find_first_not_of("._-") == std::string::npos) stem = "file";
    if (stem.size() > 64) stem.resize(64);
    return ext.empty() ? stem : stem + "." + ext;
}

namespace {

bool InList(const std::string& list, const std::string& ext) {
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        std::string lower;
        for (unsigned char c : item)
            if (!std::isspace(c)) lower += static_cast<char>(std::tolower(c));
        // Items are compared after removing whitespace and lowering case, so "jpg, PNG" matches
        // "png". Empty items never match, so a file without an extension is never in a list.
        if (!lower.empty() && lower == ext) return true;
    }
    return false;
}

}  // namespace

std::string UploadStore::CheckLimits(const Row& member, const std::vector<UploadedFile>& files) {
    // The count limit is parsed from text; text with no leading number yields 0, which then
    // refuses any non-empty upload.
    const long most = std::strtol(member.Text("upload_size").c_str(), nullptr, 10);
    if (static_cast<long>(files.size()) > most)
        return "上传附件数量超过限制（" + std::to_string(most) + "个）";
    for (const UploadedFile& file : files) {
        const std::string ext = ExtensionOf(file.fileName);
        const double size = static_cast<double>(file.content.size());
        // The image list is tried first, so an extension that appears in both lists gets the image
        // size limit. Limits count megabytes of 1,000,000 bytes: with upload_img_size 2, a png of
        // 2,000,001 bytes is refused.
        if (InList(member.Text("upload_img_type"), ext)) {
            if (size > member.Real("upload_img_size") * 1000000.0) return "图片文件大小超过限制";
        } else if (InList(member.Text("upload_video_type"), ext)) {
            if (size > member.Real("upload_video_size") * 1000000.0) return "视频文件大小超过限制";
        } else {
            // An extension in neither list is refused, and the first failing file decides the
            // message that is sent back.
            return "不支持的附件类型：" + (ext.empty() ? std::string("无扩展名") : ext);
        }
    }
    return {};
}

bool UploadStore::Store(const std::string& folder, const std::vector<UploadedFile>& files,
                        std::vector<StoredUpload>* stored) {
    std::error_code ec;
    const fs::path target = fs::path(dir_) / folder;
    fs::create_directories(target, ec);
    if (ec) return false;
    int index = 1;
    for (const UploadedFile& file : files) {
        // Names are numbered from 1 in request order, so two files both called a.png are stored as
        // 1-a.png and 2-a.png.
        const std::string name = std::to_string(index++) + "-" + SafeBaseName(file.fileName);
        const fs::path path = target / name;
        // Each file is written to a hidden .part file in the same folder and then renamed, so the
        // final name appears only once all bytes are written. The inner block closes the stream
        // before the rename.
        const fs::path temp = target / ("." + name + ".part");
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(file.content.data(), static_cast<std::streamsize>(file.content.size()));
            if (!out) return false;
        }
        fs::rename(temp, path, ec);
        // Any failure returns at once, leaving files already written on disk and entries already
        // appended to stored.
        if (ec) return false;
        stored->push_back({"/files/uploads/" + folder + "/" + name, ExtensionOf(name)});
    }
    return true;
}

}  // namespace demo
