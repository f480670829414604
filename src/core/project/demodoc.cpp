/*
 * CDemoDoc holds the open project: its pages (each a picture file, a number and a container of
 * entities), the font, icon and audio name lists, the screen size and the modified state. Each
 * page or library edit sets m_modified and then calls updateModified, which emits modifiedChanged
 * only when the combined state of the document and its containers flips. Serialize writes the
 * project file with ArchiveWriter, and its overload reads it back with ArchiveReader. The file
 * holds a block of text lines (each page's paper line, then its entities), then the version,
 * screen size, page records and three name lists. OnOpenDocument clears the document, recovers
 * interrupted changes, parses the file, refuses older generations, then records the folder and
 * tidies older layouts through upgradeOlderLayout.
 */
#include "demodoc.h"

#include "archive.h"
#include "common/bytes.h"
#include "common/files.h"
#include "common/folderreplacement.h"
#include "common/gbk.h"
#include "common/heap.h"
#include "common/names.h"
#include "common/projectchange.h"
#include "common/strings.h"
#include "common/translations.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "model/rawlineentity.h"
#include "model/uiservices.h"
#include "newproject.h"
#include "screenconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavo {

CDemoDoc::CDemoDoc() = default;
CDemoDoc::~CDemoDoc() = default;

QString CDemoDoc::projectFilePath() const {
    return QDir(projectFolder).filePath(projectFileName);
}

QString CDemoDoc::folderPath(const QString& sub) const {
    return QDir(projectFolder).filePath(sub);
}

// The new container shares the document's clipboard and takes the current screen size as its
// paper, so the reader must set the screen size before it adds pages. pageAdded carries the new
// page's index.
CObPicName& CDemoDoc::addPage(const QString& pictureFile, int pictureNumber) {
    auto page = std::make_unique<CObPicName>();
    page->pictureFile = pictureFile;
    page->pictureNumber = pictureNumber;
    page->container->SetClipboard(&clipboard);
    page->container->paperWidth = screenWidth;
    page->container->paperHeight = screenHeight;
    pages.push_back(std::move(page));
    m_modified = true;
    emit pageAdded(int(pages.size()) - 1);
    updateModified();
    return *pages.back();
}

// An index outside the page list is ignored, with no signal.
void CDemoDoc::removePage(int index) {
    if (index < 0 || index >= int(pages.size()))
        return;
    pages.erase(pages.begin() + index);
    m_modified = true;
    emit pageRemoved(index);
    updateModified();
}

// Equal or out-of-range indices are ignored, so pagesReordered is emitted only for a real swap.
void CDemoDoc::swapPages(int a, int b) {
    if (a < 0 || b < 0 || a >= int(pages.size()) || b >= int(pages.size()) || a == b)
        return;
    std::swap(pages[size_t(a)], pages[size_t(b)]);
    m_modified = true;
    emit pagesReordered();
    updateModified();
}

void CDemoDoc::entityEdited(CDiagramEntity* entity) {
    m_modified = true;
    emit entityChanged(entity);
    updateModified();
}

void CDemoDoc::librariesEdited() {
    m_modified = true;
    emit librariesChanged();
    updateModified();
}

// m_announcedModified holds the last state emitted; for example, two edits in a row on a saved
// project emit modifiedChanged(true) once.
void CDemoDoc::updateModified() {
    const bool modified = isModified();
    if (modified == m_announcedModified)
        return;
    m_announcedModified = modified;
    emit modifiedChanged(modified);
}

CObPicName* CDemoDoc::pageByNumber(int pictureNumber) {
    for (const auto& page : pages)
        if (page->pictureNumber == pictureNumber)
            return page.get();
    return nullptr;
}

EditContext CDemoDoc::editContext(UiServices* ui) {
    EditContext context;
    context.screenWidth = screenWidth;
    context.screenHeight = screenHeight;
    context.projectFolder = projectFolder;
    for (const auto& page : pages) {
        context.pageNumbers << page->pictureNumber;
        context.pictureFiles << page->pictureFile;
    }
    context.audioFiles = audioFiles;
    context.fontFiles = &fontFiles;
    context.iconFiles = &iconFiles;
    context.ui = ui;
    return context;
}

bool CDemoDoc::isModified() const {
    if (m_modified)
        return true;
    for (const auto& page : pages)
        if (page->container->IsModified())
            return true;
    return false;
}

// Clearing resets every container's flag as well; setting true leaves the containers' flags as
// they are.
void CDemoDoc::setModified(bool modified) {
    m_modified = modified;
    if (!modified)
        for (const auto& page : pages)
            page->container->SetModified(false);
    updateModified();
}

