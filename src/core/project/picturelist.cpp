/*
 * Keeps the project's picture pages on disk in step with the page list of CDemoDoc. Each page's
 * picture lives in IMAGE. When the rotation register R4 is 1 to 3, a rotated copy also lives in
 * TEMP. Each page also has a module file in NX_SET, named after its number. storePicture writes
 * all three, and removePictureFiles deletes them. addPictures checks a batch of files, gives each
 * a number and stores it, asking through UiServices unless an answer was preset. It then appends
 * the new pages in number order and renumbers the entities. deletePage, movePage and
 * replacePicture keep the pages, the entities' page references, the shown page and the modified
 * flag consistent. The rotation register is read once, when the object is built.
 */
#include "picturelist.h"

#include "common/color.h"
#include "common/files.h"
#include "common/names.h"
#include "common/strings.h"
#include "common/translations.h"
#include "model/diagramentity.h"
#include "model/uiservices.h"
#include "project/demodoc.h"
#include "project/screenconfig.h"
#include "resources/imagecodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace tavo {

namespace {

QString pageNumberTooLarge(const QString& pictureFile, int number) {
    return strings::text(strings::PicturePageTooLarge)
        .arg(pictureFile)
        .arg(number)
        .arg(kMaxPageNumber);
}

} // namespace

// When the register cannot be read, the rotation is 0 and no rotated copies are made.
PictureList::PictureList(CDemoDoc& doc, UiServices& ui)
    : m_doc(doc), m_ui(ui), m_rotation(readRotationRegister(doc.projectFolder).value_or(0)) {}

QString PictureList::moduleFileName(const QString& pictureFile, int number) {
    return QString::number(number) +
           (isBmpName(pictureFile) ? QStringLiteral(".IMG") : QStringLiteral(".JPG"));
}

bool PictureList::writeModuleFile(const QString& picturePath, int number, QString* error) const {
    // A project copied without its generated files has no NX_SET yet.
    const QString output = m_doc.folderPath(QStringLiteral("NX_SET"));
    if (!makeFolder(output, error))
        return false;
    const QString target = QDir(output).filePath(moduleFileName(picturePath, number));
    bool ok;
    // BMP files are copied byte for byte. Any other picture is decoded and encoded again as a JPEG
    // at quality 100.
    if (isBmpName(picturePath)) {
        ok = copyFileAtomically(picturePath, target, error, Durability::Generated);
    } else {
        const std::optional<Picture> picture = Picture::load(picturePath, error);
        ok = picture && picture->saveJpeg(target, 100, error);
    }
    const int r4 = m_rotation;
    // The module file is rotated in place, after it has been written.
    if (ok && r4 >= 1 && r4 <= 3)
        ok = rotatePictureForScreen(target, r4, isBmpName(picturePath), error);
    return ok;
}

// Failures to remove a file are ignored, so pages whose files are already gone can still be
// deleted.
void PictureList::removePictureFiles(const QString& pictureFile, int number) const {
    removeFile(QDir(m_doc.folderPath(QStringLiteral("IMAGE"))).filePath(pictureFile));
    removeFile(QDir(m_doc.folderPath(QStringLiteral("TEMP"))).filePath(pictureFile));
    removeFile(QDir(m_doc.folderPath(QStringLiteral("NX_SET")))
                   .filePath(moduleFileName(pictureFile, number)));
}

bool PictureList::storePicture(const QString& source, const QString& pictureFile, int number,
                               QString* error) {
    const QString image = QDir(m_doc.folderPath(QStringLiteral("IMAGE"))).filePath(pictureFile);
    // The copy is skipped when the source already is the IMAGE file, for example when a page is
    // replaced by its own file. Copying a file onto itself is not attempted.
    if (QFileInfo(source).absoluteFilePath() != QFileInfo(image).absoluteFilePath() &&
        !copyFileAtomically(source, image, error))
        return false;
    const int r4 = m_rotation;
    if (r4 >= 1 && r4 <= 3) {
        const QString rotated =
            QDir(m_doc.folderPath(QStringLiteral("TEMP"))).filePath(pictureFile);
        // TEMP is made here because a project may lack it. The rotated copy comes from the IMAGE
        // file, not from the source.
        if (!makeFolder(m_doc.folderPath(QStringLiteral("TEMP")), error) ||
            !copyFileAtomically(image, rotated, error) ||
            !rotatePictureForScreen(rotated, r4, isBmpName(pictureFile), error))
            return false;
    }
    // The module file is written last, from the stored IMAGE file.
    return writeModuleFile(image, number, error);
}

