/*
 * Paints palette-indexed sample pictures. Palette entries 0–127 hold a gradient of the base hue,
 * and 128–255 a lighter gradient shifted 30 degrees; entries 250–252 are then overwritten with
 * white, shadow and panel colours. The background covers the picture with diagonal stripes that
 * alternate between the two ranges. Over it comes either a silhouette ("photo") or a central panel
 * with a scaled block-letter label. "turned" paints the swapped size upright and rotates the
 * result.
 */
#include "picturepainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace demo {

namespace {

// 5x7 glyphs, one string per row, '#' marks a lit pixel.
const std::map<char, const char*>& Glyphs() {
    // Each glyph is 35 characters, read row by row with 5 per row, so a pixel (gx, gy) sits at
    // index gy*5+gx.
    static const std::map<char, const char*> glyphs = {
        {'0', " ### #   ##  ### # ###  ##   # ### "}, {'1', "  #   ##    #    #    #    #   ### "},
        {'2', " ### #   #    #   #   #   #   #####"}, {'3', "#####   #   #     #     ##   # ### "},
        {'4', "   #   ##  # # #  # #####   #    # "}, {'5', "######    ####     #    ##   # ### "},
        {'6', "  ##  #   #    #### #   ##   # ### "}, {'7', "#####    #   #   #   #    #    #   "},
        {'8', " ### #   ##   # ### #   ##   # ### "}, {'9', " ### #   ##   # ####    #   #  ##  "},
        {'A', " ### #   ##   #######   ##   ##   #"}, {'B', "#### #   ##   ##### #   ##   ##### "},
        {'C', " ### #   ##    #    #    #   # ### "}, {'D', "###  #  # #   ##   ##   ##  # ###  "},
        {'E', "######    #    #### #    #    #####"}, {'F', "######    #    #### #    #    #    "},
        {'G', " ### #   ##    # ####   ##   # ####"}, {'H', "#   ##   ##   #######   ##   ##   #"},
        {'I', " ###   #    #    #    #    #   ### "}, {'J', "  ###   #    #    #    # #  #  ##  "},
        {'K', "#   ##  # # #  ##   # #  #  # #   #"}, {'L', "#    #    #    #    #    #    #####"},
        {'M', "#   ### ### # ## # ##   ##   ##   #"}, {'N', "#   ##   ###  ## # ##  ###   ##   #"},
        {'O', " ### #   ##   ##   ##   ##   # ### "}, {'P', "#### #   ##   ##### #    #    #    "},
        {'Q', " ### #   ##   ##   ## # ##  #  ## #"}, {'R', "#### #   ##   ##### # #  #  # #   #"},
        {'S', " #####    #     ###     #    ##### "}, {'T', "#####  #    #    #    #    #    #  "},
        {'U', "#   ##   ##   ##   ##   ##   # ### "}, {'V', "#   ##   ##   ##   ##   # # #   #  "},
        {'W', "#   ##   ##   ## # ## # ## # # # # "}, {'X', "#   ##   # # #   #   # # #   ##   #"},
        {'Y', "#   ##   # # #   #    #    #    #  "}, {'Z', "#####    #   #   #   #   #    #####"},
        {'-', "               #####               "}, {'.', "                          ##   ##  "},
        {':', "      ##   ##        ##   ##       "}, {'#', " # #  # # ##### # # ##### # #  # # "},
        {'/', "    #    #   #   #   #   #    #    "},
    };
    return glyphs;
}

// Converts HSV to RGB. Negative hues count as 0 and hues wrap at 360, so 390 acts as 30. For hue
// 200, saturation 0.65 and value 1: h=3.33, c=0.65, x≈0.43, m=0.35, giving about (89, 199, 255).
Rgb HueColor(int hue, double saturation, double value) {
    const double h = std::fmod(std::max(0, hue), 360) / 60.0;
    const double c = value * saturation;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    if (h < 1)
        r = c, g = x;
    else if (h < 2)
        r = x, g = c;
    else if (h < 3)
        g = c, b = x;
    else if (h < 4)
        g = x, b = c;
    else if (h < 5)
        r = x, b = c;
    else
        r = c, b = x;
    const double m = value - c;
    // Truncates rather than rounds, after clamping to 0..1.
    auto to8 = [](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255); };
    return {to8(r + m), to8(g + m), to8(b + m)};
}

// These indices are later overwritten in the palette. Background pixels reach at most 223, so they
// never use these colours.
constexpr std::uint8_t kWhite = 250;
constexpr std::uint8_t kShadow = 251;
constexpr std::uint8_t kPanel = 252;

