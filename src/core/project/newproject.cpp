/*
 * Screen-size presets and checks, and the on-disk creation of a new project. createProject empties
 * the document, checks the size, records rotation and size, has createProjectFolders check the
 * name with newProjectNameProblem and make the folders, then writes CONFIG.txt, saves the project
 * file and paints the first picture. It reads the registers back from that CONFIG.txt, and when R4
 * is 1 to 3 it puts a rotated copy of the picture in TEMP. Only after every file exists is the
 * single page added. Any failure after the folders exist removes the whole project folder and
 * empties the document again.
 */
#include "newproject.h"

#include "common/files.h"
#include "common/names.h"
#include "common/strings.h"
#include "common/translations.h"
#include "demodoc.h"
#include "model/uiservices.h"
#include "resources/imagecodec.h"
#include "screenconfig.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace tavo {

// Indexes outside 0..6 give an empty QSize. Index 7, the custom size, gives one too, and
// validScreenSize refuses it because each side must be above 0.
QSize screenPreset(int index) {
    static const QSize kPresets[kScreenPresetCount] = {
        {320, 240}, {480, 272}, {640, 480}, {800, 480}, {800, 600}, {1024, 600}, {1024, 768}};
    return index >= 0 && index < kScreenPresetCount ? kPresets[index] : QSize();
}

// For example, 800x0 fails because 0 is not above 0, and 4097x480 fails the upper limit. The
// message takes width, height and the limit, in that order.
bool validScreenSize(QSize size, QString* error) {
    const auto valid = [](int side) { return side > 0 && side <= kMaxScreenSide; };
    if (valid(size.width()) && valid(size.height()))
        return true;
    if (error)
        *error = strings::text(strings::ProjectScreenSizeInvalid)
                     .arg(size.width())
                     .arg(size.height())
                     .arg(kMaxScreenSide);
    return false;
}

// An odd rotation swaps the sides: 800x480 with rotation 1 gives 480x800, and with rotation 2 it
// stays 800x480.
QSize rotatedScreen(QSize size, int rotation) {
    return rotation % 2 ? size.transposed() : size;
}

bool paintFirstPicture(const QString& path, QSize size, const QString& text, QString* error) {
    Picture picture = Picture::filled(size.width(), size.height(), 0xFF0000FF);
    {
        // The painter lives in its own block so that it has finished with the image before
        // saveJpeg writes it.
        QPainter painter(&picture.image());
        // The font families are tried in this order, so whichever is installed first is used.
        QFont font(QStringList{QStringLiteral("Times New Roman"),
                               QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
        font.setPixelSize(20);
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(0xFFFFFFFF));
        painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop, text);
    }
    return picture.saveJpeg(path, -1, error);
}

QString newProjectNameProblem(const QString& storagePath, const QString& name) {
    if (!isBareFileName(name))
        return strings::text(strings::ProjectNameInvalid).arg(name);
    const QFileInfo existing(QDir(storagePath).filePath(name));
    // isSymLink also catches a link whose target is missing, which exists() reports as absent.
    if (existing.exists() || existing.isSymLink())
        return strings::text(strings::ProjectNameExists);
    return {};
}

bool createProjectFolders(CDemoDoc& doc, const QString& storagePath, const QString& name,
                          bool withTemp, QString* error) {
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (const QString problem = newProjectNameProblem(storagePath, name); !problem.isEmpty())
        return fail(problem);
    // Folders are made one by one so that a failure names the folder and the system's reason.
    QString reason;
    if (!makeFolder(storagePath, &reason))
        return fail(reason);
    QDir storage(storagePath);
    doc.projectFolder = QDir::cleanPath(storage.absoluteFilePath(name));
    doc.projectFileName = name + QStringLiteral(".nx");

    QStringList folders{QStringLiteral("NX_SET"), QStringLiteral("ICON"), QStringLiteral("AUDIO"),
                        QStringLiteral("IMAGE"), QStringLiteral("FONT")};
    if (withTemp)
        folders << QStringLiteral("TEMP");
    if (!makeFolder(doc.projectFolder, &reason))
        return fail(reason);
    QDir project(doc.projectFolder);
    for (const QString& folder : folders)
        if (!makeFolder(project.filePath(folder), &reason)) {
            // The project folder was new: a failure leaves nothing half made behind.
            removeFolderTree(doc.projectFolder);
            return fail(reason);
        }
    return true;
}

bool createProject(CDemoDoc& doc, const NewProjectParams& params, OutputSink* output,
                   QString* error) {
    // This stays false until createProjectFolders succeeds. A name clash must never delete the
    // folder that already holds that name, and createProjectFolders cleans up its own failures.
    bool folderMade = false;
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        // A project that could not be completed is not left half made; the folder was new.
        if (folderMade)
            removeFolderTree(doc.projectFolder);
        doc.DeleteContents();
        return false;
    };
    // The document starts empty, so nothing from a project opened before leaks into the new one.
    doc.DeleteContents();
    if (QString message; !validScreenSize(params.screen, &message))
        return fail(message);
    // The rotation and screen size are set before the project file is saved below.
    doc.rotation = params.rotation;
    doc.screenWidth = params.screen.width();
    doc.screenHeight = params.screen.height();
    QString message;
    if (!createProjectFolders(doc, params.storagePath, params.name, params.rotation != 0, &message))
        return fail(message);
    folderMade = true;
    QDir project(doc.projectFolder);

    const QString configPath = project.filePath(QStringLiteral("CONFIG.txt"));
    if (!ScreenConfig::forNewProject(params.rotation).save(configPath, &message))
        return fail(message);
    if (CDemoDoc::Result saved = doc.OnSaveDocument(); !saved)
        return fail(saved.error);

    const QString pictureName = QStringLiteral("0.jpg");
    const QString picturePath = project.filePath(QStringLiteral("IMAGE/") + pictureName);
    if (!paintFirstPicture(picturePath, params.screen, pictureName, &message))
        return fail(message);
    // When CONFIG.txt cannot be read, creation still goes on and the output is told that the
    // default configuration is used.
    if (!doc.readRegisters() && output)
        output->append(strings::text(strings::DefaultConfigUsed));
    // Index 3 is R4, following the order of RegisterValues.
    const int r4 = doc.registers[3];
    if (r4 >= 1 && r4 <= 3) {
        const QString rotatedPath = project.filePath(QStringLiteral("TEMP/") + pictureName);
        if (!copyFileAtomically(picturePath, rotatedPath, &message) ||
            !rotatePictureForScreen(rotatedPath, r4, false, &message))
            return fail(message);
    }
    // The page is added last, so no failure above leaves a page in the document.
    doc.addPage(pictureName, leadingNumber(pictureName));
    doc.projectOpen = true;
    return true;
}

} // namespace tavo
