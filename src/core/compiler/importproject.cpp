#include "importproject.h"

#include "common/bytes.h"
#include "common/files.h"
#include "common/initialmemory.h"
#include "common/names.h"
#include "common/settingsstore.h"
#include "common/strings.h"
#include "common/translations.h"
#include "compiler/combinedfile.h"
#include "compiler/rawpicture.h"
#include "compiler/touchrecordreader.h"
#include "compiler/variablerecordreader.h"
#include "model/uiservices.h"
#include "project/newproject.h"
#include "resources/imagecodec.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tavo {

namespace {

enum Text {
    ImportFailed = 562,
    BeginImport = 565,
    CreatingProject = 566,
    ImportFile = 567,
    Converted = 569,
    ConvertFailed = 570,
    AllImported = 477,
};

const QString kSection = QStringLiteral("ImportProject");
const QString kCombinedName = QStringLiteral("TAVOII.BIN");
const QString kPreviousCombinedName = QStringLiteral("CONFIGNORDAXIS.BIN");

// The registers in the order of the register defaults, with the keys CONFIG.txt gives them.
const char* const kRegisterKeys[] = {"R1", "R2", "R3", "R4", "R5", "R6", "R7",
                                     "R8", "R9", "RA", "RC", "RD", "RE"};
constexpr int kR2 = 1;
constexpr int kR4 = 3;

// The leading hexadecimal digits of a text, as the register values are read.
unsigned leadingHex(const QString& text) {
    unsigned value = 0;
    for (QChar c : text.trimmed()) {
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0)
            break;
        value = (value << 4) | unsigned(digit);
    }
    return value;
}

QString upperSuffix(const QString& name) {
    return name.right(4).toUpper();
}

// The name with its four-character extension replaced, in the case of the old one.
QString withExtension(const QString& name, const QString& extension) {
    const QString old = name.right(4);
    return name.chopped(4) + (old == old.toLower() ? extension.toLower() : extension.toUpper());
}

// Screen rotation register values turn module pictures clockwise by these angles.
constexpr int kModuleTurn[] = {0, 270, 180, 90};

// The suffixes of the files an import takes; the source's other files are never opened.
const char* const kTakenSuffixes[] = {".BMP", ".JPG", ".IMG", ".BIN", ".TXT",
                                      ".ICO", ".HZK", ".DZK", ".MP3", ".WAV"};

// A module's configuration files stay far below this (the variable configuration of every
// possible page takes 256 MB); a larger file is refused before it is read.
constexpr qint64 kMaxConfigBytes = qint64(512) << 20;

// The hidden folder beside the new project's place that the project is built in.
QString stagingFolder(const QString& storagePath, const QString& name) {
    return QDir(storagePath).filePath(u'.' + name + QStringLiteral(".import"));
}

// Moves the finished project folder into its place, never over anything that took the place
// meanwhile.
bool moveIntoPlace(const QString& from, const QString& to, QString* error) {
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    int code = injectedFault(FileOp::Rename, to);
    bool done = false;
#ifdef RENAME_NOREPLACE
    if (!code) {
        done = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(),
                           RENAME_NOREPLACE) == 0;
        code = done ? 0 : errno;
        if (code == EINVAL || code == ENOSYS)
            code = 0; // a file system without the flag: the place is looked at below
    }
#endif
    if (!code && !done) {
        if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
            code = EEXIST;
        else if (::rename(source.constData(), target.constData()) != 0)
            code = errno;
    }
    if (code && error)
        *error = strings::text(strings::CannotWriteBecause).arg(to, systemErrorText(code));
    return !code;
}

class Importer {
public:
    Importer(CDemoDoc& doc, const ImportParams& params, UiServices* ui, OutputSink& output)
        : m_doc(doc), m_params(params), m_ui(ui), m_output(output), m_source(params.sourceFolder) {}