void DrawLabel(IndexedImage& image, const std::string& label, int areaY, int areaH) {
    std::string text;
    // Upper-cased because the glyph table holds only capital letters.
    for (char c : label) text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (text.empty()) return;
    const int cell = 6;  // glyph width plus one column of spacing
    // The scale is the largest that keeps the text within 80% of the picture's width and fits 7
    // glyph rows into areaH with a margin. It is at least 1. For width 100, "AB" and areaH 40:
    // min(80/12, 40/9) = 4.
    int scale = std::max(
        1, std::min((image.Width() * 8 / 10) / (cell * static_cast<int>(text.size())), areaH / 9));
    // Drops the spacing column after the last glyph. In the example above, 4*12-4 = 44 pixels
    // wide, starting at x=28.
    const int textW = scale * cell * static_cast<int>(text.size()) - scale;
    const int x0 = (image.Width() - textW) / 2;
    const int y0 = areaY + (areaH - 7 * scale) / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        auto it = Glyphs().find(text[i]);
        // A character with no glyph draws nothing but still takes its cell, leaving a blank.
        if (it == Glyphs().end()) continue;
        const std::string rows = it->second;
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 5; ++gx) {
                const size_t at = static_cast<size_t>(gy * 5 + gx);
                if (at >= rows.size() || rows[at] != '#') continue;
                const int px = x0 + static_cast<int>(i) * cell * scale + gx * scale;
                const int py = y0 + gy * scale;
                // The shadow is filled first and offset down and right by a third of the scale (at
                // least one pixel), so the white square drawn next covers all of it except the
                // offset edge.
                image.FillRect(px + std::max(1, scale / 3), py + std::max(1, scale / 3), scale,
                               scale, kShadow);
                image.FillRect(px, py, scale, scale, kWhite);
            }
    }
}

}  // namespace

IndexedImage PicturePainter::Paint(const PictureDesign& design) {
    if (design.style == "turned") {
        // A landscape page scanned the wrong way round: paint it upright, then give it a
        // quarter turn clockwise, so it reads correctly after a turn to the left.
        PictureDesign upright = design;
        // Width and height are swapped so the page, after the turn, has the requested size.
        upright.width = design.height;
        upright.height = design.width;
        // Switching the style to "normal" stops the recursion after one level.
        upright.style = "normal";
        const IndexedImage page = Paint(upright);
        IndexedImage turned(page.Height(), page.Width());
        // All 256 palette entries are copied, since the pixels hold indices into that palette.
        for (int i = 0; i < 256; ++i) turned.SetColor(i, page.Palette()[static_cast<size_t>(i)]);
        const std::vector<std::uint8_t>& pixels = page.Pixels();
        for (int y = 0; y < page.Height(); ++y)
            for (int x = 0; x < page.Width(); ++x)
                turned.Set(page.Height() - 1 - y, x,
                           pixels[static_cast<size_t>(y) * page.Width() + x]);
        return turned;
    }
    IndexedImage image(design.width, design.height);
    const bool over = design.style == "over";
    for (int i = 0; i < 128; ++i) {
        const double t = i / 127.0;
        // The "over" variant uses lower saturation for both ranges, giving a lighter version of
        // the same picture.
        image.SetColor(i, HueColor(design.hue, over ? 0.45 : 0.65, 0.55 + 0.4 * t));
        image.SetColor(128 + i, HueColor(design.hue + 30, over ? 0.35 : 0.55, 0.65 + 0.3 * t));
    }
    image.SetColor(kWhite, {255, 255, 255});
    image.SetColor(kShadow, {40, 40, 48});
    image.SetColor(kPanel, HueColor(design.hue + 180, 0.35, 0.35));

    const int w = image.Width();
    const int h = image.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The shade runs from 0 on the top row to 127 on the bottom row. The max keeps a
            // one-row picture from dividing by zero.
            const int shade = (y * 127) / std::max(1, h - 1);
            // Diagonal bands, each at least 8 pixels and otherwise a sixth of the height,
            // alternate between the two palette ranges. The second range uses only indices
            // 160–223.
            const bool stripe = ((x + y) / std::max(8, h / 6)) % 2 == 0;
            image.Set(x, y, static_cast<std::uint8_t>(stripe ? shade : 128 + shade / 2 + 32));
        }
    if (design.style == "photo") {
        // A simple head-and-shoulders silhouette.
        const int cx = w / 2, cy = h * 2 / 5, r = std::min(w, h) / 5;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int dx = x - cx, dy = y - cy;
                const bool head = dx * dx + dy * dy <= r * r;
                // The body starts below the head. Its half-width is 2.5 times the radius just
                // under the chin and shrinks by one pixel every four rows further down.
                const bool body = y > cy + r && std::abs(dx) < r * 2 - (y - cy - r) / 4 + r / 2;
                if (head || body) image.Set(x, y, kPanel);
            }
        // Photos return here, so they never get a panel or a label.
        return image;
    }
    // A panel at least 9 high keeps DrawLabel's areaH/9 at one or more. The panel is centred and
    // spans 80% of the width.
    const int panelH = std::max(9, h * 2 / 5);
    const int panelY = (h - panelH) / 2;
    image.FillRect(w / 10, panelY, w - w / 5, panelH, kPanel);
    DrawLabel(image, design.label, panelY, panelH);
    return image;
}

}  // namespace demo