bool PictureList::storeNewPicture(const QString& source, const QString& pictureFile, int number,
                                  QString* error) {
    if (storePicture(source, pictureFile, number, error))
        return true;
    // Whatever part of the page was written goes again, so that no file without a page stays
    // behind (the source itself is never touched).
    const QString image = QDir(m_doc.folderPath(QStringLiteral("IMAGE"))).filePath(pictureFile);
    // The IMAGE file is only removed when it is not the source, since that file holds the user's
    // picture.
    if (QFileInfo(source).absoluteFilePath() != QFileInfo(image).absoluteFilePath())
        removeFile(image);
    removeFile(QDir(m_doc.folderPath(QStringLiteral("TEMP"))).filePath(pictureFile));
    removeFile(QDir(m_doc.folderPath(QStringLiteral("NX_SET")))
                   .filePath(moduleFileName(pictureFile, number)));
    return false;
}

// Kept and Refused outcomes do not count.
int PictureAddition::changed() const {
    return int(std::count_if(files.begin(), files.end(), [](const PictureOutcome& f) {
        return f.kind == PictureOutcome::Kind::Added || f.kind == PictureOutcome::Kind::Replaced;
    }));
}

void PictureList::presetAnswer(PictureQuestion question, Answer answer) {
    // A later preset for the same question replaces the earlier one.
    m_presetAnswers.insert(question, answer);
}

Answer PictureList::ask(PictureQuestion question, const QString& text, MessageIcon icon) {
    if (const auto preset = m_presetAnswers.constFind(question); preset != m_presetAnswers.cend())
        return *preset;
    return m_ui.ask(text, Buttons::YesNo, icon);
}

QString PictureList::unusableReason(const QString& path, QSize* size) const {
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.exists())
        return strings::text(strings::PictureMissing).arg(shown);
    if (info.isDir())
        return strings::text(strings::PictureIsFolder).arg(shown);
    // The whole picture is read: a damaged file may have a sound header.
    QImageReader reader(path);
    // Without auto-transform, an EXIF orientation does not swap the size, so the size is the
    // stored pixel size.
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (image.isNull())
        return strings::text(strings::PictureUnreadable).arg(shown, reader.errorString());
    if (const QString shortfall = bmpShortfall(path); !shortfall.isEmpty())
        return strings::text(strings::PictureUnreadable).arg(shown, shortfall);
    *size = image.size();
    return {};
}

