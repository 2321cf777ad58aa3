/*
 * Lays out each SheetEntry as a cell, with its path on a label line above the 1x and 2x pictures
 * side by side. Cells flow left to right into rows that wrap before maxWidth. The work takes two
 * passes: the first computes every cell's position and the sheet's size, the second paints onto an
 * opaque sheet. Each picture sits on a checkerboard so its transparent parts stay visible.
 */
#include "contactsheet.h"

#include <QFont>
#include <QPainter>

namespace skinpictures {

namespace {

constexpr int kMargin = 16;
constexpr int kGap = 12;
constexpr int kLabel = 18;

// For example, a 24×24 picture with a 48×48 twin gives a width of 24 + 12 + 48 = 84, widened to
// the 140 minimum so the path label has room, and a height of 48 + 18 = 66.
QSize CellSize(const SheetEntry& e) {
    const int w = e.normal.width() + kGap + e.dense.width();
    const int h = qMax(e.normal.height(), e.dense.height()) + kLabel;
    return {qMax(w, 140), h};
}

// A light checkerboard shows where a picture is transparent.
void Checker(QPainter& p, const QRect& r) {
    p.fillRect(r, QColor(0xFFFFFF));
    for (int y = r.top(); y < r.bottom(); y += 8) {
        // Rows of squares are 8 pixels high, and every other row starts 8 pixels in. Stepping by
        // 16 leaves alternating squares white, which makes the checkerboard.
        for (int x = r.left() + ((y - r.top()) / 8 % 2) * 8; x < r.right(); x += 16) {
            p.fillRect(QRect(x, y, 8, 8).intersected(r), QColor(0xEEEEEE));
        }
    }
}

}  // namespace

QImage ComposeContactSheet(const std::vector<SheetEntry>& entries, int maxWidth) {
    // Flow the cells into rows first, to know the sheet's height.
    std::vector<QPoint> positions;
    int x = kMargin, y = kMargin, rowHeight = 0, width = 0;
    for (const SheetEntry& e : entries) {
        const QSize cell = CellSize(e);
        // The x > kMargin check never wraps the first cell of a row. A cell wider than the whole
        // sheet therefore gets a row of its own instead of wrapping forever.
        if (x > kMargin && x + cell.width() > maxWidth - kMargin) {
            x = kMargin;
            y += rowHeight + kMargin;
            rowHeight = 0;
        }
        positions.emplace_back(x, y);
        x += cell.width() + kMargin;
        // width tracks the right edge of the widest row, including its trailing margin.
        width = qMax(width, x);
        rowHeight = qMax(rowHeight, cell.height());
    }
    // The sheet is at least 200 pixels wide. With no entries it is 200 × 32: just the two margins.
    QImage sheet(qMax(width, 200), y + rowHeight + kMargin, QImage::Format_RGB32);
    sheet.fill(QColor(0xFAFAFA));
    QPainter p(&sheet);
    QFont font("Noto Sans CJK SC");
    font.setPixelSize(11);
    p.setFont(font);
    for (size_t i = 0; i < entries.size(); ++i) {
        const SheetEntry& e = entries[i];
        const QPoint at = positions[i];
        p.setPen(QColor(0x666666));
        p.drawText(QRect(at.x(), at.y(), CellSize(e).width(), kLabel - 4),
                   Qt::AlignLeft | Qt::AlignVCenter, e.path);
        const QRect one(at.x(), at.y() + kLabel, e.normal.width(), e.normal.height());
        // QRect::right() is the last pixel inside the rectangle, hence the + 1 before the gap.
        const QRect two(one.right() + 1 + kGap, at.y() + kLabel, e.dense.width(), e.dense.height());
        // The checkerboard goes under the pictures, so it shows only where they are transparent.
        Checker(p, one);
        Checker(p, two);
        p.drawImage(one.topLeft(), e.normal);
        p.drawImage(two.topLeft(), e.dense);
    }
    p.end();
    return sheet;
}

}  // namespace skinpictures
