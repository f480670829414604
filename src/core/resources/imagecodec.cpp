#include "imagecodec.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QTransform>

namespace tavo {

std::optional<Picture> Picture::load(const QString& path, QString* error) {
    QImageReader reader(path);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, reader.errorString());
        return std::nullopt;
    }
    return Picture(std::move(image));
}

Picture Picture::filled(int width, int height, QRgb argb) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(argb));
    return Picture(std::move(image));
}

QString Picture::fileDialogFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("All Image Files (%1);;BMP (*.bmp);;JPEG (*.jpg *.jpeg);;All files (*)")
        .arg(patterns.join(u' '));
}

ColorRef Picture::pixel(int x, int y) const {
    const QRgb rgb = m_image.pixel(x, y);
    return makeColorRef(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

Picture Picture::rotated(int degrees) const {
    if (degrees != 90 && degrees != 180 && degrees != 270)
        return *this;
    return Picture(m_image.transformed(QTransform().rotate(degrees)));
}

bool Picture::save(const QString& path, const char* format, int quality, QString* error) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QImageWriter writer(&file, format);
    writer.setQuality(quality);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    QImage image = m_image;
    if (image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_RGB32);
    if (!writer.write(image) || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, writer.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

bool Picture::saveInOwnFormat(const QString& path, QString* error) const {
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

bool rotatePictureForScreen(const QString& path, int r4, bool asBmp, QString* error) {
    static const int kDegrees[] = {0, 270, 180, 90};
    if (r4 < 1 || r4 > 3)
        return true;
    std::optional<Picture> picture = Picture::load(path, error);
    if (!picture)
        return false;
    const Picture turned = picture->rotated(kDegrees[r4]);
    return asBmp ? turned.saveBmp(path, error) : turned.saveJpeg(path, 100, error);
}

} // namespace tavo
