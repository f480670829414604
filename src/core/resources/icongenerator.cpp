/*
 * Builds an icon library file from numbered pictures, and previews pictures as the module will
 * show them. scanIconFolder collects a folder's picture files with their leading number and header
 * size, sorted by number then name. generateIconLibrary first refuses, for the normal layout, any
 * picture too large by its header size. It then streams each picture through LibraryWriter. The
 * writer reserves the index at the file start, appends each icon's RGB 5-6-5 pixel block and fills
 * that icon's entry in an in-memory index, and commit() writes the finished index back at offset
 * 0. An unusable picture is left out with a note and the run goes on; a write error, address
 * overflow or a decoded picture too large for the normal layout stops it.
 */
#include "icongenerator.h"

#include "common/color.h"
#include "common/files.h"
#include "common/names.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace tavo {

using namespace iconformat;

namespace {

// Matched with contains on the upper-cased name, so "1.BMP.BAK" also counts as a picture.
const char* const kPictureExtensions[] = {".BMP", ".JPG", ".ICO", ".GIF", ".PNG"};

// Loads a picture as 32-bit pixels whose red, green and blue are the stored, unpremultiplied
// values.
QImage loadPicture(const QString& path, QString* error) {
    QImageReader reader(path);
    // Pixels are taken as stored; an orientation tag does not turn the icon.
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) {
        *error = QStringLiteral("cannot be loaded: %1").arg(reader.errorString());
        return {};
    }
    // The two 32-bit formats are read channel by channel as they are; any other format,
    // premultiplied ones included, is converted to ARGB32 first.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    return image;
}

// The picture's pixels as RGB 5-6-5, high byte first, row by row.
QByteArray pixelBlock(const QImage& image) {
    // Two bytes per pixel: a 10 x 4 picture gives 80 bytes.
    QByteArray block(qsizetype(image.width()) * image.height() * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<std::uint8_t*>(block.data());
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // A value 0x1234 is written as 0x12, then 0x34.
            const std::uint16_t value = rgb565(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
            *out++ = std::uint8_t(value >> 8);
            *out++ = std::uint8_t(value);
        }
    }
    return block;
}

int maxSide(IconLayout layout) {
    return layout == IconLayout::Large ? kLargeMaxSide : kNormalMaxSide;
}

bool tooLarge(QSize size, int side) {
    return size.width() > side || size.height() > side;
}

QString sizeText(QSize size) {
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

QString oversizeError(const QStringList& pictures) {
    return QStringLiteral("Pictures larger than %1 x %1 pixels need the large icon layout "
                          "(\"Allows the production of ICON files larger than 255*255 "
                          "pixels\"): %2")
        .arg(kNormalMaxSide)
        .arg(pictures.join(QStringLiteral(", ")));
}

// In the normal layout the entry of icon 32766 shares its bytes 4 to 7 with the large-layout
// marker; an entry that happens to hold the marker there would turn the library into a large
// one for every reader.
bool entryLooksLikeMarker(IconLayout layout, int n, const QByteArray& entry) {
    // Only the number whose entry starts exactly at kMarkerOffset can collide, and only in the
    // normal layout.
    return layout == IconLayout::Normal && qint64(n) * entry.size() == kMarkerOffset &&
           entry.mid(4, 4) == QByteArray(4, kMarkerByte);
}

// Why a picture's number cannot take an index entry, or an empty string.
QString numberProblem(IconLayout layout, int n) {
    if (n < iconCapacity(layout))
        return {};
    return QStringLiteral("icon number %1 does not fit the %2 index (0 to %3)")
        .arg(n)
        .arg(layout == IconLayout::Large ? QStringLiteral("large-icon") : QStringLiteral("normal"))
        .arg(iconCapacity(layout) - 1);
}

QString skippedMessage(const QList<IconPictureResult>& pictures) {
    QStringList lines;
    for (const IconPictureResult& p : pictures)
        if (!p.written)
            lines.append(QStringLiteral("%1: %2").arg(p.source.fileName, p.note));
    if (lines.isEmpty())
        return {};
    // For example, two bad pictures out of five give "2 of 5 pictures were left out of the icon
    // library:" followed by one line each.
    return QStringLiteral("%1 of %2 pictures were left out of the icon library:\n%3")
        .arg(lines.size())
        .arg(pictures.size())
        .arg(lines.join(u'\n'));
}

// A picture whose index entry a later picture with the same number took over is not in the
// library (its pixels stay behind unreferenced): it counts as left out, naming its successor.
void noteReplacedIcons(QList<IconPictureResult>& pictures) {
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        if (!pictures[i].written)
            continue;
        // Searching from the end names the last picture with the same number. Entries are
        // overwritten in order, so that picture's entry is the one left in the index.
        for (qsizetype j = pictures.size() - 1; j > i; --j) {
            if (pictures[j].written && pictures[j].source.number == pictures[i].source.number) {
                pictures[i].written = false;
                pictures[i].note = QStringLiteral("replaced by %1, which has the same icon number")
                                       .arg(pictures[j].source.fileName);
                break;
            }
        }
    }
}

