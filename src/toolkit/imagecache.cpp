/*
 * Keeps two process-wide maps: one from path, size and pixel ratio to a decoded pixmap, one from
 * skin folder and name to a resolved path, each rechecked at most once a second. Draw parses an
 * attribute string, resolves its file through Resolve, gets the picture through Load, which
 * decodes via Decode and trims the pixmap cache by least recent use, and paints it whole, tiled or
 * nine-sliced. A missing file is not remembered, so each repaint looks for it again, and Draw
 * registers absolute paths with AwaitedPictures. The byte total stays right only because pixmaps
 * are replaced through SetPixmap.
 */
#include "toolkit/imagecache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>
#include <algorithm>
#include <map>
#include <vector>

#include "toolkit/awaitedpictures.h"
#include "toolkit/imageattr.h"
#include "toolkit/paintmanagerui.h"
#include "toolkit/uiutil.h"

namespace ts {

namespace {

// A picture or resolution checked less than this long ago is returned without touching the file
// system.
constexpr qint64 kRecheckMs = 1000;
// Decoded pictures kept at most (scrolling through a thousand video tiles decodes a thousand
// pictures); the least recently drawn go first, and are decoded again when next drawn.
constexpr qint64 kMaxCachedBytes = 24LL * 1024 * 1024;

struct Entry {
    QPixmap pixmap;
    QDateTime modified;
    // -1 until a decode, so a new entry never matches a real file size.
    qint64 size = -1;
    qint64 checkedAt = 0;
    // The value of a counter that rises on each Load; lower means drawn longer ago.
    quint64 lastUse = 0;
};

struct Resolved {
    std::string path;
    qint64 checkedAt = 0;
};

std::map<std::string, Entry>& Pixmaps() {
    static std::map<std::string, Entry> cache;
    return cache;
}

std::map<std::string, Resolved>& Resolutions() {
    static std::map<std::string, Resolved> cache;
    return cache;
}

qint64 Bytes(const QPixmap& pm) {
    // A 100x50 pixmap of depth 32 counts 20000 bytes; depths below 8 count as one byte per pixel.
    return static_cast<qint64>(pm.width()) * pm.height() * std::max(pm.depth(), 8) / 8;
}

// The bytes of all decoded pictures in the cache.
qint64& CachedBytes() {
    static qint64 total = 0;
    return total;
}

void SetPixmap(Entry& e, QPixmap pm) {
    // Adding the new size and subtracting the old keeps the total exact, also when either pixmap
    // is null and counts 0.
    CachedBytes() += Bytes(pm) - Bytes(e.pixmap);
    e.pixmap = std::move(pm);
}

// Drops the least recently drawn pictures until the decoded ones fit the limit again (to three
// quarters of it, so the next pictures do not each start another pass).
void TrimPixmaps(const std::string& keep) {
    auto& cache = Pixmaps();
    qint64& total = CachedBytes();
    if (total <= kMaxCachedBytes) return;
    std::vector<std::pair<quint64, std::string>> byUse;
    for (const auto& [key, e] : cache)
        if (!e.pixmap.isNull() && key != keep) byUse.emplace_back(e.lastUse, key);
    std::sort(byUse.begin(), byUse.end());
    for (const auto& [use, key] : byUse) {
        // With the 24 MiB limit, dropping stops once the total is at most 18 MiB.
        if (total <= kMaxCachedBytes * 3 / 4) break;
        auto it = cache.find(key);
        total -= Bytes(it->second.pixmap);
        cache.erase(it);
    }
}

qint64 Now() {
    return QDateTime::currentMSecsSinceEpoch();
}

bool IsSvg(const std::string& path) {
    return ui_util::EndsWithNoCase(path, ".svg");
}

QPixmap Decode(const QString& file, QSize size, qreal dpr) {
    if (file.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgRenderer renderer(file);
        if (!renderer.isValid()) return QPixmap();
        // An SVG is rendered at the requested size, or its own default size when none is given.
        QSize logical = size.isValid() && !size.isEmpty() ? size : renderer.defaultSize();
        // The image is in device pixels: a 20x20 request at ratio 2 renders 40x40 and the pixmap's
        // ratio keeps it 20x20 logical.
        QImage image((logical * dpr), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        renderer.render(&p);
        p.end();
        QPixmap pm = QPixmap::fromImage(image);
        pm.setDevicePixelRatio(dpr);
        return pm;
    }
    QString chosen = file;
    qreal ratio = 1.0;
    if (dpr > 1.0) {
        QFileInfo info(file);
        QString dense = info.path() + "/" + info.completeBaseName() + "@2x." + info.suffix();
        if (QFileInfo::exists(dense)) {
            chosen = dense;
            ratio = 2.0;
        }
    }
    QImageReader reader(chosen);
    // The format comes from the file's bytes, so a suffix that does not match its content still
    // decodes.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) return QPixmap();
    QPixmap pm = QPixmap::fromImage(image);
    pm.setDevicePixelRatio(ratio);
    return pm;
}

void DrawNineSlice(QPainter& p, const QRect& dest, const QPixmap& pm, const QRect& src,
                   const RECT& c) {
    const qreal r = pm.devicePixelRatio();
    // Corner widths are logical pixels; S scales them to the source picture's device pixels.
    auto S = [r](int v) { return static_cast<int>(v * r); };
    int l = c.left, t = c.top, rr = c.right, b = c.bottom;
    int sx[4] = {src.left(), src.left() + S(l), src.right() + 1 - S(rr), src.right() + 1};
    int sy[4] = {src.top(), src.top() + S(t), src.bottom() + 1 - S(b), src.bottom() + 1};
    int dx[4] = {dest.left(), dest.left() + l, dest.right() + 1 - rr, dest.right() + 1};
    int dy[4] = {dest.top(), dest.top() + t, dest.bottom() + 1 - b, dest.bottom() + 1};
    // Nine pieces: the corners keep their size, the edges stretch in one direction and the centre
    // in both.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            QRect s(sx[j], sy[i], sx[j + 1] - sx[j], sy[i + 1] - sy[i]);
            QRect d(dx[j], dy[i], dx[j + 1] - dx[j], dy[i + 1] - dy[i]);
            // A zero corner gives an empty piece, which is skipped rather than drawn.
            if (s.width() > 0 && s.height() > 0 && d.width() > 0 && d.height() > 0)
                p.drawPixmap(d, pm, s);
        }
    }
}

}  // namespace

