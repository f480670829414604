#pragma once

#include "strings.h"

#include <QProcessEnvironment>

#include <span>

// The languages of the numbered string table and the texts of the studio's own windows.
namespace tavo::strings {

// The text of a string id in the given language, without falling back to the other one.
QString text(int id, Language language);
// Every id of the table, ascending.
QList<int> ids();
// The language of messages that the environment asks for, as gettext reads it: LC_ALL,
// LC_MESSAGES or LANG names the locale; unless that is "C" or "POSIX", LANGUAGE's first entry
// comes first. Chinese for "zh...", English otherwise.
Language languageOfEnvironment(const QProcessEnvironment& environment);

// A text of the studio's own windows (menus, panes, dialogs, messages) in both languages.
struct StudioEntry {
    int id;
    const char16_t* english;
    const char16_t* chinese;
};

// The studio's texts, ids 22000 and up; they join the numbered table.
std::span<const StudioEntry> studioEntries();

// Ids of the studio's texts.
enum StudioId {
    // Main window: menus, commands and tool bars
    MenuFile = 22000,
    MenuEdit,
    MenuView,
    MenuTouch,
    MenuVariables,
    MenuTools,
    MenuHelp,
    MenuLanguage,
    MenuRecentFiles,
    MenuAlignment,
    MenuOrder,
    MenuPanes,
    MenuHelpDocuments,
    CommandOpen,
    CommandSave,
    CommandExit,
    CommandRedo,
    CommandDelete,
    CommandSelectAll,
    CommandGroup,
    CommandUngroup,
    CommandAlignLeft,
    CommandAlignRight,
    CommandAlignTop,
    CommandAlignBottom,
    CommandSameSize,
    CommandSameHeight,
    CommandSameWidth,
    CommandForward,
    CommandBackward,
    CommandToFront,
    CommandToBack,
    CommandColorData,
    CommandComDebug,
    CommandIconGenerator,
    CommandDownload,
    CommandResolution,
    CommandAbout,
    ToolBarCustom,
    // Main window: status bar and messages
    ZoomToolTip = 22100,
    GenerationRefused,
    Generated,
    GeneratedNotSaved,
    GenerationFailed,
    ProgramNotStarted,
    DriveSelectorToolTip,
    NoProjectOpen,
    CopyFromOutputFailed,
    SoundUnreadable,
    PropertyColumn,
    ValueColumn,
    DefaultButton,
    // Picture, library and icon panes
    PaneReplace = 22200,
    PaneMoveUp,
    PaneMoveDown,
    PanePosition,
    PaneFile,
    PaneNumber,
    PaneName,
    PaneAdd,
    PanePlay,
    AskDeletePicture,
    AskReplacePicture,
    AskReplaceFile,
    AskDeleteFile,
    FilterFonts,
    FilterAudio,
    FilterIcons,
    // Small dialogs: find, colour data, about, new project, import, resolution, area, keyboard
    FindTitle = 22300,
    FindWhat,
    FindWholeWord,
    FindUp,
    FindDown,
    FindNext,
    ButtonCancel,
    ButtonOk,
    ButtonBrowse,
    ButtonClose,
    AboutTitle,
    NewProjectTitle,
    NewScreenPixels,
    NewLength,
    NewWidth,
    NewRotation,
    NewProjectName,
    NewProjectPath,
    NewCustomSizeMissing,
    ImportTitle,
    ImportPath,
    ImportName,
    ImportStorage,
    ResolutionTitle,
    ResolutionSize,
    ResolutionLength,
    ResolutionNote,
    AreaTitle,
    AreaShowKeyboard,
    AreaCoordinate,
    KeyboardTitle,
    KeyboardKeycode,
    KeyboardDescription,
    KeyboardDeleteSelected,
    KeyboardDeleteAll,
    KeyboardSelect,
    KeyboardAskDeleteAll,
    SelectIconTitle,
    IconLoadFailed,
    // Screen parameter configuration
    ScreenTitle = 22400,
    ScreenCustomBaud,
    ScreenInputError,
    ScreenAdvancedTitle,
    ScreenR1,
    ScreenR5,
    ScreenR9,
    ScreenR3,
    ScreenRA,
    ScreenCrc,
    ScreenCrcAnswer,
    ScreenTouchPeriod,
    ScreenInitialValues,
    ScreenBacklight,
    ScreenBacklightControl,
    ScreenR6,
    ScreenR7,
    ScreenR8,
    ScreenOther,
    ScreenBuzzerOff,
    ScreenBootPage,
    ScreenAutoUpload,
    ScreenMemoryZero,
    ScreenMemoryFromFile,
    ScreenTouchCalibration,
    ScreenConfigFailed,
    // Download dialog
    DownloadTitle = 22500,
    DownloadOptions,
    DownloadNoPictures,
    DownloadNoFonts,
    DownloadNoIcons,
    DownloadNoAudio,
    DownloadNoManual,
    DownloadVolumeLabel,
    DownloadButton,
    // Serial debugging assistant
    ComDebugTitle = 22600,
    SerialPortGroup,
    ComSerialNumber,
    ComBaudRate,
    ComFrame,
    ComCrc,
    ComStartRegister,
    ComDataLength,
    ComVariableAddress,
    ComData,
    ComHexSend,
    ComHexDisplay,
    ComAutoSend,
    ComSend,
    ComClear,
    ComCalibrate,
    ComInstruction,
    ComCurveChannels,
    ComChannel,
    // Icon generator
    IconGeneratorTitle = 22700,
    IconLargeAllowed,
    IconColumnFile,
    IconColumnSize,
    IconChooseFolder,
    IconPreview,
    IconFolderFirst,
    FilterAllFiles,
};

} // namespace tavo::strings