QString oversizeItem(const QString& fileName, QSize size) {
    return QStringLiteral("%1 (%2)").arg(fileName, sizeText(size));
}

// Writes a library: a placeholder index first, then each icon's pixel block as it comes, and the
// real index last. Nothing replaces the target file until commit().
class LibraryWriter {
public:
    // Failed stops the whole generation; LeftOut skips only that picture.
    enum class Step { Written, LeftOut, Failed };

    LibraryWriter(const QString& path, IconLayout layout)
        : m_file(path, Durability::UserData), m_layout(layout), m_index(kIndexSize, '\0') {}

    bool open() {
        // The zeroed placeholder reserves the index space at the start, so pixel blocks follow it;
        // commit() overwrites it.
        if (m_file.open() && m_file.write(m_index))
            return true;
        fail(m_file.errorString());
        return false;
    }

    // Converts one picture; its result says why it was left out.
    Step add(IconPictureResult& picture) {
        const IconSource& source = picture.source;
        // The number is checked before decoding, so a picture with an unusable number is not
        // loaded.
        picture.note = numberProblem(m_layout, source.number);
        if (!picture.note.isEmpty())
            return Step::LeftOut;
        const QImage image = loadPicture(source.path, &picture.note);
        if (image.isNull())
            return Step::LeftOut;
        picture.size = image.size();
        // generateIconLibrary checks sizes from file headers; a picture whose decoded size is
        // larger than its header size is caught here.
        if (tooLarge(picture.size, maxSide(m_layout))) {
            if (m_layout == IconLayout::Normal) // the header promised a smaller picture
                return fail(oversizeError({oversizeItem(source.fileName, picture.size)}));
            picture.note = QStringLiteral("its size %1 exceeds %2 x %2 pixels")
                               .arg(sizeText(picture.size))
                               .arg(kLargeMaxSide);
            return Step::LeftOut;
        }
        // The top-left pixel's colour becomes the icon's transparent colour.
        const QRgb first = image.pixel(0, 0);
        picture.transparent = rgb565(qRed(first), qGreen(first), qBlue(first));
        const qint64 pixels = qint64(picture.size.width()) * picture.size.height();
        // m_counter counts pixels, and each pixel takes two bytes, so the limit on 32-bit
        // addresses is reported in bytes as twice UINT32_MAX.
        if (m_counter + pixels > qint64(UINT32_MAX))
            return fail(QStringLiteral("The icon library would grow beyond the %1 bytes its pixel "
                                       "addresses can reach")
                            .arg(qint64(UINT32_MAX) * 2));
        const QByteArray entry =
            encodeIconEntry(m_layout, picture.size.width(), picture.size.height(),
                            std::uint32_t(m_counter), picture.transparent);
        // Only the encoded bytes show the collision, so it is checked after encoding but before
        // any pixels are written.
        if (entryLooksLikeMarker(m_layout, source.number, entry)) {
            picture.note = QStringLiteral("its index entry would read as the large-icon layout "
                                          "marker; give it another number");
            return Step::LeftOut;
        }
        const QByteArray block = pixelBlock(image);
        if (!m_file.write(block))
            return fail(m_file.errorString());
        picture.address = std::uint32_t(m_counter);
        m_counter += pixels;
        // The entry of number n starts at n times the entry size. A later picture with the same
        // number overwrites it, while this block stays in the file.
        m_index.replace(qint64(source.number) * entry.size(), entry.size(), entry);
        picture.written = true;
        return Step::Written;
    }

    bool commit() {
        // The marker is written only at commit, over whatever index bytes lie there.
        if (m_layout == IconLayout::Large)
            m_index.replace(kMarkerOffset, kMarkerSize, QByteArray(kMarkerSize, kMarkerByte));
        // Seeking back to 0 overwrites the placeholder with the finished index; the target is
        // replaced only by this commit().
        if (m_file.seek(0) && m_file.write(m_index) && m_file.commit())
            return true;
        fail(m_file.errorString());
        return false;
    }

    const QString& error() const { return m_error; }

private:
    Step fail(const QString& error) {
        m_error = error;
        return Step::Failed;
    }