PictureAddition PictureList::addPictures(const QStringList& files) {
    // With no pages, highest stays -1, so the first renumbered picture gets 0.
    int highest = -1;
    QList<int> used;
    for (const auto& page : m_doc.pages) {
        used << page->pictureNumber;
        highest = std::max(highest, page->pictureNumber);
    }
    PictureAddition result;
    // All outcomes are created before any pointer is taken. The vector never grows after that, so
    // the pointers kept in added stay valid.
    for (const QString& path : files) {
        PictureOutcome& outcome = result.files.emplace_back();
        outcome.path = path;
    }
    QList<PictureOutcome*> added;
    for (PictureOutcome& outcome : result.files) {
        const QString& path = outcome.path;
        const QString name = QFileInfo(path).fileName();
        QString error;
        auto refuse = [&](const QString& reason) {
            outcome.kind = PictureOutcome::Kind::Refused;
            outcome.reason = reason;
        };
        auto existing = std::find_if(m_doc.pages.begin(), m_doc.pages.end(),
                                     [&](const auto& p) { return p->pictureFile == name; });
        // A file name the project already has keeps its page and number. Its size is not checked
        // on this path.
        if (existing != m_doc.pages.end()) {
            outcome.pictureFile = name;
            outcome.number = (*existing)->pictureNumber;
            outcome.kind = PictureOutcome::Kind::Kept;
            if (ask(PictureQuestion::ReplaceExisting,
                    strings::text(strings::AskReplaceFile).arg(name),
                    MessageIcon::Question) != Answer::Yes)
                continue;
            if (storePicture(path, name, (*existing)->pictureNumber, &error))
                outcome.kind = PictureOutcome::Kind::Replaced;
            else
                refuse(strings::text(strings::PictureNotStored)
                           .arg(QDir::toNativeSeparators(path), error));
            continue;
        }
        QSize size;
        if (const QString reason = unusableReason(path, &size); !reason.isEmpty()) {
            m_ui.message(reason, MessageIcon::Warning);
            refuse(reason);
            continue;
        }
        // A picture of the wrong size is refused. Yes moves on to the next file; any other answer
        // stops the batch and leaves the remaining outcomes untouched. Pictures stored before the
        // stop are still added below.
        if (size != QSize(m_doc.screenWidth, m_doc.screenHeight)) {
            refuse(strings::text(strings::PictureWrongSize)
                       .arg(size.width())
                       .arg(size.height())
                       .arg(m_doc.screenWidth)
                       .arg(m_doc.screenHeight));
            if (ask(PictureQuestion::ContinueAfterSize,
                    strings::text(strings::PictureSizeAsk).arg(name),
                    MessageIcon::Warning) == Answer::Yes)
                continue;
            break;
        }
        QString pictureFile = name;
        int number = leadingNumber(name);
        // A new project starts with a painted page 0; a picture numbered 0 takes its place.
        if (number == 0 && name.at(0).isDigit() && !m_doc.pages.empty() &&
            m_doc.pages.front()->pictureNumber == 0) {
            CObPicName& first = *m_doc.pages.front();
            // The new picture is stored first: when that fails the page keeps its old one.
            if (!storeNewPicture(path, pictureFile, 0, &error)) {
                refuse(strings::text(strings::PictureNotStored)
                           .arg(QDir::toNativeSeparators(path), error));
                m_ui.message(outcome.reason, MessageIcon::Error);
                continue;
            }
            const QString old = first.pictureFile;
            // Under the same name, the old files were just overwritten, so they are removed only
            // when the name differs.
            if (old != pictureFile) {
                removeFile(QDir(m_doc.folderPath(QStringLiteral("IMAGE"))).filePath(old));
                removeFile(QDir(m_doc.folderPath(QStringLiteral("TEMP"))).filePath(old));
            }
            // The module names differ only when exactly one of the two names is a BMP name; for
            // example 0.JPG against 0.IMG.
            if (moduleFileName(old, 0) != moduleFileName(pictureFile, 0))
                removeFile(QDir(m_doc.folderPath(QStringLiteral("NX_SET")))
                               .filePath(moduleFileName(old, 0)));
            first.pictureFile = pictureFile;
            m_doc.setModified(true);
            outcome.pictureFile = pictureFile;
            outcome.number = 0;
            outcome.kind = PictureOutcome::Kind::Added;
            continue;
        }
        // With highest at 4, "logo.jpg" becomes page 5 with file "5_logo.jpg". "3.jpg" also
        // becomes "5_3.jpg" when page 3 is taken.
        if (!name.at(0).isDigit() || used.contains(number)) {
            number = highest + 1;
            pictureFile = QStringLiteral("%1_%2").arg(number).arg(name);
        }
        // For example, with highest at 65535 the next number would be 65536, which is refused.
        if (number > kMaxPageNumber) {
            refuse(pageNumberTooLarge(pictureFile, number));
            m_ui.message(outcome.reason, MessageIcon::Error);
            continue;
        }
        if (!storeNewPicture(path, pictureFile, number, &error)) {
            refuse(strings::text(strings::PictureNotStored)
                       .arg(QDir::toNativeSeparators(path), error));
            m_ui.message(outcome.reason, MessageIcon::Error);
            continue;
        }
        // Later files in the same batch see this number as taken.
        used << number;
        highest = std::max(highest, number);
        outcome.kind = PictureOutcome::Kind::Added;
        outcome.pictureFile = pictureFile;
        outcome.number = number;
        added.append(&outcome);
    }
    // The pages are appended after the existing ones, in ascending number; the stable sort keeps
    // the file order for equal numbers.
    std::stable_sort(
        added.begin(), added.end(),
        [](const PictureOutcome* a, const PictureOutcome* b) { return a->number < b->number; });
    for (const PictureOutcome* page : added)
        m_doc.addPage(page->pictureFile, page->number);
    // Every entity's pageNumber is set again from its page, including on pages that existed
    // before.
    renumberEntities();
    if (!added.isEmpty())
        m_doc.shownPage = 0;
    return result;
}

