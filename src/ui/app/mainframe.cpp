/*
 * Builds and runs the studio's main window around one document, m_doc, shown by a demo view whose
 * diagram editor is the central widget. The constructor builds the panes, commands, menus, status
 * bar and tray in that order, because later steps use what earlier ones made (the output pane, the
 * pane toggle actions, the USB download tool). It then restores the saved layout. Every command is
 * a QAction made by addCommand, which runs its code and then re-enables the actions for the new
 * state. Project commands detach the canvas, show the global settings, change the document and
 * then call projectChanged, which refreshes every pane, the status bar, the title and the actions.
 */
#include "mainframe.h"

#include "common/settingsstore.h"
#include "common/strings.h"
#include "common/translations.h"
#include "common/version.h"
#include "compiler/generation.h"
#include "device/downloadsession.h"
#include "device/removabledrives.h"
#include "dialogs/dialogabout.h"
#include "dialogs/dialogcolordata.h"
#include "dialogs/dialogcomdebug.h"
#include "dialogs/dialogdownload.h"
#include "dialogs/dialogfind.h"
#include "dialogs/dialogicongenerator.h"
#include "dialogs/dialogimport.h"
#include "dialogs/dialognew.h"
#include "dialogs/dialogscreenconfig.h"
#include "dialogs/dialogvariatelist.h"
#include "dialogs/paneicon.h"
#include "dialogs/simulatordlg.h"
#include "editor/demoview.h"
#include "editor/diagrameditor.h"
#include "icons.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "paneattributes.h"
#include "panelibrary.h"
#include "paneoutput.h"
#include "panepicture.h"
#include "project/saveas.h"
#include "projecttools.h"
#include "propertygrid/propertygrid.h"
#include "startup.h"
#include "translatedtext.h"
#include "usbdownloadtool.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QToolBar>
#include <QUrl>

namespace tavo {

namespace {

// Window geometry and dock and tool-bar state, written on close and read at start.
const QString kLayoutSection = QStringLiteral("Layout");
// Holds external program names, help document addresses and the web site. Each value is read when
// it is used, not kept.
const QString kToolsSection = QStringLiteral("Programs");

// A menu text as a dialog title: "Save As(&A)..." gives "Save As".
QString titleOf(const QString& menuText) {
    // Removes a bracketed mnemonic such as "(&A)", any remaining ampersand and a trailing
    // ellipsis, then trims the result.
    static const QRegularExpression kDecoration(QStringLiteral("\\(&.\\)|&|\\.\\.\\.$"));
    return withoutShortcutText(menuText).remove(kDecoration).trimmed();
}

} // namespace

// Without supplied services, the window's own GuiServices, parented to this window, answers.
// Services a caller supplies answer every question the window and its panes ask.
CMainFrame::CMainFrame(SettingsStore& store, UiServices* ui, QWidget* parent)
    : QMainWindow(parent), m_store(store), m_gui(this), m_uiServices(ui ? ui : &m_gui) {
    setObjectName(QStringLiteral("MainFrame"));
    setAcceptDrops(true);
    // Settings are loaded before the panes exist, because the attributes pane is given m_settings
    // to edit and applySettings reads them at the end.
    m_settings.load(m_store);
    // The view is made first, since canvas() and many panes and commands use it.
    m_view = new CDemoView(m_doc, *m_uiServices, this);
    setCentralWidget(m_view);
    buildPanes();
    buildCommands();
    buildMenus();
    buildStatusBar();
    buildTray();
    // Restored last, once every dock and tool bar carries its object name, because Qt matches
    // saved state by those names.
    restoreLayout();

    CDiagramEditor* editor = canvas();
    connect(editor, &CDiagramEditor::selectionChanged, this, &CMainFrame::onSelection);
    // An edited page changes the modified mark and what Undo, Redo and the other commands allow.
    connect(editor, &CDiagramEditor::pageModified, this, [this] {
        updateTitle();
        updateActions();
    });
    connect(editor, &CDiagramEditor::pointerMoved, this, &CMainFrame::onPointer);
    connect(editor, &CDiagramEditor::propertiesRequested, this, [this] {
        // The dock is found by the object name buildPanes gave it.
        auto* dock = findChild<QDockWidget*>(QStringLiteral("AttributesPane"));
        dock->show();
        dock->raise();
        m_attributes->showEntity(canvas()->LastSelected(), m_doc.editContext(m_uiServices));
        m_attributes->grid()->setFocus();
    });
    // The editor's zoom factor becomes a whole percent, rounded: 1.255 gives 126.
    connect(editor, &CDiagramEditor::zoomChanged, this,
            [this](double zoom) { m_zoom->setValue(int(zoom * 100 + 0.5)); });
    connect(m_view, &CDemoView::pageShown, this, &CMainFrame::onPageShown);
    connect(m_view, &CDemoView::pagesChanged, this, [this] {
        m_pictures->refresh();
        updateTitle();
    });
    // The timer runs only while the interval is non-zero, and a tick does nothing with no project
    // open.
    connect(&m_autoSave, &QTimer::timeout, this, [this] {
        if (m_doc.projectOpen)
            saveProject();
    });
    // Pushes the loaded settings to the canvas and starts the timer, then fills the panes for the
    // start state, with no project.
    applySettings();
    projectChanged();
}

CMainFrame::~CMainFrame() = default;

CDiagramEditor* CMainFrame::canvas() const {
    return m_view->canvas();
}

// ---------------------------------------------------------------------------------------------
// Construction

QAction* CMainFrame::addCommand(int id, int textId, const QKeySequence& key, QIcon icon,
                                std::function<void()> run) {
    // The action starts without text. A non-zero textId gives it a translated text; kind commands
    // pass 0 and are named by retranslateKinds.
    auto* action = new QAction(icon, QString(), this);
    if (!key.isEmpty())
        action->setShortcut(key);
    if (textId)
        setTranslatedText(action, textId);
    // The run function is moved into the connection. After each run, updateActions re-enables the
    // commands for the new selection and page.
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        run();
        updateActions();
    });
    // Keyed by command id, so later code finds an action by its id and retranslateKinds finds an
    // id by its action.
    m_actions.insert(id, action);
    return action;
}

