#pragma once

#include "common/bytes.h"
#include "common/color.h"
#include "resources/iconlibrary.h"
#include "support/testfiles.h"

#include <QImage>
#include <QMap>

namespace tavo::test {

// Colours that keep their value through RGB 5-6-5.
inline constexpr QRgb kRed = 0xFFF80000;
inline constexpr QRgb kGreen = 0xFF00FC00;
inline constexpr QRgb kBlue = 0xFF0000F8;
inline constexpr QRgb kWhite = 0xFFF8FCF8;
inline constexpr QRgb kBlack = 0xFF000000;

// An icon of one colour whose pixel (0, 0), its transparent colour, is black.
inline QImage solidIcon(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, 0, kBlack);
    return image;
}

// Writes an icon library in the normal layout holding the given icons (by number); each icon's
// transparent colour is its pixel (0, 0).
inline void writeIconLibrary(const QString& path, const QMap<int, QImage>& icons) {
    QByteArray file(iconformat::kIndexSize, '\0');
    for (auto it = icons.begin(); it != icons.end(); ++it) {
        const QImage& image = *it;
        auto to565 = [](QRgb c) { return rgb565(qRed(c), qGreen(c), qBlue(c)); };
        const auto address = std::uint32_t(file.size() / 2);
        file.replace(qsizetype(it.key()) * 8, 8,
                     encodeIconEntry(IconLayout::Normal, image.width(), image.height(), address,
                                     to565(image.pixel(0, 0))));
        ByteWriter pixels;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                pixels.u16(to565(image.pixel(x, y)));
        file += pixels.data();
    }
    writeFile(path, file);
}

} // namespace tavo::test
