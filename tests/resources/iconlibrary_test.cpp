/*
 * Tests the icon library file end to end: scanIconFolder finds numbered pictures,
 * generateIconLibrary turns them into one file, and IconLibrary opens that file, reports each
 * entry's state and reads or draws icons. The file starts with a 0x40000-byte index of fixed-size
 * entries, 8 bytes in the normal layout and 16 in the large one, followed by pixel data stored as
 * big-endian 5-6-5 colours. Each icon's transparent key is the 5-6-5 form of its pixel (0, 0). The
 * tests check exact bytes, round trips through reduced colours, keyed drawing, damaged or short
 * files, and which pictures are refused.
 */
#include "common/color.h"
#include "resources/icongenerator.h"
#include "resources/iconlibrary.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavo;

namespace {

constexpr QRgb kMagenta = qRgb(0xFF, 0x00, 0xFF);

// A picture filled with one colour, with a gradient pattern drawn over all but pixel (0, 0).
QImage patternImage(int width, int height, QRgb corner = kMagenta) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb((x * 37 + y) & 0xFF, (y * 53 + x * 3) & 0xFF, (x * y) & 0xFF));
    image.setPixel(0, 0, corner);
    return image;
}

// Gives the colour a pixel has after a trip through 5-6-5: each channel keeps its top bits and is
// widened by shifting, so 0x12, 0x34, 0x56 comes back as 0x10, 0x34, 0x50.
QRgb reduced(QRgb c) {
    const ColorRef widened = fromRgb565(rgb565(qRed(c), qGreen(c), qBlue(c)));
    return qRgb(redOf(widened), greenOf(widened), blueOf(widened));
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class IconLibraryTest : public ::testing::Test {
protected:
    QString pictures() const { return m_dir.filePath(QStringLiteral("pictures")); }
    QString library() const { return m_dir.filePath(QStringLiteral("lib.ICO")); }

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(pictures())); }

    QString save(const QString& name, const QImage& image) {
        const QString path = pictures() + u'/' + name;
        EXPECT_TRUE(image.save(path, nullptr, 100)) << path.toStdString();
        return path;
    }

    IconGenerationResult generate(IconLayout layout = IconLayout::Normal) {
        return generateIconLibrary(scanIconFolder(pictures()), library(), layout);
    }

    IconLibrary open() {
        IconLibrary lib;
        EXPECT_TRUE(lib.open(library())) << lib.errorString().toStdString();
        return lib;
    }

    QTemporaryDir m_dir;
};

TEST_F(IconLibraryTest, NormalLayoutEntriesAndPixelPlacement) {
    save(QStringLiteral("0.bmp"), patternImage(10, 10));
    save(QStringLiteral("1.bmp"), patternImage(20, 5, qRgb(0x12, 0x34, 0x56)));
    const IconGenerationResult result = generate();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.skippedMessage.isEmpty());

    const QByteArray bytes = readAll(library());
    // The index comes first; the pixel area follows with two bytes per pixel, 200 bytes for the 10
    // x 10 picture and 200 for the 20 x 5 one.
    ASSERT_EQ(bytes.size(), 0x40000 + 10 * 10 * 2 + 20 * 5 * 2);
    // Entry 0 reads width 0x0a, height 0x0a, address 0x00020000 and key 0xF81F, the 5-6-5 form of
    // the magenta corner. Addresses count two-byte units, so 0x20000 points at byte 0x40000, just
    // past the index.
    EXPECT_EQ(bytes.mid(0, 8).toHex(), "0a0a00020000f81f");
    const std::uint16_t key1 = rgb565(0x12, 0x34, 0x56);
    // Entry 1 is 20 x 5 at address 0x20000 + 100 (0x64), right after icon 0's 100 pixels, with its
    // own corner colour as key; the rest of the index stays zero.
    EXPECT_EQ(bytes.mid(8, 8).toHex(),
              QByteArray("140500020064") + QByteArray::number(key1, 16).rightJustified(4, '0'));
    EXPECT_EQ(bytes.mid(16, 0x40000 - 16), QByteArray(0x40000 - 16, '\0'));
    // Icon 1 follows icon 0's 200 bytes; its first pixel is its transparent colour.
    EXPECT_EQ(std::uint8_t(bytes[0x40000 + 200]), key1 >> 8);
    EXPECT_EQ(std::uint8_t(bytes[0x40000 + 201]), key1 & 0xFF);

    const IconLibrary lib = open();
    EXPECT_EQ(lib.layout(), IconLayout::Normal);
    const IconEntry entry = lib.entry(1);
    EXPECT_TRUE(entry.present());
    EXPECT_EQ(entry.width, 20);
    EXPECT_EQ(entry.height, 5);
    EXPECT_EQ(entry.address, 0x20000u + 100);
    EXPECT_EQ(entry.transparent, key1);
}