void CMainFrame::buildCommands() {
    using icons::make;
    // The edit commands call this canvas pointer directly.
    CDiagramEditor* c = canvas();
    addCommand(CmdNew, 57600, QKeySequence::New, make(icons::New), [this] { newProject(); });
    // A cancelled file dialog gives an empty path, and nothing is opened.
    addCommand(CmdOpen, strings::CommandOpen, QKeySequence::Open, make(icons::Open), [this] {
        const QString path =
            m_uiServices->openFile(QString(), QString(), QStringLiteral("TAVO Files(*.nx)"));
        if (!path.isEmpty())
            openProject(path);
    });
    addCommand(CmdSave, strings::CommandSave, QKeySequence::Save, make(icons::Save),
               [this] { saveProject(); });
    addCommand(CmdSaveAs, strings::SaveAsCommand, QKeySequence::SaveAs, {},
               [this] { saveProjectAs(); });
    addCommand(CmdClose, strings::CloseCommand, QKeySequence::Close, {},
               [this] { closeProject(); });
    addCommand(CmdImport, 32882, QKeySequence(), {}, [this] { importProject(); });
    addCommand(CmdExit, strings::CommandExit, QKeySequence::Quit, {}, [this] { close(); });
    addCommand(CmdUndo, 57643, QKeySequence::Undo, make(icons::Undo), [c] { c->Undo(); });
    // Redo gets two shortcuts, Ctrl+Y and Ctrl+Shift+Z, set after creation instead of a standard
    // key.
    QAction* redo = addCommand(CmdRedo, strings::CommandRedo, QKeySequence(), make(icons::Redo),
                               [c] { c->Redo(); });
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    addCommand(CmdCutEdit, 57635, QKeySequence::Cut, make(icons::Cut), [c] { c->Cut(); });
    addCommand(CmdCopyEdit, 57634, QKeySequence::Copy, make(icons::Copy), [c] { c->Copy(); });
    addCommand(CmdPasteEdit, 57637, QKeySequence::Paste, make(icons::Paste), [c] { c->Paste(); });
    addCommand(CmdDelete, strings::CommandDelete, QKeySequence(), make(icons::Delete),
               [c] { c->DeleteSelected(); });
    addCommand(CmdSelectAll, strings::CommandSelectAll, QKeySequence::SelectAll, {},
               [c] { c->SelectAll(); });
    addCommand(CmdGroup, strings::CommandGroup, QKeySequence(), {}, [c] { c->Group(); });
    addCommand(CmdUngroup, strings::CommandUngroup, QKeySequence(), {}, [c] { c->Ungroup(); });
    // The find dialog is made on first use and kept as a child of the window; later uses show and
    // raise the same one. Its callback searches through the view.
    addCommand(CmdFind, 57636, QKeySequence::Find, make(icons::Find), [this] {
        if (!m_find)
            m_find =
                new CDialogFind([this](const QString& text, bool whole,
                                       bool forward) { return m_view->find(text, whole, forward); },
                                this);
        m_find->show();
        m_find->raise();
        m_find->activateWindow();
    });

    // One row per alignment, size or z-order command: the command id, its text id, its icon and
    // the editor method it calls through a member pointer.
    struct Edit {
        int id;
        int text;
        icons::Id icon;
        void (CDiagramEditor::*run)();
    };
    const Edit edits[] = {
        {CmdAlignLeft, strings::CommandAlignLeft, icons::AlignLeft, &CDiagramEditor::AlignLeft},
        {CmdAlignRight, strings::CommandAlignRight, icons::AlignRight, &CDiagramEditor::AlignRight},
        {CmdAlignTop, strings::CommandAlignTop, icons::AlignTop, &CDiagramEditor::AlignTop},
        {CmdAlignBottom, strings::CommandAlignBottom, icons::AlignBottom,
         &CDiagramEditor::AlignBottom},
        {CmdSameSize, strings::CommandSameSize, icons::SameSize, &CDiagramEditor::MakeSameSize},
        {CmdSameHeight, strings::CommandSameHeight, icons::SameHeight,
         &CDiagramEditor::MakeSameHeight},
        {CmdSameWidth, strings::CommandSameWidth, icons::SameWidth, &CDiagramEditor::MakeSameWidth},
        {CmdForwardZ, strings::CommandForward, icons::Forward, &CDiagramEditor::MoveForward},
        {CmdBackwardZ, strings::CommandBackward, icons::Backward, &CDiagramEditor::MoveBackward},
        {CmdToFrontZ, strings::CommandToFront, icons::ToFront, &CDiagramEditor::MoveToFront},
        {CmdToBackZ, strings::CommandToBack, icons::ToBack, &CDiagramEditor::MoveToBack},
    };
    // Each action binds its own member pointer and calls it on the canvas.
    for (const Edit& edit : edits)
        addCommand(edit.id, edit.text, QKeySequence(), make(edit.icon),
                   [c, run = edit.run] { (c->*run)(); });

    addCommand(CmdGenerate, 32794, QKeySequence(Qt::Key_F7), make(icons::Generate),
               [this] { generate(); });
    addCommand(CmdColorData, strings::CommandColorData, QKeySequence(), make(icons::ColorData),
               [this] {
                   // Made once, like the find dialog, and shown again on later uses.
                   if (!m_colorData)
                       m_colorData = new CDialogColorData(this);
                   m_colorData->show();
                   m_colorData->raise();
                   m_colorData->activateWindow();
               });
    addCommand(CmdScreenConfig, 32785, QKeySequence(), {}, [this] {
        // The title is refreshed only when the dialog reports a change.
        if (runScreenConfigDialog(this, m_doc, ui(), m_store))
            updateTitle();
    });
    addCommand(CmdComDebug, strings::CommandComDebug, QKeySequence(), {},
               [this] { openComDebugWindow(this, ui()); });
    addCommand(CmdPreview, strings::CommandPreview, QKeySequence(Qt::Key_F5), {},
               [this] { showSimulatorWindow(this, m_doc, ui()); });
    addCommand(CmdIconGenerator, strings::CommandIconGenerator, QKeySequence(), {}, [this] {
        // The window lives on between commands: one connection, made once.
        CDialogIconGenerator* generator = showIconGeneratorWindow(this, m_doc, ui());
        connect(generator, &CDialogIconGenerator::iconListChanged, this,
                &CMainFrame::iconLibrariesChanged, Qt::UniqueConnection);
    });
    // Made before the download commands, whose code dereferences it, and before the USB tool that
    // is given it.
    m_drives = RemovableDrives::createPlatform(this);
    addCommand(CmdDownload, strings::CommandDownload, QKeySequence(Qt::CTRL | Qt::Key_D), {},
               [this] {
                   CDialogDownload(m_doc.projectFolder, m_doc.screenWidth, m_doc.screenHeight,
                                   *m_drives, ui(), m_store, this)
                       .exec();
               });
    QAction* usb =
        addCommand(CmdDownloadUsb, 32966, QKeySequence(), {}, [this] { m_usbDownload->run(); });
    // Created right after the action whose code calls it; that action cannot be triggered before
    // construction ends.
    m_usbDownload = new UsbDownloadTool(m_doc, *m_drives, *m_output, ui(), usb, this);
    addCommand(CmdVariableView, 32885, QKeySequence(), {},
               [this] { CDialogVariateList(m_doc, ui(), this).exec(); });
    addCommand(CmdVariableExcel, 32886, QKeySequence(), {},
               [this] { exportVariableWorkbook(m_doc, ui()); });
    addCommand(CmdVariableHeader, strings::CommandExportHeader, QKeySequence(), {},
               [this] { exportVariableHeader(m_doc, ui()); });
    // A changed resolution redoes everything projectChanged shows.
    addCommand(CmdResolution, strings::CommandResolution, QKeySequence(), {}, [this] {
        if (runResolutionSetting(this, m_doc, ui(), m_store, *m_output))
            projectChanged();
    });
    addCommand(CmdRotate180, 32993, QKeySequence(), style()->standardIcon(QStyle::SP_BrowserReload),
               [this] { rotateProjectBy180(m_doc, ui(), *m_output); });
    // The program's name comes from the Programs section, with a default name when the key is
    // absent; see startProgram.
    addCommand(CmdCalculator, 32946, QKeySequence(), {},
               [this] { startProgram(QStringLiteral("Calculator"), "gnome-calculator"); });
    addCommand(CmdImageEditor, 32948, QKeySequence(), {},
               [this] { startProgram(QStringLiteral("ImageEditor"), "gimp"); });
    addCommand(CmdAbout, strings::CommandAbout, QKeySequence(), make(icons::About), [this] {
        // The second version is the open project's file version, or the tool's own version when no
        // project is open.
        CAboutDlg about(kVersionNumber, m_doc.projectOpen ? m_doc.fileVersion : kVersionNumber,
                        m_store.value(kToolsSection, QStringLiteral("Website")).toString(), this);
        about.exec();
    });

    // One action per registered control kind, in registry order and with no text yet.
    // m_kindActions keeps them for naming and enabling.
    for (const KindInfo& kind : KindRegistry::all()) {
        QAction* action = addCommand(kind.command, 0, QKeySequence(), QIcon(kind.iconPath()),
                                     [this, &kind] { m_view->createControl(kind); });
        m_kindActions << action;
    }
    // Names the kind actions in the current language.
    retranslateKinds();
}

