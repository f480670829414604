/*
 * Reads icon libraries. open loads the fixed-size index in one read and detects the layout from
 * the marker slot; entry decodes one index slot on demand and classifies it as absent, present or
 * damaged by checking its pixel block against the file length. readIcon seeks to a present icon's
 * block and turns its big-endian RGB 5-6-5 words into a 32-bit image, optionally keying out the
 * transparent colour; draw only paints what readIcon returns. encodeIconEntry produces the bytes
 * that decodeEntry reads back, both sized by iconEntrySize. Until open succeeds, every entry
 * answers Absent and no pixels are read.
 */
#include "iconlibrary.h"

#include "common/bytes.h"
#include "common/color.h"

#include <QFileInfo>
#include <QPainter>

namespace tavo {

using namespace iconformat;

namespace {

// qRgb sets alpha to 255, so widened colours are always opaque; only the keyed branch of readIcon
// produces transparent pixels.
QRgb widened(std::uint16_t value) {
    const ColorRef c = fromRgb565(value);
    return qRgb(redOf(c), greenOf(c), blueOf(c));
}

// Reached only for Damaged entries, so once a zero side and an offset inside the index are ruled
// out, the block must run past the end of the file.
QString entryDamage(const IconEntry& entry, qint64 fileSize) {
    if (entry.width == 0 || entry.height == 0)
        return QStringLiteral("its size %1 x %2 has a zero side")
            .arg(entry.width)
            .arg(entry.height);
    if (entry.byteOffset() < kIndexSize)
        return QStringLiteral("its pixel data address 0x%1 points into the index")
            .arg(entry.address, 0, 16);
    return QStringLiteral("its %1 x %2 pixels at byte 0x%3 reach past the end of the file (%4 "
                          "bytes)")
        .arg(entry.width)
        .arg(entry.height)
        .arg(entry.byteOffset(), 0, 16)
        .arg(fileSize);
}

// Bytes 4 to 7 of the last 16-byte index slot tell the layout.
IconLayout detectLayout(const QByteArray& index) {
    // Any other content at these four bytes, zeros included, selects the normal layout.
    return index.mid(kMarkerOffset + 4, 4) == QByteArray(4, kMarkerByte) ? IconLayout::Large
                                                                         : IconLayout::Normal;
}

// Slot n starts at n * entry size: n = 3 begins at byte 24 in the normal layout and at byte 48 in
// the large one. Numbers outside the capacity return a default entry, which is Absent.
IconEntry decodeEntry(const QByteArray& index, IconLayout layout, int n, qint64 fileSize) {
    IconEntry entry;
    if (n < 0 || n >= iconCapacity(layout))
        return entry;
    ByteReader reader(index, qint64(n) * iconEntrySize(layout));
    const bool large = layout == IconLayout::Large;
    entry.width = int(large ? reader.u16() : reader.u8());
    entry.height = int(large ? reader.u16() : reader.u8());
    entry.address = reader.u32();
    entry.transparent = std::uint16_t(reader.u16());
    // Zero width and height together mean an empty slot, whatever address it holds.
    if (entry.width == 0 && entry.height == 0)
        return entry;
    // The end test is written as size <= fileSize - offset, so it cannot overflow. Example: a 4 x
    // 3 icon at address 0x20000 starts at byte 0x40000, spans 24 bytes and is Present only if the
    // file holds at least 0x40018 bytes.
    const bool inside = entry.width > 0 && entry.height > 0 && entry.byteOffset() >= kIndexSize &&
                        entry.byteSize() <= fileSize - entry.byteOffset();
    entry.state = inside ? IconEntry::State::Present : IconEntry::State::Damaged;
    return entry;
}

} // namespace

// Normal entries are exactly 1+1+4+2 = 8 bytes; large ones hold 2+2+4+2 = 10 bytes and are padded
// to 16.
int iconEntrySize(IconLayout layout) {
    return layout == IconLayout::Large ? 16 : 8;
}

// Normal: 0x40000 / 8 = 32768 numbers (0 to 32767); large: 0x40000 / 16 − 1 = 16383 numbers (0 to
// 16382).
int iconCapacity(IconLayout layout) {
    // In the large layout the last slot holds the layout marker.
    return int(kIndexSize / iconEntrySize(layout)) - (layout == IconLayout::Large ? 1 : 0);
}

QByteArray encodeIconEntry(IconLayout layout, int width, int height, std::uint32_t address,
                           std::uint16_t transparent) {
    ByteWriter writer;
    if (layout == IconLayout::Large) {
        writer.u16(unsigned(width));
        writer.u16(unsigned(height));
    } else {
        writer.u8(unsigned(width));
        writer.u8(unsigned(height));
    }
    writer.u32(address);
    writer.u16(transparent);
    // The large layout writes 10 bytes, so it is padded up to its 16-byte slot.
    writer.padTo(iconEntrySize(layout));
    return writer.take();
}

IconLibrary::IconLibrary() = default;
IconLibrary::~IconLibrary() = default;
IconLibrary::IconLibrary(IconLibrary&&) noexcept = default;
IconLibrary& IconLibrary::operator=(IconLibrary&&) noexcept = default;

// All state is reset first, so a failed open leaves no index and no layout from an earlier
// library, only the new path and the error.
bool IconLibrary::open(const QString& path) {
    m_path = path;
    m_index.clear();
    m_fileSize = 0;
    m_layout = IconLayout::Normal;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        m_error = QStringLiteral("Cannot open icon library \"%1\": %2")
                      .arg(QFileInfo(path).fileName(), file->errorString());
        m_file.reset();
        return false;
    }
    m_fileSize = file->size();
    m_index = file->read(kIndexSize);
    // Refusing a file shorter than the index guarantees fileSize >= kIndexSize, which the bounds
    // test in decodeEntry relies on.
    if (m_index.size() != kIndexSize) {
        m_error = QStringLiteral("\"%1\" is not an icon library: it holds %2 bytes, fewer than "
                                 "its %3-byte index")
                      .arg(QFileInfo(path).fileName())
                      .arg(m_fileSize)
                      .arg(kIndexSize);
        m_index.clear();
        m_file.reset();
        return false;
    }
    m_layout = detectLayout(m_index);
    // The file is kept only after the index passed its checks, so isOpen is false for every
    // refused file.
    m_file = std::move(file);
    m_error.clear();
    return true;
}