TEST_F(IconLibraryTest, LargeLayoutCarriesMarkerAndWideEntries) {
    const QString path = save(QStringLiteral("0.png"), patternImage(300, 20));
    ASSERT_TRUE(needsLargeIcons({iconSource(path)}));
    ASSERT_TRUE(generate(IconLayout::Large).ok);

    const QByteArray bytes = readAll(library());
    // A large entry spends two bytes on each side, 0x012c = 300 and 0x0014 = 20, then the address
    // and the key, and is padded to 16 bytes.
    EXPECT_EQ(bytes.mid(0, 16).toHex(), "012c001400020000f81f000000000000");
    // The last 16 bytes of the index hold 0x11 each; this is the marker that opening uses to tell
    // the large layout.
    EXPECT_EQ(bytes.mid(0x3FFF0, 16), QByteArray(16, 0x11));
    EXPECT_EQ(bytes.size(), 0x40000 + 300 * 20 * 2);

    const IconLibrary lib = open();
    EXPECT_EQ(lib.layout(), IconLayout::Large);
    EXPECT_EQ(lib.iconNumbers(IconEntry::State::Present), QList<int>{0});
    EXPECT_EQ(lib.readIcon(0).image.size(), QSize(300, 20));
}

TEST_F(IconLibraryTest, OversizePictureRefusesNormalLayoutAndKeepsOldFile) {
    save(QStringLiteral("0.png"), patternImage(8, 8));
    // A height of 256 does not fit the normal layout, whose entries hold each side in one byte.
    save(QStringLiteral("big.png"), patternImage(20, 256));
    writeAll(library(), "previous");
    const IconGenerationResult result = generate(IconLayout::Normal);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("big.png (20 x 256)")))
        << result.error.toStdString();
    // A refused generation leaves the earlier file untouched.
    EXPECT_EQ(readAll(library()), "previous");
}

TEST_F(IconLibraryTest, MissingIconIsAbsentAndDrawsNothing) {
    for (int n : {0, 1, 2, 4})
        save(QStringLiteral("%1.png").arg(n), patternImage(4, 4));
    ASSERT_TRUE(generate().ok);
    const IconLibrary lib = open();
    EXPECT_EQ(lib.iconNumbers(IconEntry::State::Present), (QList<int>{0, 1, 2, 4}));
    EXPECT_EQ(lib.entry(3).state, IconEntry::State::Absent);
    // Numbers beyond the index, such as 40000, read as absent rather than failing.
    EXPECT_EQ(lib.entry(40000).state, IconEntry::State::Absent);

    QImage canvas(16, 16, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QImage before = canvas;
    QPainter painter(&canvas);
    const Icon icon = lib.readIcon(3);
    EXPECT_TRUE(icon.image.isNull());
    EXPECT_TRUE(icon.error.isEmpty());
    EXPECT_TRUE(lib.draw(painter, 3, QPoint(2, 2)).isEmpty());
    painter.end();
    EXPECT_EQ(canvas, before);
}

// Each source format read back equals the source reduced to 5-6-5 and widened by shifting.
TEST_F(IconLibraryTest, RoundTripFromPngBmpAndJpg) {
    const QStringList names = {QStringLiteral("0.png"), QStringLiteral("1.bmp"),
                               QStringLiteral("2.jpg")};
    QList<QImage> sources;
    for (int i = 0; i < names.size(); ++i) {
        const QString path = save(names[i], patternImage(17 + i, 9 + 2 * i));
        sources.append(QImage(path).convertToFormat(QImage::Format_RGB32));
    }
    ASSERT_TRUE(generate().ok);
    const IconLibrary lib = open();
    for (int n = 0; n < names.size(); ++n) {
        const QImage icon = lib.readIcon(n).image;
        ASSERT_EQ(icon.size(), sources[n].size()) << names[n].toStdString();
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                ASSERT_EQ(icon.pixel(x, y), reduced(sources[n].pixel(x, y)))
                    << names[n].toStdString() << " at " << x << "," << y;
    }
}

TEST_F(IconLibraryTest, DrawsOpaqueOrLeavesTransparentColourOut) {
    QImage picture = patternImage(6, 5);
    picture.setPixel(3, 2, kMagenta);
    save(QStringLiteral("7.png"), picture);
    ASSERT_TRUE(generate().ok);
    const IconLibrary lib = open();

    for (IconBackground background : {IconBackground::Drawn, IconBackground::Transparent}) {
        QImage canvas(12, 12, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        EXPECT_TRUE(lib.draw(painter, 7, QPoint(4, 3), background).isEmpty());
        painter.end();
        const bool keyed = background == IconBackground::Transparent;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const QPoint p(x - 4, y - 3);
                QRgb expected = qRgb(0, 0, 0);
                // With Transparent, pixels equal to the magenta key from (0, 0), also set at (3,
                // 2), leave the black canvas showing. Every other pixel is the reduced picture
                // colour.
                if (QRect(0, 0, 6, 5).contains(p) && !(keyed && picture.pixel(p) == kMagenta))
                    expected = reduced(picture.pixel(p));
                ASSERT_EQ(canvas.pixel(x, y), expected) << x << "," << y << " keyed " << keyed;
            }
        }
    }
}