void CMainFrame::buildMenus() {
    // An unknown id gives a null action from the hash.
    auto act = [this](int id) { return m_actions.value(id); };
    QMenu* file = translated(menuBar()->addMenu(QString()), strings::MenuFile);
    file->addActions({act(CmdNew), act(CmdOpen), act(CmdSave), act(CmdSaveAs), act(CmdClose)});
    file->addSeparator();
    file->addAction(act(CmdImport));
    file->addSeparator();
    // Filled by updateRecentMenu, which is called again whenever the list changes.
    m_recentMenu = translated(file->addMenu(QString()), strings::MenuRecentFiles);
    file->addSeparator();
    file->addAction(act(CmdExit));

    QMenu* edit = translated(menuBar()->addMenu(QString()), strings::MenuEdit);
    edit->addActions({act(CmdUndo), act(CmdRedo)});
    edit->addSeparator();
    edit->addActions(
        {act(CmdCutEdit), act(CmdCopyEdit), act(CmdPasteEdit), act(CmdDelete), act(CmdSelectAll)});
    edit->addSeparator();
    edit->addAction(act(CmdFind));
    edit->addSeparator();
    QMenu* align = translated(edit->addMenu(QString()), strings::MenuAlignment);
    align->addActions(
        {act(CmdAlignLeft), act(CmdAlignRight), act(CmdAlignTop), act(CmdAlignBottom)});
    align->addSeparator();
    align->addActions({act(CmdSameSize), act(CmdSameHeight), act(CmdSameWidth)});
    QMenu* order = translated(edit->addMenu(QString()), strings::MenuOrder);
    order->addActions({act(CmdForwardZ), act(CmdBackwardZ), act(CmdToFrontZ), act(CmdToBackZ)});
    edit->addActions({act(CmdGroup), act(CmdUngroup)});

    m_viewMenu = translated(menuBar()->addMenu(QString()), strings::MenuView);
    QMenu* panes = translated(m_viewMenu->addMenu(QString()), strings::MenuPanes);
    // These ids are the dock toggle actions that buildPanes stored, so buildPanes must run first.
    panes->addActions({act(32890), act(32891), act(32917), act(32921), act(32928), act(32971)});
    m_viewMenu->addSeparator();

    QMenu* touch = translated(menuBar()->addMenu(QString()), strings::MenuTouch);
    QMenu* variables = translated(menuBar()->addMenu(QString()), strings::MenuVariables);
    // The tool tips of the kinds tell which cannot be placed yet and why.
    touch->setToolTipsVisible(true);
    variables->setToolTipsVisible(true);
    auto* touchBar = translated(addToolBar(QString()), 397);
    auto* variableBar = translated(addToolBar(QString()), 396);
    touchBar->setObjectName(QStringLiteral("TouchBar"));
    variableBar->setObjectName(QStringLiteral("VariableBar"));
    // Each kind goes into the menu and tool bar of its group: touch kinds to Touch, every other
    // group to Variables.
    for (const KindInfo& kind : KindRegistry::all()) {
        QAction* action = act(kind.command);
        const bool touchKind = kind.group == KindGroup::Touch;
        (touchKind ? touch : variables)->addAction(action);
        (touchKind ? touchBar : variableBar)->addAction(action);
    }

    QMenu* tools = translated(menuBar()->addMenu(QString()), strings::MenuTools);
    tools->addActions({act(CmdGenerate), act(CmdPreview), act(CmdColorData), act(CmdScreenConfig),
                       act(CmdComDebug), act(CmdIconGenerator)});
    tools->addSeparator();
    tools->addActions(
        {act(CmdVariableView), act(CmdVariableExcel), act(CmdVariableHeader), act(CmdResolution)});
    tools->addSeparator();
    tools->addActions({act(CmdDownload), act(CmdDownloadUsb)});
    tools->addSeparator();
    tools->addActions({act(CmdCalculator), act(CmdImageEditor)});

    QMenu* help = translated(menuBar()->addMenu(QString()), strings::MenuHelp);
    QMenu* documents = translated(help->addMenu(QString()), strings::MenuHelpDocuments);
    // Three document entries. When clicked, each looks up its address under "Document" followed by
    // its text id in the Programs section.
    for (int id : {32977, 32978, 32979}) {
        const QString key = QStringLiteral("Document%1").arg(id);
        QAction* document = documents->addAction(QString(), this, [this, key, id] {
            // Read at click time, so an address added to the settings file is used without a
            // restart.
            const QString address = m_store.value(kToolsSection, key).toString();
            // With no address, the message names the document, the settings file, the section and
            // the key to fill in.
            if (address.isEmpty())
                m_uiServices->message(strings::text(strings::NoDocumentInstalled)
                                          .arg(strings::text(id),
                                               QDir::toNativeSeparators(m_store.fileName()),
                                               kToolsSection, key),
                                      MessageIcon::Information);
            else
                QDesktopServices::openUrl(QUrl::fromUserInput(address));
        });
        setTranslatedText(document, id);
    }
    help->addAction(act(CmdAbout));
    buildLanguageMenu();

    auto* custom = translated(addToolBar(QString()), strings::ToolBarCustom);
    custom->setObjectName(QStringLiteral("CustomBar"));
    custom->addActions({act(CmdNew), act(CmdOpen), act(CmdSave)});
    custom->addSeparator();
    custom->addActions({act(CmdCutEdit), act(CmdCopyEdit), act(CmdPasteEdit), act(CmdUndo),
                        act(CmdRedo), act(CmdFind)});
    auto* editing = translated(addToolBar(QString()), 398);
    editing->setObjectName(QStringLiteral("EditingBar"));
    editing->addActions({act(CmdAlignLeft), act(CmdAlignRight), act(CmdAlignTop),
                         act(CmdAlignBottom), act(CmdSameSize), act(CmdSameHeight),
                         act(CmdSameWidth), act(CmdForwardZ), act(CmdBackwardZ), act(CmdToFrontZ),
                         act(CmdToBackZ)});
    auto* toolBar = translated(addToolBar(QString()), 411);
    toolBar->setObjectName(QStringLiteral("ToolsBar"));
    toolBar->addActions({act(CmdGenerate), act(CmdPreview), act(CmdColorData), act(CmdRotate180)});
    toolBar->addSeparator();
    toolBar->addWidget(m_usbDownload->selector());
    toolBar->addAction(act(CmdDownloadUsb));
    // Order of the bars: Custom, Touch, Variable, Editing, Tools.
    for (QToolBar* bar : {custom, touchBar, variableBar, editing, toolBar}) {
        // The bars were created in the order Touch, Variable, Custom, Editing, Tools. Removing and
        // adding each again in the wanted order makes Qt lay them out in that order.
        removeToolBar(bar);
        addToolBar(bar);
        bar->show();
        bar->setIconSize(QSize(20, 20));
        // Each bar's own show and hide action goes into the View menu.
        m_viewMenu->addAction(bar->toggleViewAction());
    }
    // The break starts a second row at the Variable bar: Custom and Touch on the first row, and
    // Variable, Editing and Tools on the second.
    insertToolBarBreak(variableBar);
    updateRecentMenu();
}

