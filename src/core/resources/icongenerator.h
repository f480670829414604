#pragma once

#include "resources/iconlibrary.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

namespace tavo {

// A picture that becomes one icon of a library.
struct IconSource {
    QString path;
    QString fileName;
    int number = 0; // the library numbering rule applied to the file name
    QSize size;     // read from the picture's header; invalid when the header is unreadable
};

// Describes one picture file for the generator.
IconSource iconSource(const QString& path);

// The pictures directly in a folder whose upper-cased name contains ".BMP", ".JPG", ".ICO",
// ".GIF" or ".PNG", sorted by icon number (then by name, so that the order is reproducible).
QList<IconSource> scanIconFolder(const QString& folder);

// True when a picture is wider or higher than the normal layout allows, so that the library
// must use the large layout.
bool needsLargeIcons(const QList<IconSource>& sources);

// A picture as its icon will be drawn: colours reduced to RGB 5-6-5 and widened again, pixels
// of the transparent colour (that of pixel (0, 0)) left out. A null image, with the reason in
// error, when the picture cannot be read.
QImage iconPreview(const QString& path, QString* error = nullptr);

// Called before each picture is converted (position counts from 0) with the status text.
using IconProgress = std::function<void(int position, int count, const QString& status)>;

struct IconPictureResult {
    IconSource source;
    bool written = false; // the picture is an icon of the library
    QSize size;
    std::uint32_t address = 0;
    std::uint16_t transparent = 0;
    // Why the picture was left out (a later picture took its number, it cannot be loaded,
    // ...); empty for a written one.
    QString note;
};

struct IconGenerationResult {
    bool ok = false;
    // When ok is false: why no library was written (an existing file is left untouched).
    QString error;
    // One per source, in the order the pictures were converted.
    QList<IconPictureResult> pictures;
    // One message that names every picture left out and why; empty when none was.
    QString skippedMessage;

    // The icons the library holds.
    int writtenCount() const;
};

// Builds an icon library from pictures in the given order: each icon's transparent colour is
// its pixel (0, 0), pixel blocks follow the index without gaps, and a later picture with the
// same number takes over the index entry. Pictures whose number does not fit the index, that
// cannot be loaded or that are too large for any layout are left out and reported. Pictures
// larger than 255 pixels in the normal layout refuse the whole library. The file is replaced
// only when the library is complete.
IconGenerationResult generateIconLibrary(const QList<IconSource>& sources,
                                         const QString& outputPath, IconLayout layout,
                                         const IconProgress& progress = {});

} // namespace tavo
