#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tavo {

class CDemoDoc;
class OutputSink;
class UiServices;

// Bits of the generation's error code: which step failed.
enum GenerationErrorBit {
    TouchFileFailed = 0x01,
    VariableFileFailed = 0x02,
    InitialFileFailed = 0x04,
    CombinedFileFailed = 0x08,
    IconOrAudioCopyFailed = 0x10,
    FontCopyFailed = 0x20,
    OutputFolderFailed = 0x40, // NX_SET (or CONFIG.txt in it) could not be created or replaced
    PictureFailed = 0x80,
};

struct GenerationResult {
    bool checksPassed = false; // false: the project was refused and nothing was written
    bool saved = false;        // the project file was written before generating
    int errorCode = 0;
    QString resultText;   // the last output line; empty when the checks failed
    QStringList problems; // what failed and why, each naming its file
    bool succeeded() const { return checksPassed && saved && errorCode == 0; }
};

// Saves and checks the project, then writes the module's files into NX_SET: TAVOII.bin, 22.bin,
// the numbered library copies, CONFIG.txt and one picture file per page. Every step is reported
// on output; status receives the step running now (empty when done).
// NX_SET is replaced as a whole: the new files are written beside it and take its place in one
// step, so a reader (or a run killed at any point) finds the old set or the new one, never a
// mixture. A file that cannot be written leaves the old NX_SET untouched; a library or picture
// whose source is missing or damaged is reported and the rest still replaces the old set.
GenerationResult generateConfiguration(CDemoDoc& doc, UiServices& ui, OutputSink& output,
                                       const std::function<void(const QString&)>& status = {});

// The checks run before anything is written; false after telling the user why.
bool checkLegitimacy(CDemoDoc& doc, UiServices& ui);

} // namespace tavo
