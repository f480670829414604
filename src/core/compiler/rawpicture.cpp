#include "rawpicture.h"

#include "common/bytes.h"
#include "common/color.h"
#include "common/files.h"
#include "common/translations.h"

#include <QtEndian>

#include <array>

namespace tavo {
namespace {

// Headers claiming a larger side are taken as damaged: no module screen comes near it, and the
// limit keeps every size computation far from overflow.
constexpr qint64 kMaxSide = 16384;
// Pixels a byte of run-length data may stand for at most: a 2-byte run gives up to 255.
constexpr qint64 kMaxPixelsPerRunLengthByte = 128;

constexpr qsizetype kFileHeaderSize = 14;
constexpr qsizetype kInfoHeaderSize = 40;
// Bit-field masks (red, green, blue) stand right behind a 40-byte info header, and at the same
// place inside the larger headers.
constexpr qsizetype kMaskOffset = kFileHeaderSize + kInfoHeaderSize;

enum Compression : quint32 {
    Uncompressed = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
    AlphaBitFields = 6
};

[[noreturn]] void refuse(const QString& message) {
    throw FormatError(message.toStdString());
}

quint16 le16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}
quint32 le32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// How 16-bit pixels are to be read.
enum class Pixel16 { Rgb555, Rgb565 };

struct BmpLayout {
    int width = 0;
    int height = 0; // always positive; topDown says the row order
    bool topDown = false;
    int bitsPerPixel = 0;
    quint32 compression = Uncompressed;
    qsizetype headerEnd = 0; // where a palette starts
    qsizetype dataOffset = 0;
    qsizetype stride = 0;
    Pixel16 pixel16 = Pixel16::Rgb555;
};

bool isRunLength(const BmpLayout& layout) {
    return layout.compression == Rle8 || layout.compression == Rle4;
}

std::array<quint32, 3> colourMasks(const QByteArray& bmp) {
    if (bmp.size() < kMaskOffset + 12)
        refuse(strings::text(strings::BmpMasksPastEnd));
    return {le32(bmp, kMaskOffset), le32(bmp, kMaskOffset + 4), le32(bmp, kMaskOffset + 8)};
}

// Checks the depth and compression pair and, for bit fields, that the masks name a layout this
// converter reads; any other mask would give wrong colours.
void checkEncoding(const QByteArray& bmp, BmpLayout& layout) {
    const int bits = layout.bitsPerPixel;
    const quint32 compression = layout.compression;
    const bool bitFields = compression == BitFields || compression == AlphaBitFields;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        refuse(strings::text(strings::BmpBitsUnsupported).arg(bits));
    const bool runLength = (compression == Rle8 && bits == 8) || (compression == Rle4 && bits == 4);
    if (compression != Uncompressed && !runLength && !(bitFields && (bits == 16 || bits == 32)))
        refuse(strings::text(strings::BmpCompressionUnsupported).arg(compression).arg(bits));
    if (!bitFields)
        return;
    const auto masks = colourMasks(bmp);
    if (bits == 16 && masks == std::array<quint32, 3>{0xF800, 0x07E0, 0x001F})
        layout.pixel16 = Pixel16::Rgb565;
    else if (bits == 16 && masks == std::array<quint32, 3>{0x7C00, 0x03E0, 0x001F})
        layout.pixel16 = Pixel16::Rgb555;
    else if (bits != 32 || masks != std::array<quint32, 3>{0xFF0000, 0xFF00, 0xFF})
        refuse(strings::text(strings::BmpMasksUnsupported)
                   .arg(masks[0], 0, 16)
                   .arg(masks[1], 0, 16)
                   .arg(masks[2], 0, 16));
}

BmpLayout readLayout(const QByteArray& bmp) {
    if (bmp.size() < 2 || le16(bmp, 0) != 0x4D42)
        refuse(strings::text(strings::BmpNotBmp));
    if (bmp.size() < kFileHeaderSize + kInfoHeaderSize)
        refuse(strings::text(strings::BmpHeaderTruncated));
    const quint32 infoSize = le32(bmp, 14);
    if (infoSize < kInfoHeaderSize)
        refuse(strings::text(strings::BmpHeaderSizeUnsupported).arg(infoSize));
    if (infoSize > quint32(bmp.size() - kFileHeaderSize))
        refuse(strings::text(strings::BmpHeaderPastEnd));

    BmpLayout layout;
    const qint64 width = qint32(le32(bmp, 18));
    const qint64 height = qint32(le32(bmp, 22));
    if (width <= 0 || height == 0 || width > kMaxSide || qAbs(height) > kMaxSide)
        refuse(strings::text(strings::BmpSizeImplausible).arg(width).arg(height));
    layout.width = int(width);
    layout.height = int(qAbs(height));
    layout.topDown = height < 0;
    layout.bitsPerPixel = le16(bmp, 28);
    layout.compression = le32(bmp, 30);
    checkEncoding(bmp, layout);

    layout.headerEnd = kFileHeaderSize + infoSize;
    layout.dataOffset = le32(bmp, 10);
    if (layout.dataOffset < layout.headerEnd)
        refuse(strings::text(strings::BmpOffsetInHeader).arg(layout.dataOffset));
    layout.stride = (qint64(layout.bitsPerPixel) * width + 31) / 32 * 4;
    if (isRunLength(layout)) {
        // Standard encoders need at least one 2-byte run per 255 pixels; a header promising
        // far more pixels than the data can hold is damaged.
        const qint64 dataBytes = bmp.size() - layout.dataOffset;
        if (dataBytes < 2 || width * layout.height > kMaxPixelsPerRunLengthByte * dataBytes)
            refuse(strings::text(strings::BmpRunLengthTooShort)
                       .arg(qMax(dataBytes, qint64(0)))
                       .arg(width)
                       .arg(layout.height));
        return layout;
    }
    // The last row needs only its pixels, not its padding.
    const qint64 lastRowBytes = (qint64(layout.bitsPerPixel) * width + 7) / 8;
    const qint64 needed = layout.dataOffset + layout.stride * (layout.height - 1) + lastRowBytes;
    if (needed > bmp.size())
        refuse(strings::text(strings::BmpPixelsPastEnd).arg(needed).arg(bmp.size()));
    return layout;
}

// The palette as 5-6-5 words; indices without an entry in the file stay black.
std::array<quint16, 256> readPalette(const QByteArray& bmp, const BmpLayout& layout) {
    std::array<quint16, 256> palette{};
    const qint64 depthColours = qint64(1) << layout.bitsPerPixel;
    const quint32 used = le32(bmp, 46);
    qint64 count = used == 0 || used > depthColours ? depthColours : used;
    count = qMin(count, (layout.dataOffset - layout.headerEnd) / 4);
    for (qint64 i = 0; i < count; ++i) {
        const uchar* entry =
            reinterpret_cast<const uchar*>(bmp.constData()) + layout.headerEnd + 4 * i;
        palette[i] = rgb565(entry[2], entry[1], entry[0]);
    }
    return palette;
}

// The 5-6-5 reduction of a pixel read as one little-endian word: blue in bits 0-7, green in 8-15,
// red in 16-23; the top byte is ignored.
inline quint16 bgrWordTo565(quint32 p) {
    return quint16(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
}

inline quint16 from555(unsigned p) {
    return quint16((((p >> 10) & 0x1F) << 11) | (((p >> 5) & 0x1F) << 6) | (p & 0x1F));
}

// The row loops below are written so that the compiler vectorises them (plain indexed loops,
// no aliasing). With GCC on x86-64 they are also built for AVX2, chosen at run time, and the
// plain SSE2 build stays for processors without it.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define TAVO_PIXEL_LOOP __attribute__((target_clones("avx2", "default"), optimize("O3")))
#else
#define TAVO_PIXEL_LOOP
#endif

// Stores a row of 5-6-5 values low byte first and answers their byte sum.
TAVO_PIXEL_LOOP quint32 finishRow(quint16* __restrict out, int width) {
    quint32 sum = 0;
    for (int x = 0; x < width; ++x) {
        const quint16 p = out[x];
        sum += (p & 0xFFu) + (p >> 8);
        out[x] = qToLittleEndian(p);
    }
    return sum;
}

// A row of 24-bit pixels (blue, green, red) as 5-6-5 values stored low byte first; answers
// their byte sum.
TAVO_PIXEL_LOOP quint32 bgr24Row(const uchar* __restrict src, quint16* __restrict out, int width) {
    quint32 sum = 0;
    for (int x = 0; x < width; ++x) {
        const unsigned blue = src[3 * x], green = src[3 * x + 1], red = src[3 * x + 2];
        const quint16 p = quint16(((red & 0xF8u) << 8) | ((green & 0xFCu) << 3) | (blue >> 3));
        sum += (p & 0xFFu) + (p >> 8);
        out[x] = qToLittleEndian(p);
    }
    return sum;
}

// Calls convertRow(source row, target row) for every row, top row of the picture first; the
// converter stores the row's pixels and answers their byte sum. Answers the picture's sum.
template <typename ConvertRow>
quint16 forEachRowSummed(const QByteArray& bmp, const BmpLayout& layout, quint16* target,
                         ConvertRow convertRow) {
    const uchar* pixels = reinterpret_cast<const uchar*>(bmp.constData()) + layout.dataOffset;
    const int width = layout.width;
    quint32 sum = 0;
    for (int y = 0; y < layout.height; ++y) {
        const int fileRow = layout.topDown ? y : layout.height - 1 - y;
        sum += convertRow(pixels + fileRow * layout.stride, target + qsizetype(y) * width);
    }
    return quint16(sum);
}

// As forEachRowSummed, for decoders that fill the target row with 5-6-5 values; those are then
// stored low byte first and summed while the row is still in the cache.
template <typename DecodeRow>
quint16 forEachRow(const QByteArray& bmp, const BmpLayout& layout, quint16* target,
                   DecodeRow decodeRow) {
    const int width = layout.width;
    return forEachRowSummed(bmp, layout, target, [&](const uchar* src, quint16* out) {
        decodeRow(src, out);
        return finishRow(out, width);
    });
}

quint16 decodeIndexed8(const QByteArray& pixels, const BmpLayout& layout,
                       const std::array<quint16, 256>& palette, quint16* target) {
    const int w = layout.width;
    return forEachRow(pixels, layout, target, [w, &palette](const uchar* src, quint16* out) {
        for (int x = 0; x < w; ++x)
            out[x] = palette[src[x]];
    });
}

// Expands run-length data into one palette index per pixel, rows in file order. Pixels the data
// skips (end of line, end of picture, jumps) keep index 0.
QByteArray expandRunLength(const QByteArray& bmp, const BmpLayout& layout) {
    const qint64 w = layout.width;
    const qint64 h = layout.height;
    const bool nibbles = layout.compression == Rle4;
    QByteArray indices(w * h, '\0');
    const uchar* p = reinterpret_cast<const uchar*>(bmp.constData()) + layout.dataOffset;
    const uchar* const end = reinterpret_cast<const uchar*>(bmp.constData()) + bmp.size();
    qint64 x = 0;
    qint64 y = 0;
    auto store = [&](int index) {
        if (x < w)
            indices[y * w + x] = char(index);
        ++x;
    };
    auto pixelOf = [&](const uchar* bytes, int i) {
        return nibbles ? (i & 1 ? bytes[i / 2] & 0x0F : bytes[i / 2] >> 4) : bytes[i];
    };
    auto refuseShort = [] { refuse(strings::text(strings::BmpRunLengthEndsEarly)); };
    while (y < h) {
        if (end - p < 2) {
            if (y == h - 1 && x >= w) // last row complete, only the end mark is missing
                break;
            refuseShort();
        }
        const int count = p[0];
        const int value = p[1];
        p += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                store(nibbles ? ((i & 1) ? value & 0x0F : value >> 4) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (end - p < 2)
                refuseShort();
            x += p[0];
            y += p[1];
            p += 2;
        } else {
            const qint64 bytes = nibbles ? (value + 1) / 2 : value;
            if (end - p < bytes)
                refuseShort();
            for (int i = 0; i < value; ++i)
                store(pixelOf(p, i));
            // Literals end on a 16-bit boundary.
            p += qMin<qint64>((bytes + 1) & ~qint64(1), end - p);
        }
    }
    return indices;
}

// Decodes every pixel into the target and answers the byte sum of the stored pixels.
quint16 decodePixels(const QByteArray& bmp, const BmpLayout& layout, quint16* target) {
    const int w = layout.width;
    if (isRunLength(layout)) {
        // Decoded as an uncompressed picture of one index byte per pixel.
        const QByteArray indices = expandRunLength(bmp, layout);
        BmpLayout expanded = layout;
        expanded.bitsPerPixel = 8;
        expanded.dataOffset = 0;
        expanded.stride = w;
        return decodeIndexed8(indices, expanded, readPalette(bmp, layout), target);
    }
    switch (layout.bitsPerPixel) {
    case 1: {
        const auto palette = readPalette(bmp, layout);
        return forEachRow(bmp, layout, target, [w, &palette](const uchar* src, quint16* out) {
            for (int x = 0; x < w; ++x)
                out[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
        });
    }
    case 4: {
        const auto palette = readPalette(bmp, layout);
        return forEachRow(bmp, layout, target, [w, &palette](const uchar* src, quint16* out) {
            for (int x = 0; x < w; ++x)
                out[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F];
        });
    }
    case 8:
        return decodeIndexed8(bmp, layout, readPalette(bmp, layout), target);
    case 16:
        if (layout.pixel16 == Pixel16::Rgb565)
            return forEachRow(bmp, layout, target, [w](const uchar* src, quint16* out) {
                for (int x = 0; x < w; ++x)
                    out[x] = qFromLittleEndian<quint16>(src + 2 * x);
            });
        return forEachRow(bmp, layout, target, [w](const uchar* src, quint16* out) {
            for (int x = 0; x < w; ++x)
                out[x] = from555(qFromLittleEndian<quint16>(src + 2 * x));
        });
    case 24:
        return forEachRowSummed(bmp, layout, target, [w](const uchar* src, quint16* out) {
            return bgr24Row(src, out, w);
        });
    default: // 32: blue, green, red and an ignored byte
        return forEachRow(bmp, layout, target, [w](const uchar* src, quint16* out) {
            for (int x = 0; x < w; ++x, src += 4)
                out[x] = bgrWordTo565(qFromLittleEndian<quint32>(src));
        });
    }
}

} // namespace

QByteArray bmpToRawPicture(const QByteArray& bmp) {
    QByteArray raw;
    bmpToRawPicture(bmp, raw);
    return raw;
}

void bmpToRawPicture(const QByteArray& bmp, QByteArray& raw) {
    const BmpLayout layout = readLayout(bmp);
    const qsizetype pixelBytes = qsizetype(layout.width) * layout.height * 2;
    raw.resize(pixelBytes + 2);
    // QByteArray storage is aligned for any scalar, and every row starts at an even offset.
    const quint16 sum = decodePixels(bmp, layout, reinterpret_cast<quint16*>(raw.data()));
    qToLittleEndian(sum, raw.data() + pixelBytes);
}

QImage rawPictureToImage(const QByteArray& raw, int width, int height, RawByteOrder order) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        refuse(strings::text(strings::RawSizeImplausible).arg(width).arg(height));
    const qsizetype pixelBytes = qsizetype(width) * height * 2;
    if (raw.size() != pixelBytes + 2)
        refuse(strings::text(strings::RawByteCount)
                   .arg(width)
                   .arg(height)
                   .arg(pixelBytes + 2)
                   .arg(raw.size()));
    // The sum is the same in either byte order.
    if (byteSum(QByteArray::fromRawData(raw.constData(), pixelBytes)) !=
        qFromLittleEndian<quint16>(raw.constData() + pixelBytes))
        refuse(strings::text(strings::RawSumMismatch));
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        refuse(strings::text(strings::PictureNoMemory).arg(width).arg(height));
    const uchar* src = reinterpret_cast<const uchar*>(raw.constData());
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, src += 2) {
            const ColorRef c =
                fromRgb565(order == RawByteOrder::LowFirst ? qFromLittleEndian<quint16>(src)
                                                           : qFromBigEndian<quint16>(src));
            line[x] = qRgb(redOf(c), greenOf(c), blueOf(c));
        }
    }
    return image;
}

QImage readModulePicture(const QByteArray& data, int width, int height, RawByteOrder order) {
    const bool rawLength = data.size() == qsizetype(width) * height * 2 + 2;
    if (!rawLength && data.startsWith("BM")) {
        const BmpLayout layout = readLayout(data);
        return rawPictureToImage(bmpToRawPicture(data), layout.width, layout.height);
    }
    return rawPictureToImage(data, width, height, order);
}

bool convertBmpFileToRaw(const QString& bmpPath, const QString& rawPath, QString* error) {
    QByteArray raw;
    return decodeFile(bmpPath, error, [&](const QByteArray& bmp) { raw = bmpToRawPicture(bmp); }) &&
           writeFileAtomically(rawPath, raw, error);
}

} // namespace tavo
