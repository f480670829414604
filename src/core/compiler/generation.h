#pragma once

#include <QString>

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
    OutputFolderFailed = 0x40,
    PictureFailed = 0x80,
};

struct GenerationResult {
    bool checksPassed = false; // false: the project was refused and nothing was written
    int errorCode = 0;
    QString resultText; // the last output line; empty when the checks failed
    bool succeeded() const { return checksPassed && errorCode == 0; }
};

// Saves and checks the project, then writes the module's files into NX_SET: TAVOII.bin, 22.bin,
// the numbered library copies, CONFIG.txt and one picture file per page. Every step is reported
// on output; status receives the step running now (empty when done).
GenerationResult generateConfiguration(CDemoDoc& doc, UiServices& ui, OutputSink& output,
                                       const std::function<void(const QString&)>& status = {});

// The checks run before anything is written; false after telling the user why.
bool checkLegitimacy(CDemoDoc& doc, UiServices& ui);

} // namespace tavo
