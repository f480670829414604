/*
 * Wraps core project operations for the menu and tool-bar commands and reports each outcome to the
 * user through UiServices. A failing operation shows its error text in a message and the wrapper
 * returns without anything else.
 */
#include "projecttools.h"

#include "common/files.h"
#include "common/strings.h"
#include "common/translations.h"
#include "compiler/variablelist.h"
#include "compiler/variablemap.h"
#include "dialogs/dialogresolution.h"
#include "model/uiservices.h"
#include "operations/resolution.h"
#include "operations/rotateproject.h"
#include "panepicture.h"
#include "project/demodoc.h"

#include <QApplication>
#include <QDir>

namespace tavo {

void exportVariableWorkbook(const CDemoDoc& doc, UiServices& ui) {
    // The workbook path comes from the document; no file dialog is shown.
    const QString path = variableWorkbookPath(doc);
    QString error;
    if (!writeVariableWorkbook(variableRows(doc), path, &error)) {
        ui.message(error, MessageIcon::Error);
        return;
    }
    // On success, the message names the written file with native path separators.
    ui.message(strings::format(395, {QDir::toNativeSeparators(path)}), MessageIcon::Warning);
}

void exportVariableHeader(const CDemoDoc& doc, UiServices& ui) {
    const VariableMap map = variableMap(doc);
    // The suggested file name is the project folder joined with map.project plus ".h".
    const QString path =
        ui.saveFile(strings::text(strings::ExportHeaderTitle),
                    QDir(doc.projectFolder).filePath(map.project + QStringLiteral(".h")),
                    strings::text(strings::HeaderFilter));
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    QString error;
    if (!writeFileAtomically(path, variableHeader(map, path), &error, Durability::UserData)) {
        ui.message(error, MessageIcon::Error);
        return;
    }
    // The message lists the written path, then each entry of map.renamed, then a line with the
    // clash count when there are clashes. It is an information message only when nothing was
    // renamed and nothing clashes, otherwise a warning.
    QStringList lines{strings::text(strings::HeaderWritten).arg(QDir::toNativeSeparators(path))};
    lines << map.renamed;
    if (!map.clashes.empty())
        lines << strings::text(strings::HeaderHasClashes).arg(map.clashes.size());
    ui.message(lines.join(u'\n'), map.renamed.isEmpty() && map.clashes.empty()
                                      ? MessageIcon::Information
                                      : MessageIcon::Warning);
}

void rotateProjectBy180(CDemoDoc& doc, UiServices& ui, OutputSink& output) {
    if (!doc.projectOpen) {
        ui.message(noProjectText(), MessageIcon::Warning);
        return;
    }
    QString error;
    // Progress of the rotation goes to the output sink; only a failure shows a message.
    if (!rotateProject180(doc, output, &error))
        ui.message(error, MessageIcon::Warning);
}

bool runResolutionSetting(QWidget* parent, CDemoDoc& doc, UiServices& ui, SettingsStore& store,
                          OutputSink& output) {
    CDialogResolution dialog(store, ui, parent);
    // A declined dialog returns false and leaves the project untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool done = changeResolution(doc, dialog.size(), output, &error);
    // The cursor is restored before any error message, so the message box shows the normal cursor.
    QApplication::restoreOverrideCursor();
    if (!done)
        ui.message(error, MessageIcon::Warning);
    return done;
}

} // namespace tavo