    ImportResult run();

private:
    void line(const QString& text) { m_output.append(text.endsWith(u'\n') ? text : text + u'\n'); }
    // Records a part that failed; the import then makes no project.
    void failed(const QString& part, const QString& reason);
    // A step of the output pane's and the failure list: "NAME Import failed, error code: ...".
    void copyFailed(const QString& name, const QString& reason) {
        line(name + strings::text(ImportFailed) + u' ' + reason);
        failed(name, reason);
    }
    QString sourcePath(const QString& name) const { return m_source.filePath(name); }
    void listSource();
    QStringList filesWithSuffix(std::initializer_list<const char*> suffixes) const;
    void readConfig();
    QString findScreenSize();
    QSize pictureSize(const QString& name) const;
    bool createProject();
    void importPictures();
    bool storePicture(const QString& name, QString* stored);
    std::optional<Picture> readRawPicture(const QString& name, QString* error) const;
    void rotateIntoTemp(const QString& name);
    void findConfigurationFiles();
    void copyFiles(const QString& suffix, const QString& folder, QStringList* list,
                   const QString& newSuffix = {});
    void readControls();
    bool build();
    bool finish();

    CDemoDoc& m_doc;
    const ImportParams& m_params;
    UiServices* m_ui;
    OutputSink& m_output;
    QDir m_source;
    QStringList m_files;    // the source folder's files the import takes, sorted by name
    QStringList m_failures; // "NAME: reason" for each part that failed
    ImportedConfig m_config;
    QSize m_moduleSize; // the size of the pictures as the module stores them

    // Configuration files found in the source.
    int m_format = 0; // 0 separate files, 1 "TAVOII.BIN", 2 "CONFIGNORDAXIS.BIN"
    QByteArray m_touch, m_variables, m_initial, m_combinedInitial;
    QString m_touchName, m_variablesName;
    bool m_haveTouch = false, m_haveVariables = false, m_haveInitial = false;
};

void Importer::failed(const QString& part, const QString& reason) {
    m_failures << part + QStringLiteral(": ") + reason;
}

void Importer::listSource() {
    // Links, FIFOs and devices are listed too: they are refused by name when the import would
    // take them, rather than passed over in silence.
    for (const QString& name : m_source.entryList(QDir::Files | QDir::System, QDir::Name)) {
        const QString suffix = upperSuffix(name);
        if (std::none_of(std::begin(kTakenSuffixes), std::end(kTakenSuffixes),
                         [&](const char* taken) { return suffix == QLatin1String(taken); }))
            continue;
        if (!isBareFileName(name)) {
            failed(name, strings::text(strings::NameOutsideFolder)
                             .arg(name, QDir::toNativeSeparators(m_params.sourceFolder)));
            continue;
        }
        m_files << name;
    }
}

QStringList Importer::filesWithSuffix(std::initializer_list<const char*> suffixes) const {
    QStringList found;
    for (const QString& name : m_files)
        for (const char* suffix : suffixes)
            if (upperSuffix(name) == QLatin1String(suffix)) {
                found << name;
                break;
            }
    return found;
}

ImportResult Importer::run() {
    ImportResult result;
    const QFileInfo source(m_params.sourceFolder);
    if (!source.isDir()) {
        result.error = strings::text(strings::FolderMissing)
                           .arg(QDir::toNativeSeparators(m_params.sourceFolder));
        return result;
    }
    result.error = newProjectNameProblem(m_params.storagePath, m_params.name);
    if (!result.error.isEmpty())
        return result;

    m_output.clear();
    line(strings::text(BeginImport));
    line(strings::text(CreatingProject));
    listSource();
    readConfig();
    if (const QString problem = findScreenSize(); !problem.isEmpty()) {
        m_failures << problem;
    } else if (build()) {
        line(strings::text(AllImported));
        result.complete = true;
        return result;
    }
    removeFolderTree(stagingFolder(m_params.storagePath, m_params.name));
    result.error = strings::text(strings::ImportPartsFailed) + QStringLiteral("\n  ") +
                   m_failures.join(QStringLiteral("\n  "));
    return result;
}

bool Importer::build() {
    // The project is built out of sight and moved into its place only when every part of it
    // was made: a failure leaves nothing behind, and a retry finds the name free.
    removeFolderTree(stagingFolder(m_params.storagePath, m_params.name)); // an interrupted one's
    if (!createProject())
        return false;
    importPictures();
    findConfigurationFiles();
    for (const QString& name : filesWithSuffix({".TXT"})) {
        const QString target = QDir(m_doc.projectFolder).filePath(name);
        QString error;
        if (!QFileInfo::exists(target) &&
            !copyRegularFile(sourcePath(name), target, &error, Durability::Generated))
            copyFailed(name, error);
    }
    copyFiles(QStringLiteral(".ICO"), QStringLiteral("ICON"), &m_doc.iconFiles);
    copyFiles(QStringLiteral(".HZK"), QStringLiteral("FONT"), &m_doc.fontFiles,
              QStringLiteral(".DZK"));
    copyFiles(QStringLiteral(".DZK"), QStringLiteral("FONT"), &m_doc.fontFiles);
    copyFiles(QStringLiteral(".MP3"), QStringLiteral("AUDIO"), &m_doc.audioFiles);
    copyFiles(QStringLiteral(".WAV"), QStringLiteral("AUDIO"), &m_doc.audioFiles);
    readControls();
    return m_failures.isEmpty() && finish();
}