void CMainFrame::buildLanguageMenu() {
    QMenu* language = translated(menuBar()->addMenu(QString()), strings::MenuLanguage);
    // The group makes the two language actions exclusive.
    auto* choice = new QActionGroup(this);
    for (const auto& [command, value] : {std::pair{CmdChinese, strings::Language::Chinese},
                                         std::pair{CmdEnglish, strings::Language::English}}) {
        QAction* action =
            language->addAction(QString(), this, [this, value] { setLanguage(value); });
        setTranslatedText(action, command);
        action->setCheckable(true);
        // The check follows the language in use at start.
        action->setChecked(strings::language() == value);
        action->setActionGroup(choice);
        // Stored under their command ids, so setLanguage can check the chosen one.
        m_actions.insert(command, action);
    }
}

void CMainFrame::setLanguage(strings::Language language) {
    // The choice is stored and checked even when it is already the language in use, so the stored
    // setting always follows the last pick.
    storeLanguage(m_store, language);
    m_actions.value(language == strings::Language::Chinese ? CmdChinese : CmdEnglish)
        ->setChecked(true);
    // Nothing is retranslated when the language does not change.
    if (strings::language() == language)
        return;
    useLanguage(language);
    // The kind names, status captions, attributes grid and picture list are renewed by their own
    // calls after retranslate.
    retranslate(this);
    retranslateKinds();
    retranslateStatus();
    m_attributes->refill();
    m_pictures->refresh();
    updateTitle();
}

