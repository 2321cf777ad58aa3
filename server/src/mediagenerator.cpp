#include "mediagenerator.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "database.h"
#include "documentwriter.h"
#include "jpegwriter.h"
#include "picturepainter.h"
#include "processrunner.h"

namespace demo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kGeneratorVersion = "2";

// Videos are coded at a constant rate (filler data where the pattern needs fewer bits), so
// that a file's size follows its length: about 2.3 MB for the default six seconds, enough
// for a throttled download to be paused and resumed half way.
constexpr const char* kVideoBitrate = "3M";

bool SafeName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

bool WriteAtomically(const fs::path& path, const std::string& bytes) {
    const fs::path temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

std::map<std::string, std::string> ReadStamps(const fs::path& file) {
    std::map<std::string, std::string> stamps;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) stamps[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return stamps;
}

void WriteStamps(const fs::path& file, const std::map<std::string, std::string>& stamps) {
    std::string text;
    for (const auto& [name, stamp] : stamps) text += name + "\t" + stamp + "\n";
    WriteAtomically(file, text);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace

std::vector<std::string> MediaGenerator::VideoCommand(const std::string& pattern, int toneHz,
                                                      int width, int height, int seconds,
                                                      const std::string& outputPath) {
    std::string safePattern;
    for (unsigned char c : pattern)
        if (std::isalnum(c)) safePattern += static_cast<char>(c);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string duration = std::to_string(seconds);
    return {"ffmpeg",
            "-nostdin",
            "-hide_banner",
            "-loglevel",
            "error",
            "-y",
            "-f",
            "lavfi",
            "-i",
            safePattern + "=size=" + size + ":rate=25:duration=" + duration,
            "-f",
            "lavfi",
            "-i",
            "sine=frequency=" + std::to_string(toneHz) + ":sample_rate=44100:duration=" + duration,
            "-c:v",
            "libx264",
            "-preset",
            "ultrafast",
            "-pix_fmt",
            "yuv420p",
            "-g",
            "25",
            "-b:v",
            kVideoBitrate,
            "-minrate",
            kVideoBitrate,
            "-maxrate",
            kVideoBitrate,
            "-bufsize",
            kVideoBitrate,
            "-x264-params",
            "nal-hrd=cbr",
            "-c:a",
            "aac",
            "-b:a",
            "64k",
            "-shortest",
            "-movflags",
            "+faststart",
            "-f",
            "mp4",
            outputPath};
}

bool MediaGenerator::Generate(Database& db, const std::string& mediaDir, int videoSeconds,
                              const Say& say, std::string* error) {
    const fs::path root(mediaDir);
    const fs::path stampFile = root / "stamps.txt";
    std::map<std::string, std::string> stamps = ReadStamps(stampFile);
    const Rows rows = db.Query(
        "SELECT name, folder, kind, width, height, hue, label, style, extra FROM media "
        "ORDER BY CASE kind WHEN 'zip' THEN 1 WHEN 'link' THEN 2 ELSE 0 END, name");
    bool ffmpegChecked = false, ffmpegAvailable = false;
    int made = 0;
    for (const Row& row : rows) {
        const std::string name = row.Text("name");
        const std::string folder = row.Text("folder");
        const std::string kind = row.Text("kind");
        if (!SafeName(name) || (folder != "img" && folder != "video" && folder != "doc")) continue;
        std::string stamp = std::string(kGeneratorVersion) + "|" + kind + "|" + row.Text("width") +
                            "|" + row.Text("height") + "|" + row.Text("hue") + "|" +
                            row.Text("label") + "|" + row.Text("style") + "|" + row.Text("extra");
        if (kind == "mp4") {
            if (videoSeconds <= 0) continue;
            stamp += "|" + std::to_string(videoSeconds);
        }
        // A link shares the bytes of a file made before it; it is made again whenever
        // that file is, since a regenerated file is a new inode.
        const std::string linked = kind == "link" ? row.Text("extra") : "";
        if (kind == "link") {
            if (!SafeName(linked) || !fs::exists(root / folder / linked)) continue;
            const auto made = stamps.find(linked);
            stamp += "|" + (made == stamps.end() ? std::string() : made->second);
        }
        const fs::path path = root / folder / name;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (stamps[name] == stamp && fs::exists(path)) continue;

        bool ok = true;
        if (kind == "png" || kind == "jpg") {
            PictureDesign design;
            design.width = static_cast<int>(row.Int("width"));
            design.height = static_cast<int>(row.Int("height"));
            design.hue = static_cast<int>(row.Int("hue"));
            design.label = row.Text("label");
            design.style = row.Text("style");
            const IndexedImage picture = PicturePainter::Paint(design);
            ok = WriteAtomically(path,
                                 kind == "png" ? picture.EncodePng() : JpegWriter::Encode(picture));
        } else if (kind == "link") {
            // Many course wares share a few videos under names of their own, so that a
            // client naming its downloads after the address keeps them apart.
            fs::remove(path, ec);
            fs::create_hard_link(root / folder / linked, path, ec);
            if (ec) fs::copy_file(root / folder / linked, path, ec);
            ok = !ec;
        } else if (kind == "pdf") {
            ok = WriteAtomically(
                path, DocumentWriter::Pdf(row.Text("label"), Split(row.Text("extra"), '|')));
        } else if (kind == "zip") {
            std::vector<std::pair<std::string, std::string>> entries = {
                {"readme.txt", row.Text("label") + "\nGenerated by the Tessaly demo service.\n"}};
            for (const std::string& member : Split(row.Text("extra"), '|')) {
                for (const char* dir : {"img", "doc", "video"})
                    if (SafeName(member) && fs::exists(root / dir / member))
                        entries.emplace_back(member, ReadFile(root / dir / member));
            }
            ok = WriteAtomically(path, DocumentWriter::Zip(entries));
        } else if (kind == "mp4") {
            if (!ffmpegChecked) {
                ffmpegChecked = true;
                ffmpegAvailable = ProcessRunner::Available("ffmpeg");
                if (!ffmpegAvailable) say("ffmpeg not found: videos are not generated");
            }
            if (!ffmpegAvailable) continue;
            say("generating video " + name + " (" + std::to_string(videoSeconds) + " s)");
            const fs::path temp = path.string() + ".part";
            ok = ProcessRunner::Run(
                VideoCommand(row.Text("label"), static_cast<int>(row.Int("hue")),
                             static_cast<int>(row.Int("width")),
                             static_cast<int>(row.Int("height")), videoSeconds, temp.string()),
                120);
            if (ok) fs::rename(temp, path, ec);
            ok = ok && !ec;
            if (!ok) {
                fs::remove(temp, ec);
                say("ffmpeg failed for " + name + "; the video is missing");
                continue;  // the rest of the service still works without it
            }
        } else {
            continue;
        }
        if (!ok) {
            if (error) *error = "cannot write " + path.string();
            WriteStamps(stampFile, stamps);
            return false;
        }
        stamps[name] = stamp;
        ++made;
    }
    WriteStamps(stampFile, stamps);
    if (made > 0) say("generated " + std::to_string(made) + " media files in " + mediaDir);
    return true;
}

}  // namespace demo
