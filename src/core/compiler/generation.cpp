#include "generation.h"

#include "common/files.h"
#include "common/folderreplacement.h"
#include "common/gbk.h"
#include "common/heap.h"
#include "common/names.h"
#include "common/strings.h"
#include "common/translations.h"
#include "compiler/combinedfile.h"
#include "compiler/configwriters.h"
#include "compiler/rawpicture.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "model/uiservices.h"
#include "project/demodoc.h"
#include "project/picturelist.h"
#include "project/screenconfig.h"
#include "resources/imagecodec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <new>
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

// A control as the overlap message names it: its name and its edges.
QString describe(const CDiagramEntity& e) {
    const Edges edges(e);
    return strings::text(strings::GenerationControlEdges)
        .arg(fromGbk(e.GetDisplayName()))
        .arg(edges.left)
        .arg(edges.top)
        .arg(edges.right)
        .arg(edges.bottom);
}

// The first name a list holds twice (exact comparison), or an empty text.
QString repeatedName(const QStringList& names) {
    QSet<QString> seen;
    for (const QString& name : names) {
        if (seen.contains(name))
            return name;
        seen.insert(name);
    }
    return {};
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

// Files of NX_SET that a build replaces as a whole: stale libraries of earlier runs are not
// taken over, so the folder holds exactly the project's.
bool isLibraryCopy(const QString& name) {
    for (const char* pattern : {".ICO", ".HZK", ".DZK", ".WAV", ".MP3"})
        if (name.contains(QLatin1String(pattern)))
            return true;
    return false;
}

// Hidden temporaries of an interrupted write: ours (".NAME.tavo-XXXXXX") and those of earlier
// versions of this tool (".NAME.XXXXXX"); NX_SET holds nothing else of this form.
bool isTemporaryInOutput(const QString& name) {
    static const QRegularExpression older(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}$"));
    return isOwnTemporaryName(name) || older.match(name).hasMatch();
}

// Beyond this size the configuration no longer fits what a module's disk sensibly holds; the
// variable section alone takes 4096 bytes for every page number up to the largest.
constexpr qsizetype kLargeConfiguration = 16 * 1024 * 1024;

class Generation {
public:
    Generation(CDemoDoc& doc, UiServices& ui, OutputSink& output,
               const std::function<void(const QString&)>& status)
        : m_doc(doc), m_ui(ui), m_output(output), m_status(status),
          m_outputFolder(doc.folderPath(QStringLiteral("NX_SET"))), m_replacement(m_outputFolder),
          m_writeFolder(m_replacement.newFolder()) {}

    GenerationResult run();

private:
    void setStatus(const QString& text) {
        if (m_status)
            m_status(text);
    }
    void step(int label) { setStatus(strings::text(label)); }
    // A reason under the step it belongs to; the CLI and the studio show them with the result.
    void detail(const QString& reason) {
        m_problems << reason;
        m_output.append(reason + u'\n');
    }
    bool prepareOutput(QString* error);
    void writeConfiguration();
    void copyLibraries(int label, const QString& folder, const QStringList& names, int errorBit,
                       const std::function<QString(const QString&)>& suffix);
    void copyScreenConfig();
    void startPictures();
    void convertPictures(QByteArray& source, QByteArray& raw);
    void stopPictures();
    void finishPictures();
    void keepUnchangedFiles();
    void commitOutput();
    // Writes one file of the new NX_SET; a failure names the file as it will be in NX_SET.
    bool writeOutput(const QString& name, const QByteArray& bytes, QString* error) {
        m_written.insert(name.toUpper());
        if (writeFileAtomically(QDir(m_writeFolder).filePath(name), bytes, error))
            return true;
        m_writeFailed = true;
        error->replace(m_writeFolder, m_outputFolder);
        return false;
    }

    CDemoDoc& m_doc;
    UiServices& m_ui;
    OutputSink& m_output;
    const std::function<void(const QString&)>& m_status;
    QString m_outputFolder;
    FolderReplacement m_replacement;
    QString m_writeFolder;   // the new NX_SET while it is built
    QSet<QString> m_written; // upper-case names: the module's disk ignores case
    bool m_writeFailed = false;
    QStringList m_problems;
    int m_error = 0;
    bool m_outputFolderMade = false; // NX_SET did not exist before this run

    // The pictures, converted on other threads while this one saves, checks and writes the rest.
    struct PictureJob {
        QString name, source, target;
        QSize size; // the module's picture size
        bool bmp = false;
        bool ok = false;
        bool writeFailed = false;
        QString error;
    };
    struct PictureBuffers {
        QByteArray source, raw;
    };
    std::vector<PictureJob> m_jobs;
    std::vector<PictureBuffers> m_buffers;
    std::atomic<size_t> m_nextJob{0};
    std::vector<std::jthread> m_workers; // declared last: joined before the jobs go
};

GenerationResult Generation::run() {
    m_output.clear();
    for (const auto& page : m_doc.pages)
        page->container->UnselectAll();
    m_output.append(strings::text(FirstLine) + u'\n');

    // The output folder and the pictures come first: the pictures are converted on the other
    // cores while this thread saves, checks and writes the configuration. Until the new NX_SET
    // takes the old one's place nothing of it is seen, so a failed check only drops it.
    QString outputError;
    const bool outputReady = prepareOutput(&outputError);
    if (outputReady)
        startPictures();

    step(SaveStep);
    // The project file that already holds the document's bytes stays as it is: rewriting it
    // would change nothing but cost a synced write.
    const CDemoDoc::Result saved = m_doc.OnSaveDocument({}, CDemoDoc::SaveWrite::WhenDifferent);
    if (!saved)
        m_ui.message(strings::text(strings::SaveFailed) + u'\n' + saved.error,
                     MessageIcon::Warning);
    m_output.append(stepLine(strings::text(SaveStep), saved.ok));
    if (!saved)
        detail(saved.error);

    step(CheckStep);
    if (!checkLegitimacy(m_doc, m_ui)) {
        stopPictures();
        if (m_outputFolderMade)
            QDir().rmdir(m_outputFolder); // still empty: the new contents were never committed
        setStatus({});
        m_output.append(stepLine(strings::text(CheckStep), false));
        return {};
    }
    m_output.append(stepLine(strings::text(CheckStep), true));

    if (outputReady) {
        writeConfiguration();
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
        copyScreenConfig();
        finishPictures();
        keepUnchangedFiles();
        commitOutput();
    } else {
        m_error |= OutputFolderFailed;
        detail(outputError);
    }

    setStatus({});
    GenerationResult result;
    result.checksPassed = true;
    result.saved = saved.ok;
    result.errorCode = m_error;
    result.problems = m_problems;
    if (m_error != 0)
        result.resultText = strings::format(ResultFailed, {m_error});
    else if (!saved)
        result.resultText = strings::text(strings::GenerationUnsaved);
    else
        result.resultText = strings::text(ResultOk);
    m_output.append(result.resultText + u'\n');
    m_doc.outputText = result.resultText;
    return result;
}

bool Generation::prepareOutput(QString* error) {
    // Temporaries that an interrupted save left beside the project file, also under the
    // names of earlier versions ("P.nx.XXXXXX").
    QDir project(m_doc.projectFolder);
    removeStaleTemporaries(project.path());
    const QRegularExpression older(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$")
                                       .arg(QRegularExpression::escape(m_doc.projectFileName)));
    for (const QString& name : project.entryList(QDir::Files | QDir::Hidden))
        if (older.match(name).hasMatch())
            removeFile(project.filePath(name));

    m_outputFolderMade = !QFileInfo::exists(m_outputFolder);
    return makeFolder(m_outputFolder, error) && m_replacement.begin(error);
}

void Generation::writeConfiguration() {
    step(ConfigStep);
    QString error;
    try {
        ConfigSections sections;
        sections.variables = buildVariableConfig(m_doc);
        sections.touch = buildTouchConfig(m_doc);
        sections.initial = buildInitialValues(m_doc);
        const QByteArray combined = assembleCombinedFile(sections);
        if (combined.size() > kLargeConfiguration)
            m_output.append(strings::text(strings::GenerationLargeFile)
                                .arg(kCombinedFile)
                                .arg(combined.size() / (1024 * 1024)));
        if (!writeOutput(kCombinedFile, combined, &error)) {
            m_error |= CombinedFileFailed;
            detail(error);
        }
        if (!writeOutput(kInitialValueCopy, sections.initial, &error)) {
            m_error |= InitialFileFailed;
            detail(error);
        }
    } catch (const std::bad_alloc&) {
        m_error |= CombinedFileFailed;
        detail(strings::text(strings::GenerationNoMemory).arg(kCombinedFile));
    }
    m_output.append(stepLine(strings::text(ConfigStep), !(m_error & 0x0F)));
}

void Generation::copyLibraries(int label, const QString& folder, const QStringList& names,
                               int errorBit, const std::function<QString(const QString&)>& suffix) {
    step(label);
    QString line = strings::text(label);
    QStringList reasons;
    const QDir source(m_doc.folderPath(folder));
    for (const QString& name : names) {
        const LibraryTarget target = libraryNumber(name);
        if (!target.fits) {
            m_output.append(
                strings::text(strings::GenerationLibraryNumber).arg(name).arg(target.number));
            continue;
        }
        QByteArray bytes;
        QString error;
        if (!readWholeFile(source.filePath(name), &bytes, &error) ||
            !writeOutput(QString::number(target.number) + suffix(name), libraryCopy(bytes),
                         &error)) {
            m_error |= errorBit;
            line += u' ' + QDir::toNativeSeparators(source.filePath(name));
            reasons << error;
        }
    }
    m_output.append(stepLine(line, reasons.isEmpty()));
    for (const QString& reason : reasons)
        detail(reason);
}

void Generation::copyScreenConfig() {
    const QString name = QStringLiteral("CONFIG.txt");
    QByteArray config;
    if (!readWholeFile(m_doc.folderPath(name), &config, nullptr))
        return; // a project without CONFIG.txt leaves the module's registers as they are
    QString error;
    if (!writeOutput(name, config, &error)) {
        m_error |= OutputFolderFailed;
        detail(error);
    }
}

void Generation::startPictures() {
    const std::optional<int> r4 = readRotationRegister(m_doc.projectFolder);
    for (const auto& page : m_doc.pages) {
        const QString name = page->pictureFile;
        const QString target = PictureList::moduleFileName(name, int(leadingDecimal(name)));
        if (QFile::exists(QDir(m_outputFolder).filePath(target)))
            continue; // the picture list keeps module pictures up to date
        if (r4)
            m_doc.rotationFlag = *r4;
        const QString folder =
            m_doc.rotationFlag ? QStringLiteral("TEMP") : QStringLiteral("IMAGE");
        m_written.insert(target.toUpper());
        PictureJob& job = m_jobs.emplace_back();
        job.name = name;
        job.source = QDir(m_doc.folderPath(folder)).filePath(name);
        job.target = QDir(m_writeFolder).filePath(target);
        job.bmp = isBmpName(name);
        // TEMP holds the pictures turned for the module: a quarter turn swaps the sides.
        const bool quarterTurn = m_doc.rotationFlag == 1 || m_doc.rotationFlag == 3;
        job.size = quarterTurn && folder == QLatin1String("TEMP")
                       ? QSize(m_doc.screenHeight, m_doc.screenWidth)
                       : QSize(m_doc.screenWidth, m_doc.screenHeight);
    }
    if (m_jobs.empty())
        return;
    // Pictures are independent: they are converted on every core and reported in page order.
    // Each worker reuses one source and one picture buffer for all its pictures; the pages are
    // all of the screen's size, so nothing is allocated after these. They are made here, on this
    // thread, whose heap is prepared for them (the workers' own heaps would take each of their
    // pages in a separate page fault).
    const int threads =
        int(std::min<size_t>(std::max(1, QThread::idealThreadCount()), m_jobs.size()));
    const qsizetype pixels =
        qsizetype(std::max(0, m_doc.screenWidth)) * std::max(0, m_doc.screenHeight);
    const qsizetype sourceBytes = pixels * 4 + 4096, rawBytes = pixels * 2 + 2;
    prepareHeap(size_t(threads) * size_t(sourceBytes + rawBytes));
    m_buffers.resize(threads);
    for (PictureBuffers& buffers : m_buffers) {
        buffers.source.reserve(sourceBytes);
        buffers.raw.reserve(rawBytes);
    }
    // This thread joins the workers when the rest is written (finishPictures).
    for (int t = 1; t < threads; ++t)
        m_workers.emplace_back(
            [this, t] { convertPictures(m_buffers[t].source, m_buffers[t].raw); });
}

void Generation::convertPictures(QByteArray& source, QByteArray& raw) {
    for (size_t i; (i = m_nextJob++) < m_jobs.size();) {
        PictureJob& job = m_jobs[i];
        if (!readWholeFile(job.source, &source, &job.error))
            continue;
        // The module shows a picture of another size wrongly or not at all.
        QBuffer buffer(&source);
        if (const QSize size = QImageReader(&buffer).size(); size != job.size) {
            job.error =
                QStringLiteral("%1: the picture is %2 x %3 pixels, the module needs %4 x %5")
                    .arg(job.source)
                    .arg(size.width())
                    .arg(size.height())
                    .arg(job.size.width())
                    .arg(job.size.height());
            continue;
        }
        if (job.bmp) {
            try {
                bmpToRawPicture(source, raw);
            } catch (const FormatError& e) {
                job.error =
                    QStringLiteral("%1: %2").arg(job.source, QString::fromStdString(e.what()));
                continue;
            }
        }
        // The new NX_SET is not seen before it is complete: no temporary per file.
        job.writeFailed = !writeFileInNewFolder(job.target, job.bmp ? raw : source, &job.error);
        job.ok = !job.writeFailed;
    }
}

void Generation::stopPictures() {
    m_nextJob = m_jobs.size(); // no worker takes another picture
    m_workers.clear();         // joins them
}

void Generation::finishPictures() {
    if (m_jobs.empty())
        return;
    setStatus(strings::text(TransformStep));
    convertPictures(m_buffers[0].source, m_buffers[0].raw);
    m_workers.clear();
    for (PictureJob& job : m_jobs) {
        m_output.append(stepLine(strings::text(TransformStep) + job.name, job.ok));
        if (job.ok)
            continue;
        m_error |= PictureFailed;
        m_writeFailed = m_writeFailed || job.writeFailed;
        detail(job.error.replace(m_writeFolder, m_outputFolder));
    }
}

void Generation::keepUnchangedFiles() {
    // Everything of the old NX_SET that this run did not write again stays: pictures, files of
    // the user's own. Libraries are written afresh and temporaries of interrupted runs go.
    const QDir old(m_outputFolder);
    for (const QString& name :
         old.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (m_written.contains(name.toUpper()) || isLibraryCopy(name) || isTemporaryInOutput(name))
            continue;
        QString error;
        if (!m_replacement.keep(name, &error)) {
            m_writeFailed = true;
            m_error |= OutputFolderFailed;
            detail(error.replace(m_writeFolder, m_outputFolder));
        }
    }
}

void Generation::commitOutput() {
    if (m_writeFailed) {
        m_output.append(strings::text(strings::GenerationOutputKept)
                            .arg(QDir::toNativeSeparators(m_outputFolder)));
        return;
    }
    QString error;
    if (!m_replacement.commit(&error)) {
        m_error |= OutputFolderFailed;
        detail(error);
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
    const std::pair<int, const QStringList*> lists[] = {
        {32912, &doc.fontFiles}, {32920, &doc.iconFiles}, {32922, &doc.audioFiles}};
    for (const auto& [listName, names] : lists)
        if (const QString repeated = repeatedName(*names); !repeated.isEmpty()) {
            ui.message(strings::text(strings::GenerationRepeatedLibrary)
                           .arg(strings::text(listName), repeated),
                       MessageIcon::Error);
            return false;
        }
    for (const auto& page : doc.pages)
        if (page->pictureNumber < 0 || page->pictureNumber > kMaxPageNumber) {
            ui.message(strings::text(strings::GenerationPageNumber)
                           .arg(page->pictureFile)
                           .arg(page->pictureNumber)
                           .arg(kMaxPageNumber),
                       MessageIcon::Error);
            return false;
        }
    const EditContext context = doc.editContext(&ui);
    for (const auto& page : doc.pages) {
        const CDiagramEntityContainer& c = *page->container;
        int variables = 0;
        for (int i = 0; CDiagramEntity* e = c.GetAt(i); ++i) {
            const KindInfo* kind = KindRegistry::byKeyword(e->GetTypeName());
            if (!kind) {
                ui.message(
                    strings::text(strings::GenerationUnknownControl)
                        .arg(page->pictureNumber)
                        .arg(fromGbk(e->GetDisplayName()), QString::fromLatin1(e->GetTypeName())),
                    MessageIcon::Error);
                return false;
            }
            // A value the record cannot hold would reach the module wrapped; a value the
            // property grid refuses (written by hand or by an earlier version) is refused here
            // by the same rule.
            QString problem = e->recordProblem(recordContext(doc));
            if (problem.isEmpty())
                problem = e->propertyProblem(context);
            if (!problem.isEmpty()) {
                e->SetSelected(true);
                ui.message(strings::text(strings::GenerationControlFailed)
                               .arg(page->pictureNumber)
                               .arg(fromGbk(e->GetDisplayName()), problem),
                           MessageIcon::Error);
                return false;
            }
            if (e->kind() == KindVariable)
                ++variables;
        }
        if (variables > kVariablesPerPage) {
            ui.message(strings::text(strings::GenerationTooManyVariables)
                           .arg(page->pictureNumber)
                           .arg(variables)
                           .arg(kVariablesPerPage),
                       MessageIcon::Error);
            return false;
        }
        // The controls a touch area must not overlap, with their edges, gathered once a page.
        struct Area {
            int index;
            Edges edges;
        };
        std::vector<Area> others;
        for (int b = 0; CDiagramEntity* eb = c.GetAt(b); ++b)
            if (eb->kind() != KindVariable && eb->kind() != KindExternalKey)
                others.push_back({b, Edges(*eb)});
        for (int a = 0; CDiagramEntity* ea = c.GetAt(a); ++a) {
            if (ea->kind() != KindTouch)
                continue;
            const Edges edges(*ea);
            for (const Area& other : others) {
                if (other.index != a && overlaps(edges, other.edges)) {
                    CDiagramEntity* eb = c.GetAt(other.index);
                    eb->SetSelected(true);
                    ui.message(strings::format(Overlap, {page->pictureNumber}) + u'\n' +
                                   strings::text(strings::GenerationOverlap)
                                       .arg(describe(*ea), describe(*eb)),
                               MessageIcon::Error);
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
