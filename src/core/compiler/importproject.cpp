#include "importproject.h"

#include "common/bytes.h"
#include "common/files.h"
#include "common/initialmemory.h"
#include "common/names.h"
#include "common/strings.h"
#include "common/translations.h"
#include "compiler/combinedfile.h"
#include "compiler/rawpicture.h"
#include "compiler/touchrecordreader.h"
#include "compiler/variablerecordreader.h"
#include "model/uiservices.h"
#include "project/newproject.h"
#include "project/settingsstore.h"
#include "resources/imagecodec.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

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

class Importer {
public:
    Importer(CDemoDoc& doc, const ImportParams& params, UiServices* ui, OutputSink& output)
        : m_doc(doc), m_params(params), m_ui(ui), m_output(output), m_source(params.sourceFolder) {}

    ImportResult run();

private:
    void line(const QString& text) { m_output.append(text.endsWith(u'\n') ? text : text + u'\n'); }
    QString sourcePath(const QString& name) const { return m_source.filePath(name); }
    QStringList filesWithSuffix(std::initializer_list<const char*> suffixes) const;
    bool findScreenSize();
    bool createProject(QString* error);
    void importPictures();
    bool storePicture(const QString& name, QString* stored);
    void rotateIntoTemp(const QString& name);
    void findConfigurationFiles();
    void copyFiles(const QString& suffix, const QString& folder, QStringList* list,
                   const QString& newSuffix = {});
    bool readControls(QString* error);

    CDemoDoc& m_doc;
    const ImportParams& m_params;
    UiServices* m_ui;
    OutputSink& m_output;
    QDir m_source;
    QStringList m_files; // the source folder's files, sorted by name
    ImportedConfig m_config;
    QSize m_moduleSize; // the size of the pictures as the module stores them

    // Configuration files found in the source.
    int m_format = 0; // 0 separate files, 1 "TAVOII.BIN", 2 "CONFIGNORDAXIS.BIN"
    QByteArray m_touch, m_variables, m_initial, m_combinedInitial;
    QString m_touchName, m_variablesName;
    bool m_haveTouch = false, m_haveVariables = false, m_haveInitial = false;
};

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
    m_files = m_source.entryList(QDir::Files, QDir::Name);

    m_output.clear();
    line(strings::text(BeginImport));
    line(strings::text(CreatingProject));

    QByteArray configText;
    const QString configPath = findIgnoringCase(m_source, QStringLiteral("CONFIG.txt"));
    const bool found = !configPath.isEmpty() && readWholeFile(configPath, &configText, nullptr);
    m_config = ImportedConfig::parse(configText, m_params.settings.state);
    m_config.found = found;
    if (!m_config.found)
        line(strings::text(strings::DefaultConfigUsed));

    if (!findScreenSize()) {
        result.error = strings::text(strings::ImportNoScreenSize)
                           .arg(QDir::toNativeSeparators(m_params.sourceFolder));
        return result;
    }
    if (!createProject(&result.error))
        return result;
    result.created = true;

    importPictures();
    findConfigurationFiles();
    for (const QString& name : filesWithSuffix({".TXT"})) {
        const QString target = QDir(m_doc.projectFolder).filePath(name);
        QByteArray bytes;
        if (!QFileInfo::exists(target) && readWholeFile(sourcePath(name), &bytes, nullptr))
            writeFileAtomically(target, bytes, nullptr);
    }
    copyFiles(QStringLiteral(".ICO"), QStringLiteral("ICON"), &m_doc.iconFiles);
    copyFiles(QStringLiteral(".HZK"), QStringLiteral("FONT"), &m_doc.fontFiles,
              QStringLiteral(".DZK"));
    copyFiles(QStringLiteral(".DZK"), QStringLiteral("FONT"), &m_doc.fontFiles);
    copyFiles(QStringLiteral(".MP3"), QStringLiteral("AUDIO"), &m_doc.audioFiles);
    copyFiles(QStringLiteral(".WAV"), QStringLiteral("AUDIO"), &m_doc.audioFiles);

    if (!readControls(&result.error))
        return result;
    line(strings::text(AllImported));
    result.complete = true;
    return result;
}

bool Importer::findScreenSize() {
    // The first picture (in name order) that tells a size decides; a raw picture of an
    // unknown length tells none. Raw pictures belong to the combined layout only.
    const bool older = m_params.settings.state != 0;
    for (const QString& name : m_files) {
        const QString suffix = upperSuffix(name);
        QSize size;
        if (suffix == QLatin1String(".JPG") || suffix == QLatin1String(".BMP")) {
            if (const std::optional<Picture> picture = Picture::load(sourcePath(name)))
                size = picture->size();
        } else if (!older && suffix == QLatin1String(".IMG")) {
            QByteArray bytes;
            if (readWholeFile(sourcePath(name), &bytes, nullptr))
                size = rawPictureSize(bytes);
        }
        if (size.isValid() && !size.isEmpty()) {
            m_moduleSize = size;
            const int r4 = m_config.r4();
            // Pictures turned by 90 or 270 degrees for the module have the sides of the
            // design swapped; a turn of 180 degrees keeps them.
            const bool swapped = r4 != 0 && r4 != 0x10 && r4 != 2;
            m_doc.screenWidth = swapped ? size.height() : size.width();
            m_doc.screenHeight = swapped ? size.width() : size.height();
            return true;
        }
    }
    return false;
}

