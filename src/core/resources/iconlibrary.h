#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>

class QPainter;

namespace tavo {

// An icon library (".ICO", unrelated to the Windows icon format) packs numbered icons of
// RGB 5-6-5 pixels behind a fixed 256 KB index. All numbers are big-endian.
namespace iconformat {
constexpr qint64 kIndexSize = 0x40000;
// Pixel addresses count 16-bit words from the start of the file; the first icon follows the
// index.
constexpr std::uint32_t kFirstAddress = kIndexSize / 2;
// The large layout marks itself with sixteen bytes 0x11 in the last 16-byte index slot; the
// reader looks at bytes 4 to 7 of that slot only.
constexpr qint64 kMarkerOffset = 0x3FFF0;
constexpr char kMarkerByte = 0x11;
constexpr int kMarkerSize = 16;
// The normal layout stores width and height in one byte each.
constexpr int kNormalMaxSide = 255;
constexpr int kLargeMaxSide = 0xFFFF;
} // namespace iconformat

enum class IconLayout {
    Normal, // 8-byte entries, icons 0 to 32767, sides up to 255 pixels
    Large,  // 16-byte entries, icons 0 to 16382, sides up to 65535 pixels
};

// Bytes per index entry and the number of icon numbers the index can hold.
int iconEntrySize(IconLayout layout);
int iconCapacity(IconLayout layout);

// One index entry as stored in the file.
struct IconEntry {
    enum class State {
        Absent,  // no icon with this number (zero width and height, or beyond the index)
        Present, // the pixel block lies inside the file, after the index
        Damaged, // the entry points into the index or past the end of the file
    };
    State state = State::Absent;
    int width = 0;
    int height = 0;
    std::uint32_t address = 0;     // byte offset of the pixels divided by 2
    std::uint16_t transparent = 0; // RGB 5-6-5

    bool present() const { return state == State::Present; }
    qint64 byteOffset() const { return qint64(address) * 2; }
    qint64 byteSize() const { return qint64(width) * height * 2; }
};

// Whether the pixels of an icon's transparent colour are drawn.
enum class IconBackground {
    Drawn,       // every pixel is drawn
    Transparent, // pixels of the icon's transparent colour are left out
};

// An icon read from a library: its entry and its pixels widened to 24-bit colours.
struct Icon {
    IconEntry entry;
    // Format_RGB32, or Format_ARGB32 with the transparent pixels at alpha 0; null when the icon
    // is absent or could not be read.
    QImage image;
    // Why a damaged or unreadable icon was not read; empty otherwise.
    QString error;
};

// Reads one icon library. The index is loaded in a single read when the library is opened and
// kept; each icon then costs one read of its pixel block. Every entry is checked against the
// file's length before its pixels are read, so a damaged library never leads to a read outside
// the file. The file stays open while the object lives, so index and pixels always come from the
// same file even when the library is generated again meanwhile. Not for use by several threads
// at once.
class IconLibrary {
public:
    IconLibrary();
    ~IconLibrary();
    IconLibrary(IconLibrary&&) noexcept;
    IconLibrary& operator=(IconLibrary&&) noexcept;

    // Opens a library and loads its index. False (with errorString()) when the file cannot be
    // opened or is too short to hold an index.
    bool open(const QString& path);
    bool isOpen() const;
    const QString& errorString() const { return m_error; }

    const QString& path() const { return m_path; }
    qint64 fileSize() const { return m_fileSize; }
    IconLayout layout() const { return m_layout; }

    // The entry of icon n; numbers outside the index answer Absent.
    IconEntry entry(int n) const;
    // The numbers of all entries in the given state (present or damaged icons), ascending.
    QList<int> iconNumbers(IconEntry::State state) const;

    Icon readIcon(int n, IconBackground background = IconBackground::Drawn) const;

    // Draws icon n with its top-left corner at position. Absent icons draw nothing and return
    // an empty string; a damaged or unreadable icon draws nothing and returns the reason.
    QString draw(QPainter& painter, int n, QPoint position,
                 IconBackground background = IconBackground::Drawn) const;

private:
    QString m_path;
    QString m_error;
    QByteArray m_index;
    qint64 m_fileSize = 0;
    IconLayout m_layout = IconLayout::Normal;
    std::unique_ptr<QFile> m_file;
};

// The bytes of an index entry (iconEntrySize of them), to be placed at n * iconEntrySize.
QByteArray encodeIconEntry(IconLayout layout, int width, int height, std::uint32_t address,
                           std::uint16_t transparent);

} // namespace tavo
