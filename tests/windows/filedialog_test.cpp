// The attachment chooser's filter offers the allowed extensions in any case, and nothing else:
// under the case-sensitive glob matching of a desktop's native chooser, and in Qt's own dialog
// (used where there is none).
#include "windows/filedialog.h"

#include <gtest/gtest.h>

#include <fnmatch.h>

#include <QFileDialog>
#include <QFileSystemModel>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "guitestenv.h"

namespace ts {
namespace {

// The names the dialog offers in `folder` under `filter`: listed and selectable.
std::set<std::string> OfferedNames(const std::string& folder, const OpenFileFilter& filter) {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setNameFilter(QString::fromStdString(OpenFileNameFilter(filter)));
    dialog.setDirectory(QString::fromStdString(folder));
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (model == nullptr) {
        ADD_FAILURE() << "the dialog has no file system model";
        return {};
    }
    const QModelIndex root = model->index(QString::fromStdString(folder));
    // The model reads the folder on its own thread.
    EXPECT_TRUE(test::WaitUntil([&] {
        model->fetchMore(root);
        return model->rowCount(root) >= 1 && !model->canFetchMore(root);
    }));
    test::PumpEvents(200);  // the last names of the folder
    std::set<std::string> offered;
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        if ((model->flags(index) & Qt::ItemIsEnabled) != 0 && !model->isDir(index)) {
            offered.insert(model->fileName(index).toStdString());
        }
    }
    return offered;
}

// The patterns of "description (pattern …)": the words inside the last parentheses.
std::vector<std::string> FilterPatterns(const std::string& text) {
    const std::size_t open = text.rfind('(');
    const std::size_t close = text.rfind(')');
    std::vector<std::string> patterns;
    if (open == std::string::npos || close == std::string::npos || close < open) return patterns;
    std::istringstream words(text.substr(open + 1, close - open - 1));
    for (std::string word; words >> word;) patterns.push_back(word);
    return patterns;
}

TEST(OpenFileDialogTest, GlobPatternsMatchTheExtensionInAnyCase) {
    const OpenFileFilter filter{"图片文件(*.jpg,*.png,etc)", {"*.jpg", "*.png"}};
    const std::vector<std::string> patterns = FilterPatterns(OpenFileNameFilter(filter));
    ASSERT_EQ(patterns.size(), 2u);
    struct Case {
        const char* name;
        bool offered;
    };
    const Case cases[] = {
        {"a.jpg", true},      {"b.Jpg", true},    {"c.JPG", true},
        {"d.pNg", true},      {"讲义.PNG", true}, {"e.gif", false},
        {"f.jpg.txt", false}, {"gjpg", false},    {"h.jpeg", false},
    };
    for (const Case& c : cases) {
        const bool matched = std::any_of(patterns.begin(), patterns.end(), [&](const auto& p) {
            return fnmatch(p.c_str(), c.name, 0) == 0;  // case-sensitive, as a glob is
        });
        EXPECT_EQ(matched, c.offered) << c.name;
    }
}

TEST(OpenFileDialogTest, QtsOwnDialogOffersTheAllowedExtensionsInAnyCase) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessaly-filter-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name :
         {"a.jpg", "b.Jpg", "c.JPG", "d.pNg", "e.gif", "f.txt", "g.jpg.txt", "hjpg", "讲义.PNG"}) {
        std::ofstream(folder / name) << "x";
    }
    const OpenFileFilter filter{"图片文件(*.jpg,*.png,etc)", {"*.jpg", "*.png"}};
    EXPECT_EQ(OfferedNames(folder.string(), filter),
              (std::set<std::string>{"a.jpg", "b.Jpg", "c.JPG", "d.pNg", "讲义.PNG"}));
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

}  // namespace
}  // namespace ts
