// Makes the seed corpora of the fuzz targets with the tool's own writers: tavo_fuzz_seeds DIR
// writes DIR/<target>/<seed>. The seeds in fuzz/corpus were made by it; scripts/fuzz.sh adds a
// fresh set to every run.

#include "common/asciifont.h"
#include "common/files.h"
#include "compiler/combinedfile.h"
#include "compiler/configwriters.h"
#include "compiler/rawpicture.h"
#include "device/framecodec.h"
#include "fuzzsupport.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "project/demodoc.h"
#include "project/screenconfig.h"
#include "resources/icongenerator.h"
#include "resources/iconlibrary.h"
#include "resources/imagecodec.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace tavo;

namespace {

// Writes the seed inputs of the fuzz targets into the folder named on the command line, most of
// them built with the tool's own writers so that fuzzing starts from valid data. main starts the
// offscreen application, sets g_root and then calls seed once per input, so g_root must be set
// before the first seed call. seed, sourceFile and fileBytes print and count each failure in
// g_failures and carry on, so one bad seed does not stop the rest. The process exits with 2 on
// wrong usage, 1 if any failure was counted, and 0 otherwise.
QString g_root;
int g_failures = 0;

// Creates g_root/target if needed and writes the seed there atomically; an error from either step
// is printed and counted.
void seed(const char* target, const char* name, const QByteArray& bytes) {
    const QString folder = QDir(g_root).filePath(QLatin1String(target));
    QString error;
    if (!makeFolder(folder, &error) ||
        !writeFileAtomically(QDir(folder).filePath(QLatin1String(name)), bytes, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        ++g_failures;
    }
}

// Gives two bytes, high byte first, which is how the icon and import targets read their 16-bit
// numbers; 0x1234 gives 0x12 then 0x34, and only bits 0 to 15 of value survive.
QByteArray u16(int value) {
    return QByteArray(1, char(value >> 8)) + char(value & 0xFF);
}

// A project with one control of every kind this version builds, on two pages.
void fillEveryKind(CDemoDoc& doc) {
    doc.screenWidth = 800;
    doc.screenHeight = 480;
    doc.addPage(QStringLiteral("0.jpg"), 0);
    doc.addPage(QStringLiteral("3_menu.bmp"), 3);
    doc.iconFiles = {QStringLiteral("1_icons.ICO")};
    doc.fontFiles = {QStringLiteral("2_font.DZK")};
    doc.audioFiles = {QStringLiteral("5-beep.WAV")};
    int x = 0;
    for (const KindInfo& kind : KindRegistry::all()) {
        // Touch kinds go on the first page and every other kind on the second.
        const size_t page = kind.group == KindGroup::Touch ? 0 : 1;
        std::unique_ptr<CDiagramEntity> entity =
            KindRegistry::create(kind, doc.pages[page]->pictureNumber);
        // A kind that cannot be created is skipped without using up a position.
        if (!entity)
            continue;
        // Each control is 36 by 30 pixels, 40 apart, in rows 760 pixels wide; at x = 760 (the
        // twentieth placed control) a new row starts at (0, 40).
        entity->SetBounds(x % 760, x / 760 * 40, x % 760 + 36, x / 760 * 40 + 30);
        x += 40;
        doc.pages[page]->container->Add(std::move(entity));
    }
}

QByteArray bmp(const QImage& image) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "bmp").write(image);
    return buffer.data();
}

// A library in the icon target's compact form: its present entries, then its pixel area.
QByteArray compactLibrary(const QString& path) {
    IconLibrary library;
    if (!library.open(path))
        return {};
    QByteArray all;
    readWholeFile(path, &all, nullptr);
    const IconLayout layout = library.layout();
    const QList<int> numbers = library.iconNumbers(IconEntry::State::Present);
    QByteArray compact;
    // The flags byte sets only bit 0, for the layout; bit 1 stays clear, so the target reads the
    // entries that were placed instead of listing the whole index.
    compact.append(char(layout == IconLayout::Large ? 1 : 0));
    compact.append(char(numbers.size()));
    for (int n : numbers)
        compact += u16(n) + all.mid(qsizetype(n) * iconEntrySize(layout), iconEntrySize(layout));
    return compact + all.mid(iconformat::kIndexSize);
}

// One file of a generated import source: its name's index in kSourceNames, its length, its bytes.
QByteArray sourceFile(const char* name, const QByteArray& bytes) {
    // The name must be listed in kSourceNames and the bytes must fit the 16-bit length field;
    // otherwise the failure is counted and the import seed just lacks this file.
    for (std::size_t i = 0; i < std::size(fuzz::kSourceNames); ++i)
        if (qstrcmp(fuzz::kSourceNames[i], name) == 0 && bytes.size() <= 0xFFFF)
            return QByteArray(1, char(i)) + u16(int(bytes.size())) + bytes;
    std::fprintf(stderr, "no seed file %s of %lld bytes\n", name, qlonglong(bytes.size()));
    ++g_failures;
    return {};
}

