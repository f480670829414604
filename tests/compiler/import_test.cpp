/*
 * Round-trips projects through generation and import. A project is built, its NX_SET folder is
 * imported as a new project, and that project is built again; the combined file and initial-value
 * file must come out the same byte for byte. expectRoundTrip runs this against a source made
 * read-only and checks with a hash snapshot that the import left the source unchanged. Other tests
 * feed the import hand-made folders: loose pictures and libraries in BMP or JPEG mode, the older
 * layout of separate files with 2048-byte slots, and pictures of a rotated screen. The command
 * line is tested too, with its summary and saved settings.
 */
#include "common/bytes.h"
#include "common/files.h"
#include "common/gbk.h"
#include "common/strings.h"
#include "compiler/combinedfile.h"
#include "compiler/generation.h"
#include "compiler/importproject.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "model/touch/pressbutton.h"
#include "model/variables/dispvariateasc.h"
#include "project/demodoc.h"
#include "project/newproject.h"
#include "resources/imagecodec.h"
#include "support/fakeui.h"
#include "support/printers.h"
#include "support/runcli.h"
#include "support/testfiles.h"
#include "support/testpaths.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>

using namespace tavo;
using test::readFile;
using test::writeFile;

namespace {

// Every file below a folder with a hash of its bytes, to show that a folder was left alone.
QMap<QString, QByteArray> snapshot(const QString& folder) {
    // Keys are paths relative to the folder and values are SHA-1 hashes of the bytes; directories
    // are included, so a new empty folder also changes the map.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path),
                     QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha1));
    }
    return files;
}

QString copyDefaultExample(const QTemporaryDir& dir) {
    // Copies the example project with the external cp command, so the checked-in example is never
    // changed; returns the path of the copy's project file.
    EXPECT_EQ(QProcess::execute(
                  "cp", {"-r", tavo::test::sourcePath(QStringLiteral("examples/Nordaxis480x272")),
                         dir.path()}),
              0);
    return dir.filePath("Nordaxis480x272/Nordaxis480x272.nx");
}

// Builds with a fresh fake UI and output; a failure aborts the calling test and prints both logs.
void build(CDemoDoc& doc) {
    test::FakeUi ui;
    TextOutput output;
    const GenerationResult result = generateConfiguration(doc, ui, output);
    ASSERT_TRUE(result.succeeded())
        << output.text().toStdString() << ui.texts().join('\n').toStdString();
}

struct Imported {
    CDemoDoc doc;
    test::FakeUi ui;
    TextOutput output;
    ImportResult result;
};

// Imports a folder into storage/name, as the dialog would with the given picture mode.
void importFolder(Imported& imported, const QString& source, const QString& storage,
                  const QString& name = QStringLiteral("Imported"), bool jpeg = true) {
    // Settings are derived from the source folder, with the picture mode given.
    ImportParams params{source, storage, name, ImportSettings::forSource(source, jpeg)};
    imported.result = importProject(imported.doc, params, &imported.ui, imported.output);
}