    SafeFile m_file;
    IconLayout m_layout;
    QByteArray m_index;
    // Addresses start at kFirstAddress rather than 0 and grow by each picture's pixel count.
    qint64 m_counter = kFirstAddress;
    QString m_error;
};

} // namespace

QImage iconPreview(const QString& path, QString* error) {
    QString reason;
    const QImage picture = loadPicture(path, &reason);
    if (picture.isNull()) {
        if (error)
            *error = QStringLiteral("%1 %2").arg(QFileInfo(path).fileName(), reason);
        return {};
    }
    // Uses the same top-left rule as LibraryWriter::add, so the preview shows the same
    // transparency.
    const QRgb first = picture.pixel(0, 0);
    const std::uint16_t transparent = rgb565(qRed(first), qGreen(first), qBlue(first));
    QImage preview(picture.size(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(preview.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint16_t value = rgb565(qRed(in[x]), qGreen(in[x]), qBlue(in[x]));
            const ColorRef shown = fromRgb565(value);
            // Colours are compared after 5-6-5 conversion, so colours that differ only in the
            // dropped low bits also turn transparent.
            out[x] = value == transparent
                         ? qRgba(0, 0, 0, 0)
                         : qRgb(int(redOf(shown)), int(greenOf(shown)), int(blueOf(shown)));
        }
    }
    return preview;
}

int IconGenerationResult::writtenCount() const {
    return int(std::count_if(pictures.begin(), pictures.end(),
                             [](const IconPictureResult& p) { return p.written; }));
}

IconSource iconSource(const QString& path) {
    IconSource source;
    source.path = path;
    source.fileName = QFileInfo(path).fileName();
    source.number = leadingNumber(source.fileName);
    // The size is read from the file header without decoding; an unreadable file gives an invalid
    // QSize, which tooLarge does not count as too large.
    source.size = QImageReader(path).size();
    return source;
}

QList<IconSource> scanIconFolder(const QString& folder) {
    QList<IconSource> sources;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString upper = name.toUpper();
        const bool picture =
            std::any_of(std::begin(kPictureExtensions), std::end(kPictureExtensions),
                        [&](const char* ext) { return upper.contains(ext); });
        if (picture)
            sources.append(iconSource(dir.filePath(name)));
    }
    // Equal numbers stay in case-insensitive name order, so of two files with one number the later
    // name takes the index entry.
    std::stable_sort(sources.begin(), sources.end(), [](const IconSource& a, const IconSource& b) {
        if (a.number != b.number)
            return a.number < b.number;
        return a.fileName.compare(b.fileName, Qt::CaseInsensitive) < 0;
    });
    return sources;
}

bool needsLargeIcons(const QList<IconSource>& sources) {
    return std::any_of(sources.begin(), sources.end(),
                       [](const IconSource& s) { return tooLarge(s.size, kNormalMaxSide); });
}

IconGenerationResult generateIconLibrary(const QList<IconSource>& sources,
                                         const QString& outputPath, IconLayout layout,
                                         const IconProgress& progress) {
    // All sizes are checked before the file is opened, so nothing is written and the refusal lists
    // every oversized picture.
    if (layout == IconLayout::Normal) {
        QStringList oversize;
        for (const IconSource& s : sources)
            if (tooLarge(s.size, kNormalMaxSide))
                oversize.append(oversizeItem(s.fileName, s.size));
        if (!oversize.isEmpty()) {
            IconGenerationResult refused;
            refused.error = oversizeError(oversize);
            return refused;
        }
    }

    IconGenerationResult result;
    LibraryWriter writer(outputPath, layout);
    if (!writer.open()) {
        result.error = writer.error();
        return result;
    }
    for (qsizetype i = 0; i < sources.size(); ++i) {
        if (progress)
            progress(int(i), int(sources.size()),
                     QStringLiteral("It is converting \"%1\"").arg(sources[i].fileName));
        // The result is added before conversion, so left-out and failing pictures both appear in
        // the results, in source order.
        IconPictureResult& picture = result.pictures.emplace_back();
        picture.source = sources[i];
        // Returning without commit() leaves any existing library file as it was.
        if (writer.add(picture) == LibraryWriter::Step::Failed) {
            result.error = writer.error();
            return result;
        }
    }
    // Runs after every picture is added, once all replacements are known.
    noteReplacedIcons(result.pictures);
    result.skippedMessage = skippedMessage(result.pictures);
    // With no icons written the run is not committed, so an existing library is not replaced by an
    // empty one.
    if (result.writtenCount() == 0) {
        result.error = sources.isEmpty()
                           ? QStringLiteral("There are no pictures to make icons of.")
                           : QStringLiteral("None of the pictures could be made into an icon.");
        return result;
    }
    if (!writer.commit()) {
        result.error = writer.error();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace tavo