// The lines of a project, one seed of the entity-line target per kind: the kind's index, then
// the line after its keyword. Kinds already seeded are passed over.
void seedLines(const CDemoDoc& doc, QSet<QByteArray>& seeded) {
    const std::vector<KindInfo>& kinds = KindRegistry::all();
    for (const auto& page : doc.pages)
        for (int i = 0; CDiagramEntity* entity = page->container->GetAt(i); ++i) {
            const QByteArray keyword = entity->GetTypeName();
            const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                           [&](const KindInfo& k) { return keyword == k.keyword; });
            if (kind == kinds.end() || seeded.contains(keyword))
                continue;
            seeded << keyword;
            const QByteArray line = entity->GetSaveLine();
            // The seed's first byte is the kind's index in the registry, which the target reduces
            // modulo the number of kinds; the keyword and colon are cut off because the target
            // puts them back in front.
            seed("entityline", keyword.constData(),
                 QByteArray(1, char(kind - kinds.begin())) + line.mid(keyword.size() + 1));
        }
}

QByteArray fileBytes(const QString& path) {
    QByteArray bytes;
    if (!readWholeFile(path, &bytes, nullptr)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        ++g_failures;
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    fuzz::startApplication();
    if (argc != 2) {
        std::fprintf(stderr, "Usage: tavo_fuzz_seeds DIR\n");
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);

    CDemoDoc empty;
    CDemoDoc doc;
    fillEveryKind(doc);
    seed("projectfile", "empty.nx", empty.Serialize());
    seed("projectfile", "every_kind.nx", doc.Serialize());

    // The example project: its lines, its CONFIG.txt, the files its first pages build.
    const QString examples = QStringLiteral(TAVO_EXAMPLE_DIR);
    CDemoDoc example;
    if (!example.OnOpenDocument(examples + QStringLiteral("/Nordaxis480x272/Nordaxis480x272.nx"))) {
        std::fprintf(stderr, "cannot open the example project\n");
        ++g_failures;
    }
    // The example project is seeded first, so its lines win; the every-kind project only adds
    // kinds the example lacks.
    QSet<QByteArray> seeded;
    seedLines(example, seeded);
    seedLines(doc, seeded);
    const QByteArray exampleConfig =
        fileBytes(examples + QStringLiteral("/Nordaxis480x272/CONFIG.txt"));
    seed("screenconfig", "example.txt", exampleConfig);
    seed("simscript", "example.sim", fileBytes(examples + QStringLiteral("/Nordaxis480x272.sim")));
    seed("simscript", "hold_and_upload",
         "press 10 10\nwait 86400000\nexpect-tx A5 5A 03 81 00 01\nrelease\n"
         "frame A5 5A 04 83 00 10 01\nexpect-vp 0010 0000 # read back\n");
    seed("keylist", "colons_and_blank_lines",
         "Keycode Description\r\n00A1:Start:motor\r\nno colon\r\n\r\n1A:Stop\n");

    seed("screenconfig", "new_rotated.txt", ScreenConfig::forNewProject(1).toText());
    ScreenConfig custom = ScreenConfig::forNewProject(0);
    custom.setCustomBaud(100000);
    custom.touchCalibration = true;
    custom.r30Line = QStringLiteral("R30=01;");
    custom.frmDlyLine = QStringLiteral("FRM_DLY=10;");
    seed("screenconfig", "custom_baud.txt", custom.toText());

    // Sections of the every-kind project; the initial memory is cut short to keep seeds small.
    ConfigSections sections;
    sections.variables = buildVariableConfig(doc);
    sections.touch = buildTouchConfig(doc);
    // Only the first 512 bytes of the initial memory are kept, to keep seeds small.
    sections.initial = buildInitialValues(doc).left(512);
    seed("combinedfile", "every_kind.bin", assembleCombinedFile(sections));
    seed("combinedfile", "empty.bin", assembleCombinedFile({}));
    // The records seeds start with byte 1 before the touch section and byte 0 before the variable
    // data; the variable seed takes the fourth 4096-byte block of the section plus the first 4096
    // bytes of the initial memory.
    seed("records", "touch.bin", QByteArray(1, '\1') + sections.touch);
    seed("records", "variables.bin",
         QByteArray(1, '\0') + sections.variables.mid(3 * 4096, 4096) +
             buildInitialValues(doc).left(4096));

    QImage colours(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x)
            colours.setPixel(x, y, qRgb(x * 36, y * 60, (x + y) * 20));
    seed("picture", "rgb24.bmp", bmp(colours.convertToFormat(QImage::Format_RGB888)));
    seed("picture", "rgb32.bmp", bmp(colours.convertToFormat(QImage::Format_ARGB32)));
    seed("picture", "indexed8.bmp", bmp(colours.convertToFormat(QImage::Format_Indexed8)));
    seed("picture", "mono.bmp", bmp(colours.convertToFormat(QImage::Format_Mono)));
    // The raw picture is preceded by its width 7 and height 5, one byte each.
    seed("picture", "raw.img",
         QByteArray(1, char(7)) + char(5) +
             bmpToRawPicture(bmp(colours.convertToFormat(QImage::Format_RGB888))));

    QTemporaryDir work;
    QList<IconSource> sources;
    // Three pictures of 3 by 2, 4 by 3 and 10 by 9 pixels; the large library is built from the
    // first two only.
    for (int n : {0, 1, 7}) {
        const QString path = work.filePath(QStringLiteral("%1.bmp").arg(n));
        Picture(colours.scaled(3 + n, 2 + n)).saveBmp(path);
        sources << iconSource(path);
    }
    const QString normal = work.filePath(QStringLiteral("normal.ICO"));
    generateIconLibrary(sources, normal, IconLayout::Normal);
    seed("iconlibrary", "normal", compactLibrary(normal));
    const QString large = work.filePath(QStringLiteral("large.ICO"));
    generateIconLibrary(sources.mid(0, 2), large, IconLayout::Large);
    seed("iconlibrary", "large", compactLibrary(large));

    const QByteArray font = AsciiFont::builtIn().data();
    // Byte 0 is the width and byte 1 the middle code; the target looks up the eight codes from
    // byte 1 minus 4, so 0x41 covers 0x3D to 0x44. The font is cut at setOffset(6) or setOffset(9)
    // bytes to keep seeds small.
    seed("fontglyph", "width4", QByteArray("\x04\x41", 2) + font.left(AsciiFont::setOffset(6)));
    seed("fontglyph", "width8", QByteArray("\x08\x30", 2) + font.left(AsciiFont::setOffset(9)));

    const FrameFormat plain;
    FrameFormat crc;
    crc.crc = true;
    const QByteArray frames = encodeFrame(plain, writeVariableFrame(0x0010, "\x00\x2A")) +
                              encodeFrame(plain, readRegisterFrame(0x03, 1)) +
                              encodeFrame(plain, writeCurveFrame(0x03, QByteArray(8, '\x11')));
    // Format byte 0 means no CRC and the default header; the three frames then arrive as one piece
    // whose length byte is their total size.
    seed("framedecoder", "three_frames", QByteArray(1, '\0') + char(frames.size()) + frames);
    const QByteArray checked = encodeFrame(crc, readVariableFrame(0x1000, 4));
    // Format byte 1 turns the CRC on, and the frame is split into a 3-byte piece and the rest, so
    // the decoder has to join a frame across two calls to feed.
    seed("framedecoder", "crc_in_pieces",
         QByteArray(1, '\1') + char(3) + checked.left(3) + char(checked.size() - 3) +
             checked.mid(3));

    // Byte 0x02 chooses instruction 2 with the CRC off and hexadecimal mode on (bit 0x10 clear);
    // the lines then fill header high, header low, start register, data length, variable address
    // and data.
    seed("assistant", "write_variable",
         "\x02"
         "A5\n5A\n00\n02\n0010\n00 2A 01 FF\n\n");
    seed("assistant", "curve",
         "\x24"
         "A5\n5A\n00\n00\n0000\n\n\n0001 0002\n\n0003 0004\n");
    seed("assistant", "own_frame",
         "\x05"
         "A5\n5A\n\n\n\n\nA5 5A 03 81 03 01\n");
    // Bit 0x08 turns the CRC on, and the header 52 33 is the other header the frame decoder target
    // can choose.
    seed("assistant", "crc_register",
         "\x08"
         "52\n33\n1F\n01\n0000\n5A\n\n");

    // Import sources: the example's first pages as this tool writes them, with tiny pictures
    // (the first one tells the screen size), and an older module's separate files.
    while (example.pages.size() > 3)
        example.pages.pop_back();
    ConfigSections exampleSections;
    exampleSections.variables = buildVariableConfig(example);
    exampleSections.touch = buildTouchConfig(example);
    exampleSections.initial = buildInitialValues(example).left(512);
    const QImage tiny = colours.scaled(8, 6).convertToFormat(QImage::Format_RGB888);
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    QImageWriter(&jpeg, "jpeg").write(tiny);
    // The flags byte 0 leaves bit 0 clear, so pictures are converted rather than kept as BMP; the
    // other seed sets it.
    seed("importsource", "example_nx_set",
         QByteArray(1, '\0') + sourceFile("CONFIG.txt", exampleConfig) +
             sourceFile("TAVOII.bin", assembleCombinedFile(exampleSections)) +
             sourceFile("22.bin", exampleSections.initial) + sourceFile("1.JPG", jpeg.data()) +
             sourceFile("0.IMG", bmpToRawPicture(bmp(tiny))) + sourceFile("3.ICO", "icon") +
             sourceFile("notes.txt", "kept\n"));
    seed("importsource", "older_separate_files",
         QByteArray(1, '\1') + sourceFile("CONFIG.txt", "R1=07;\r\nR2=C8;\r\nTP_CORRECT;\r\n") +
             sourceFile("13TOUCH_CONTROL_CONFIG.BIN", exampleSections.touch) +
             sourceFile("14VARIABLE_CONFIG.BIN", exampleSections.variables.left(3 * 2048)) +
             sourceFile("22_CONFIG.BIN", exampleSections.initial + "\x12\x34") +
             sourceFile("2.BMP", bmp(tiny)) + sourceFile("4.DZK", "font"));

    // Any failure counted above makes the run end with 1.
    return g_failures == 0 ? 0 : 1;
}
