#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QThreadPool>

namespace tavo {

// Small pictures of picture files for lists. Files are read and scaled on worker threads; a
// thumbnail is kept until its file changes (size or modification time), so refreshing a list
// costs nothing for pictures already shown.
class ThumbnailCache : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailCache(QSize size, QObject* parent = nullptr);
    ~ThumbnailCache() override;

    // The thumbnail of a file when it is ready; otherwise a null pixmap, and ready() follows
    // once it has been made (not at all for a file that cannot be read).
    QPixmap thumbnail(const QString& path);
    QSize size() const { return m_size; }
    // How many files were read so far (each change of a file reads it once more).
    int readCount() const { return m_reads; }
    // Waits until every thumbnail asked for has been made (tests).
    void waitForDone() { m_pool.waitForDone(); }

signals:
    void ready(const QString& path);

private:
    struct Entry {
        QDateTime modified;
        qint64 bytes = -1;
        QPixmap pixmap; // null while it is being made
    };
    void made(const QString& path, const QDateTime& modified, qint64 bytes, const QImage& image);

    QSize m_size;
    QHash<QString, Entry> m_entries;
    QThreadPool m_pool;
    int m_reads = 0;
};

} // namespace tavo