// Builds the project, imports its NX_SET as a new project, builds that and expects the same
// combined file and initial memory. The source folder is made read-only and must stay as it was.
void expectRoundTrip(CDemoDoc& original, const QString& storage) {
    // The NX_SET folder just built becomes the import source.
    build(original);
    const QString source = original.folderPath(QStringLiteral("NX_SET"));
    // An extra text file checks that unknown files are carried into the new project.
    writeFile(source + "/notes.txt", "kept\n");
    const QMap<QString, QByteArray> before = snapshot(source);
    // Owner read and execute only, so any write by the import into its source fails.
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    Imported imported;
    importFolder(imported, source, storage);
    // Write permission returns before any ASSERT can end the test, so the temporary folder can
    // still be removed.
    QFile::setPermissions(source,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(imported.result.complete) << imported.result.error.toStdString();
    // The source must be byte for byte as it was before the import.
    EXPECT_EQ(snapshot(source), before);
    EXPECT_TRUE(imported.ui.messages.isEmpty()) << imported.ui.texts().join('\n').toStdString();
    EXPECT_TRUE(imported.output.text().endsWith("All files have been imported! \n"));
    EXPECT_EQ(readFile(imported.doc.folderPath("notes.txt")), "kept\n");

    ASSERT_EQ(imported.doc.pages.size(), original.pages.size());
    for (size_t i = 0; i < original.pages.size(); ++i) {
        EXPECT_EQ(imported.doc.pages[i]->pictureNumber, original.pages[i]->pictureNumber);
        // In JPEG mode every page comes back as a .JPG file.
        EXPECT_TRUE(imported.doc.pages[i]->pictureFile.endsWith(".JPG"));
        EXPECT_EQ(imported.doc.pages[i]->container->GetSize(),
                  original.pages[i]->container->GetSize());
    }
    // The imported project must save before its build.
    ASSERT_TRUE(imported.doc.OnSaveDocument().ok);
    build(imported.doc);
    // The rebuilt combined file and initial values must equal the originals.
    for (const char* file : {"TAVOII.bin", "22.bin"})
        EXPECT_EQ(readFile(imported.doc.folderPath(QStringLiteral("NX_SET/") + file)),
                  readFile(source + '/' + file))
            << file;
}

} // namespace

TEST(Import, DefaultExampleRoundTrip) {
    QTemporaryDir dir;
    CDemoDoc original;
    ASSERT_TRUE(original.OnOpenDocument(copyDefaultExample(dir)).ok);
    expectRoundTrip(original, dir.path());
}

TEST(Import, OneControlOfEveryKindRoundTrip) {
    QTemporaryDir dir;
    CDemoDoc original;
    QString error;
    ASSERT_TRUE(createProject(original, {dir.path(), "Kinds", QSize(800, 480), 0}, nullptr, &error))
        << error.toStdString();
    QStringList keywords;
    // Counts placed controls; kinds the registry cannot create are skipped and take no slot.
    int slot = 0;
    for (const KindInfo& kind : KindRegistry::all()) {
        std::unique_ptr<CDiagramEntity> entity = KindRegistry::create(kind, 0);
        if (!entity)
            continue;
        // Side by side, so that no two touch areas overlap.
        const int left = 10 + (slot % 6) * 130, top = 10 + (slot / 6) * 60;
        entity->SetBounds(left, top, left + 120, top + 50);
        ++slot;
        // The press data return writes its texts verbatim at its addresses (VP 0 by default,
        // where other controls write their initial values): a text partly overwritten by another
        // control cannot be told back from the memory image, so it gets a place of its own.
        if (auto* press = dynamic_cast<CDiagramEntityPressButton*>(entity.get()))
            for (int* address : {&press->pressSource, &press->pressTarget, &press->holdSource,
                                 &press->holdTarget, &press->releaseSource, &press->releaseTarget})
                *address = 0x0300;
        // Only the kinds actually created are listed, and each must be found after the round trip.
        keywords << QString::fromLatin1(kind.keyword);
        original.pages[0]->container->Add(std::move(entity));
    }
    ASSERT_FALSE(keywords.isEmpty());
    expectRoundTrip(original, dir.path());

    CDemoDoc back;
    // The imported project is reopened from disk, so its saved file is what gets checked.
    ASSERT_TRUE(back.OnOpenDocument(dir.filePath("Imported/Imported.nx")).ok);
    QStringList found;
    // The loop ends when GetAt returns null.
    for (int i = 0; CDiagramEntity* e = back.pages[0]->container->GetAt(i); ++i) {
        found << QString::fromLatin1(e->GetTypeName());
        // A control read back from the module's files is named as the reader names its kind.
        if (e->GetTypeName() == "RTC") {
            EXPECT_EQ(fromGbk(e->GetDisplayName()) + '|' + fromGbk(e->GetCanvasName()),
                      "RTC settings|RTC settings");
        }
    }
    for (const QString& keyword : keywords)
        EXPECT_TRUE(found.contains(keyword)) << keyword.toStdString();
}