// The screen size and the project folder are not reset here; only pages, libraries, clipboard and
// flags are.
void CDemoDoc::DeleteContents() {
    pages.clear();
    iconFiles.clear();
    fontFiles.clear();
    audioFiles.clear();
    clipboard.Clear();
    shownPage = 0;
    projectOpen = false;
    m_modified = false;
    emit pagesReset();
    emit librariesChanged();
    updateModified();
}

// ---------------------------------------------------------------------------------------------
// Project file

QByteArray CDemoDoc::Serialize() const {
    // One paper line per page plus one line per entity; this must equal what the loop below
    // writes, because the count is written first. For example, pages holding 3 and 0 entities give
    // 5.
    qsizetype lineCount = 0;
    for (const auto& page : pages)
        lineCount += 1 + page->container->GetSize();
    auto encode = [](const QStringList& names) {
        QList<QByteArray> list;
        for (const QString& name : names)
            list << toGbk(name);
        return list;
    };
    ArchiveWriter out;
    // Lines of the common kinds take 60 to 200 bytes: one reserve serves most projects.
    out.reserve(lineCount * 128 + 1024);
    // The line block, written straight into the archive.
    out.count(std::uint32_t(lineCount));
    for (const auto& page : pages) {
        out.string(page->container->GetPaperLine());
        for (int i = 0; CDiagramEntity* entity = page->container->GetAt(i); ++i) {
            // Every entity line is written with a trailing ';'.
            QByteArray line = entity->ToText();
            line += ';';
            out.string(line);
        }
    }
    // The reader tells the versioned layout from the older one by the top byte of this first
    // 32-bit word.
    out.u32(version);
    out.i32(screenWidth);
    out.i32(screenHeight);
    out.i32(qint32(pages.size()));
    for (const auto& page : pages) {
        out.string(toGbk(page->pictureFile));
        out.i32(page->pictureNumber);
    }
    out.stringList(encode(fontFiles));
    out.stringList(encode(iconFiles));
    out.stringList(encode(audioFiles));
    return out.data();
}

void CDemoDoc::Serialize(const QByteArray& bytes, UiServices* ui) {
    ArchiveReader in(bytes);
    // Lines are read in place; only UTF-16 lines (written by other tools) are converted.
    QList<QByteArray> convertedLines;
    const QList<QByteArrayView> lines = in.stringViewList(convertedLines);
    const std::uint32_t first = in.u32();
    // In the older layout this word is the screen width itself, whose top byte is zero for any
    // plausible width (800, for example), and no library lists follow.
    const bool versioned = (first >> 24) != 0;
    fileVersion = versioned ? first : kUnversionedFile;
    screenWidth = versioned ? in.i32() : std::int32_t(first);
    screenHeight = in.i32();
    // Every picture, page and preview of the project takes this size: an absurd one would
    // exhaust the memory of the first command that draws it.
    if (QString error; !validScreenSize(QSize(screenWidth, screenHeight), &error))
        throw FormatError(error.toStdString());
    const std::int32_t pageCount = in.i32();
    // A page record takes at least five bytes (empty name and number).
    if (pageCount < 0 || qsizetype(pageCount) * 5 > in.remaining())
        throw FormatError("the project file holds an impossible page count (" +
                          std::to_string(pageCount) + ")");
    // addPage below marks the document modified; OnOpenDocument clears that at its end.
    pages.clear();
    // The names are used as files of the project's folders: one that leads elsewhere (a folder
    // in it, an absolute path) would make the commands read or rewrite files outside.
    auto bareName = [](const QString& name, const char* folder) {
        if (!isBareFileName(name))
            throw FormatError(strings::text(strings::NameOutsideFolder)
                                  .arg(name, QLatin1String(folder))
                                  .toStdString());
        return name;
    };
    for (std::int32_t i = 0; i < pageCount; ++i) {
        const QString file = bareName(fromGbk(in.string()), "IMAGE");
        const std::int32_t number = in.i32();
        if (number < 0 || number > kMaxPageNumber)
            throw FormatError(strings::text(strings::ProjectPageNumber)
                                  .arg(file)
                                  .arg(number)
                                  .arg(kMaxPageNumber)
                                  .toStdString());
        addPage(file, number);
    }
    auto decode = [&bareName](const QList<QByteArray>& list, const char* folder) {
        QStringList names;
        for (const QByteArray& name : list)
            names << bareName(fromGbk(name), folder);
        return names;
    };
    // For the older layout the three name lists keep their previous contents; OnOpenDocument has
    // already emptied them through DeleteContents.
    if (versioned) {
        fontFiles = decode(in.stringList(), "FONT");
        iconFiles = decode(in.stringList(), "ICON");
        audioFiles = decode(in.stringList(), "AUDIO");
    }

    // The line block: a "paper" line opens the next page; the other lines are its entities.
    CDiagramEntityContainer* current = nullptr;
    size_t pageIndex = 0;
    for (const QByteArrayView line : lines) {
        // The keyword is the text before the first ':', trimmed; a line without ':' gives an empty
        // keyword.
        const QByteArrayView keyword =
            line.first(std::max<qsizetype>(line.indexOf(':'), 0)).trimmed();
        // Paper lines are matched to the pages in order. A surplus one throws; missing ones leave
        // the later pages without entities.
        if (keyword == "paper") {
            if (pageIndex >= pages.size())
                throw FormatError("the project file holds more page blocks than pages");
            current = pages[pageIndex++]->container.get();
            current->ParsePaperLine(line);
            continue;
        }
        const KindInfo* kind = KindRegistry::byKeyword(keyword);
        // An unknown keyword is reported once per line and skipped, even when it comes before the
        // first paper line.
        if (!kind) {
            if (ui)
                ui->message(strings::text(strings::ReadDataError), MessageIcon::Warning);
            continue;
        }
        // Known lines before the first paper line are dropped without a message.
        if (!current)
            continue; // lines before the first page belong to no page
        std::unique_ptr<CDiagramEntity> entity = kind->factory();
        if (entity->ParseLineTyped(line)) {
            current->Add(std::move(entity));
            continue;
        }
        // A line its kind cannot read (too few fields) is kept whole rather than half-read.
        auto raw = std::make_unique<CRawLineEntity>(keyword.toByteArray());
        if (raw->ParseLineTyped(line)) {
            if (ui)
                ui->message(strings::text(strings::ProjectShortLine)
                                .arg(fromGbk(raw->GetDisplayName()), QString::fromLatin1(keyword)),
                            MessageIcon::Warning);
            current->Add(std::move(raw));
        }
    }
    // These are emitted once after parsing, in addition to the pageAdded that addPage emitted for
    // each page.
    emit pagesReset();
    emit librariesChanged();
}

