// One PNG showing every generated picture at 1x and 2x with its path, for a human to look at.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace skinpictures {

struct SheetEntry {
    QString path;
    QImage normal;  // 1x
    QImage dense;   // 2x
};

QImage ComposeContactSheet(const std::vector<SheetEntry>& entries, int maxWidth = 1800);

}  // namespace skinpictures