// The kinds' menu items: the English menu texts, in Chinese the kinds' names. Two menu texts
// are misspelt; generated files name the kinds by them and keep them, the menu is spelt right.
void CMainFrame::retranslateKinds() {
    static const QHash<int, int> kSpeltRight = {{32836, strings::MenuArtWordVariable},
                                                {32852, strings::MenuBasicGraphics}};
    for (QAction* action : m_kindActions) {
        // An action's command id is found back through m_actions.
        const KindInfo* kind = KindRegistry::byCommand(m_actions.key(action));
        const QString name = kind->defaultDisplayName();
        const int speltRight = kSpeltRight.value(kind->command);
        // In Chinese, a kind with a display name shows that name. Otherwise the two misspelt
        // commands show their correct text, and every other kind shows its own menu text.
        action->setText(strings::language() == strings::Language::Chinese && !name.isEmpty() ? name
                        : speltRight ? strings::text(speltRight)
                                     : QString::fromUtf8(kind->menuText));
        // The tool tip and status tip repeat the text, since the kind menus show tool tips.
        action->setToolTip(action->text());
        action->setStatusTip(action->toolTip());
    }
}

// A caption may be in either language at this point, so both are compared. A label that is showing
// coordinates or a colour keeps them.
void CMainFrame::retranslateStatus() {
    // Panes that show their caption (no pointer on the page) show it in the new language.
    for (const auto& [label, id] : {std::pair{m_coordinates, 132}, std::pair{m_color, 385}})
        for (auto old : {strings::Language::English, strings::Language::Chinese})
            if (label->text() == strings::text(id, old))
                label->setText(strings::text(id));
    // The screen size pane shows the open project's size, such as "800 × 480", or its caption when
    // no project is open.
    m_screenSize->setText(
        m_doc.projectOpen ? QStringLiteral("%1 × %2").arg(m_doc.screenWidth).arg(m_doc.screenHeight)
                          : strings::text(133));
}

void CMainFrame::buildPanes() {
    // The output pane is made first, because the icon reporter and the USB tool write to it.
    m_output = new CPaneOutput(this);
    // What the canvas cannot draw is told once in the output pane, not on every repaint.
    m_canvasIcons.setReporter(
        [this](const QString& problem) { m_output->append(problem + u'\n'); });
    m_pictures = new CPanePicture(m_doc, *m_uiServices, this);
    m_fonts = new CPaneLibrary(m_doc, *m_uiServices, fontLibraries(), this);
    m_icons = new CPaneIcon(m_doc, *m_uiServices, this);
    m_audio = new CPaneLibrary(m_doc, *m_uiServices, audioLibraries(), this);
    // The attributes pane edits m_settings directly, stores them through m_store and reports
    // changes with settingsChanged.
    m_attributes = new CPaneAttributes(m_settings, m_store, this);

    struct Pane {
        int titleId;
        int toggleId;
        QWidget* widget;
        Qt::DockWidgetArea area;
        const char* name;
    };
    // Each row gives the title text id, toggle command id, widget, dock area and object name. The
    // picture pane must be the first left-area row, because the later left panes are tabbed onto
    // its dock.
    const Pane panes[] = {
        {563, 32971, m_output, Qt::BottomDockWidgetArea, "OutputPane"},
        {4003, 32890, m_pictures, Qt::LeftDockWidgetArea, "PicturePane"},
        {32912, 32917, m_fonts, Qt::LeftDockWidgetArea, "FontPane"},
        {32920, 32921, m_icons, Qt::LeftDockWidgetArea, "IconPane"},
        {32922, 32928, m_audio, Qt::LeftDockWidgetArea, "AudioPane"},
        {4001, 32891, m_attributes, Qt::RightDockWidgetArea, "AttributesPane"},
    };
    QDockWidget* pictureDock = nullptr;
    for (const Pane& pane : panes) {
        auto* dock = translated(new QDockWidget(this), pane.titleId);
        dock->setObjectName(QString::fromLatin1(pane.name));
        dock->setWidget(pane.widget);
        addDockWidget(pane.area, dock);
        QAction* toggle = dock->toggleViewAction();
        setTranslatedText(toggle, pane.toggleId);
        // Toggle actions are stored by command id for the View menu's Panes submenu.
        m_actions.insert(pane.toggleId, toggle);
        if (pane.titleId == 4003)
            pictureDock = dock;
        else if (pane.area == Qt::LeftDockWidgetArea)
            tabifyDockWidget(pictureDock, dock);
    }
    // Raised so that Pictures is the visible tab of the left group.
    pictureDock->raise();
    // The attributes pane starts on the global settings, as no control is being edited.
    m_attributes->showGlobalSettings();
    // The left docks are wide enough for all four tab titles side by side, the attributes dock
    // for the captions of the grid and an editor.
    int tabs = 0;
    for (const Pane& pane : panes)
        if (pane.area == Qt::LeftDockWidgetArea)
            tabs += fontMetrics().horizontalAdvance(strings::text(pane.titleId)) + 28;
    resizeDocks({pictureDock, findChild<QDockWidget*>(QStringLiteral("AttributesPane"))},
                {std::max(240, tabs), std::max(340, m_attributes->grid()->sizeHint().width() + 8)},
                Qt::Horizontal);
    resizeDocks({findChild<QDockWidget*>(QStringLiteral("OutputPane"))}, {150}, Qt::Vertical);

    connect(m_pictures, &CPanePicture::pageActivated, this, [this](int index) {
        // A negative index selects the project itself instead of a page.
        if (index < 0)
            m_view->showProject();
        else
            m_view->showPage(index);
    });
    // The document tells when it becomes modified or saved and when its library lists change.
    connect(&m_doc, &CDemoDoc::modifiedChanged, this, &CMainFrame::updateTitle);
    // Any change to the library lists refreshes the font, icon and audio panes and the icons the
    // canvas draws.
    connect(&m_doc, &CDemoDoc::librariesChanged, this, [this] {
        m_fonts->refresh();
        m_icons->refresh();
        m_audio->refresh();
        reloadCanvasIcons();
    });
    connect(m_pictures, &CPanePicture::pagesChanged, this, &CMainFrame::updateTitle);
    for (CPaneLibrary* pane : {m_fonts, m_audio})
        connect(pane, &CPaneLibrary::librariesChanged, this, &CMainFrame::updateTitle);
    connect(m_icons, &CPaneIcon::librariesChanged, this, [this] {
        reloadCanvasIcons();
        updateTitle();
    });
    // After an edit, the canvas is repainted and the title's modified mark updated; the flag is
    // not used.
    connect(m_attributes, &CPaneAttributes::entityEdited, this, [this](bool) {
        canvas()->update();
        updateTitle();
    });
    // Library edits made in the attributes pane are passed on to the document.
    connect(m_attributes, &CPaneAttributes::librariesEdited, &m_doc, &CDemoDoc::librariesEdited);
    connect(m_attributes, &CPaneAttributes::settingsChanged, this, &CMainFrame::applySettings);
}