// An empty path saves to the project's own file. With WhenDifferent, a file already holding the
// same bytes is left untouched. Either way, the document is marked unmodified after success.
CDemoDoc::Result CDemoDoc::OnSaveDocument(const QString& path, SaveWrite write) {
    const QString target = path.isEmpty() ? projectFilePath() : path;
    const QByteArray bytes = Serialize();
    QString error;
    const bool keep = write == SaveWrite::WhenDifferent && fileHolds(target, bytes);
    if (!keep && !writeFileAtomically(target, bytes, &error, Durability::UserData))
        return {false, error};
    setModified(false);
    return {true, {}};
}

CDemoDoc::Result CDemoDoc::OnOpenDocument(const QString& path, UiServices* ui, OutputSink* output) {
    DeleteContents();
    // A rotation or resolution change interrupted after all its files were written is finished
    // now, one interrupted earlier is discarded: the project is read wholly old or wholly new.
    ProjectChange::recover(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, strings::text(strings::CannotOpenBecause).arg(path, file.errorString())};
    // The file's bytes, the controls made from them and a later save's bytes take a few times
    // the file's size.
    prepareHeap(std::size_t(file.size()) * 8);
    try {
        Serialize(file.readAll(), ui);
    } catch (const FormatError& e) {
        // A failure clears everything, so no half-read project stays open.
        DeleteContents();
        return {
            false,
            strings::text(strings::CannotReadBecause).arg(path, QString::fromStdString(e.what()))};
    }
    const unsigned generation = fileVersion >> 24;
    // A top byte of 0x31 or 0x32 is refused. The message is put on output when one is given, and
    // is also kept in outputText.
    if (generation == 0x31 || generation == 0x32) {
        outputText = strings::text(strings::OlderGeneration);
        if (output) {
            output->clear();
            output->append(outputText);
        }
        DeleteContents();
        return {false, outputText};
    }

    const QFileInfo info(path);
    // The folder and file name are taken only after a successful parse, so folderPath calls before
    // this point still refer to the earlier values.
    projectFolder = info.absolutePath();
    projectFileName = info.fileName();
    // A build interrupted while it swapped NX_SET is finished (or undone) before anything reads
    // the folder.
    FolderReplacement::recover(folderPath(QStringLiteral("NX_SET")));
    QDir folder(projectFolder);
    // A TFT folder without fileFont is taken as the older layout.
    if (folder.exists(QStringLiteral("TFT")) && !folder.exists(QStringLiteral("fileFont")))
        upgradeOlderLayout(*this);
    folder.mkdir(QStringLiteral("AUDIO"));
    // An IMAGE folder spelled in another case is renamed to exactly IMAGE.
    const QString image = findIgnoringCase(folder, QStringLiteral("IMAGE"));
    if (!image.isEmpty() && QFileInfo(image).fileName() != QLatin1String("IMAGE"))
        folder.rename(QFileInfo(image).fileName(), QStringLiteral("IMAGE"));
    projectOpen = true;
    setModified(false);
    return {true, {}};
}

