#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace tavo {

// The numbered string table of the tool's user-visible texts in English and, where given, in
// Chinese (Simplified); the few texts that the module or the project files carry in Chinese
// are given as such in both.
namespace strings {

enum class Language { English, Chinese };
// The interface language; English until changed. A text without a Chinese version shows in
// English.
void setLanguage(Language language);
Language language();

// The whole text of a string id in the interface language; empty for an unknown id.
QString text(int id);
// Fills a printf-style pattern (%d, %i, %ld, %s, %x, %X with optional zero fill and width).
QString format(const QString& pattern, const QList<QVariant>& args);
inline QString format(int id, const QList<QVariant>& args) {
    return format(text(id), args);
}

// An item's label: the text up to the first line break.
QString caption(int id);
// An item's description: the text after the first line break (may be empty).
QString description(int id);

// Frequently used ids.
enum Id {
    Button = 105,
    NameDefinition = 106,
    ChooseProjectPath = 108,
    SaveFailed = 112,
    Cut = 115,
    Copy = 116,
    Paste = 117,
    Cloning = 118,
    KeyValueHelp = 129,
    AutoUpload = 135,
    VariableAttributes = 137,
    VariableAddress = 138,
    TextColor = 143,
    FontLocation = 144,
    LatticeX = 145,
    DescriptionPointer = 232,
    VariableType = 265,
    VariableTypeInt16 = 266,
    IntegerNumber = 273,
    DecimalDigits = 274,
    Alignment = 275,
    DataVariable = 304,
    ByteCount = 340,
    CentralY = 345,
    CentralValue = 346,
    CurveColor = 347,
    VerticalMagnification = 348,
    SourceChannel = 349,
    CurveInterval = 350,
    DashedLine = 352,
    Dash1On = 353,
    Dash1Off = 354,
    Dash2On = 355,
    Dash2Off = 356,
    ColumnNumber = 357,
    RowNumber = 358,
    StartColumn = 359,
    StartRow = 360,
    CellWords = 361,
    DirectDisplay = 362,
    DisplayFrame = 363,
    FrameColor = 364,
    HideFirstColumn = 365,
    HideFirstRow = 366,
    EncodingString = 341,
    HexadecimalInput = 342,
    DisplayUnit = 305,
    UnitTooLong = 306,
    NonAsciiRefused = 307,
    EncodingMode = 308,
    EncodingLabels = 309, // 309 to 314: "0x00=8bit encoding" to "0x05=UNICODE"
    AutomaticSpacing = 315,
    TextLength = 316,
    Font0 = 317,
    Font1 = 318,
    HorizontalInterval = 319,
    VerticalInterval = 320,
    LatticeXDirection = 321,
    LatticeYDirection = 322,
    DateFormat = 323,
    KeyCode = 369,
    InitialValue = 413,
    UnitPixels = 443,
    SaveCurrentProject = 419,
    LeftAlignment = 421,
    RightAlignment = 422,
    Center = 423,
    AudioFile = 432,
    ButtonProperty = 442,
    ReadDataError = 450,
    SelectIconFileFirst = 452,
    DataOverrun = 455,
    ProjectNameExists = 480,
    ListTextColorHelp = 486,
    ListSpacingHelp = 487,
    RtcColorHelp = 488,
    RtcFontHelp = 489,
    RtcLatticeXHelp = 490,
    TextColorOfTextHelp = 494,
    TextColorHelp = 495,
    FontLocationHelp = 496,
    LatticeXHelp = 497,
    AlignmentHelp = 498,
    ZeroFill = 555,
    Null = 556,
    Custom = 557,
    DefaultConfigUsed = 571,
    OlderGeneration = 572,
    IndentDecimalPoint = 580,
    RollModeLabels = 538, // 538 to 541
    RollingSpacing = 542,
    AlignLeftLabel = 543, // 543 to 545: the alignment modes of the scrolling text
    CharacterSpacing = 546,
    RollingMode = 547,
    AlignmentMode = 548,
    ScrollPointerHelp = 558,
    RangeSetting = 8000,
    XCoordinate = 10000,
    YCoordinate = 10001,
    Width = 10002,
    Height = 10003,
    ButtonEffect = 10004,
    PageSwitch = 10006,
    Keys = 10008,
    PortRefresh = 20100,
    PortNotSelected = 20101,
    PortNoHighBaudRate = 20102,
    PortInUse = 20103,
    PortWarningCaption = 20104,
    PortCannotOpen = 20105,
    PortStopAutoSendFirst = 20106,
    PortOpenButton = 20107,
    PortCloseButton = 20108,
    PortOpenedStatus = 20109,
    PortClosedStatus = 20110,
    PortNotOpen = 20111,
    PortFailed = 20112,
    HexCharacterRefused = 20113,
    CurveChannelInvalid = 20114,
    TextModeNeedsWriteVariable = 20115,
    FrameTooLong = 20116,
    HexFieldInvalid = 20117,
    FrameTooShort = 20118,
    PortHungUp = 20119,
    PortMissing = 20120,
    PortBusy = 20121,
    InstructionWriteRegister = 20122, // the assistant's instructions, in selector order
    AssistantLog = 20128,
    PictureMissing = 21000,
    PictureIsFolder = 21001,
    PictureUnreadable = 21002,
    PictureNotStored = 21003,
    NoDocumentInstalled = 21004,
    ChooseIconPictureFolder = 21005,
    ChoosePictureFirst = 21006,
    SaveAsCommand = 21007,
    CloseCommand = 21008,
    PictureWrongSize = 21010,
    HintNoProject = 21011,
    HintNoPages = 21012,
};

} // namespace strings

// The caption of every message box of the tool: the application's name.
inline QString messageCaption() {
    return strings::text(57344);
}

} // namespace tavo