// Damaged libraries: each fault is reported for its icon, draws nothing and never makes the
// reader look outside the file.
TEST_F(IconLibraryTest, DamagedEntriesAreReportedAndNotDrawn) {
    save(QStringLiteral("0.png"), patternImage(4, 4));
    save(QStringLiteral("1.png"), patternImage(5, 3));
    ASSERT_TRUE(generate().ok);
    const QByteArray good = readAll(library());

    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
        const char* reason;
    } cases[] = {
        {"address past the end",
         [](QByteArray& b) { b.replace(8 + 2, 4, QByteArray::fromHex("7fffffff")); },
         "past the end"},
        {"size past the end", [](QByteArray& b) { b[8] = char(0xFF); }, "past the end"},
        {"truncated pixel data", [](QByteArray& b) { b.chop(2); }, "past the end"},
        {"address inside the index",
         [](QByteArray& b) { b.replace(8 + 2, 4, QByteArray::fromHex("00001000")); },
         "into the index"},
        {"zero height", [](QByteArray& b) { b[9] = 0; }, "zero side"},
    };
    // Entry 1 spans bytes 8 to 15: byte 8 is its width, byte 9 its height and bytes 10 to 13 its
    // address, and 0x1000 points inside the index. Each fault must mark icon 1 damaged, draw
    // nothing, return the same error from draw, and leave icon 0 readable.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = good;
        c.damage(bytes);
        writeAll(library(), bytes);
        const IconLibrary lib = open();
        EXPECT_EQ(lib.iconNumbers(IconEntry::State::Present), QList<int>{0});
        EXPECT_EQ(lib.iconNumbers(IconEntry::State::Damaged), QList<int>{1});
        const Icon icon = lib.readIcon(1);
        EXPECT_TRUE(icon.image.isNull());
        EXPECT_TRUE(icon.error.contains(QLatin1String(c.reason))) << icon.error.toStdString();

        QImage canvas(8, 8, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        const QImage before = canvas;
        QPainter painter(&canvas);
        EXPECT_EQ(lib.draw(painter, 1, QPoint(0, 0)), icon.error);
        painter.end();
        EXPECT_EQ(canvas, before);
        EXPECT_FALSE(lib.readIcon(0).image.isNull());
    }
}

TEST_F(IconLibraryTest, FileShorterThanIndexOrMissingDoesNotOpen) {
    // One byte short of the index is enough to refuse the file, and a refused library lists no
    // icons and reads none.
    writeAll(library(), QByteArray(0x3FFFF, '\0'));
    IconLibrary lib;
    EXPECT_FALSE(lib.open(library()));
    EXPECT_TRUE(lib.errorString().contains(QStringLiteral("fewer than")))
        << lib.errorString().toStdString();
    EXPECT_TRUE(lib.iconNumbers(IconEntry::State::Present).isEmpty());
    EXPECT_TRUE(lib.readIcon(0).image.isNull());
    EXPECT_FALSE(lib.open(m_dir.filePath(QStringLiteral("none.ICO"))));
    EXPECT_FALSE(lib.errorString().isEmpty());
}