void CMainFrame::buildStatusBar() {
    // Each pane is a sunken label added as a permanent widget, so status messages never cover it;
    // the panes appear in the order they are made.
    auto pane = [this](const QString& text, int width) {
        auto* label = new QLabel(text, this);
        label->setMinimumWidth(width);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addPermanentWidget(label);
        return label;
    };
    // The generation pane stays blank until the first generation.
    m_generation = pane(QString(), 160);
    m_coordinates = pane(strings::text(132), 90);
    m_color = pane(strings::text(385), 130);
    m_screenSize = pane(strings::text(133), 90);
    m_zoom = new QSpinBox(this);
    m_zoom->setObjectName(QStringLiteral("zoom"));
    // 10 to 1000 percent, which is 0.1 to 10 as a zoom factor.
    m_zoom->setRange(10, 1000);
    m_zoom->setSingleStep(10);
    m_zoom->setSuffix(QStringLiteral(" %"));
    setTranslatedToolTip(m_zoom, strings::ZoomToolTip);
    m_zoom->setValue(100);
    statusBar()->addPermanentWidget(m_zoom);
    // Each value sets the canvas zoom: 150 gives 1.5.
    connect(m_zoom, &QSpinBox::valueChanged, this,
            [this](int percent) { canvas()->SetZoom(percent / 100.0); });
}

void CMainFrame::buildTray() {
    // Without a system tray no icon is made, and closeEvent then has no tray icon to hide.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(icons::make(icons::Generate), this);
    m_tray->setToolTip(QStringLiteral("TAVO 4.3开发工具"));
    auto* menu = new QMenu(this);
    // Show restores the window, Hide hides it behind the tray icon, and Exit closes it through
    // closeEvent.
    setTranslatedText(menu->addAction(QString(), this, &QWidget::showNormal), 32936);
    setTranslatedText(menu->addAction(QString(), this, &QWidget::hide), 32937);
    setTranslatedText(menu->addAction(QString(), this, &QWidget::close), 32938);
    m_tray->setContextMenu(menu);
    m_tray->show();
}

void CMainFrame::restoreLayout() {
    const QByteArray geometry =
        m_store.value(kLayoutSection, QStringLiteral("Geometry")).toByteArray();
    // Empty on first start, in which case the layout built by buildPanes and buildMenus stays.
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    const QByteArray state =
        m_store.value(kLayoutSection, QStringLiteral("NormalLayout")).toByteArray();
    if (!state.isEmpty())
        restoreState(state);
}

void CMainFrame::saveLayout() {
    m_store.setValue(kLayoutSection, QStringLiteral("Geometry"), saveGeometry());
    m_store.setValue(kLayoutSection, QStringLiteral("NormalLayout"), saveState());
    m_store.sync();
}

// ---------------------------------------------------------------------------------------------
// Project commands

bool CMainFrame::maybeSave() {
    // True means the caller may go on: there is no project, nothing is modified, the save
    // succeeded, or the user answered No.
    if (!m_doc.projectOpen || !m_doc.isModified())
        return true;
    switch (m_uiServices->ask(strings::text(strings::SaveCurrentProject), Buttons::YesNoCancel,
                              MessageIcon::Warning)) {
    case Answer::Yes:
        return saveProject();
    case Answer::No:
        return true;
    // Cancel, and any other answer, stops the caller.
    default:
        return false;
    }
}

bool CMainFrame::saveProject() {
    // With no project there is nothing to save, which counts as success for maybeSave and the
    // timer.
    if (!m_doc.projectOpen)
        return true;
    const CDemoDoc::Result saved = m_doc.OnSaveDocument();
    if (!saved) {
        // The error goes both to the output pane, where it stays, and to a message box.
        m_output->append(saved.error);
        m_uiServices->message(strings::text(strings::SaveFailed) + u'\n' + saved.error,
                              MessageIcon::Error);
        // The title is refreshed on failure too, so its modified mark stays right.
        updateTitle();
        return false;
    }
    updateTitle();
    return true;
}

bool CMainFrame::saveProjectAs() {
    // Returns false without a project, since nothing was saved.
    if (!m_doc.projectOpen)
        return false;
    const QString path =
        m_uiServices->saveFile(titleOf(strings::text(strings::SaveAsCommand)),
                               m_doc.projectFilePath(), QStringLiteral("TAVO Files(*.nx)"));
    // A cancelled dialog gives an empty path, and nothing is written.
    if (path.isEmpty())
        return false;
    // The selection is cleared before the document is written to the new path.
    canvas()->UnselectAll();
    const CDemoDoc::Result saved = tavo::saveProjectAs(m_doc, path);
    if (!saved) {
        m_output->append(saved.error);
        m_uiServices->message(strings::text(strings::SaveFailed) + u'\n' + saved.error,
                              MessageIcon::Error);
        return false;
    }
    // The new path goes on the recent list.
    RecentFiles(m_store).add(m_doc.projectFilePath());
    updateRecentMenu();
    updateTitle();
    return true;
}

bool CMainFrame::closeProject() {
    if (!maybeSave())
        return false;
    // The canvas is detached and the attributes pane turned to the global settings before the
    // contents are deleted, so neither is left on entities of the closed project.
    canvas()->SetContainer(nullptr);
    m_attributes->showGlobalSettings();
    m_doc.DeleteContents();
    projectChanged();
    return true;
}

void CMainFrame::iconLibrariesChanged() {
    m_icons->refresh();
    reloadCanvasIcons();
    updateTitle();
}

