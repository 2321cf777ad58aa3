// The attachment chooser's filter: the platform's own dialog (Qt's, as on a desktop without a
// native one) offers the allowed extensions in any case, and nothing else.
#include "windows/filedialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <filesystem>
#include <fstream>
#include <set>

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

TEST(OpenFileDialogTest, OffersTheAllowedExtensionsInAnyCase) {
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
