#pragma once

#include "common/strings.h"
#include "globalsettings.h"
#include "guiservices.h"
#include "project/demodoc.h"
#include "resources/iconcache.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>

class QLabel;
class QSpinBox;
class QSystemTrayIcon;

namespace tavo {

class CDemoView;
class CDiagramEditor;
class CDiagramEntity;
class CDialogColorData;
class CDialogFind;
class CPaneAttributes;
class CPaneLibrary;
class CPaneOutput;
class CPaneIcon;
class CPanePicture;
class RemovableDrives;
class SettingsStore;
class UsbDownloadTool;

// Command numbers of the studio's actions (the tool's traditional command ids).
enum CommandId {
    CmdNew = 57600,
    CmdOpen = 57601,
    CmdSave = 57603,
    CmdSaveAs = 57604,
    CmdClose = 57602,
    CmdExit = 57665,
    CmdUndo = 57643,
    CmdRedo = 57644,
    CmdCutEdit = 57635,
    CmdCopyEdit = 57634,
    CmdPasteEdit = 57637,
    CmdDelete = 57632,
    CmdSelectAll = 57642,
    CmdFind = 57636,
    CmdGroup = 57645,
    CmdUngroup = 57646,
    CmdAlignLeft = 32856,
    CmdAlignRight = 32866,
    CmdAlignTop = 32868,
    CmdAlignBottom = 32870,
    CmdSameSize = 32875,
    CmdSameHeight = 32878,
    CmdSameWidth = 32879,
    CmdForwardZ = 32858,
    CmdBackwardZ = 32860,
    CmdToFrontZ = 32862,
    CmdToBackZ = 32864,
    CmdGenerate = 32794,
    CmdColorData = 32964,
    CmdCalculator = 32946,
    CmdImageEditor = 32948,
    CmdAbout = 57664,
    CmdScreenConfig = 32785,
    CmdComDebug = 32940,
    CmdPreview = 32906,
    CmdIconGenerator = 32899,
    CmdDownload = 32897,
    CmdDownloadUsb = 32966,
    CmdImport = 32882,
    CmdVariableView = 32885,
    CmdVariableExcel = 32886,
    CmdVariableHeader = 33100,
    CmdResolution = 32962,
    CmdRotate180 = 32993,
    CmdEnglish = 32797,
    CmdChinese = 32798,
};

// The studio's main window: menus and tool bars, the design view, the docking panes, the
// status bar, the global settings, the automatic save and the project commands.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // ui replaces the dialogs and message boxes (tests answer them from a script).
    explicit CMainFrame(SettingsStore& store, UiServices* ui = nullptr, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Opens a project file (asking to save the open one first); false when it is not open.
    bool openProject(const QString& path);
    // Saves the open project; a failure is reported and leaves the project modified.
    bool saveProject();
    // Asks for another project file and saves a copy of the project there, which stays open.
    bool saveProjectAs();
    // Closes the project (asking to save it first); false when the user cancels.
    bool closeProject();
    // Asks to save a modified project; false when the user cancels or the save fails.
    bool maybeSave();
    void newProject();
    void importProject();
    void generate();

    CDemoDoc& document() { return m_doc; }
    CDemoView* view() const { return m_view; }
    CDiagramEditor* canvas() const;
    CPaneAttributes* attributes() const { return m_attributes; }
    CPaneOutput* output() const { return m_output; }
    CPanePicture* pictures() const { return m_pictures; }
    UsbDownloadTool* usbDownload() const { return m_usbDownload; }
    QAction* action(int command) const { return m_actions.value(command); }
    GlobalSettings& settings() { return m_settings; }
    UiServices& ui() { return *m_uiServices; }
    QString statusText(const QString& pane) const;
    // Switches every text of the window to the language at once and keeps the choice in the
    // settings.
    void setLanguage(strings::Language language);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // An action with the text of string textId (0: texts set apart) that runs run.
    QAction* addCommand(int id, int textId, const QKeySequence& key, QIcon icon,
                        std::function<void()> run);
    void buildCommands();
    void buildMenus();
    void buildLanguageMenu();
    void retranslateKinds();
    void retranslateStatus();
    void buildPanes();
    void buildStatusBar();
    void buildTray();
    void restoreLayout();
    void saveLayout();
    void projectChanged();
    // The project's icon libraries changed: the canvas reads them again.
    void reloadCanvasIcons();
    void updateTitle();
    void updateActions();
    void updateRecentMenu();
    void onSelection(CDiagramEntity* edited);
    void iconLibrariesChanged();
    void onPageShown(int index);
    void onPointer(QPoint page, QColor color);
    void applySettings();
    void startProgram(const QString& key, const QString& fallback);

    SettingsStore& m_store;
    CDemoDoc m_doc;
    GuiServices m_gui;
    UiServices* m_uiServices;
    GlobalSettings m_settings;
    // The icons of the project's ICON folder that the canvas draws.
    IconCache m_canvasIcons;
    CDemoView* m_view = nullptr;
    CPaneOutput* m_output = nullptr;
    CPanePicture* m_pictures = nullptr;
    CPaneLibrary* m_fonts = nullptr;
    CPaneIcon* m_icons = nullptr;
    CPaneLibrary* m_audio = nullptr;
    CPaneAttributes* m_attributes = nullptr;
    QHash<int, QAction*> m_actions;
    QList<QAction*> m_kindActions;
    QMenu* m_recentMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    QLabel* m_coordinates = nullptr;
    QLabel* m_color = nullptr;
    QLabel* m_screenSize = nullptr;
    QLabel* m_generation = nullptr;
    QSpinBox* m_zoom = nullptr;
    QTimer m_autoSave;
    QSystemTrayIcon* m_tray = nullptr;
    CDialogColorData* m_colorData = nullptr;
    CDialogFind* m_find = nullptr;
    RemovableDrives* m_drives = nullptr;
    UsbDownloadTool* m_usbDownload = nullptr;
};

} // namespace tavo