// The picture is decoded to check its size before any file is touched. The project is marked
// modified even when storing fails.
bool PictureList::replacePicture(int index, const QString& file) {
    if (index < 0 || index >= int(m_doc.pages.size()))
        return false;
    CObPicName& page = *m_doc.pages[size_t(index)];
    const std::optional<Picture> picture = Picture::load(file);
    if (!picture || picture->size() != QSize(m_doc.screenWidth, m_doc.screenHeight)) {
        m_ui.message(strings::text(strings::PictureSizeRefused).arg(QFileInfo(file).fileName()),
                     MessageIcon::Warning);
        return false;
    }
    // Every file is replaced in one step, so replacing a page by its own file loses nothing.
    QString error;
    const bool ok = storePicture(file, page.pictureFile, page.pictureNumber, &error);
    if (!ok)
        m_ui.message(
            strings::text(strings::PictureNotStored).arg(QDir::toNativeSeparators(file), error),
            MessageIcon::Error);
    m_doc.setModified(true);
    return ok;
}

void PictureList::deletePage(int index) {
    if (index < 0 || index >= int(m_doc.pages.size()))
        return;
    const int number = m_doc.pages[size_t(index)]->pictureNumber;
    // The files are removed while the page, and with it its file name, still exists.
    removePictureFiles(m_doc.pages[size_t(index)]->pictureFile, number);
    m_doc.removePage(index);
    for (const auto& page : m_doc.pages) {
        // GetAt answers null past the last entity, which ends the loop.
        for (int i = 0; CDiagramEntity* entity = page->container->GetAt(i); ++i) {
            // Links to the deleted page number are cleared to -1 in all remaining pages.
            if (entity->switchPage == number)
                entity->switchPage = -1;
            if (entity->effectPage == number)
                entity->effectPage = -1;
        }
    }
    // The shown page becomes the previous page; deleting index 0 shows index 0.
    m_doc.shownPage = std::max(0, index - 1);
    m_doc.setModified(true);
}

bool PictureList::movePage(int index, int delta) {
    // For example, delta -1 moves a page up. Moving the first page up returns false.
    const int other = index + delta;
    if (index < 0 || other < 0 || index >= int(m_doc.pages.size()) ||
        other >= int(m_doc.pages.size()))
        return false;
    m_doc.swapPages(index, other);
    // The shown page follows the moved page.
    m_doc.shownPage = other;
    m_doc.setModified(true);
    return true;
}

void PictureList::renumberEntities() {
    for (const auto& page : m_doc.pages)
        for (int i = 0; CDiagramEntity* entity = page->container->GetAt(i); ++i)
            entity->pageNumber = page->pictureNumber;
}

QString colorDataText(int red, int green, int blue) {
    // The rgb565 value is written as four upper-case hex digits, zero padded.
    return QStringLiteral("%1")
        .arg(rgb565(unsigned(red), unsigned(green), unsigned(blue)), 4, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace tavo