// Pictures whose entries cannot be stored are left out, named together in one message, and
// leave no trace in the index or the pixel area.
TEST_F(IconLibraryTest, PicturesThatCannotBeStoredAreSkippedTogether) {
    struct Case {
        IconLayout layout;
        QStringList skipped;
    } cases[] = {
        {IconLayout::Normal, {QStringLiteral("32768.png"), QStringLiteral("40000.png")}},
        {IconLayout::Large,
         {QStringLiteral("16383.png"), QStringLiteral("32767.png"), QStringLiteral("32768.png"),
          QStringLiteral("40000.png")}},
    };
    // The index holds 32768 normal entries or 16384 large ones, so 32768 and 40000 never fit. In
    // the large layout, 16383's entry at 16383 x 16 = 0x3FFF0 would sit on the marker, and 32767
    // lies past the end.
    save(QStringLiteral("0.png"), patternImage(3, 3));
    save(QStringLiteral("16382.png"), patternImage(2, 2));
    save(QStringLiteral("16383.png"), patternImage(2, 2));
    save(QStringLiteral("32767.png"), patternImage(2, 2));
    save(QStringLiteral("32768.png"), patternImage(2, 2));
    save(QStringLiteral("40000.png"), patternImage(2, 2));
    QFile garbage(pictures() + QStringLiteral("/5.png"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a picture");
    garbage.close();

    for (const Case& c : cases) {
        const IconGenerationResult result = generate(c.layout);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const QStringList lines = result.skippedMessage.split(u'\n');
        // The message has one line per refused number, one for the unreadable 5.png, and one more.
        EXPECT_EQ(lines.size(), 1 + c.skipped.size() + 1) << result.skippedMessage.toStdString();
        for (const QString& name : c.skipped)
            EXPECT_TRUE(result.skippedMessage.contains(name + QStringLiteral(": icon number")))
                << result.skippedMessage.toStdString();
        EXPECT_TRUE(result.skippedMessage.contains(QStringLiteral("5.png: cannot be loaded")));

        // Seven files were saved; 5.png cannot be loaded and the skipped ones are refused, so the
        // normal layout writes 4 icons and the large one 2.
        const int written = 7 - 1 - int(c.skipped.size());
        EXPECT_EQ(result.writtenCount(), written);
        const IconLibrary lib = open();
        EXPECT_EQ(lib.layout(), c.layout);
        // Pixels take two bytes each, 9 for the 3 x 3 picture and 4 for each 2 x 2 one, so refused
        // pictures leave no pixels behind.
        EXPECT_EQ(lib.fileSize(), 0x40000 + (9 + 4 * (written - 1)) * 2);
        EXPECT_EQ(lib.iconNumbers(IconEntry::State::Present).size(), written);
        EXPECT_TRUE(lib.iconNumbers(IconEntry::State::Damaged).isEmpty());
    }
}

// In the normal layout, bytes 4 to 7 of icon 32766's entry are where readers look for the
// large-layout marker; an entry that would hold 0x11 there is refused.
TEST_F(IconLibraryTest, EntryThatWouldMimicTheLargeMarkerIsSkipped) {
    const QRgb key = qRgb(0x10, 0x20, 0x88); // RGB 5-6-5 0x1111
    ASSERT_EQ(rgb565(0x10, 0x20, 0x88), 0x1111);
    // 255 x 17 = 4335 pixels plus 1.png's 34 put the next address at 0x20000 + 0x1111. Icon
    // 32766's entry starts at 32766 x 8 = 0x3FFF0, so its bytes 4 to 7, the address's low half and
    // the key, would all be 0x11.
    save(QStringLiteral("0.png"), patternImage(255, 17)); // 0x1111 - 34 pixels
    save(QStringLiteral("1.png"), patternImage(34, 1));
    save(QStringLiteral("32766.png"), patternImage(2, 2, key));
    const IconGenerationResult result = generate();
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.skippedMessage.contains(QStringLiteral("32766.png")))
        << result.skippedMessage.toStdString();
    const IconLibrary lib = open();
    EXPECT_EQ(lib.layout(), IconLayout::Normal);
    EXPECT_EQ(lib.iconNumbers(IconEntry::State::Present), (QList<int>{0, 1}));
}

TEST_F(IconLibraryTest, LaterPictureWithSameNumberOwnsTheEntry) {
    save(QStringLiteral("3_a.png"), patternImage(2, 2));
    save(QStringLiteral("3_b.png"), patternImage(5, 4));
    QStringList statuses;
    const IconGenerationResult result =
        generateIconLibrary(scanIconFolder(pictures()), library(), IconLayout::Normal,
                            [&](int position, int count, const QString& status) {
                                EXPECT_EQ(position, statuses.size());
                                EXPECT_EQ(count, 2);
                                statuses.append(status);
                            });
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("It is converting \"3_a.png\""),
                                     QStringLiteral("It is converting \"3_b.png\"")}));
    EXPECT_TRUE(result.pictures[0].note.contains(QStringLiteral("3_b.png")));
    const IconLibrary lib = open();
    // Both pictures' pixels are written, 4 and then 20, but entry 3 points at 3_b's, which start
    // four units after the index.
    EXPECT_EQ(lib.fileSize(), 0x40000 + (4 + 20) * 2);
    EXPECT_EQ(lib.entry(3).width, 5);
    EXPECT_EQ(lib.entry(3).address, 0x20000u + 4);
}