QPixmap ImageCache::Load(const std::string& path, QSize size, qreal dpr) {
    if (path.empty()) return QPixmap();
    std::string key = path;
    // Only SVG keys carry the size, since they are rendered per size; a raster file shares one
    // entry across sizes but not across ratios.
    if (IsSvg(path))
        key += "#" + std::to_string(size.width()) + "x" + std::to_string(size.height());
    key += "@" + std::to_string(dpr);
    Entry& e = Pixmaps()[key];
    static quint64 uses = 0;
    e.lastUse = ++uses;
    const qint64 now = Now();
    // Inside the recheck window even a null picture is returned as it is.
    if (e.checkedAt != 0 && now - e.checkedAt < kRecheckMs) return e.pixmap;
    e.checkedAt = now;
    QFileInfo info(ui_util::Q(path));
    if (!info.exists()) {
        // The bytes are released through SetPixmap before the entry is wiped, so the total loses
        // the old picture.
        SetPixmap(e, QPixmap());
        e = Entry{};  // looked for again at once: it may be a download that is just ending
        return QPixmap();
    }
    // Same modification time and size means the decoded picture is still current; anything else
    // decodes again.
    if (!e.pixmap.isNull() && info.lastModified() == e.modified && info.size() == e.size)
        return e.pixmap;
    SetPixmap(e, Decode(info.filePath(), size, dpr));
    e.modified = info.lastModified();
    e.size = info.size();
    const QPixmap decoded = e.pixmap;
    TrimPixmaps(key);  // may drop other entries: `e` stays valid, but is not used after it
    return decoded;
}

std::string ImageCache::Resolve(CPaintManagerUI* pm, const std::string& file) {
    std::string folder = pm != nullptr ? pm->GetSkinFolder() : std::string();
    // The folder is part of the key, so the same name under two skins resolves separately.
    std::string key = folder + "|" + file;
    Resolved& r = Resolutions()[key];
    const qint64 now = Now();
    // A name that found no file is looked up again at once: its file may be arriving.
    if (r.checkedAt != 0 && now - r.checkedAt < kRecheckMs && !r.path.empty()) return r.path;
    r.checkedAt = now;
    // Without a manager the name is resolved with an empty second argument to ResolveResourcePath.
    r.path = pm != nullptr ? pm->ResolvePath(file)
                           : CPaintManagerUI::ResolveResourcePath(file, std::string());
    return r.path;
}

