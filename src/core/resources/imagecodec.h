#pragma once

#include "common/color.h"

#include <QImage>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace tavo {

// Loading, scaling, rotating and saving pictures (BMP of every depth, JPEG, PNG, GIF and
// whatever else the installed image plugins read).
class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image) : m_image(std::move(image)) {}

    // Loads a file; nullopt with a message in error when it cannot be read.
    static std::optional<Picture> load(const QString& path, QString* error = nullptr);
    // Loads from an open device, decoding as it reads; name goes into the message.
    static std::optional<Picture> load(QIODevice* device, const QString& name,
                                       QString* error = nullptr);
    // A new 32-bit picture filled with one colour.
    static Picture filled(int width, int height, QRgb argb);
    // The file-dialog filter of every loadable format.
    static QString fileDialogFilter();

    bool isNull() const { return m_image.isNull(); }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    QSize size() const { return m_image.size(); }
    ColorRef pixel(int x, int y) const;
    const QImage& image() const { return m_image; }
    QImage& image() { return m_image; }

    // The picture turned clockwise by 90, 180 or 270 degrees (other angles: a copy).
    Picture rotated(int degrees) const;

    // Writes the file atomically; false with a message in error on failure.
    bool saveBmp(const QString& path, QString* error = nullptr) const;
    // Baseline JPEG; quality 100 unless given (-1: the encoder's default).
    bool saveJpeg(const QString& path, int quality = 100, QString* error = nullptr) const;
    // Writes the file atomically in the format its name says: BMP, JPEG (quality 100) or
    // another format the image plugins write.
    bool saveInOwnFormat(const QString& path, QString* error = nullptr) const;

private:
    bool save(const QString& path, const char* format, int quality, QString* error) const;
    QImage m_image;
};

// Whether a picture file name is a BMP (the module takes those as raw pictures).
bool isBmpName(const QString& fileName);

// Why a BMP file cannot hold the pixels its header announces (the file was cut short); empty
// when it can or the file is no BMP. Readers fill a cut BMP silently, but the module takes BMP
// pages byte for byte.
QString bmpShortfall(const QString& path);

// Rotates a picture file in place for a rotated screen: register R4 = 1 turns it by 270
// degrees, 2 by 180, 3 by 90 (clockwise); the file is written back as BMP or as JPEG.
bool rotatePictureForScreen(const QString& path, int r4, bool asBmp, QString* error = nullptr);
// The same from source into target (a byte copy for other values of R4): a picture that cannot
// be read is named by its source, one that cannot be written by its target.
bool rotatePictureForScreen(const QString& source, const QString& target, int r4, bool asBmp,
                            QString* error);

// Writes into folder (made here) the turned copies that generation takes the pictures of a
// rotated screen from (TEMP): every BMP and JPEG picture of imageFolder by its suffix (".BMP",
// ".bmp", ".JPG", ".jpg"), turned as rotatePictureForScreen turns it for R4. A picture named in
// replaced is taken from the file given there (its new version). Every file name of imageFolder
// is handed to done once its copy, if it has one, is written. False with the reason in error.
bool writeScreenCopies(const QString& imageFolder, const QString& folder, int r4,
                       const QMap<QString, QString>& replaced,
                       const std::function<void(const QString& name)>& done, QString* error);

} // namespace tavo
