#pragma once

#include "project/demodoc.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tavo {

class OutputSink;
class SettingsStore;
class UiServices;

// How the files of a source folder are to be read. Kept in the settings, section
// "ImportProject", as the dialog leaves them.
struct ImportSettings {
    // 1: separate files of the older module numbering ("13TOUCH_CONTROL_CONFIG.BIN" ...);
    // 0: a combined file ("TAVOII.BIN" or "CONFIGNORDAXIS.BIN").
    int state = 1;
    // 1: raw pictures store their pixels high byte first (the previous generation's files).
    int state32 = 0;
    // Pictures become JPEG (otherwise they stay or become BMP).
    bool jpeg = true;

    // The values the dialog records on OK for a source folder.
    static ImportSettings forSource(const QString& sourceFolder, bool jpeg);
    static ImportSettings load(const SettingsStore& store);
    void store(SettingsStore& store) const;
};

// The registers of a source's CONFIG.txt as the import reads them. With the older numbering
// (state 1) the rotation comes from bits 6-7 of R2 instead of an R4 line.
struct ImportedConfig {
    RegisterValues registers = kDefaultRegisters;
    bool found = false;           // the file existed
    bool touchCorrection = false; // a "TP_CORRECT" line
    QStringList advancedLines;    // "R30" and "FRM_DLY" lines, kept whole

    static ImportedConfig parse(const QByteArray& text, int state);
    // The project's CONFIG.txt: all thirteen registers, then the touch-correction line (";"
    // alone without one) and the advanced lines.
    QByteArray toText() const;
    int r4() const { return registers[3]; }
    int rc() const { return registers[10]; }
};

// The screen size a module picture file tells by its length: a raw picture of one of the
// standard sizes, or a BMP kept under the raw name (head: the file's first 26 bytes or all of a
// shorter one). An invalid size when it tells none.
QSize rawPictureSize(qint64 fileSize, QByteArrayView head);

struct ImportParams {
    QString sourceFolder;
    QString storagePath; // the folder the project folder is created in
    QString name;        // project name
    ImportSettings settings;
};

struct ImportResult {
    bool complete = false; // the project exists with every part of the source, doc holds it
    QString error;         // why not: the reason, or one line for each part that failed
};

// Builds a new project from the files a module was loaded with: pictures become pages,
// libraries are copied and listed, touch and display-variable records become controls, and the
// project file is saved with all of them. The source folder is only read, and only its own
// regular files: links, FIFOs and devices are refused, as are names that are no bare file
// names. The project is built in a hidden folder beside its place and moved there only when
// every part succeeded; otherwise nothing is left behind and doc is empty. Every step is
// reported on output.
ImportResult importProject(CDemoDoc& doc, const ImportParams& params, UiServices* ui,
                           OutputSink& output);

} // namespace tavo