TEST(Import, PicturesLibrariesAndRefusals) {
    QTemporaryDir dir;
    const QString source = dir.filePath("src");
    QDir().mkpath(source);
    for (const char* name : {"10.jpg", "2.jpg", "1.jpg"})
        Picture::filled(320, 240, 0xFF00FF00).saveJpeg(source + '/' + name);
    // A raw picture of the previous generation stores its pixels high byte first.
    QByteArray raw(320 * 240 * 2, '\0');
    // 0xF8 in the first byte of each pair makes 0xF800 with the high byte first.
    for (qsizetype i = 0; i < raw.size(); i += 2)
        raw[i] = char(0xF8); // 0xF800, pure red, high byte first
    // The byte sum is appended low byte first, as in a module picture.
    const quint16 sum = byteSum(raw);
    raw.append(char(sum & 0xFF)).append(char(sum >> 8));
    writeFile(source + "/5.IMG", raw);
    // No CONFIG.txt is present; the output below reports the default one being used.
    writeFile(source + "/CONFIGNORDAXIS.BIN", QByteArray(512, '\0'));
    writeFile(source + "/3.ICO", "icon");
    writeFile(source + "/0_NORD_ASC.HZK", "font");
    writeFile(source + "/7.WAV", "wave");

    Imported bmp;
    // BMP mode: the JPEG pages keep their files and the raw page becomes a BMP.
    importFolder(bmp, source, dir.path(), "Bmp", /*jpeg=*/false);
    ASSERT_TRUE(bmp.result.complete) << bmp.result.error.toStdString();
    QStringList pages;
    for (const auto& page : bmp.doc.pages)
        pages << QStringLiteral("%1:%2").arg(page->pictureNumber).arg(page->pictureFile);
    // Pages are ordered by number (1, 2, 5, 10), not by name, where 10 would sort before 2.
    EXPECT_EQ(pages, QStringList({"1:1.jpg", "2:2.jpg", "5:5.BMP", "10:10.jpg"}));
    const std::optional<Picture> decoded = Picture::load(bmp.doc.folderPath("IMAGE/5.BMP"));
    ASSERT_TRUE(decoded);
    // 0xF800 decodes to red 0xF8, showing the high-byte-first order was read correctly.
    EXPECT_EQ(decoded->image().pixel(7, 9), qRgb(0xF8, 0, 0));
    EXPECT_EQ(bmp.doc.iconFiles, QStringList{"3.ICO"});
    // The HZK font is stored under the DZK extension.
    EXPECT_EQ(bmp.doc.fontFiles, QStringList{"0_NORD_ASC.DZK"});
    EXPECT_EQ(bmp.doc.audioFiles, QStringList{"7.WAV"});
    EXPECT_EQ(readFile(bmp.doc.folderPath("FONT/0_NORD_ASC.DZK")), "font");
    EXPECT_TRUE(bmp.output.text().contains("Use the default CONFIG.txt..."));

    // The same source in JPEG mode converts the raw picture.
    Imported jpeg;
    importFolder(jpeg, source, dir.path(), "Jpeg");
    ASSERT_TRUE(jpeg.result.complete);
    // Index 2 is page 5 in the order 1, 2, 5, 10.
    EXPECT_EQ(jpeg.doc.pages[2]->pictureFile, "5.JPG");
    EXPECT_TRUE(
        jpeg.output.text().contains("The 5.IMG file was successfully converted to the 5.JPG file"));

    // Refused before anything is created: an existing name, a missing source, no pictures.
    Imported again;
    // Bmp already exists from the first import, so the name is refused; again is reused and its
    // result overwritten by each call.
    importFolder(again, source, dir.path(), "Bmp");
    EXPECT_FALSE(again.result.complete);
    EXPECT_EQ(again.result.error, strings::text(strings::ProjectNameExists));
    importFolder(again, dir.filePath("missing"), dir.path(), "Other");
    EXPECT_FALSE(again.result.complete);
    const QString empty = dir.filePath("empty");
    QDir().mkpath(empty);
    importFolder(again, empty, dir.path(), "Other");
    EXPECT_FALSE(again.result.complete);
    // None of the refused imports may leave an Other folder.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Other")));
}