void Importer::readConfig() {
    QByteArray configText;
    QString error;
    const QString configPath = findIgnoringCase(m_source, QStringLiteral("CONFIG.txt"));
    const bool found = !configPath.isEmpty();
    // A register file is a few lines; the limit only keeps a huge one out of memory.
    if (found && !readRegularFile(configPath, &configText, kMaxConfigBytes, &error))
        failed(QFileInfo(configPath).fileName(), error);
    m_config = ImportedConfig::parse(configText, m_params.settings.state);
    m_config.found = found;
    if (!found)
        line(strings::text(strings::DefaultConfigUsed));
}

QSize Importer::pictureSize(const QString& name) const {
    // Only the header is read; files that are no regular files are refused later, by name.
    QFile file;
    if (!openRegularFile(file, sourcePath(name), nullptr))
        return {};
    const QString suffix = upperSuffix(name);
    if (suffix == QLatin1String(".IMG"))
        return rawPictureSize(file.size(), file.read(26));
    QImageReader reader(&file);
    return reader.size();
}

QString Importer::findScreenSize() {
    // The first picture (in name order) that tells a size decides; a raw picture of an
    // unknown length tells none. Raw pictures belong to the combined layout only.
    const bool older = m_params.settings.state != 0;
    for (const QString& name : m_files) {
        const QString suffix = upperSuffix(name);
        const bool taken = suffix == QLatin1String(".JPG") || suffix == QLatin1String(".BMP") ||
                           (!older && suffix == QLatin1String(".IMG"));
        const QSize size = taken ? pictureSize(name) : QSize();
        if (!size.isValid() || size.isEmpty())
            continue;
        m_moduleSize = size;
        const int r4 = m_config.r4();
        // Pictures turned by 90 or 270 degrees for the module have the sides of the design
        // swapped; a turn of 180 degrees keeps them.
        const bool swapped = r4 != 0 && r4 != 0x10 && r4 != 2;
        const QSize screen = swapped ? size.transposed() : size;
        QString error;
        if (!validScreenSize(screen, &error))
            return name + QStringLiteral(": ") + error;
        m_doc.screenWidth = screen.width();
        m_doc.screenHeight = screen.height();
        return {};
    }
    return strings::text(strings::ImportNoScreenSize)
        .arg(QDir::toNativeSeparators(m_params.sourceFolder));
}

bool Importer::createProject() {
    const int r4 = m_config.r4();
    QString error;
    if (!createProjectFolders(m_doc, stagingFolder(m_params.storagePath, m_params.name),
                              m_params.name, r4 != 0, &error)) {
        failed(m_params.name, error);
        return false;
    }
    m_doc.registers = m_config.registers;
    m_doc.rotation = r4 >= 0 && r4 <= 3 ? r4 : 0;
    if (!writeFileAtomically(m_doc.folderPath(QStringLiteral("CONFIG.txt")), m_config.toText(),
                             &error)) {
        failed(QStringLiteral("CONFIG.txt"), error);
        return false;
    }
    line(strings::format(ImportFile, {QStringLiteral("CONFIG.txt")}));
    m_doc.projectOpen = true;
    return true;
}

void Importer::importPictures() {
    QStringList stored;
    for (const QString& name : filesWithSuffix({".BMP", ".JPG", ".IMG"})) {
        QString target;
        if (!storePicture(name, &target))
            continue;
        rotateIntoTemp(target);
        if (!stored.contains(target))
            stored << target;
    }
    std::stable_sort(stored.begin(), stored.end(), [](const QString& a, const QString& b) {
        return leadingDecimal(a) < leadingDecimal(b);
    });
    for (const QString& name : stored)
        m_doc.addPage(name, leadingNumber(name));
}

