/*
 * Creates the sample media files listed in the database's media table, skipping any whose inputs
 * are unchanged. Each file gets a stamp built from the generator version and its row's fields;
 * stamps.txt keeps one name, tab, stamp line per file. A file is rebuilt when its stamp differs or
 * the file is missing. Pictures, PDFs and zips are written through a .part file renamed into
 * place, videos come from an ffmpeg process, and links reuse an earlier file's bytes. Zips and
 * links are handled after the other kinds, so the files they read are made first.
 */
#include "mediagenerator.h"

#include <algorithm>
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

// Part of every stamp, so changing it regenerates every file.
constexpr const char* kGeneratorVersion = "2";

bool SafeName(const std::string& name) {
    // Allows only letters, digits, '.', '-' and '_', and no leading dot, so a name holds no path
    // separator and cannot be "..".
    if (name.empty() || name[0] == '.') return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

bool WriteAtomically(const fs::path& path, const std::string& bytes) {
    // Writes beside the target and renames, so readers see either the old file or the complete new
    // one.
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
    // Empty pieces are dropped, so "a||b|" yields a and b.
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
        // Lines without a tab are ignored; for a repeated name, the later line wins.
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

std::vector<std::string> MediaGenerator::VideoCommand(const VideoDesign& design,
                                                      const std::string& outputPath) {
    std::string pattern;
    // Only letters and digits of the label survive, so the label cannot add filters or options to
    // the graph.
    for (unsigned char c : design.pattern)
        if (std::isalnum(c)) pattern += static_cast<char>(c);
    // Sizes under 64 and lengths under 1 second are raised; a 320x180 design gets a 20-pixel
    // square and a 6-pixel bar.
    const int width = std::max(64, design.width), height = std::max(64, design.height);
    const int seconds = std::max(1, design.seconds);
    const std::string w = std::to_string(width), h = std::to_string(height);
    const std::string duration = std::to_string(seconds);
    const std::string square = std::to_string(std::max(8, height / 9));
    const std::string barHeight = std::to_string(std::max(4, height / 30));
    // The square crosses the picture once a second, back and forth; the bar slides in from
    // the left and reaches the right edge at the end.
    std::string graph = pattern + "=size=" + w + "x" + h + ":rate=25:duration=" + duration +
                        "[pattern];color=c=white:size=" + square + "x" + square +
                        ":rate=25[square];color=c=0xF12C1D:size=" + w + "x" + barHeight +
                        ":rate=25[bar];[pattern][square]overlay=x='(W-w)*abs(mod(t,2)-1)':y=H-h-" +
                        barHeight + "-4:shortest=1:eval=frame[swing];[swing][bar]overlay=x='W*t/" +
                        duration + "-W':y=H-h:shortest=1:eval=frame";
    // The clock shows t as minutes and seconds, two digits each, with its colons escaped for the
    // filter parser.
    if (design.clock)
        graph += ",drawtext=text='%{eif\\:t/60\\:d\\:2}\\:%{eif\\:mod(t,60)\\:d\\:2}':fontsize=" +
                 std::to_string(std::max(12, height / 6)) +
                 ":fontcolor=white:box=1:boxcolor=black@0.6:boxborderw=6:x=(w-tw)/2:y=h/15";
    graph += "[out0]";
    // The clamped rate serves as target, minimum, maximum and buffer size, with x264 in
    // constant-bitrate HRD mode; the -g 25 below puts a keyframe every 25 frames, one each second
    // at rate 25.
    const std::string rate = std::to_string(std::clamp(design.bitrateKbit, 100, 20000)) + "k";
    return {"ffmpeg",
            "-nostdin",
            "-hide_banner",
            "-loglevel",
            "error",
            "-y",
            "-f",
            "lavfi",
            "-i",
            graph,
            "-f",
            "lavfi",
            "-i",
            "sine=frequency=" + std::to_string(design.toneHz) +
                ":sample_rate=44100:duration=" + duration,
            "-c:v",
            "libx264",
            "-preset",
            "ultrafast",
            "-pix_fmt",
            "yuv420p",
            "-g",
            "25",
            "-b:v",
            rate,
            "-minrate",
            rate,
            "-maxrate",
            rate,
            "-bufsize",
            rate,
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
    // Ordinary kinds come first, then zips, then links, each group sorted by name.
    const Rows rows = db.Query(
        "SELECT name, folder, kind, width, height, hue, label, style, extra, length_factor, "
        "bitrate_kbit FROM media "
        "ORDER BY CASE kind WHEN 'zip' THEN 1 WHEN 'link' THEN 2 ELSE 0 END, name");
    // ffmpeg is probed at most once per run; once a video succeeds only without the clock, later
    // videos skip the clock.
    bool ffmpegChecked = false, ffmpegAvailable = false, clockWorks = true;
    int made = 0;
    for (const Row& row : rows) {
        const std::string name = row.Text("name");
        const std::string folder = row.Text("folder");
        const std::string kind = row.Text("kind");
        // Rows with unsafe names or other folders are skipped without a message.
        if (!SafeName(name) || (folder != "img" && folder != "video" && folder != "doc")) continue;
        std::string stamp = std::string(kGeneratorVersion) + "|" + kind + "|" + row.Text("width") +
                            "|" + row.Text("height") + "|" + row.Text("hue") + "|" +
                            row.Text("label") + "|" + row.Text("style") + "|" + row.Text("extra");
        VideoDesign video;
        if (kind == "mp4") {
            // A non-positive videoSeconds turns video generation off for the run.
            if (videoSeconds <= 0) continue;
            video.pattern = row.Text("label");
            video.toneHz = static_cast<int>(row.Int("hue"));
            video.width = static_cast<int>(row.Int("width"));
            video.height = static_cast<int>(row.Int("height"));
            // The row's length factor, clamped to 1 through kMaxVideoSeconds, scales videoSeconds;
            // factor 3 with 20 gives 60 seconds, still capped at kMaxVideoSeconds.
            const std::int64_t factor =
                std::clamp<std::int64_t>(row.Int("length_factor"), 1, kMaxVideoSeconds);
            video.seconds =
                static_cast<int>(std::min<std::int64_t>(kMaxVideoSeconds, factor * videoSeconds));
            video.bitrateKbit = static_cast<int>(row.Int("bitrate_kbit"));
            // Seconds and bitrate are in the stamp, so changing the run's video length regenerates
            // the videos.
            stamp += "|" + std::to_string(video.seconds) + "|" + std::to_string(video.bitrateKbit);
        }
        // A link shares the bytes of a file made before it; it is made again whenever
        // that file is, since a regenerated file is a new inode.
        const std::string linked = kind == "link" ? row.Text("extra") : "";
        if (kind == "link") {
            if (!SafeName(linked) || !fs::exists(root / folder / linked)) continue;
            const auto made = stamps.find(linked);
            // Appending the target's stamp changes the link's stamp whenever the target is
            // rebuilt. Because links come last, this sees a stamp set earlier in this same run; a
            // target without a stamp adds empty text.
            stamp += "|" + (made == stamps.end() ? std::string() : made->second);
        }
        const fs::path path = root / folder / name;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        // stamps[name] inserts an empty stamp for a new name, which never equals a built stamp,
        // since those always start with the version.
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
            // client naming its downloads after the address keeps them apart. Copies are
            // the last resort: the long videos would take gigabytes that way.
            fs::remove(path, ec);
            fs::create_hard_link(root / folder / linked, path, ec);
            // The symlink holds the bare name, resolved from the link's own folder, where the
            // target lives.
            if (ec) fs::create_symlink(linked, path, ec);
            if (ec) fs::copy_file(root / folder / linked, path, ec);
            ok = !ec;
        } else if (kind == "pdf") {
            ok = WriteAtomically(
                path, DocumentWriter::Pdf(row.Text("label"), Split(row.Text("extra"), '|')));
        } else if (kind == "zip") {
            std::vector<std::pair<std::string, std::string>> entries = {
                {"readme.txt", row.Text("label") + "\nGenerated by the Tessaly demo service.\n"}};
            // Members are looked up in img, doc and video; unsafe or missing names are left out of
            // the archive.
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
            say("generating video " + name + " (" + std::to_string(video.seconds) + " s)");
            const fs::path temp = path.string() + ".part";
            // ffmpeg makes these far faster than they play; the limit only stops a hang.
            const int limit = 120 + video.seconds;
            video.clock = clockWorks;
            ok = ProcessRunner::Run(VideoCommand(video, temp.string()), limit);
            // The clock is dropped only for a retry after a failed run with it.
            if (!ok && video.clock) {
                // Without a font (or without drawtext) ffmpeg refuses the clock at once;
                // when the video then comes out without it, the rest go without it too.
                video.clock = false;
                ok = ProcessRunner::Run(VideoCommand(video, temp.string()), limit);
                if (ok) {
                    clockWorks = false;
                    say("ffmpeg cannot draw the clock (no font?); videos are made without it");
                }
            }
            // On success the .part file is renamed into place; a failed run or rename removes it
            // below.
            if (ok) fs::rename(temp, path, ec);
            ok = ok && !ec;
            if (!ok) {
                fs::remove(temp, ec);
                say("ffmpeg failed for " + name + "; the video is missing");
                continue;  // the rest of the service still works without it
            }
        } else {
            // Unknown kinds are skipped and get no stamp.
            continue;
        }
        // A failed picture, document, zip or link write ends the run, but the stamps gathered so
        // far are saved so finished files are not rebuilt next time.
        if (!ok) {
            if (error) *error = "cannot write " + path.string();
            WriteStamps(stampFile, stamps);
            return false;
        }
        // The stamp is recorded only after the file was made, so a skipped video is tried again on
        // the next run.
        stamps[name] = stamp;
        ++made;
    }
    WriteStamps(stampFile, stamps);
    // Nothing is reported when every file was already up to date.
    if (made > 0) say("generated " + std::to_string(made) + " media files in " + mediaDir);
    return true;
}

}  // namespace demo