bool IconLibrary::isOpen() const {
    return m_file != nullptr;
}

IconEntry IconLibrary::entry(int n) const {
    if (!isOpen())
        return {};
    return decodeEntry(m_index, m_layout, n, m_fileSize);
}

QList<int> IconLibrary::iconNumbers(IconEntry::State state) const {
    QList<int> numbers;
    for (int n = 0, count = isOpen() ? iconCapacity(m_layout) : 0; n < count; ++n)
        if (entry(n).state == state)
            numbers.append(n);
    return numbers;
}

Icon IconLibrary::readIcon(int n, IconBackground background) const {
    Icon icon;
    icon.entry = entry(n);
    const QString name = QFileInfo(m_path).fileName();
    if (icon.entry.state == IconEntry::State::Damaged) {
        icon.error = QStringLiteral("Icon %1 of \"%2\" is damaged: %3")
                         .arg(n)
                         .arg(name, entryDamage(icon.entry, m_fileSize));
        return icon;
    }
    if (!icon.entry.present())
        return icon;

    QByteArray pixels;
    // A failed seek leaves pixels empty, so the size check below reports 0 bytes read.
    if (m_file->seek(icon.entry.byteOffset()))
        pixels = m_file->read(icon.entry.byteSize());
    if (pixels.size() != icon.entry.byteSize()) {
        icon.error = QStringLiteral("Icon %1 of \"%2\" cannot be read: only %3 of its %4 bytes "
                                    "could be read")
                         .arg(n)
                         .arg(name)
                         .arg(pixels.size())
                         .arg(icon.entry.byteSize());
        return icon;
    }

    const bool keyed = background == IconBackground::Transparent;
    QImage image(icon.entry.width, icon.entry.height,
                 keyed ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const auto* src = reinterpret_cast<const std::uint8_t*>(pixels.constData());
    const int width = icon.entry.width;
    for (int y = 0; y < icon.entry.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, src += 2) {
            // Pixels are big-endian: the bytes 0xF8 0x00 give 0xF800, full red in 5-6-5.
            const auto value = std::uint16_t((src[0] << 8) | src[1]);
            // A keyed pixel becomes 0, which is transparent black in Format_ARGB32; with
            // IconBackground::Drawn the transparent colour is widened like any other.
            line[x] = keyed && value == icon.entry.transparent ? 0 : widened(value);
        }
    }
    icon.image = std::move(image);
    return icon;
}

QString IconLibrary::draw(QPainter& painter, int n, QPoint position,
                          IconBackground background) const {
    const Icon icon = readIcon(n, background);
    if (!icon.image.isNull())
        painter.drawImage(position, icon.image);
    return icon.error;
}

} // namespace tavo