TEST_F(IconLibraryTest, FolderScanTakesPicturesSortedByIconNumber) {
    for (const char* name : {"10.png", "9.JPG", "arrow.gif", "0.bmp", "notes.txt"})
        QFile(pictures() + u'/' + QLatin1String(name)).open(QIODevice::WriteOnly);
    QStringList names;
    for (const IconSource& s : scanIconFolder(pictures()))
        names.append(s.fileName);
    // Only picture extensions are taken, in either case, and 10 sorts after 9, so numbers compare
    // as numbers. The files are empty and still listed, so scanning does not load them.
    EXPECT_EQ(names, (QStringList{QStringLiteral("0.bmp"), QStringLiteral("arrow.gif"),
                                  QStringLiteral("9.JPG"), QStringLiteral("10.png")}));
    EXPECT_FALSE(needsLargeIcons(scanIconFolder(pictures())));
}

TEST_F(IconLibraryTest, NothingToConvertWritesNoLibrary) {
    const IconGenerationResult result = generate();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    // Without any picture the call fails and creates no file.
    EXPECT_FALSE(QFile::exists(library()));
}

} // namespace

// The generator's preview of a picture draws it as the library will: reduced colours, the
// transparent colour left out.
TEST_F(IconLibraryTest, PreviewLooksLikeTheIcon) {
    QImage picture(3, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0xFF, 0x00, 0xFF));
    picture.setPixel(1, 0, qRgb(0x13, 0x37, 0xFF));
    picture.setPixel(2, 0, qRgb(0xFC, 0x03, 0xF9)); // the same 5-6-5 colour as pixel 0
    const QString path = save(QStringLiteral("0.png"), picture);
    ASSERT_TRUE(generate().ok);
    const QImage drawn = open().readIcon(0, IconBackground::Transparent).image;
    const QImage preview = iconPreview(path);
    ASSERT_EQ(preview.size(), QSize(3, 1));
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(preview.pixel(x, 0), drawn.convertToFormat(QImage::Format_ARGB32).pixel(x, 0))
            << x;
    // 0x13, 0x37, 0xFF reduce to 0x10, 0x34, 0xF8, as in the library. Pixel 2 matches the key once
    // reduced, so it gets alpha 0.
    EXPECT_EQ(preview.pixel(1, 0), qRgb(0x10, 0x34, 0xF8));
    EXPECT_EQ(qAlpha(preview.pixel(2, 0)), 0);
    QString error;
    EXPECT_TRUE(iconPreview(pictures() + QStringLiteral("/none.png"), &error).isNull());
    EXPECT_TRUE(error.startsWith(QStringLiteral("none.png cannot be loaded")))
        << error.toStdString();
}
