// The picture table (skins/pictures.txt): one picture a line, "<path> <W>x<H> <kind>
// [key=value ...]". The format is documented at the top of the table itself.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace skinpictures {

struct PictureSpec {
    std::string path;  // below the installation folder, "/" separators
    int width = 0;
    int height = 0;
    std::string kind;
    std::map<std::string, std::string> values;
    int line = 0;

    // The value of a key, or the fallback when the line does not give it.
    std::string Value(const std::string& key, const std::string& fallback = "") const;
};

// Parses the whole table. On the first bad line returns false with "line N: reason".
bool ParsePictureTable(const std::string& text, std::vector<PictureSpec>& pictures,
                       std::string& error);

// "a/b/name.png" -> "a/b/name@2x.png".
std::string DensePath(const std::string& path);

}  // namespace skinpictures
