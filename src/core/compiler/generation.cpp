#include "generation.h"

#include "common/files.h"
#include "common/gbk.h"
#include "common/names.h"
#include "common/strings.h"
#include "compiler/combinedfile.h"
#include "compiler/configwriters.h"
#include "compiler/rawpicture.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "model/uiservices.h"
#include "project/demodoc.h"
#include "project/screenconfig.h"
#include "resources/imagecodec.h"
#include "resources/picturelist.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

namespace tavo {

namespace {

enum Text {
    SaveStep = 468,
    CheckStep = 474,
    ConfigStep = 469,
    IconStep = 470,
    FontStep = 471,
    AudioStep = 472,
    TransformStep = 473,
    Success = 465,
    Failure = 466,
    FirstLine = 568,
    ResultOk = 113,
    ResultFailed = 114,
    RepeatedPicture = 127,
    Overlap = 370,
};

QString stepLine(const QString& label, bool ok) {
    return label + strings::text(ok ? Success : Failure);
}

// The four edges as the module counts them (right and bottom exclusive).
struct Edges {
    int left, top, right, bottom;
    explicit Edges(const CDiagramEntity& e)
        : left(int(e.left())), top(int(e.top())), right(int(e.right())), bottom(int(e.bottom())) {}
    bool contains(int x, int y) const { return x >= left && y >= top && x < right && y < bottom; }
    bool operator==(const Edges&) const = default;
};

// Touch areas include their left and top edges and exclude their right and bottom edges, so
// buttons that only share an edge (the keys of a keyboard) do not overlap.
bool overlaps(const Edges& a, const Edges& b) {
    const int right = a.right - 1, bottom = a.bottom - 1;
    return b.contains(a.left, a.top) || b.contains(right, a.top) || b.contains(a.left, bottom) ||
           b.contains(right, bottom) || a == b;
}

bool uniqueNames(const QStringList& names) {
    return QSet<QString>(names.begin(), names.end()).size() == names.size();
}

// A library copy in NX_SET is named by the leading number of the source name, which must fit
// the module's 16-bit numbers.
struct LibraryTarget {
    bool fits;
    long long number;
};

LibraryTarget libraryNumber(const QString& name) {
    const long long number = leadingSignedDecimal(name);
    return {number >= 0 && number <= 0xFFFF, number};
}

class Generation {
public:
    Generation(CDemoDoc& doc, UiServices& ui, OutputSink& output,
               const std::function<void(const QString&)>& status)
        : m_doc(doc), m_ui(ui), m_output(output), m_status(status),
          m_outputFolder(doc.folderPath(QStringLiteral("NX_SET"))) {}

    GenerationResult run();

private:
    void setStatus(const QString& text) {
        if (m_status)
            m_status(text);
    }
    void step(int label) { setStatus(strings::text(label)); }
    void writeConfiguration();
    void copyLibraries(int label, const QString& folder, const QStringList& names, int errorBit,
                       const std::function<QString(const QString&)>& suffix);
    void convertPictures();
    bool writeOutput(const QString& name, const QByteArray& bytes) {
        return writeFileAtomically(QDir(m_outputFolder).filePath(name), bytes, nullptr);
    }