TEST(Import, OlderSeparateFilesWithNarrowSlots) {
    // A project with a button and a data variable on page 1, built by this tool.
    QTemporaryDir dir;
    CDemoDoc original;
    QString error;
    ASSERT_TRUE(createProject(original, {dir.path(), "Old", QSize(480, 272), 0}, nullptr, &error));
    Picture::filled(480, 272, 0xFF000000).saveBmp(original.folderPath("IMAGE/1.bmp"));
    original.addPage("1.bmp", 1);
    auto button = KindRegistry::create(*KindRegistry::byKeyword("basic"), 1);
    button->SetBounds(10, 10, 100, 60);
    original.pages[1]->container->Add(std::move(button));
    auto variable = std::make_unique<CDispVariateASC>();
    // VP 0x20 and initial value 1234 must survive in the older layout.
    variable->VP = 0x20;
    variable->initialLow = 1234;
    variable->pageNumber = 1;
    variable->SetBounds(50, 100, 120, 130);
    original.pages[1]->container->Add(std::move(variable));
    build(original);
    const ConfigSections sections =
        splitCombinedFile(readFile(original.folderPath("NX_SET/TAVOII.bin")));

    // The same files in the older layout: 2048-byte slots, an initial-value file with a
    // two-byte trailer, the rotation in bits 6-7 of R2.
    const QString source = dir.filePath("old");
    QDir().mkpath(source);
    QFile::copy(original.folderPath("IMAGE/1.bmp"), source + "/1.bmp");
    writeFile(source + "/13TOUCH_CONTROL_CONFIG.BIN", sections.touch);
    QByteArray variables(2 * 2048, '\0');
    // Page 1's first record sits at 4096 in the combined file's slots and moves to 2048 in the
    // older, narrower slots.
    variables.replace(2048, 32, sections.variables.mid(4096, 32));
    writeFile(source + "/14VARIABLE_CONFIG.BIN", variables);
    // The first 0x1000 bytes of the initial values, followed by two trailing bytes.
    writeFile(source + "/22_CONFIG.BIN", sections.initial.left(0x1000) + "\x12\x34");
    // R2=C8 has bits 6-7 set; the imported CONFIG.txt below holds R2=08, with those bits cleared
    // and the other registers filled in.
    writeFile(source + "/CONFIG.txt", "R1=07;\r\nR2=C8;\r\nR4=03;\r\nTP_CORRECT;\r\n");

    Imported imported;
    importFolder(imported, source, dir.path(), "New");
    ASSERT_TRUE(imported.result.complete) << imported.result.error.toStdString();
    EXPECT_EQ(ImportSettings::forSource(source, true).state, 1);
    EXPECT_EQ(QString::fromLatin1(readFile(imported.doc.folderPath("CONFIG.txt"))),
              "R1=07;\r\nR2=08;\r\nR3=A5;\r\nR4=11;\r\nR5=00;\r\nR6=40;\r\nR7=10;\r\nR8=0A;\r\n"
              "R9=00;\r\nRA=5A;\r\nRC=00;\r\nRD=00;\r\nRE=00;\r\nTP_CORRECT;\r\n");
    ASSERT_EQ(imported.doc.pages.size(), 1u);
    const CDiagramEntityContainer& page = *imported.doc.pages[0]->container;
    ASSERT_EQ(page.GetSize(), 2);
    EXPECT_EQ(page.GetAt(0)->GetTypeName(), "basic");
    // Order is kept: the button first, then the variable.
    const auto* read = dynamic_cast<const CDispVariateASC*>(page.GetAt(1));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->VP, 0x20);
    EXPECT_EQ(read->initialLow, 1234);
    EXPECT_EQ(read->left(), 50);
}

