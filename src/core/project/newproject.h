#pragma once

#include <QSize>
#include <QString>

namespace tavo {

class CDemoDoc;
class OutputSink;

// The screen sizes offered when a project is created (index 0..6; 7 is a custom size).
constexpr int kScreenPresetCount = 7;
// The largest screen side in pixels a project may have (the module's largest panels are far
// below it; larger pictures would only exhaust memory).
constexpr int kMaxScreenSide = 4096;
QSize screenPreset(int index);
// Whether a size can be a project's screen (each side 1 to kMaxScreenSide); the reason in
// error when not.
bool validScreenSize(QSize size, QString* error);
// The project's screen size: rotations of 90 and 270 degrees (index 1 and 3) swap the sides.
QSize rotatedScreen(QSize size, int rotation);

struct NewProjectParams {
    QString storagePath; // folder that will contain the project folder
    QString name;        // project name; the folder and the ".nx" file take it
    QSize screen;        // width and height after rotation
    int rotation = 0;    // 0..3: 0, 90, 180, 270 degrees clockwise
};

// Creates the project folder with its sub-folders, the first CONFIG.txt, the project file and
// the first page picture "IMAGE/0.jpg" (and its rotated copy in TEMP), and opens it in doc
// with that one page. On failure nothing is left open and error says why.
bool createProject(CDemoDoc& doc, const NewProjectParams& params, OutputSink* output,
                   QString* error);

// Why a project named name cannot be created under storagePath: a name that is no bare folder
// name, or one that exists there already (string 480); empty when it can.
QString newProjectNameProblem(const QString& storagePath, const QString& name);

// Creates the project folder storagePath/name with NX_SET, ICON, AUDIO, IMAGE, FONT (and TEMP
// for a rotated screen) and gives doc that folder and the file name "name.nx". A name that
// already exists under the storage path is refused (string 480) before anything is created.
bool createProjectFolders(CDemoDoc& doc, const QString& storagePath, const QString& name,
                          bool withTemp, QString* error);

// Paints the first page picture: blue, with its file name in white at the top left.
bool paintFirstPicture(const QString& path, QSize size, const QString& text, QString* error);

} // namespace tavo
