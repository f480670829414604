/*
 * Wraps QImage for loading, rotating and saving pictures, and prepares turned copies for rotated
 * screens. Both load overloads go through readPicture, and every save goes through save, which
 * encodes into a memory buffer before handing the bytes to writeFileAtomically. bmpShortfall reads
 * only a BMP's headers and compares the pixel size they announce with the file's length.
 * rotatePictureForScreen maps the register value R4 to a clockwise angle for Picture::rotated, and
 * writeScreenCopies applies it to the BMP and JPEG pictures of a folder.
 */
#include "imagecodec.h"

#include "common/files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>

namespace tavo {

namespace {

std::optional<Picture> readPicture(QImageReader& reader, const QString& name, QString* error) {
    // Auto-transform is off, so orientation metadata is ignored and pixels come back in their
    // stored order.
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(name, reader.errorString());
        return std::nullopt;
    }
    return Picture(std::move(image));
}

} // namespace

std::optional<Picture> Picture::load(const QString& path, QString* error) {
    QImageReader reader(path);
    return readPicture(reader, path, error);
}

std::optional<Picture> Picture::load(QIODevice* device, const QString& name, QString* error) {
    QImageReader reader(device);
    return readPicture(reader, name, error);
}

Picture Picture::filled(int width, int height, QRgb argb) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(argb));
    return Picture(std::move(image));
}

// One "*.format" pattern per format the installed readers report, joined by spaces into the first
// filter.
QString Picture::fileDialogFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("All Image Files (%1);;BMP (*.bmp);;JPEG (*.jpg *.jpeg);;All files (*)")
        .arg(patterns.join(u' '));
}

// The alpha channel is dropped.
ColorRef Picture::pixel(int x, int y) const {
    const QRgb rgb = m_image.pixel(x, y);
    return makeColorRef(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// Any other angle, including 0 and 360, returns an unchanged copy.
Picture Picture::rotated(int degrees) const {
    if (degrees != 90 && degrees != 180 && degrees != 270)
        return *this;
    return Picture(m_image.transformed(QTransform().rotate(degrees)));
}

bool Picture::save(const QString& path, const char* format, int quality, QString* error) const {
    // Encoded in memory first, so that the file is written (and checked) in one safe step.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // With optimised and progressive writing off, a JPEG is written as baseline.
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    QImage image = m_image;
    // Alpha is flattened away before encoding, so BMP and JPEG receive opaque pixels.
    if (image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_RGB32);
    if (!writer.write(image)) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path, writer.errorString());
        return false;
    }
    return writeFileAtomically(path, buffer.data(), error, Durability::UserData);
}

bool Picture::saveInOwnFormat(const QString& path, QString* error) const {
    // The suffix is lower-cased: "PHOTO.JPG" becomes JPEG at quality 100, "A.PNG" the format
    // "png", and a name without a suffix is saved as BMP.
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix == "jpg" || suffix == "jpeg")
        return saveJpeg(path, 100, error);
    return save(path, suffix.isEmpty() ? "bmp" : suffix.constData(), -1, error);
}

bool Picture::saveBmp(const QString& path, QString* error) const {
    return save(path, "bmp", -1, error);
}

bool Picture::saveJpeg(const QString& path, int quality, QString* error) const {
    return save(path, "jpeg", quality, error);
}

bool isBmpName(const QString& fileName) {
    return fileName.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
}

QString bmpShortfall(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // 34 bytes reach the compression field of the 40-byte header; the 12-byte header needs only
    // 26.
    const QByteArray head = file.read(34);
    const qint64 size = file.size();
    if (head.size() < 26 || !head.startsWith("BM"))
        return {};
    // BMP header fields are little-endian.
    const auto u16 = [&](int at) { return quint32(quint8(head[at])) | quint8(head[at + 1]) << 8; };
    const auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
    const qint64 dataOffset = u32(10);
    const quint32 headerSize = u32(14);
    qint64 width, height, bits;
    quint32 compression = 0;
    // In the 12-byte header the sides and the bit depth are 16-bit fields at 18, 20 and 24.
    if (headerSize == 12) { // the old OS/2 header
        width = u16(18);
        height = u16(20);
        bits = u16(24);
    } else if (headerSize >= 40 && head.size() >= 34) {
        width = qint32(u32(18));
        // A negative height marks a top-down picture; only its magnitude counts for the size.
        height = std::abs(qint64(qint32(u32(22))));
        bits = u16(28);
        compression = u32(30);
    } else {
        return {};
    }
    // Run-length data has no fixed length: only its start must lie in the file.
    const bool packed = compression == 1 || compression == 2;
    // Rows are padded to 4 bytes: width 10 at 24 bits gives (240 + 31) / 32 * 4 = 32 bytes; with
    // height 5 and data at 54, 214 bytes are needed, so a 200-byte file is reported.
    const qint64 stride = (width * bits + 31) / 32 * 4;
    const qint64 needed = dataOffset + (packed ? 1 : stride * height);
    // A zero or negative width yields no message.
    if (width <= 0 || needed <= size)
        return {};
    return QStringLiteral("the file ends after %1 of the %2 bytes its header announces")
        .arg(size)
        .arg(needed);
}

bool rotatePictureForScreen(const QString& path, int r4, bool asBmp, QString* error) {
    return rotatePictureForScreen(path, path, r4, asBmp, error);
}

bool rotatePictureForScreen(const QString& source, const QString& target, int r4, bool asBmp,
                            QString* error) {
    // Indexed by R4; slot 0 is never used, since R4 values outside 1 to 3 take the copy branch
    // below.
    static const int kDegrees[] = {0, 270, 180, 90};
    // No turn is needed: the same path is left as it is, and a different target receives a byte
    // copy of the source.
    if (r4 < 1 || r4 > 3) {
        QByteArray bytes;
        return source == target ||
               (readWholeFile(source, &bytes, error) && writeFileAtomically(target, bytes, error));
    }
    std::optional<Picture> picture = Picture::load(source, error);
    if (!picture)
        return false;
    const Picture turned = picture->rotated(kDegrees[r4]);
    return asBmp ? turned.saveBmp(target, error) : turned.saveJpeg(target, 100, error);
}

bool writeScreenCopies(const QString& imageFolder, const QString& folder, int r4,
                       const QMap<QString, QString>& replaced,
                       const std::function<void(const QString& name)>& done, QString* error) {
    if (!makeFolder(folder, error))
        return false;
    const QDir image(imageFolder);
    for (const QString& name : image.entryList(QDir::Files, QDir::Name)) {
        // The text after the last dot; a name without a dot is compared whole, and suffixes are
        // matched case-sensitively, so "x.Bmp" gets no copy but is still passed to done.
        const QString suffix = name.section(u'.', -1);
        if (suffix == QLatin1String("BMP") || suffix == QLatin1String("bmp") ||
            suffix == QLatin1String("JPG") || suffix == QLatin1String("jpg")) {
            // The first failure stops the loop: done is not called for that name or any later one.
            if (!rotatePictureForScreen(replaced.value(name, image.filePath(name)),
                                        QDir(folder).filePath(name), r4, isBmpName(name), error))
                return false;
        }
        done(name);
    }
    return true;
}

} // namespace tavo
