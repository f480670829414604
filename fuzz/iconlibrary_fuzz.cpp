// Icon libraries: a library file with any index entries and pixel bytes opens, lists and draws
// its icons without reading outside the file, and an icon that is read has its entry's size.
//
// Input, kept compact because every library starts with a 256 KB index: byte 0 bit 0 sets the
// large-layout marker, bit 1 lists the library's icons; byte 1 is the number of entries that
// follow, each a 16-bit icon number (high byte first) and the entry's bytes; whatever remains is
// the pixel area after the index.

#include "fuzzsupport.h"
#include "resources/iconlibrary.h"

#include <QImage>
#include <QPainter>

#include <sys/mman.h>
#include <unistd.h>

namespace {

int libraryFile() {
    static const int fd = memfd_create("tavo-fuzz-icons", 0);
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavo::fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavo;
    using namespace tavo::iconformat;
    if (size < 2)
        return 0;
    const IconLayout layout = data[0] & 1 ? IconLayout::Large : IconLayout::Normal;
    const int entrySize = iconEntrySize(layout);
    static QByteArray file; // kept: a fresh 256 KB buffer for every input costs more than the rest
    file.fill('\0', kIndexSize);
    QList<int> placed;
    std::size_t at = 2;
    for (int i = 0; i < data[1] && at + 2 + std::size_t(entrySize) <= size; ++i) {
        const int number = (data[at] << 8 | data[at + 1]) % iconCapacity(layout);
        file.replace(qsizetype(number) * entrySize, entrySize,
                     reinterpret_cast<const char*>(data + at + 2), entrySize);
        placed << number;
        at += 2 + std::size_t(entrySize);
    }
    if (layout == IconLayout::Large)
        file.replace(kMarkerOffset, kMarkerSize, QByteArray(kMarkerSize, kMarkerByte));
    file.append(reinterpret_cast<const char*>(data + at), qsizetype(size - at));

    const int fd = libraryFile();
    if (fd < 0 || ftruncate(fd, 0) != 0 ||
        pwrite(fd, file.constData(), file.size(), 0) != file.size())
        return 0;
    IconLibrary library;
    if (!library.open(QStringLiteral("/proc/self/fd/%1").arg(fd)))
        return 0;
    QImage canvas(64, 64, QImage::Format_RGB32);
    QPainter painter(&canvas);
    // Listing walks the whole index, which costs: only some inputs do it; the others read the
    // entries they placed.
    const QList<int> numbers = data[0] & 2 ? library.iconNumbers(IconEntry::State::Present) +
                                                 library.iconNumbers(IconEntry::State::Damaged)
                                           : placed;
    for (const int n : numbers.mid(0, 16)) {
        const Icon icon = library.readIcon(n, IconBackground::Transparent);
        if (!icon.image.isNull() && icon.image.size() != QSize(icon.entry.width, icon.entry.height))
            fuzz::violated();
        library.draw(painter, n, QPoint(-5, 3));
    }
    library.entry(-1);
    library.entry(iconCapacity(layout));
    return 0;
}