std::optional<Picture> Importer::readRawPicture(const QString& name, QString* error) const {
    // The size is checked before anything is read: a raw picture of the screen size, or a BMP
    // kept under the raw name, which cannot take more than four bytes a pixel and its header.
    QFile file;
    if (!openRegularFile(file, sourcePath(name), error))
        return std::nullopt;
    const qint64 pixels = qint64(m_moduleSize.width()) * m_moduleSize.height();
    const qint64 rawBytes = pixels * 2 + 2, bmpBytes = pixels * 4 + 4096;
    const qint64 size = file.size();
    if (size != rawBytes && (size > bmpBytes || file.peek(2) != "BM")) {
        *error = sourcePath(name) + QStringLiteral(": ") +
                 strings::text(strings::ImportPictureWrongSize)
                     .arg(size)
                     .arg(m_moduleSize.width())
                     .arg(m_moduleSize.height())
                     .arg(rawBytes)
                     .arg(bmpBytes);
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() != size) {
        *error = QStringLiteral("Cannot read %1: %2").arg(sourcePath(name), file.errorString());
        return std::nullopt;
    }
    const RawByteOrder order =
        m_params.settings.state32 ? RawByteOrder::HighFirst : RawByteOrder::LowFirst;
    try {
        return Picture(
            readModulePicture(bytes, m_moduleSize.width(), m_moduleSize.height(), order));
    } catch (const FormatError& e) {
        *error = QStringLiteral("%1: %2").arg(sourcePath(name), QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

bool Importer::storePicture(const QString& name, QString* stored) {
    const QString suffix = upperSuffix(name);
    const bool jpeg = m_params.settings.jpeg;
    const bool raw = suffix == QLatin1String(".IMG");
    QString target = name;
    if (jpeg && suffix != QLatin1String(".JPG"))
        target = withExtension(name, QStringLiteral(".JPG"));
    else if (!jpeg && raw)
        target = withExtension(name, QStringLiteral(".BMP"));
    *stored = target;
    const QString targetPath = QDir(m_doc.folderPath(QStringLiteral("IMAGE"))).filePath(target);

    QString error;
    if (const int number = leadingNumber(target); number > kMaxPageNumber) {
        error =
            strings::text(strings::PicturePageTooLarge).arg(target).arg(number).arg(kMaxPageNumber);
        copyFailed(name, error);
        return false;
    }
    // Module pictures of a rotated screen are stored turned; the project keeps them upright.
    const int r4 = m_config.r4();
    const int turnBack =
        m_params.settings.state == 0 && r4 >= 1 && r4 <= 3 ? 360 - kModuleTurn[r4] : 0;
    if (!raw && target == name && turnBack == 0) {
        if (!copyRegularFile(sourcePath(name), targetPath, &error, Durability::Generated)) {
            copyFailed(name, error);
            return false;
        }
        line(strings::format(ImportFile, {name}));
        return true;
    }

    std::optional<Picture> picture;
    if (raw) {
        picture = readRawPicture(name, &error);
    } else {
        QFile file;
        if (openRegularFile(file, sourcePath(name), &error))
            picture = Picture::load(&file, sourcePath(name), &error);
    }
    if (picture && turnBack)
        picture = picture->rotated(turnBack);
    const bool ok = picture && (isBmpName(target) ? picture->saveBmp(targetPath, &error)
                                                  : picture->saveJpeg(targetPath, 100, &error));
    if (target == name) {
        if (ok)
            line(strings::format(ImportFile, {name}));
        else
            copyFailed(name, error);
    } else {
        line(strings::format(ok ? Converted : ConvertFailed, {name, target}));
        if (!ok) {
            line(error);
            failed(name, error);
        }
    }
    return ok;
}

void Importer::rotateIntoTemp(const QString& name) {
    const int r4 = m_config.r4();
    if (r4 == 0)
        return;
    const QString image = QDir(m_doc.folderPath(QStringLiteral("IMAGE"))).filePath(name);
    const QString temp = QDir(m_doc.folderPath(QStringLiteral("TEMP"))).filePath(name);
    // Generation takes the pictures of a rotated project from TEMP; values the picture
    // rotation does not know get an unturned copy there.
    QString error;
    if (!copyFileAtomically(image, temp, &error, Durability::Generated) ||
        !rotatePictureForScreen(temp, r4, isBmpName(name), &error))
        copyFailed(name, error);
}

void Importer::findConfigurationFiles() {
    for (const QString& name : filesWithSuffix({".BIN"})) {
        const QString upper = name.toUpper();
        const bool combined = upper == kCombinedName || upper == kPreviousCombinedName;
        const bool touch = upper == QLatin1String("13TOUCH_CONTROL_CONFIG.BIN") ||
                           upper == QStringLiteral("13触控配置文件.BIN");
        const bool variables = upper == QLatin1String("14VARIABLE_CONFIG.BIN") ||
                               upper == QStringLiteral("14变量配置文件.BIN");
        const bool initial =
            upper == QLatin1String("22_CONFIG.BIN") || upper == QLatin1String("22.BIN");
        if (!combined && !touch && !variables && !initial)
            continue;
        QByteArray bytes;
        QString error;
        if (!readRegularFile(sourcePath(name), &bytes, kMaxConfigBytes, &error)) {
            copyFailed(name, error);
            continue;
        }
        if (combined) {
            // Split in memory: the source (a module's disk, say) is never written to.
            try {
                const ConfigSections sections = splitCombinedFile(bytes);
                m_touch = sections.touch;
                m_variables = sections.variables;
                m_combinedInitial = sections.initial;
            } catch (const FormatError& e) {
                copyFailed(name, QString::fromStdString(e.what()));
                continue;
            }
            m_haveTouch = m_haveVariables = true;
            m_touchName = kTouchConfigFile;
            m_variablesName = kVariableConfigFile;
            m_format = upper == kCombinedName ? 1 : 2;
        } else if (touch) {
            m_touch = bytes;
            m_touchName = name;
            m_haveTouch = true;
        } else if (variables) {
            m_variables = bytes;
            m_variablesName = name;
            m_haveVariables = true;
        } else {
            m_initial = bytes;
            m_haveInitial = true;
        }
    }
}

void Importer::copyFiles(const QString& suffix, const QString& folder, QStringList* list,
                         const QString& newSuffix) {
    const QDir target(m_doc.folderPath(folder));
    for (const QString& name : m_files) {
        if (upperSuffix(name) != suffix)
            continue;
        const QString stored = newSuffix.isEmpty() ? name : name.chopped(4) + newSuffix;
        if (QFileInfo::exists(target.filePath(stored)))
            continue; // never over a library taken already
        QString error;
        if (!copyRegularFile(sourcePath(name), target.filePath(stored), &error,
                             Durability::Generated)) {
            copyFailed(name, error);
            continue;
        }
        line(strings::format(ImportFile, {name}));
        list->append(stored);
    }
}

void Importer::readControls() {
    // The memory image of the separate initial-value file ends with two bytes that are not
    // memory; the module's 128 KB image itself (22.bin) is taken whole.
    QByteArray initial;
    if (m_haveInitial)
        initial = m_initial.size() >= InitialMemory::kSize
                      ? m_initial.left(InitialMemory::kSize)
                      : m_initial.chopped(std::min<qsizetype>(2, m_initial.size()));
    else
        initial = m_combinedInitial;
    const QByteArray* memory = m_haveInitial || !initial.isEmpty() ? &initial : nullptr;

    if (m_haveTouch) {
        const QByteArray records = m_touch.chopped(std::min<qsizetype>(2, m_touch.size()));
        QString error;
        if (!readTouchRecords(records, m_doc, m_ui, &error, memory)) {
            line(error);
            failed(m_touchName, error);
            return;
        }
        line(strings::format(ImportFile, {m_touchName}));
    }
    if (m_haveVariables) {
        const bool wideSlots = m_format == 1 || ((m_config.rc() & 0x10) && m_format != 2);
        readVariableRecords(m_variables, m_doc, memory, m_ui, wideSlots ? 128 : 64);
        line(strings::format(ImportFile, {m_variablesName}));
    }
}

bool Importer::finish() {
    // The project file holds the pages and controls: the project is complete where it lands.
    if (CDemoDoc::Result saved = m_doc.OnSaveDocument(); !saved) {
        failed(m_doc.projectFileName, saved.error);
        return false;
    }
    const QString place =
        QDir::cleanPath(QDir(m_params.storagePath).absoluteFilePath(m_params.name));
    QString error;
    if (!moveIntoPlace(m_doc.projectFolder, place, &error)) {
        failed(m_params.name, error);
        return false;
    }
    m_doc.projectFolder = place;
    ::rmdir(QFile::encodeName(stagingFolder(m_params.storagePath, m_params.name)).constData());
    return true;
}

} // namespace

ImportSettings ImportSettings::forSource(const QString& sourceFolder, bool jpeg) {
    ImportSettings settings;
    settings.jpeg = jpeg;
    const QDir source(sourceFolder);
    if (!findIgnoringCase(source, kCombinedName).isEmpty()) {
        settings.state = 0;
    } else if (!findIgnoringCase(source, kPreviousCombinedName).isEmpty()) {
        settings.state = 0;
        settings.state32 = 1;
    }
    return settings;
}

ImportSettings ImportSettings::load(const SettingsStore& store) {
    ImportSettings settings;
    settings.state = store.value(kSection, QStringLiteral("State"), 1).toInt();
    settings.state32 = store.value(kSection, QStringLiteral("State3.2"), 0).toInt();
    settings.jpeg = store.value(kSection, QStringLiteral("JpgState"), 1).toInt() != 0;
    return settings;
}

void ImportSettings::store(SettingsStore& store) const {
    store.setValue(kSection, QStringLiteral("State"), state);
    store.setValue(kSection, QStringLiteral("State3.2"), state32);
    store.setValue(kSection, QStringLiteral("JpgState"), jpeg ? 1 : 0);
}

ImportedConfig ImportedConfig::parse(const QByteArray& text, int state) {
    ImportedConfig config;
    QByteArray normalised = text;
    normalised.replace('\r', "");
    for (const QByteArray& raw : normalised.split('\n')) {
        const qsizetype semicolon = raw.indexOf(';');
        const QString line = QString::fromLatin1(semicolon < 0 ? raw : raw.left(semicolon));
        if (line.trimmed() == QLatin1String("TP_CORRECT")) {
            config.touchCorrection = true;
            continue;
        }
        const qsizetype last = line.lastIndexOf(u'=');
        if (last < 0)
            continue;
        const QString firstKey = line.left(line.indexOf(u'=')).trimmed();
        if (firstKey == QLatin1String("R30") || firstKey == QLatin1String("FRM_DLY")) {
            config.advancedLines << QString::fromLatin1(raw).trimmed();
            continue;
        }
        const QString key = line.left(last).trimmed();
        const unsigned value = leadingHex(line.mid(line.indexOf(u'=') + 1));
        for (int i = 0; i < int(std::size(kRegisterKeys)); ++i) {
            if (key != QLatin1String(kRegisterKeys[i]))
                continue;
            if (state != 0 && i == kR4)
                break; // the older numbering keeps the rotation in R2
            config.registers[size_t(i)] = std::uint8_t(value);
            if (state != 0 && i == kR2) {
                static const std::uint8_t kRotation[] = {0x00, 0x10, 0x01, 0x11};
                config.registers[kR2] = std::uint8_t(value & 0x3F);
                config.registers[kR4] = kRotation[(value >> 6) & 3];
            }
            break;
        }
    }
    return config;
}

QByteArray ImportedConfig::toText() const {
    QByteArray text;
    for (int i = 0; i < int(std::size(kRegisterKeys)); ++i)
        text += QByteArray(kRegisterKeys[i]) + '=' +
                QByteArray::number(registers[size_t(i)], 16).toUpper().rightJustified(2, '0') +
                ";\r\n";
    text += touchCorrection ? "TP_CORRECT;\r\n" : ";\r\n";
    for (const QString& advanced : advancedLines)
        text += advanced.toLatin1() + "\r\n";
    return text;
}

QSize rawPictureSize(qint64 fileSize, QByteArrayView head) {
    // Raw pictures of the screen sizes a new project offers.
    for (int i = 0; i < kScreenPresetCount; ++i) {
        const QSize size = screenPreset(i);
        if (fileSize - 2 == qint64(size.width()) * size.height() * 2)
            return size;
    }
    // BMP pages are kept in the module's folder as byte copies under the raw name.
    if (head.startsWith("BM") && head.size() >= 26) {
        const auto width = qFromLittleEndian<qint32>(head.data() + 18);
        const auto height = qFromLittleEndian<qint32>(head.data() + 22);
        if (width > 0 && height != 0 && height != INT32_MIN)
            return QSize(width, std::abs(height));
    }
    return {};
}

ImportResult importProject(CDemoDoc& doc, const ImportParams& params, UiServices* ui,
                           OutputSink& output) {
    doc.DeleteContents();
    ImportResult result = Importer(doc, params, ui, output).run();
    if (!result.complete)
        doc.DeleteContents();
    return result;
}

} // namespace tavo