bool CMainFrame::openProject(const QString& path) {
    // The file is read and checked before the open project is closed: a file that cannot be
    // opened leaves the open project as it is, unsaved changes included.
    if (const CDemoDoc::Result readable = CDemoDoc().OnOpenDocument(path, nullptr, m_output);
        !readable) {
        // A file that cannot be read is reported and dropped from the recent list; the open
        // project is left untouched.
        m_uiServices->message(readable.error, MessageIcon::Error);
        RecentFiles(m_store).remove(path);
        updateRecentMenu();
        return false;
    }
    // Only then is the user asked about unsaved changes, and Cancel keeps the open project.
    if (!maybeSave())
        return false;
    canvas()->SetContainer(nullptr);
    m_attributes->showGlobalSettings();
    // The file is read a second time, now into m_doc and with the services, so opening can ask
    // questions.
    const CDemoDoc::Result opened = m_doc.OnOpenDocument(path, m_uiServices, m_output);
    if (!opened) {
        m_uiServices->message(opened.error, MessageIcon::Error);
        RecentFiles(m_store).remove(path);
    } else {
        // On success the store records that a project was opened, and the file goes on the recent
        // list.
        markProjectOpened(m_store);
        RecentFiles(m_store).add(path);
    }
    // projectChanged runs either way, showing whatever m_doc now holds.
    projectChanged();
    return bool(opened);
}

void CMainFrame::newProject() {
    // An open project with no pages is replaced without asking.
    if (m_doc.projectOpen && !m_doc.pages.empty() && !maybeSave())
        return;
    C_DialogNew dialog(m_store, *m_uiServices, this);
    // Cancelling the dialog leaves the open project as it is.
    if (dialog.exec() != QDialog::Accepted)
        return;
    canvas()->SetContainer(nullptr);
    m_attributes->showGlobalSettings();
    QString error;
    // createProject fills the error text when it fails.
    if (!createProject(m_doc, dialog.params(), m_output, &error)) {
        m_uiServices->message(error, MessageIcon::Warning);
    } else {
        markProjectOpened(m_store);
        RecentFiles(m_store).add(m_doc.projectFilePath());
    }
    projectChanged();
}

void CMainFrame::importProject() {
    if (m_doc.projectOpen && !m_doc.pages.empty() && !maybeSave())
        return;
    CdialogImport dialog(m_store, *m_uiServices, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    canvas()->SetContainer(nullptr);
    m_attributes->showGlobalSettings();
    // The wait cursor stays until the import returns and is restored before any message.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ImportResult result =
        tavo::importProject(m_doc, dialog.params(), m_uiServices, *m_output);
    QApplication::restoreOverrideCursor();
    if (result.complete) {
        markProjectOpened(m_store);
        RecentFiles(m_store).add(m_doc.projectFilePath());
    } else {
        m_uiServices->message(result.error, MessageIcon::Warning);
    }
    projectChanged();
}

void CMainFrame::generate() {
    if (!m_doc.projectOpen)
        return;
    // Generation starts with no selection.
    canvas()->UnselectAll();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const GenerationResult result =
        generateConfiguration(m_doc, *m_uiServices, *m_output, [this](const QString& step) {
            m_generation->setText(step);
            m_generation->repaint();
        });
    // The status text reads refused when the checks fail, done on success, and generated but not
    // saved when no error code is set. Otherwise it reads failed, with the code as two hex digits
    // (10 gives 0a).
    QApplication::restoreOverrideCursor();
    // Only the failure's text names the error code.
    if (!result.checksPassed)
        setTranslatedText(m_generation, strings::GenerationRefused);
    else if (result.succeeded())
        setTranslatedText(m_generation, strings::Generated);
    else if (result.errorCode == 0)
        setTranslatedText(m_generation, strings::GeneratedNotSaved);
    else
        setTranslatedText(m_generation, strings::GenerationFailed,
                          {QStringLiteral("%1").arg(result.errorCode, 2, 16, QChar(u'0'))});
    updateTitle();
}

// ---------------------------------------------------------------------------------------------
// State shown

void CMainFrame::reloadCanvasIcons() {
    // Reloads the icons the canvas draws, then repaints the canvas so the new icons show.
    m_canvasIcons.reload();
    canvas()->update();
}

void CMainFrame::projectChanged() {
    m_pictures->refresh();
    m_fonts->refresh();
    m_icons->refresh();
    // The canvas draws icons from the project's ICON folder, or from no folder when no project is
    // open.
    m_canvasIcons.setFolder(m_doc.projectOpen ? m_doc.folderPath(QStringLiteral("ICON"))
                                              : QString());
    m_audio->refresh();
    m_view->showProject();
    // Selects the picture list row of the page the view now shows.
    m_pictures->selectRow(m_view->currentPage());
    retranslateStatus();
    updateRecentMenu();
    updateTitle();
    updateActions();
}

void CMainFrame::updateTitle() {
    // "Name.nx - folder - TAVO 4.3": the project file first, as a folder may hold others.
    QString title = strings::text(57344);
    // Qt replaces "[*]" with an asterisk while the window is modified, which is set just below.
    // With no project, the title is the plain title text alone.
    if (m_doc.projectOpen)
        title = m_doc.projectFileName + QStringLiteral("[*] - ") +
                QDir::toNativeSeparators(m_doc.projectFolder) + QStringLiteral(" - ") + title;
    setWindowTitle(title);
    setWindowModified(m_doc.projectOpen && m_doc.isModified());
}

void CMainFrame::updateActions() {
    const CDiagramEditor* c = canvas();
    // A page is shown when the view's current page is not negative, and every edit command needs
    // one.
    const bool page = m_view->currentPage() >= 0;
    const int selected = c->SelectedCount();
    auto enable = [this](int id, bool on) {
        if (QAction* a = m_actions.value(id))
            a->setEnabled(on);
    };
    // Aligning and sizing need two or more selected controls.
    for (int id : {CmdAlignLeft, CmdAlignRight, CmdAlignTop, CmdAlignBottom, CmdSameSize,
                   CmdSameHeight, CmdSameWidth})
        enable(id, page && selected > 1);
    // Z-order commands work on exactly one selected control.
    for (int id : {CmdForwardZ, CmdBackwardZ, CmdToFrontZ, CmdToBackZ})
        enable(id, page && selected == 1);
    enable(CmdUndo, page && c->CanUndo());
    enable(CmdRedo, page && c->CanRedo());
    enable(CmdPasteEdit, page && c->CanPaste());
    enable(CmdCutEdit, page && selected > 0);
    enable(CmdCopyEdit, page && selected > 0);
    enable(CmdDelete, page && selected > 0);
    // Grouping needs at least two selected controls, ungrouping at least one.
    enable(CmdGroup, page && selected > 1);
    enable(CmdUngroup, page && selected > 0);
    enable(CmdSelectAll, page);
    enable(CmdFind, m_doc.projectOpen);
    enable(CmdSave, m_doc.projectOpen);
    enable(CmdSaveAs, m_doc.projectOpen);
    enable(CmdClose, m_doc.projectOpen);
    enable(CmdGenerate, m_doc.projectOpen);
    enable(CmdPreview, m_doc.projectOpen);
    enable(CmdScreenConfig, m_doc.projectOpen);
    enable(CmdDownload, m_doc.projectOpen);
    // The variable list and the exports also need at least one page.
    enable(CmdVariableView, m_doc.projectOpen && !m_doc.pages.empty());
    enable(CmdVariableExcel, m_doc.projectOpen && !m_doc.pages.empty());
    enable(CmdVariableHeader, m_doc.projectOpen && !m_doc.pages.empty());
    enable(CmdResolution, m_doc.projectOpen);
    // Controls can be placed only on a shown page.
    for (QAction* kind : m_kindActions)
        kind->setEnabled(page);
}

void CMainFrame::updateRecentMenu() {
    m_recentMenu->clear();
    const QStringList files = RecentFiles(m_store).list();
    for (int i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        // Entries read "&1 path", "&2 path" and so on, so the digit is the mnemonic; each entry
        // captures its own path.
        m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(file), this,
                                [this, file] { openProject(file); });
    }
    // An empty list leaves the submenu disabled.
    m_recentMenu->setEnabled(!files.isEmpty());
}

