// BMP files and the module's raw pictures: any bytes convert or fail with FormatError; a
// converted picture has the raw length of its size and reads back as a picture of that size.

#include "common/bytes.h"
#include "compiler/rawpicture.h"
#include "fuzzsupport.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavo;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    try {
        const QImage fromBmp = readModulePicture(bytes, 0, 0);
        const QByteArray raw = bmpToRawPicture(bytes);
        if (raw.size() != qsizetype(fromBmp.width()) * fromBmp.height() * 2 + 2)
            fuzz::violated();
    } catch (const FormatError&) {
    }
    // The same bytes as a raw picture of a size taken from its first bytes.
    if (size >= 2) {
        const int width = data[0] % 64, height = data[1] % 64;
        try {
            const QImage image = rawPictureToImage(bytes.mid(2), width, height);
            if (image.size() != QSize(width, height))
                fuzz::violated();
        } catch (const FormatError&) {
        }
    }
    return 0;
}
