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
#include <QTemporaryDir>

#include <cstdio>

using namespace tavo;

namespace {

QString g_root;
int g_failures = 0;

void seed(const char* target, const char* name, const QByteArray& bytes) {
    const QString folder = QDir(g_root).filePath(QLatin1String(target));
    QString error;
    if (!makeFolder(folder, &error) ||
        !writeFileAtomically(QDir(folder).filePath(QLatin1String(name)), bytes, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        ++g_failures;
    }
}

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
        const size_t page = kind.group == KindGroup::Touch ? 0 : 1;
        std::unique_ptr<CDiagramEntity> entity =
            KindRegistry::create(kind, doc.pages[page]->pictureNumber);
        if (!entity)
            continue;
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
    compact.append(char(layout == IconLayout::Large ? 1 : 0));
    compact.append(char(numbers.size()));
    for (int n : numbers)
        compact += u16(n) + all.mid(qsizetype(n) * iconEntrySize(layout), iconEntrySize(layout));
    return compact + all.mid(iconformat::kIndexSize);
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
    sections.initial = buildInitialValues(doc).left(512);
    seed("combinedfile", "every_kind.bin", assembleCombinedFile(sections));
    seed("combinedfile", "empty.bin", assembleCombinedFile({}));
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
    seed("picture", "raw.img",
         QByteArray(1, char(7)) + char(5) +
             bmpToRawPicture(bmp(colours.convertToFormat(QImage::Format_RGB888))));

    QTemporaryDir work;
    QList<IconSource> sources;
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
    seed("fontglyph", "width4", QByteArray("\x04\x41", 2) + font.left(AsciiFont::setOffset(6)));
    seed("fontglyph", "width8", QByteArray("\x08\x30", 2) + font.left(AsciiFont::setOffset(9)));

    const FrameFormat plain;
    FrameFormat crc;
    crc.crc = true;
    const QByteArray frames = encodeFrame(plain, writeVariableFrame(0x0010, "\x00\x2A")) +
                              encodeFrame(plain, readRegisterFrame(0x03, 1)) +
                              encodeFrame(plain, writeCurveFrame(0x03, QByteArray(8, '\x11')));
    seed("framedecoder", "three_frames", QByteArray(1, '\0') + char(frames.size()) + frames);
    const QByteArray checked = encodeFrame(crc, readVariableFrame(0x1000, 4));
    seed("framedecoder", "crc_in_pieces",
         QByteArray(1, '\1') + char(3) + checked.left(3) + char(checked.size() - 3) +
             checked.mid(3));

    seed("assistant", "write_variable",
         "\x02"
         "A5\n5A\n00\n02\n0010\n00 2A 01 FF\n\n");
    seed("assistant", "curve",
         "\x24"
         "A5\n5A\n00\n00\n0000\n\n\n0001 0002\n\n0003 0004\n");
    seed("assistant", "own_frame",
         "\x05"
         "A5\n5A\n\n\n\n\nA5 5A 03 81 03 01\n");
    seed("assistant", "crc_register",
         "\x08"
         "52\n33\n1F\n01\n0000\n5A\n\n");

    return g_failures == 0 ? 0 : 1;
}