TEST(Import, RotatedModulePicturesComeBackUpright) {
    QTemporaryDir dir;
    CDemoDoc original;
    QString error;
    // Rotated by 90 degrees: the design is 272 x 480, the module pictures 480 x 272.
    ASSERT_TRUE(
        createProject(original, {dir.path(), "Turned", QSize(272, 480), 1}, nullptr, &error));
    // A black picture at the design size with its top-left pixel white, so orientation can be
    // told.
    Picture marked = Picture::filled(272, 480, 0xFF000000);
    marked.image().setPixel(0, 0, qRgb(255, 255, 255));
    marked.saveBmp(original.folderPath("IMAGE/1.bmp"));
    original.addPage("1.bmp", 1);
    // A copy in TEMP, turned for the screen, sits beside the upright picture in IMAGE.
    QFile::copy(original.folderPath("IMAGE/1.bmp"), original.folderPath("TEMP/1.bmp"));
    ASSERT_TRUE(rotatePictureForScreen(original.folderPath("TEMP/1.bmp"), 1, true));
    build(original);

    Imported imported;
    // The built module files are imported in BMP mode.
    importFolder(imported, original.folderPath("NX_SET"), dir.path(), "Back", /*jpeg=*/false);
    ASSERT_TRUE(imported.result.complete) << imported.result.error.toStdString();
    // The design size is restored from the rotated module pictures.
    EXPECT_EQ(imported.doc.screenWidth, 272);
    EXPECT_EQ(imported.doc.screenHeight, 480);
    const std::optional<Picture> upright = Picture::load(imported.doc.folderPath("IMAGE/1.BMP"));
    const std::optional<Picture> turned = Picture::load(imported.doc.folderPath("TEMP/1.BMP"));
    ASSERT_TRUE(upright && turned);
    EXPECT_EQ(upright->size(), QSize(272, 480));
    // White loses the low three bits of its red in 5-6-5: 255 becomes 0xF8.
    EXPECT_EQ(qRed(upright->image().pixel(0, 0)), 0xF8); // the marked corner is back in place
    // The TEMP copy stays in the module's 480 x 272 orientation.
    EXPECT_EQ(turned->size(), QSize(480, 272));
}

TEST(Import, CommandLine) {
    QTemporaryDir dir;
    // Points the child runs at a temporary settings file; the variable is removed again after the
    // import run.
    qputenv("TAVO_SETTINGS_FILE", dir.filePath("settings.ini").toLocal8Bit());
    const QString nx = copyDefaultExample(dir);
    // The example is built first so that its NX_SET exists to import.
    ASSERT_EQ(test::runTavo({"build", nx}).code, 0);
    test::CliRun run = test::runTavo({"import", dir.filePath("Nordaxis480x272/NX_SET"), "--path",
                                      dir.path(), "--name", "Again"});
    qunsetenv("TAVO_SETTINGS_FILE");
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    const QStringList lines = run.lines();
    // Output starts with the begin line and includes the new project file's path.
    EXPECT_EQ(lines.first(), "Begin import engineering...");
    EXPECT_TRUE(lines.contains(dir.filePath("Again/Again.nx")));
    // The summary counts what the example holds, page by page and keyword by keyword.
    CDemoDoc original;
    ASSERT_TRUE(original.OnOpenDocument(nx).ok);
    // QMap keeps keywords sorted, and the summary line must match that order and those counts.
    QMap<QString, int> counts;
    for (const auto& page : original.pages)
        for (int e = 0; CDiagramEntity* entity = page->container->GetAt(e); ++e)
            ++counts[QString::fromLatin1(entity->GetTypeName())];
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        parts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    EXPECT_TRUE(lines.contains(QStringLiteral("Pages: %1").arg(original.pages.size())));
    EXPECT_TRUE(lines.contains("Controls: " + parts.join(u' '))) << run.out.toStdString();
    QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
    // The run stores its state and picture mode in the settings file.
    EXPECT_EQ(settings.value("ImportProject/State").toInt(), 0);
    EXPECT_EQ(settings.value("ImportProject/JpgState").toInt(), 1);

    // A missing source fails with code 1 and a prefixed message; a missing source argument gives
    // code 2.
    run = test::runTavo({"import", dir.filePath("none"), "--path", dir.path(), "--name", "X"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.startsWith("tavo import: "));
    EXPECT_EQ(test::runTavo({"import", "--path", dir.path()}).code, 2);
}