// Reads 13 register bytes from CONFIG.txt: r3 and r5 to ra are parsed as hexadecimal text, the
// others used as numbers, and bootPage is split high byte first. When the file cannot be loaded,
// registers keep their values and false is returned.
bool CDemoDoc::readRegisters() {
    const std::optional<ScreenConfig> config =
        ScreenConfig::load(QDir(projectFolder).filePath(QStringLiteral("CONFIG.txt")));
    if (!config)
        return false;
    auto hex = [](const QString& text) { return std::uint8_t(text.toUInt(nullptr, 16)); };
    registers = {std::uint8_t(config->r1),
                 std::uint8_t(config->r2),
                 hex(config->r3),
                 std::uint8_t(config->r4),
                 hex(config->r5),
                 hex(config->r6),
                 hex(config->r7),
                 hex(config->r8),
                 hex(config->r9),
                 hex(config->ra),
                 std::uint8_t(config->rc),
                 std::uint8_t(config->bootPage >> 8),
                 std::uint8_t(config->bootPage)};
    return true;
}

// ---------------------------------------------------------------------------------------------
// Older folder layouts

namespace {

// Copies without overwriting, then removes the source only when the copy succeeded.
void moveFile(const QString& source, const QString& target) {
    // An existing target keeps the source where it is; a failed copy keeps it too.
    if (!QFileInfo::exists(target) && copyFileAtomically(source, target, nullptr))
        removeFile(source);
}

} // namespace

void upgradeOlderLayout(CDemoDoc& doc) {
    QDir folder(doc.projectFolder);
    // Older folders may spell their sub-folders in any case; targets are created when missing
    // so that no file stays behind.
    auto subFolder = [&folder](const QString& name) {
        const QString found = findIgnoringCase(folder, name);
        if (!found.isEmpty())
            return QDir(found);
        folder.mkdir(name);
        return QDir(folder.filePath(name));
    };
    const QDir font = subFolder(QStringLiteral("FONT"));
    // rmdir removes TFT only when it is empty.
    folder.rmdir(QStringLiteral("TFT"));
    const QDir image = subFolder(QStringLiteral("IMAGE"));
    const QDir output(doc.folderPath(QStringLiteral("NX_SET")));
    for (const auto& page : doc.pages) {
        // A page's picture is moved only when IMAGE lacks it and NX_SET has it.
        if (image.exists(page->pictureFile) || !output.exists(page->pictureFile))
            continue;
        moveFile(output.filePath(page->pictureFile), image.filePath(page->pictureFile));
    }
    struct Rule {
        const char* suffix;
        QDir target;
    };
    // Suffixes are compared without regard to case; .txt files go to the project folder itself.
    const Rule rules[] = {{"ICO", subFolder(QStringLiteral("ICON"))},
                          {"HZK", font},
                          {"DZK", font},
                          {"WAV", subFolder(QStringLiteral("AUDIO"))},
                          {"MP3", subFolder(QStringLiteral("AUDIO"))},
                          {"txt", folder}};
    const QStringList files = output.entryList(QDir::Files);
    for (const QString& name : files) {
        const QFileInfo info(output.filePath(name));
        const QString suffix = info.suffix();
        for (const Rule& rule : rules)
            if (suffix.compare(QLatin1String(rule.suffix), Qt::CaseInsensitive) == 0)
                moveFile(info.filePath(), rule.target.filePath(name));
        // A .bin file whose name starts with the number 12 goes to FONT; every other .bin file is
        // deleted.
        if (suffix.compare(QLatin1String("bin"), Qt::CaseInsensitive) == 0) {
            if (leadingDecimal(info.completeBaseName()) == 12)
                moveFile(info.filePath(), font.filePath(name));
            else
                removeFile(info.filePath());
        }
    }
    // This succeeds only when NX_SET is empty, so files matching no rule keep the folder in place.
    folder.rmdir(QStringLiteral("NX_SET"));
}

} // namespace tavo
