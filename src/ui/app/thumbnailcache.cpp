#include "thumbnailcache.h"

#include <QFileInfo>
#include <QImageReader>

namespace tavo {

namespace {

// Reads a picture scaled to fit size (decoders that can scale while reading do so).
QImage readScaled(const QString& path, QSize size) {
    QImageReader reader(path);
    const QSize full = reader.size();
    if (full.isValid())
        reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (!image.isNull() && (image.width() > size.width() || image.height() > size.height()))
        image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

ThumbnailCache::ThumbnailCache(QSize size, QObject* parent) : QObject(parent), m_size(size) {
    m_pool.setMaxThreadCount(2);
}

ThumbnailCache::~ThumbnailCache() {
    // Pending reads are dropped; a running one finishes before this object goes.
    m_pool.clear();
    m_pool.waitForDone();
}

QPixmap ThumbnailCache::thumbnail(const QString& path) {
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const qint64 bytes = info.size();
    const auto found = m_entries.constFind(path);
    if (found != m_entries.cend() && found->modified == modified && found->bytes == bytes)
        return found->pixmap; // ready, or null while it is being made
    m_entries.insert(path, {modified, bytes, {}});
    ++m_reads;
    const QSize size = m_size;
    m_pool.start([this, path, modified, bytes, size] {
        const QImage image = readScaled(path, size);
        // QImage may cross threads; the pixmap is made on the UI thread.
        QMetaObject::invokeMethod(
            this, [=, this] { made(path, modified, bytes, image); }, Qt::QueuedConnection);
    });
    return {};
}

void ThumbnailCache::made(const QString& path, const QDateTime& modified, qint64 bytes,
                          const QImage& image) {
    const auto entry = m_entries.find(path);
    // A newer version of the file may have been asked for meanwhile.
    if (entry == m_entries.end() || entry->modified != modified || entry->bytes != bytes ||
        image.isNull())
        return;
    entry->pixmap = QPixmap::fromImage(image);
    emit ready(path);
}

} // namespace tavo
