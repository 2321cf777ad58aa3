// tessaly_skinpictures <table> <installation folder> [--sheet <png>]
// Writes every picture of the table (and its @2x twin) below the installation folder; with
// --sheet also a contact sheet of all of them. Any bad line fails the build with its reason.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "contactsheet.h"
#include "picturepainter.h"
#include "picturetable.h"

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "skinpictures: %s\n", message.toUtf8().constData());
    return 1;
}

bool Save(const QImage& image, const QString& file) {
    if (!QDir().mkpath(QFileInfo(file).path())) return false;
    // Written beside and renamed into place, so a half-written picture is never staged.
    const QString partial = file + ".part";
    if (!image.save(partial, "PNG")) return false;
    QFile::remove(file);
    return QFile::rename(partial, file);
}

}  // namespace

int main(int argc, char** argv) {
    // Runs during the build, where there is no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && !(args.size() == 5 && args[3] == "--sheet")) {
        return Fail("usage: tessaly_skinpictures <table> <installation folder> [--sheet <png>]");
    }
    QFile table(args[1]);
    if (!table.open(QIODevice::ReadOnly)) return Fail("cannot read " + args[1]);
    std::vector<skinpictures::PictureSpec> pictures;
    std::string error;
    if (!skinpictures::ParsePictureTable(table.readAll().toStdString(), pictures, error)) {
        return Fail(args[1] + ": " + QString::fromStdString(error));
    }
    const QString home = args[2];
    std::vector<skinpictures::SheetEntry> sheet;
    for (const auto& spec : pictures) {
        skinpictures::SheetEntry entry{QString::fromStdString(spec.path), {}, {}};
        QString reason;
        entry.normal = skinpictures::RenderPicture(spec, 1, reason);
        if (reason.isEmpty()) entry.dense = skinpictures::RenderPicture(spec, 2, reason);
        if (!reason.isEmpty()) {
            return Fail(QString("%1: line %2: %3").arg(args[1]).arg(spec.line).arg(reason));
        }
        const QString normal = home + "/" + QString::fromStdString(spec.path);
        const QString dense =
            home + "/" + QString::fromStdString(skinpictures::DensePath(spec.path));
        if (!Save(entry.normal, normal) || !Save(entry.dense, dense)) {
            return Fail("cannot write " + normal);
        }
        sheet.push_back(std::move(entry));
    }
    if (args.size() == 5 && !Save(skinpictures::ComposeContactSheet(sheet), args[4])) {
        return Fail("cannot write " + args[4]);
    }
    return 0;
}