    CDemoDoc& m_doc;
    UiServices& m_ui;
    OutputSink& m_output;
    const std::function<void(const QString&)>& m_status;
    QString m_outputFolder;
    int m_error = 0;
};

GenerationResult Generation::run() {
    m_output.clear();
    for (const auto& page : m_doc.pages)
        page->container->UnselectAll();
    m_output.append(strings::text(FirstLine) + u'\n');

    step(SaveStep);
    const bool saved = m_doc.OnSaveDocument().ok;
    if (!saved)
        m_ui.message(strings::text(strings::SaveFailed), MessageIcon::Warning);
    m_output.append(stepLine(strings::text(SaveStep), saved));

    step(CheckStep);
    if (!checkLegitimacy(m_doc, m_ui)) {
        setStatus({});
        m_output.append(stepLine(strings::text(CheckStep), false));
        return {};
    }
    m_output.append(stepLine(strings::text(CheckStep), true));

    if (!QDir().mkpath(m_outputFolder))
        m_error |= OutputFolderFailed;
    writeConfiguration();

    // Stale libraries of earlier runs go first, so the folder holds exactly the project's.
    QDir output(m_outputFolder);
    for (const QString& name : output.entryList(QDir::Files))
        for (const char* pattern : {".ICO", ".HZK", ".DZK", ".WAV", ".MP3"})
            if (name.contains(QLatin1String(pattern))) {
                output.remove(name);
                break;
            }
    copyLibraries(IconStep, QStringLiteral("ICON"), m_doc.iconFiles, IconOrAudioCopyFailed,
                  [](const QString&) { return QStringLiteral(".ICO"); });
    copyLibraries(FontStep, QStringLiteral("FONT"), m_doc.fontFiles, FontCopyFailed,
                  [](const QString&) { return QStringLiteral(".DZK"); });
    copyLibraries(AudioStep, QStringLiteral("AUDIO"), m_doc.audioFiles, IconOrAudioCopyFailed,
                  [](const QString& name) {
                      const QString tail = name.right(4);
                      return tail == QLatin1String(".WAV") || tail == QLatin1String(".wav")
                                 ? QStringLiteral(".WAV")
                                 : QStringLiteral(".MP3");
                  });

    QByteArray config;
    if (readWholeFile(m_doc.folderPath(QStringLiteral("CONFIG.txt")), &config, nullptr))
        writeOutput(QStringLiteral("CONFIG.txt"), config);
    convertPictures();

    setStatus({});
    GenerationResult result;
    result.checksPassed = true;
    result.errorCode = m_error;
    result.resultText =
        m_error == 0 ? strings::text(ResultOk) : strings::format(ResultFailed, {m_error});
    m_output.append(result.resultText + u'\n');
    m_doc.outputText = result.resultText;
    return result;
}

void Generation::writeConfiguration() {
    step(ConfigStep);
    ConfigSections sections;
    sections.touch = buildTouchConfig(m_doc);
    sections.variables = buildVariableConfig(m_doc);
    sections.initial = buildInitialValues(m_doc);
    if (!writeOutput(kCombinedFile, assembleCombinedFile(sections)))
        m_error |= CombinedFileFailed;
    m_output.append(stepLine(strings::text(ConfigStep), !(m_error & 0x0F)));
    writeOutput(kInitialValueCopy, sections.initial);
}

void Generation::copyLibraries(int label, const QString& folder, const QStringList& names,
                               int errorBit, const std::function<QString(const QString&)>& suffix) {
    step(label);
    QString line = strings::text(label);
    bool ok = true;
    const QDir source(m_doc.folderPath(folder));
    for (const QString& name : names) {
        const LibraryTarget target = libraryNumber(name);
        if (!target.fits) {
            m_output.append(QStringLiteral("%1: the number %2 does not fit the module's 16-bit "
                                           "library numbers; the file was skipped.\n")
                                .arg(name)
                                .arg(target.number));
            continue;
        }
        QByteArray bytes;
        if (!readWholeFile(source.filePath(name), &bytes, nullptr) ||
            !writeOutput(QString::number(target.number) + suffix(name), libraryCopy(bytes))) {
            ok = false;
            m_error |= errorBit;
            line += u' ' + QDir::toNativeSeparators(source.filePath(name));
        }
    }
    m_output.append(stepLine(line, ok));
}

void Generation::convertPictures() {
    struct Job {
        QString name, source, target;
        bool bmp;
        bool ok = false;
    };
    std::vector<Job> jobs;
    const std::optional<int> r4 = readRotationRegister(m_doc.projectFolder);
    for (const auto& page : m_doc.pages) {
        const QString name = page->pictureFile;
        const bool bmp = isBmpName(name);
        const QString target =
            QDir(m_outputFolder)
                .filePath(PictureList::moduleFileName(name, int(leadingDecimal(name))));
        if (QFile::exists(target))
            continue; // the picture list keeps module pictures up to date
        if (r4)
            m_doc.rotationFlag = *r4;
        const QString folder =
            m_doc.rotationFlag ? QStringLiteral("TEMP") : QStringLiteral("IMAGE");
        jobs.push_back({name, QDir(m_doc.folderPath(folder)).filePath(name), target, bmp});
    }
    if (jobs.empty())
        return;
    setStatus(strings::text(TransformStep));
    // Pictures are independent: convert them on every core, report them in page order.
    std::atomic<size_t> next{0};
    auto work = [&jobs, &next] {
        for (size_t i; (i = next++) < jobs.size();) {
            Job& job = jobs[i];
            QByteArray bytes;
            job.ok = job.bmp ? convertBmpFileToRaw(job.source, job.target, nullptr)
                             : readWholeFile(job.source, &bytes, nullptr) &&
                                   writeFileAtomically(job.target, bytes, nullptr);
        }
    };
    std::vector<std::thread> workers;
    for (int t = 1; t < std::max(1, QThread::idealThreadCount()); ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    for (const Job& job : jobs) {
        if (!job.ok)
            m_error |= PictureFailed;
        m_output.append(stepLine(strings::text(TransformStep) + job.name, job.ok));
    }
}

} // namespace

bool checkLegitimacy(CDemoDoc& doc, UiServices& ui) {
    for (size_t i = 0; i < doc.pages.size(); ++i)
        for (size_t j = i + 1; j < doc.pages.size(); ++j)
            if (doc.pages[i]->pictureNumber == doc.pages[j]->pictureNumber) {
                const int n = doc.pages[i]->pictureNumber;
                ui.message(strings::format(RepeatedPicture, {n, n}), MessageIcon::Information);
                return false;
            }
    if (!uniqueNames(doc.fontFiles) || !uniqueNames(doc.iconFiles) || !uniqueNames(doc.audioFiles))
        return false;
    for (const auto& page : doc.pages) {
        const CDiagramEntityContainer& c = *page->container;
        int variables = 0;
        for (int i = 0; CDiagramEntity* e = c.GetAt(i); ++i) {
            const KindInfo* kind = KindRegistry::byKeyword(e->GetTypeName());
            if (!kind || !kind->factory) {
                ui.message(
                    QStringLiteral("Picture [%1]: the control \"%2\" (%3) cannot be compiled by "
                                   "this version of the tool.")
                        .arg(page->pictureNumber)
                        .arg(fromGbk(e->GetDisplayName()), QString::fromLatin1(e->GetTypeName())),
                    MessageIcon::Error);
                return false;
            }
            e->refreshRecordFields();
            if (const QStringList wrapped = e->fieldList().unencodable(*e); !wrapped.isEmpty()) {
                ui.message(QStringLiteral("Picture [%1]: the control \"%2\" (%3) holds values that "
                                          "do not fit its record: %4.")
                               .arg(page->pictureNumber)
                               .arg(fromGbk(e->GetDisplayName()),
                                    QString::fromLatin1(e->GetTypeName()),
                                    wrapped.join(QStringLiteral(", "))),
                           MessageIcon::Error);
                return false;
            }
            if (e->kind() == KindVariable)
                ++variables;
        }
        if (variables > kVariablesPerPage) {
            ui.message(
                QStringLiteral("Picture [%1] holds %2 display variables; a page takes at most %3.")
                    .arg(page->pictureNumber)
                    .arg(variables)
                    .arg(kVariablesPerPage),
                MessageIcon::Error);
            return false;
        }
        for (int a = 0; CDiagramEntity* ea = c.GetAt(a); ++a) {
            if (ea->kind() != KindTouch)
                continue;
            for (int b = 0; CDiagramEntity* eb = c.GetAt(b); ++b) {
                if (a == b || eb->kind() == KindVariable || eb->kind() == KindExternalKey)
                    continue;
                if (overlaps(Edges(*ea), Edges(*eb))) {
                    eb->SetSelected(true);
                    ui.message(strings::format(Overlap, {page->pictureNumber}), MessageIcon::Error);
                    return false;
                }
            }
        }
    }
    return true;
}

GenerationResult generateConfiguration(CDemoDoc& doc, UiServices& ui, OutputSink& output,
                                       const std::function<void(const QString&)>& status) {
    return Generation(doc, ui, output, status).run();
}

} // namespace tavo