bool Importer::createProject(QString* error) {
    const int r4 = m_config.r4();
    if (!createProjectFolders(m_doc, m_params.storagePath, m_params.name, r4 != 0, error))
        return false;
    m_doc.registers = m_config.registers;
    m_doc.rotation = r4 >= 0 && r4 <= 3 ? r4 : 0;
    if (!writeFileAtomically(m_doc.folderPath(QStringLiteral("CONFIG.txt")), m_config.toText(),
                             error))
        return false;
    if (CDemoDoc::Result saved = m_doc.OnSaveDocument(); !saved) {
        *error = saved.error;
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

    // Module pictures of a rotated screen are stored turned; the project keeps them upright.
    const int r4 = m_config.r4();
    const int turnBack =
        m_params.settings.state == 0 && r4 >= 1 && r4 <= 3 ? 360 - kModuleTurn[r4] : 0;
    QString error;
    if (!raw && target == name && turnBack == 0) {
        QByteArray bytes;
        if (!readWholeFile(sourcePath(name), &bytes, &error) ||
            !writeFileAtomically(targetPath, bytes, &error)) {
            line(name + strings::text(ImportFailed) + u' ' + error);
            return false;
        }
        line(strings::format(ImportFile, {name}));
        return true;
    }

    std::optional<Picture> picture;
    if (raw) {
        const RawByteOrder order =
            m_params.settings.state32 ? RawByteOrder::HighFirst : RawByteOrder::LowFirst;
        decodeFile(sourcePath(name), &error, [&](const QByteArray& bytes) {
            picture = Picture(
                readModulePicture(bytes, m_moduleSize.width(), m_moduleSize.height(), order));
        });
    } else {
        picture = Picture::load(sourcePath(name), &error);
    }
    if (picture && turnBack)
        picture = picture->rotated(turnBack);
    const bool ok = picture && (isBmpName(target) ? picture->saveBmp(targetPath, &error)
                                                  : picture->saveJpeg(targetPath, 100, &error));
    if (target == name) {
        line(ok ? strings::format(ImportFile, {name})
                : name + strings::text(ImportFailed) + u' ' + error);
    } else {
        line(strings::format(ok ? Converted : ConvertFailed, {name, target}));
        if (!ok && !error.isEmpty())
            line(error);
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
    QByteArray bytes;
    QString error;
    if (!readWholeFile(image, &bytes, &error) || !writeFileAtomically(temp, bytes, &error) ||
        !rotatePictureForScreen(temp, r4, isBmpName(name), &error))
        line(name + strings::text(ImportFailed) + u' ' + error);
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
        if (!readWholeFile(sourcePath(name), &bytes, &error)) {
            line(name + strings::text(ImportFailed) + u' ' + error);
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
                line(name + strings::text(ImportFailed) + u' ' + QString::fromStdString(e.what()));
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
    target.mkpath(QStringLiteral("."));
    for (const QString& name : m_files) {
        if (upperSuffix(name) != suffix)
            continue;
        const QString stored = newSuffix.isEmpty() ? name : name.chopped(4) + newSuffix;
        QByteArray bytes;
        if (QFileInfo::exists(target.filePath(stored)) ||
            !readWholeFile(sourcePath(name), &bytes, nullptr) ||
            !writeFileAtomically(target.filePath(stored), bytes, nullptr))
            continue;
        line(strings::format(ImportFile, {name}));
        list->append(stored);
    }
}

bool Importer::readControls(QString* error) {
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
        if (!readTouchRecords(records, m_doc, m_ui, error, memory)) {
            line(*error);
            return false;
        }
        line(strings::format(ImportFile, {m_touchName}));
    }
    if (m_haveVariables) {
        const bool wideSlots = m_format == 1 || ((m_config.rc() & 0x10) && m_format != 2);
        readVariableRecords(m_variables, m_doc, memory, m_ui, wideSlots ? 128 : 64);
        line(strings::format(ImportFile, {m_variablesName}));
    }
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

QSize rawPictureSize(const QByteArray& bytes) {
    static const struct {
        qsizetype pixelBytes;
        QSize size;
    } kSizes[] = {{153600, {320, 240}},  {261120, {480, 272}}, {614400, {640, 480}},
                  {768000, {800, 480}},  {960000, {800, 600}}, {1228800, {1024, 600}},
                  {1572864, {1024, 768}}};
    for (const auto& known : kSizes)
        if (bytes.size() - 2 == known.pixelBytes)
            return known.size;
    // BMP pages are kept in the module's folder as byte copies under the raw name.
    if (bytes.startsWith("BM") && bytes.size() >= 26) {
        const auto width = qFromLittleEndian<qint32>(bytes.constData() + 18);
        const auto height = qFromLittleEndian<qint32>(bytes.constData() + 22);
        if (width > 0 && height != 0 && height != INT32_MIN)
            return QSize(width, std::abs(height));
    }
    return {};
}

ImportResult importProject(CDemoDoc& doc, const ImportParams& params, UiServices* ui,
                           OutputSink& output) {
    doc.DeleteContents();
    ImportResult result = Importer(doc, params, ui, output).run();
    if (!result.created)
        doc.DeleteContents();
    return result;
}

} // namespace tavo