QString CMainFrame::statusText(const QString& pane) const {
    // Pane names are matched exactly, and any other name gives the generation pane's text.
    if (pane == QLatin1String("Coordinates"))
        return m_coordinates->text();
    if (pane == QLatin1String("Color"))
        return m_color->text();
    if (pane == QLatin1String("Screen size"))
        return m_screenSize->text();
    return m_generation->text();
}

void CMainFrame::onSelection(CDiagramEntity* edited) {
    // A single selected control, or one named by the editor, is shown in the attributes pane. No
    // selection, or several selected controls, shows the global settings.
    if (canvas()->SelectedCount() == 1 || edited)
        m_attributes->showEntity(edited, m_doc.editContext(m_uiServices));
    else
        m_attributes->showGlobalSettings();
    updateActions();
}

void CMainFrame::onPageShown(int index) {
    // A newly shown page has nothing edited yet, so the pane returns to the global settings; a
    // negative index selects no row.
    m_attributes->showGlobalSettings();
    if (index >= 0)
        m_pictures->selectRow(index);
    updateActions();
}

void CMainFrame::onPointer(QPoint page, QColor color) {
    const QSize paper = canvas()->paperSize();
    // Points outside the paper restore the captions: on an 800 × 480 page, x = 800 is already
    // outside.
    if (page.x() < 0 || page.y() < 0 || page.x() >= paper.width() || page.y() >= paper.height()) {
        m_coordinates->setText(strings::text(132));
        m_color->setText(strings::text(385));
        return;
    }
    m_coordinates->setText(QStringLiteral(" %1,%2 ").arg(page.x()).arg(page.y()));
    // An invalid colour keeps the last colour shown.
    if (color.isValid())
        m_color->setText(
            QStringLiteral("R:%1,G:%2,B:%3").arg(color.red()).arg(color.green()).arg(color.blue()));
}

void CMainFrame::applySettings() {
    CDiagramEditor* c = canvas();
    PaintSettings paint = m_settings.paint;
    // The copy gets the icon cache's address, so the canvas can draw icons from it.
    paint.icons = &m_canvasIcons;
    c->SetPaintSettings(paint);
    c->SetDisplayFilter(m_settings.display);
    c->setFont(m_settings.font);
    m_attributes->grid()->setFont(m_settings.font);
    // The interval counts from the moment it was changed; other settings leave it running.
    const int interval = m_settings.autoSaveMinutes * 60000;
    // For example, 5 minutes give 300000 ms, and 0 stops the timer.
    if (interval == 0)
        m_autoSave.stop();
    else if (!m_autoSave.isActive() || m_autoSave.interval() != interval)
        m_autoSave.start(interval);
}

void CMainFrame::startProgram(const QString& key, const QString& fallback) {
    // The program comes from the Programs section, or the fallback name when the key is unset; it
    // starts detached with no arguments.
    const QString program = m_store.value(kToolsSection, key, fallback).toString();
    // On failure, the message names the program, the section and the key, so the user can set
    // another program.
    if (!QProcess::startDetached(program, {}))
        m_uiServices->message(
            strings::text(strings::ProgramNotStarted).arg(program, kToolsSection, key),
            MessageIcon::Warning);
}

// ---------------------------------------------------------------------------------------------
// Window events

bool CMainFrame::event(QEvent* event) {
    // The tab bars of tabbed docks are made by the window's layout when it needs them; they
    // show whole titles and scroll instead of cutting them to "Pictu...".
    if (event->type() == QEvent::ChildPolished)
        if (auto* bar = qobject_cast<QTabBar*>(static_cast<QChildEvent*>(event)->child())) {
            bar->setElideMode(Qt::ElideNone);
            bar->setUsesScrollButtons(true);
        }
    return QMainWindow::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A running download blocks closing: the user is told, and the window stays open.
    if (downloadRunning()) {
        m_uiServices->message(downloadtexts::alreadyRunning, MessageIcon::Information);
        event->ignore();
        return;
    }
    // Cancelling the save question also keeps the window open.
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    // The layout is saved only when the window really closes.
    saveLayout();
    if (m_tray)
        m_tray->hide();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted here, and dropEvent picks the project file.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    // The first local file ending in .nx, in any letter case, is opened; other files and any later
    // ones are ignored.
    for (const QUrl& url : event->mimeData()->urls()) {
        const QString file = url.toLocalFile();
        if (file.endsWith(QLatin1String(".nx"), Qt::CaseInsensitive)) {
            event->acceptProposedAction();
            openProject(file);
            return;
        }
    }
}

} // namespace tavo
