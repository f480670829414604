#pragma once

class QWidget;

namespace tavo {

class CDemoDoc;
class OutputSink;
class SettingsStore;
class UiServices;

// The project commands of the Tools menu and the tool bar that run core operations and tell
// the user the outcome.

// "The Variable Exports Excel": writes VariateConfig.xlsx in the project folder.
void exportVariableWorkbook(const CDemoDoc& doc, UiServices& ui);
// "Export C Header...": asks where, then writes the variable map for the host's firmware (the
// names made unique and the address clashes are told).
void exportVariableHeader(const CDemoDoc& doc, UiServices& ui);
// The rotate button: turns the project by 180 degrees (nothing happens without a project).
void rotateProjectBy180(CDemoDoc& doc, UiServices& ui, OutputSink& output);
// "Resolution Setting": the dialog, the backup question and the change, which saves the
// project with its rewritten pictures; true when the project was changed.
bool runResolutionSetting(QWidget* parent, CDemoDoc& doc, UiServices& ui, SettingsStore& store,
                          OutputSink& output);

} // namespace tavo