bool ImageCache::Draw(QPainter& painter, const QRect& controlRect, const std::string& image,
                      CPaintManagerUI* pm) {
    TImageAttrUI attr;
    if (!ParseImageAttribute(image, attr)) return false;
    std::string path = Resolve(pm, attr.sFile);
    if (path.empty()) {
        // An absolute path names a downloaded picture, which may still be on its way.
        const std::string file = ui_util::Trim(attr.sFile);
        // The device is cast to a widget; painting on a pixmap or image gives nullptr to Await.
        if (!file.empty() && file[0] == '/')
            AwaitedPictures::Await(file, dynamic_cast<QWidget*>(painter.device()));
        return false;
    }
    QRect dest = controlRect;
    if (attr.bHasDest) {
        // dest is relative to the control: dest='4,4,20,20' in a control at (100,50) draws at
        // QRect(104,54,16,16).
        dest = QRect(controlRect.left() + attr.rcDest.left, controlRect.top() + attr.rcDest.top,
                     attr.rcDest.right - attr.rcDest.left, attr.rcDest.bottom - attr.rcDest.top);
    }
    if (dest.width() <= 0 || dest.height() <= 0) return false;
    qreal dpr = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    QPixmap pm2 = Load(path, dest.size(), dpr);
    if (pm2.isNull()) return false;
    // The source is scaled by the pixmap's ratio: source='0,0,10,10' on an @2x picture takes 20x20
    // device pixels.
    QRect src = attr.bHasSource
                    ? QRect(static_cast<int>(attr.rcSource.left * pm2.devicePixelRatio()),
                            static_cast<int>(attr.rcSource.top * pm2.devicePixelRatio()),
                            static_cast<int>((attr.rcSource.right - attr.rcSource.left) *
                                             pm2.devicePixelRatio()),
                            static_cast<int>((attr.rcSource.bottom - attr.rcSource.top) *
                                             pm2.devicePixelRatio()))
                    : pm2.rect();
    // A source reaching past the picture is cut to it; one entirely outside draws nothing.
    src = src.intersected(pm2.rect());
    if (src.isEmpty()) return false;
    painter.save();
    // Clipping to the control keeps a dest that reaches beyond it from painting outside.
    painter.setClipRect(controlRect, Qt::IntersectClip);
    // Fade multiplies the painter's current opacity: fade 128 at opacity 1 gives about 0.5.
    painter.setOpacity(painter.opacity() * attr.nFade / 255.0);
    if (attr.bXTiled || attr.bYTiled) {
        QPixmap tile = pm2.copy(src);
        tile.setDevicePixelRatio(pm2.devicePixelRatio());
        QSizeF logical = tile.deviceIndependentSize();
        // The untiled direction stretches across the whole dest: xtiled alone with a 16x16 tile in
        // a 100x30 dest draws 16x30 tiles at x offsets 0, 16, …, 96.
        int tw = attr.bXTiled ? static_cast<int>(logical.width()) : dest.width();
        int th = attr.bYTiled ? static_cast<int>(logical.height()) : dest.height();
        // Restored before returning so every save is matched.
        if (tw <= 0 || th <= 0) {
            painter.restore();
            return false;
        }
        for (int y = dest.top(); y <= dest.bottom(); y += th)
            for (int x = dest.left(); x <= dest.right(); x += tw)
                painter.drawPixmap(QRect(x, y, tw, th), tile, tile.rect());
    } else if (attr.rcCorner.left || attr.rcCorner.top || attr.rcCorner.right ||
               attr.rcCorner.bottom) {
        DrawNineSlice(painter, dest, pm2, src, attr.rcCorner);
    } else {
        painter.drawPixmap(dest, pm2, src);
    }
    painter.restore();
    return true;
}

// Drops both maps and zeroes the byte total they were counted in.
void ImageCache::Clear() {
    Pixmaps().clear();
    CachedBytes() = 0;
    Resolutions().clear();
}

}  // namespace ts
