/*
 * Holds the tool's interface texts as one constant table, each entry pairing an id with an English
 * and a Chinese (Simplified) text as UTF-16 literals, grouped by the window or command-line part
 * that shows them. The table has internal linkage, and studioEntries() is the only way out of this
 * file. A text up to its first line break is the item's label and the rest its description.
 * Placeholders are positional (%1, %2, …) and Chinese texts may use them in another order, as
 * KeyboardDamagedLines and SimulatedShortMemory do, so whoever fills them must substitute by
 * number, not by order. A "&" marks a Qt menu mnemonic; the Chinese texts keep the same letter as
 * "(&F)".
 */
#include "translations.h"

namespace tavo::strings {

namespace {

// In id order; a gap between groups leaves room for later texts of the same window.
const StudioEntry kStudioEntries[] = {
    // Main window: menus, commands and tool bars
    {MenuFile, u"&File", u"文件(&F)"},
    {MenuEdit, u"&Edit", u"编辑(&E)"},
    {MenuView, u"&View", u"视图(&V)"},
    {MenuTouch, u"T&ouch Configuration", u"触摸配置(&O)"},
    {MenuVariables, u"Va&riable Configuration", u"变量配置(&R)"},
    {MenuTools, u"&Tools", u"工具(&T)"},
    {MenuHelp, u"&Help", u"帮助(&H)"},
    {MenuLanguage, u"&Language", u"语言(&L)"},
    {MenuRecentFiles, u"Recent Files", u"最近的文件"},
    {MenuAlignment, u"Alignment and size", u"对齐和大小"},
    {MenuOrder, u"Order", u"层次"},
    {MenuPanes, u"Panes", u"停靠栏"},
    {MenuHelpDocuments, u"Help Document", u"帮助文档"},
    {CommandOpen, u"&Open...", u"打开(&O)..."},
    {CommandSave, u"&Save", u"保存(&S)"},
    {CommandExit, u"E&xit", u"退出(&X)"},
    {CommandRedo, u"&Redo", u"重做(&R)"},
    {CommandDelete, u"&Delete", u"删除(&D)"},
    {CommandSelectAll, u"Select &All", u"全选(&A)"},
    {CommandGroup, u"Group", u"组合"},
    {CommandUngroup, u"Ungroup", u"取消组合"},
    {CommandAlignLeft, u"Left Alignment", u"左对齐"},
    {CommandAlignRight, u"Right Alignment", u"右对齐"},
    {CommandAlignTop, u"Top Alignment", u"顶端对齐"},
    {CommandAlignBottom, u"Bottom Alignment", u"底端对齐"},
    {CommandSameSize, u"To make the same Size", u"使大小相同"},
    {CommandSameHeight, u"To make the same Height", u"使高度相同"},
    {CommandSameWidth, u"To make the same Width", u"使宽度相同"},
    {CommandForward, u"Place graphics on the front", u"图形上移一层"},
    {CommandBackward, u"Place graphics behind", u"图形下移一层"},
    {CommandToFront, u"Place graphics on the top", u"图形置于顶层"},
    {CommandToBack, u"Place graphics at the bottom", u"图形置于底层"},
    {CommandColorData, u"16-bit Color Data", u"16位颜色数据"},
    {CommandComDebug, u"Serial Debugging Assistant", u"串口调试助手"},
    {CommandIconGenerator, u"Icon Generation Tool", u"图标生成工具"},
    {CommandDownload, u"Download Configuration File", u"下载配置文件"},
    {CommandResolution, u"Resolution Setting", u"分辨率设置"},
    {CommandAbout, u"&About TAVO 4.3...", u"关于TAVO 4.3(&A)..."},
    {ToolBarCustom, u"Custom", u"自定义"},
    {CommandProperties, u"Properties", u"属性"},
    {MenuArtWordVariable, u"Art Word Variable", u"艺术字变量"},
    {MenuBasicGraphics, u"Basic Graphics", u"基本图形"},
    // Main window: status bar and messages
    {ZoomToolTip, u"Zoom (Ctrl+wheel on the page)", u"缩放（在页面上按住Ctrl并滚动滚轮）"},
    {GenerationRefused, u"Generation refused", u"拒绝生成"},
    {Generated, u"Generated", u"已生成"},
    {GeneratedNotSaved, u"Generated, but the project was not saved", u"已生成，但工程未保存"},
    {GenerationFailed, u"Generation failed (error %1)", u"生成失败（错误%1）"},
    {ProgramNotStarted, u"%1 could not be started (settings: %2/%3).",
     u"无法启动%1（设置：%2/%3）。"},
    {DriveSelectorToolTip, u"Drive for \"Download to USB\"", u"“下载到U盘”的目标驱动器"},
    {NoProjectOpen, u"Please create a new one or open the project.", u"请新建或打开工程。"},
    {CopyFromOutputFailed, u"Copy file from NX_SET failed!", u"从NX_SET复制文件失败！"},
    {SoundUnreadable, u"The sound file %1 cannot be read.", u"无法读取声音文件%1。"},
    {PropertyColumn, u"Property", u"属性"},
    {ValueColumn, u"Value", u"值"},
    {DefaultButton, u"Default", u"默认"},
    {SaveAsIntoProjectFolder,
     u"Save As copies the whole project into another folder, and %1 is the project's own "
     u"folder. Choose an empty or new folder.",
     u"另存为会把整个工程复制到另一个文件夹，而%1是工程自己的文件夹。请选择一个空的或新的文件夹。"},
    // Picture, library and icon panes
    {PaneReplace, u"Replace", u"替换"},
    {PaneMoveUp, u"Move up", u"上移"},
    {PaneMoveDown, u"Move down", u"下移"},
    {PanePosition, u"Position", u"位置"},
    {PaneFile, u"File", u"文件"},
    {PaneNumber, u"Number", u"编号"},
    {PaneName, u"Name", u"名称"},
    {PaneAdd, u"Add", u"添加"},
    {PanePlay, u"Play", u"播放"},
    {AskDeletePicture, u"Whether delete the selected picture?", u"是否删除选中的图片？"},
    {AskReplacePicture, u"Do you want to replace the selected image?", u"是否替换选中的图片？"},
    {AskReplaceFile, u"File%1 already exists, Do you want to replace?",
     u"文件%1已存在，是否替换？"},
    {AskDeleteFile, u"Do you want to delete the selected file?", u"是否删除选中的文件？"},
    {FilterFonts, u"DZK File (*.DZK *.dzk)", u"DZK文件 (*.DZK *.dzk)"},
    {FilterAudio, u"AUDIO File (*.MP3 *.mp3 *.WAV *.wav)", u"音频文件 (*.MP3 *.mp3 *.WAV *.wav)"},
    {FilterIcons, u"ICON File (*.ICO *.ico)", u"图标文件 (*.ICO *.ico)"},
    // Small dialogs: find, colour data, about, new project, import, resolution, area, keyboard
    {FindTitle, u"Find", u"查找"},
    {FindWhat, u"Find what:", u"查找内容："},
    {FindWholeWord, u"Match whole word only", u"全字匹配"},
    {FindUp, u"Up", u"向上"},
    {FindDown, u"Down", u"向下"},
    {FindNext, u"Find Next", u"查找下一个"},
    {FindNotFound, u"No control matches what you are looking for.", u"没有与查找内容相符的控件。"},
    {ButtonCancel, u"Cancel", u"取消"},
    {ButtonOk, u"Ok", u"确定"},
    {ButtonBrowse, u"Browse...", u"浏览..."},
    {ButtonClose, u"Close", u"关闭"},
    {AboutTitle, u"About TAVO 4.3", u"关于TAVO 4.3"},
    {NewProjectTitle, u"New Project", u"新建工程"},
    {NewScreenPixels, u"Screen Pixels:", u"屏幕像素："},
    {NewLength, u"Length:", u"长度："},
    {NewWidth, u"Width:", u"宽度："},
    {NewRotation, u"Angle of rotation:\n     (clockwise)", u"旋转角度：\n     （顺时针）"},
    {NewProjectName, u"Project Name:", u"工程名称："},
    {NewProjectPath, u"Project Path:", u"工程路径："},
    {NewCustomSizeMissing, u"Please enter the custom screen size.", u"请输入自定义的屏幕尺寸。"},
    {ImportTitle, u"Import Project", u"导入工程"},
    {ImportPath, u"Import engineering path:", u"导入工程路径："},
    {ImportName, u"Project name:", u"工程名称："},
    {ImportStorage, u"Storage path:", u"保存路径："},
    {ImportJpeg, u"The image is in JPG format, showing fast speed and high download efficiency",
     u"图片采用JPG格式，显示速度快，下载效率高"},
    {ResolutionTitle, u"Resolution setting", u"分辨率设置"},
    {ResolutionSize, u"Resolution:", u"分辨率："},
    {ResolutionLength, u"Length:", u"长度："},
    {ResolutionNote, u"Note: for portrait projects, use custom resolution",
     u"注意：竖屏工程请使用自定义分辨率"},
    {ResolutionBackupQuestion,
     u"To adjust the resolution, would result in all the pictures after the zoom effect becomes "
     u"worse after the show, so the resolution adjustment before you make a backup copy of the "
     u"source project, if you have backup please click \"yes\", and click \"no\".\nEvery page "
     u"picture in IMAGE is rewritten at the new size, and the change cannot be undone.",
     u"调整分辨率会使所有图片缩放后的显示效果变差，请在调整分辨率之前备份源工程；已备份请点击“是”，"
     u"否则点击“否”。\nIMAGE中的每张页面图片都会按新尺寸重写，且此更改无法撤销。"},
    {AreaTitle, u"Draw the display area", u"绘制显示区域"},
    {AreaShowKeyboard, u"Show keyboard", u"显示键盘"},
    {AreaCoordinate, u"Coordinate:", u"坐标："},
    {KeyboardTitle, u"Keyboard", u"键盘"},
    {KeyboardKeycode, u"Def  Keycode:", u"自定义键码："},
    {KeyboardDescription, u"Description:", u"描述："},
    {KeyboardDeleteSelected, u"Delete Select", u"删除选中"},
    {KeyboardDeleteAll, u"Delete All", u"全部删除"},
    {KeyboardSelect, u"Select", u"选择"},
    {KeyboardAskDeleteAll, u"Are you sure you want to Delete All?", u"确定要全部删除吗？"},
    {KeyboardDamagedLines,
     u"Lines %1 of \"%2\" are not a key value and a description; they are listed as they are.",
     u"“%2”的第%1行不是键值加描述的格式；已按原样列出。"},
    {SelectIconTitle, u"Select Icon", u"选择图标"},
    {IconLoadFailed, u"Faile to load icon file!", u"加载图标文件失败！"},
    // Screen parameter configuration
    {ScreenTitle, u"Screen parameter configuration", u"屏幕参数配置"},
    {ScreenCustomBaud, u"Custom baud rate", u"自定义波特率"},
    {ScreenInputError, u"Input error!", u"输入错误！"},
    {ScreenAdvancedTitle, u"Configuration", u"配置"},
    {ScreenRegisterNote, u"Note: click \"XX, XX =\"Format to fill in",
     u"注意：按\"XX, XX =\"格式填写"},
    {ScreenR1, u"R1(Serial baud rate)", u"R1(串口波特率)"},
    {ScreenR5, u"R5(High byte)  0X", u"R5(高字节)  0X"},
    {ScreenR9, u"R9(Low byte)  0X", u"R9(低字节)  0X"},
    {ScreenR3, u"R3(Serial port frame high byte) 0x", u"R3(串口帧头高字节) 0x"},
    {ScreenRA, u"RA(Serial port frame low byte) 0x", u"RA(串口帧头低字节) 0x"},
    {ScreenCrc, u"Enable serial communication CRC16 frame check", u"启用串口通信CRC16帧校验"},
    {ScreenCrcAnswer, u"Enable CRC16 to check the result answer", u"启用CRC16校验结果应答"},
    {ScreenTouchPeriod, u"Touch operation period", u"触摸操作周期"},
    {ScreenInitialValues, u"Variable initial values", u"变量初始值"},
    {ScreenBacklight, u"Backlight", u"背光"},
    {ScreenBacklightControl, u"Backlit by the touch screen control / Start Screensaver",
     u"触摸屏控制背光 / 启动屏保"},
    {ScreenR6, u"R6(Light brightness)  0x", u"R6(点亮亮度)  0x"},
    {ScreenR7, u"R7(Screensaver brightness)  0x", u"R7(屏保亮度)  0x"},
    {ScreenR8, u"R8(Delay timeX1.0 Sec)  0x", u"R8(延时时间X1.0秒)  0x"},
    {ScreenOther, u"Other", u"其他"},
    {ScreenBuzzerOff, u"Off buzzer", u"关闭蜂鸣器"},
    {ScreenBootPage, u"Boot page", u"开机页面"},
    {ScreenAutoUpload,
     u"Automatically upload to the serial port after the touch screen input parameters",
     u"触摸屏输入参数后自动上传到串口"},
    {ScreenMemoryZero, u"The 128KB variable memory is initialized to 0x00",
     u"128KB变量存储器初始化为0x00"},
    {ScreenMemoryFromFile,
     u"The initial value of the variable is determined by the configuration file",
     u"变量初始值由配置文件决定"},
    {ScreenTouchCalibration,
     u"After the U disk download configuration file to start the touch calibration",
     u"U盘下载配置文件后启动触摸校准"},
    {ScreenConfigFailed, u"Hardware configuration file failed to generate!",
     u"硬件配置文件生成失败！"},
    // Download dialog
    {DownloadTitle, u"Download Configuration file", u"下载配置文件"},
    {DownloadOptions, u"Files kept out of the download", u"不下载的文件"},
    {DownloadNoPictures, u"Don't download Pictures(*.JPG/*.IMG)", u"不下载图片(*.JPG/*.IMG)"},
    {DownloadNoFonts, u"Don't download Fonts(*.DZK)", u"不下载字库(*.DZK)"},
    {DownloadNoIcons, u"Don't download Icons(*.ICO)", u"不下载图标(*.ICO)"},
    {DownloadNoAudio, u"Don't download Audios(*.WAV/*.MP3)", u"不下载音频(*.WAV/*.MP3)"},
    {DownloadNoManual, u"Don’t download manually add files(*.AVI/*.BIN)",
     u"不下载手动添加的文件(*.AVI/*.BIN)"},
    {DownloadVolumeLabel, u"Volume label:", u"卷标："},
    {DownloadButton, u"Download", u"下载"},
    // Serial debugging assistant
    {ComDebugTitle, u"Kelvaranth Comdebug", u"Kelvaranth串口调试助手"},
    {SerialPortGroup, u"Serial port", u"串口"},
    {ComSerialNumber, u"Serial number:", u"串口号："},
    {ComBaudRate, u"Baud rate:", u"波特率："},
    {ComFrame, u"Frame", u"帧"},
    {ComCrc, u"CRC check", u"CRC校验"},
    {ComStartRegister, u"Start register:", u"起始寄存器："},
    {ComDataLength, u"Data length:", u"数据长度："},
    {ComVariableAddress, u"Variable address:", u"变量地址："},
    {ComData, u"Data:", u"数据："},
    {ComHexSend, u"HEX send", u"十六进制发送"},
    {ComHexDisplay, u"HEX display", u"十六进制显示"},
    {ComAutoSend, u"Automatic transmission (period 1 sec)", u"自动发送（周期1秒）"},
    {ComSend, u"Send", u"发送"},
    {ComClear, u"Clear", u"清除"},
    {ComCalibrate, u"Calibration time", u"校准时间"},
    {ComInstruction, u"Instruction:", u"指令："},
    {ComCurveChannels, u"Curve data source channel setting", u"曲线数据源通道设置"},
    {ComChannel, u"Channel %1", u"通道%1"},
    {ComDataNotHex, u"\"%1\" is not hexadecimal byte pairs (such as 00 1F): nothing was sent.",
     u"\"%1\"不是十六进制字节对（例如00 1F）：未发送任何数据。"},
    // Icon generator
    {IconGeneratorTitle, u"Icon File Generator", u"图标文件生成器"},
    {IconLargeAllowed, u"Allows the production of ICON files larger than 255*255 pixels",
     u"允许生成大于255*255像素的图标文件"},
    {IconColumnFile, u"File name", u"文件名"},
    {IconColumnSize, u"Size", u"尺寸"},
    {IconChooseFolder, u"Choose image path", u"选择图片路径"},
    {IconPreview, u"Preview", u"预览"},
    {IconPreviewToolTip,
     u"Preview shows the chosen picture as its icon will look (double click does the same); with "
     u"no picture chosen it opens a library.",
     u"“预览”按图标的样子显示所选图片（双击效果相同）；未选择图片时打开一个图标库。"},
    {IconFolderFirst, u"Choose a folder that holds pictures first.", u"请先选择存放图片的文件夹。"},
    {FilterAllFiles, u"All Files (*)", u"所有文件 (*)"},
    // Effect preview
    {CommandPreview, u"Effect Preview", u"效果预览"},
    {SimulatorTitle, u"Virtual serial screen", u"虚拟串口屏"},
    {SimulatorPortGroup, u"Serial port settings", u"串口设置"},
    {SimulatorLog, u"Communication log: received (green) / sent (blue) / invalid (red)",
     u"通信记录—接收(绿色)/发送(蓝色)/不合法(红色)"},
    {SimulatorFramesHidden, u"... %1 frames not shown", u"……另有 %1 帧未显示"},
    {SimulatorNotGenerated,
     u"The project has no generated files yet: generate the configuration (F7) before the effect "
     u"preview.",
     u"项目还没有生成文件：请先生成配置文件（F7），再做效果预览。"},
    // Writing to the module's disks: download and drives
    {DownloadOwnFolder, u"%1 is the project's own NX_SET folder; nothing is copied.",
     u"%1是工程自己的NX_SET文件夹；不复制任何文件。"},
    {DownloadInitFailed, u"The disk could not be initialised: ", u"无法初始化磁盘："},
    {DownloadCleanFailed, u"The folder NX_SET on the disk TAVO_USER could not be cleaned.",
     u"无法清空磁盘TAVO_USER上的NX_SET文件夹。"},
    {DownloadNotGenerated,
     u"The project has no NX_SET folder yet; generate the configuration file (F7) first.",
     u"工程还没有NX_SET文件夹；请先生成配置文件（F7）。"},
    {DownloadNotRemovable, u"%1 is not a removable drive; it is not initialised.",
     u"%1不是可移动驱动器；不对它初始化。"},
    {DownloadAskInitialise,
     u"%1\n\nInitialise %2 (%3, mounted at %4) now? Everything on it is erased; it gets an empty "
     u"FAT file system labelled TAVO_USER.",
     u"%1\n\n现在初始化%2（%3，挂载于%4）吗？其上的所有内容都将被清除，并建立卷标为TAVO_"
     u"USER的空FAT文件系统。"},
    {DriveToolMissing, u"%1 is not installed", u"未安装%1"},
    {DriveToolUnfinished, u"%1 did not finish", u"%1未能运行结束"},
    {DriveToolFailed, u"%1 failed%2", u"%1失败%2"},
    {DriveNotRemovable, u"%1 is not a removable drive; it is not initialised",
     u"%1不是可移动驱动器；不对它初始化"},
    {DriveMissing, u"%1 does not exist", u"%1不存在"},
    {DriveMounted, u"%1 is mounted; it is not initialised", u"%1已挂载；不对它初始化"},
    {DriveGone, u"%1 is no longer connected", u"%1已断开连接"},
    {DriveSizeBytes, u"%1 bytes", u"%1 字节"},
    // Generating the module's files
    {GenerationUnsaved,
     u"The module's files were generated, but the project could not be saved, so they do not match "
     u"the project file.",
     u"模块的文件已生成，但工程无法保存，因此它们与工程文件不一致。"},
    {GenerationLargeFile,
     u"Warning: %1 takes %2 MB, more than a module's disk sensibly holds: every page number up to "
     u"the largest takes 4 KB. Number the pages from 0 upwards.\n",
     u"警告：%1占用%2 MB，超出了模块磁盘的合理容量：直到最大页号为止的每个页号都占4 "
     u"KB。请从0开始依次为页面编号。\n"},
    {GenerationNoMemory, u"Not enough memory to assemble %1.", u"内存不足，无法组装%1。"},
    {GenerationLibraryNumber,
     u"%1: the number %2 does not fit the module's 16-bit library numbers; the file was skipped.\n",
     u"%1：编号%2超出了模块16位库编号的范围；已跳过该文件。\n"},
    {GenerationOutputKept, u"%1 was left as it was, as not every file could be written.\n",
     u"由于并非所有文件都能写入，%1保持原样。\n"},
    {GenerationPageNumber,
     u"The page %1 has the number %2; the module's files number pages from 0 to %3 only.",
     u"页面%1的编号是%2；模块文件的页面编号只能从0到%3。"},
    {GenerationUnknownControl,
     u"Picture [%1]: the control \"%2\" (%3) cannot be compiled by this version of the tool.",
     u"图片[%1]：本版本的工具无法编译控件“%2”（%3）。"},
    {GenerationControlFailed,
     u"Picture [%1]: the control \"%2\" cannot be written into the configuration: %3.",
     u"图片[%1]：控件“%2”无法写入配置：%3。"},
    {GenerationTooManyVariables,
     u"Picture [%1] holds %2 display variables; a page takes at most %3.",
     u"图片[%1]含有%2个显示变量；一个页面最多容纳%3个。"},
    {GenerationOverlap, u"%1 overlaps %2.", u"%1与%2重叠。"},
    {GenerationControlEdges, u"\"%1\" (left %2, top %3, right %4, bottom %5)",
     u"“%1”（左%2，上%3，右%4，下%5）"},
    {GenerationRepeatedLibrary,
     u"The %1 holds \"%2\" twice: each library is listed once. Remove the second entry.",
     u"%1中“%2”出现了两次：每个库只能列出一次。请删除第二项。"},
    // Importing, rotating and reading projects and their files
    {FolderMissing, u"The folder %1 does not exist.", u"文件夹%1不存在。"},
    {ImportNoScreenSize, u"No picture in %1 tells the screen size.",
     u"%1中没有能确定屏幕尺寸的图片。"},
    {RotateNoR4, u"%1 holds no R4 line; the project was not rotated.",
     u"%1中没有R4行；工程未旋转。"},
    {FolderNotCreated, u"The folder %1 cannot be created.", u"无法创建文件夹%1。"},
    {TouchRecordCut, u"The touch record at byte %1 is cut off by the end of the file.",
     u"位于字节%1的触摸记录被文件末尾截断。"},
    {CannotWrite, u"Cannot write %1", u"无法写入%1"},
    {CannotWriteBecause, u"Cannot write %1: %2", u"无法写入%1：%2"},
    {CannotOpenBecause, u"Cannot open %1: %2", u"无法打开%1：%2"},
    {CannotReadBecause, u"Cannot read %1: %2", u"无法读取%1：%2"},
    {ProjectPageNumber,
     u"the page %1 has the number %2; the module's files number pages from 0 to %3 only",
     u"页面%1的编号是%2；模块文件的页面编号只能从0到%3"},
    {ProjectShortLine,
     u"The line of the control \"%1\" (%2) holds too few fields; it is kept as it is and cannot be "
     u"edited or compiled.",
     u"控件“%1”（%2）的行字段太少；该行按原样保留，不能编辑或编译。"},
    {ProjectNameInvalid, u"\"%1\" is not a valid project name.", u"“%1”不是有效的工程名称。"},
    {ProjectScreenSizeInvalid,
     u"The screen size %1 x %2 is not valid: width and height must be between 1 and %3 pixels.",
     u"屏幕尺寸%1 x %2无效：宽度和高度必须在1到%3像素之间。"},
    {SaveAsCopyFailed, u"%1 cannot be copied to %2: %3", u"无法将%1复制到%2：%3"},
    {SaveAsFileNameInvalid, u"\"%1\" is not a valid project file name.",
     u"“%1”不是有效的工程文件名。"},
    {SaveAsInsideProject, u"A copy of the project cannot go inside the project folder %1.",
     u"工程的副本不能放在工程文件夹%1之内。"},
    {SaveAsFolderNotEmpty, u"The folder %1 is not empty; choose another place or name.",
     u"文件夹%1不是空的；请选择其他位置或名称。"},
    {NameOutsideFolder, u"\"%1\" is not the name of a file inside the folder %2",
     u"“%1”不是文件夹%2内的文件名"},
    {ImportPartsFailed, u"The import created no project, as these parts failed:",
     u"导入未建立工程，因为以下部分失败："},
    {ImportPictureWrongSize,
     u"the file holds %1 bytes; a module picture of the screen size %2 x %3 takes %4 bytes (a BMP "
     u"at most %5)",
     u"该文件有%1字节；屏幕尺寸%2 x %3的模块图片占%4字节（BMP最多%5字节）"},
    // Pictures: adding them and reading BMP and raw pictures
    {PicturePageTooLarge,
     u"The picture %1 would become page %2, but the module's files number pages from 0 to %3 only; "
     u"rename it with a smaller leading number.",
     u"图片%1将成为第%2页，但模块文件的页面编号只能从0到%3；请用更小的前导数字重命名它。"},
    {PictureSizeAsk,
     u"Picture%1 size is not consistent with the size of the setting one, whether to continue to "
     u"add the selected pictures? \n click \"yes\" to continue adding the rest of the selected "
     u"images. \n \"no\" return.",
     u"图片%1的尺寸与设置的尺寸不一致，是否继续添加选中的图片？\n "
     u"点击“是”继续添加其余选中的图片。\n “否”返回。"},
    {PictureSizeRefused,
     u"Picture %1 size is not consistent with set size. Please add pictures of suitable size!",
     u"图片%1的尺寸与设置的尺寸不一致，请添加尺寸合适的图片！"},
    {BmpMasksPastEnd, u"the BMP bit-field masks run past the end of the file",
     u"BMP位域掩码超出了文件末尾"},
    {BmpBitsUnsupported, u"BMP pictures with %1 bits per pixel are not supported",
     u"不支持每像素%1位的BMP图片"},
    {BmpCompressionUnsupported, u"BMP compression %1 with %2 bits per pixel is not supported",
     u"不支持每像素%2位的BMP压缩方式%1"},
    {BmpMasksUnsupported, u"BMP colour masks %1/%2/%3 are not supported",
     u"不支持BMP颜色掩码%1/%2/%3"},
    {BmpNotBmp, u"not a BMP file", u"不是BMP文件"},
    {BmpHeaderTruncated, u"the BMP header is truncated", u"BMP文件头不完整"},
    {BmpHeaderSizeUnsupported, u"BMP header of %1 bytes is not supported",
     u"不支持%1字节的BMP文件头"},
    {BmpHeaderPastEnd, u"the BMP header runs past the end of the file", u"BMP文件头超出了文件末尾"},
    {BmpSizeImplausible, u"BMP picture size %1 x %2 is not plausible", u"BMP图片尺寸%1 x %2不合理"},
    {BmpOffsetInHeader, u"the BMP pixel data offset %1 lies inside the header",
     u"BMP像素数据偏移%1位于文件头之内"},
    {BmpRunLengthTooShort, u"the run-length data of %1 bytes cannot hold a %2 x %3 picture",
     u"%1字节的游程编码数据容纳不下%2 x %3的图片"},
    {BmpPixelsPastEnd,
     u"the BMP pixel data runs past the end of the file (%1 bytes needed, %2 present)",
     u"BMP像素数据超出了文件末尾（需要%1字节，实有%2字节）"},
    {BmpRunLengthEndsEarly, u"the run-length data ends early", u"游程编码数据提前结束"},
    {RawSizeImplausible, u"raw picture size %1 x %2 is not plausible",
     u"原始图片尺寸%1 x %2不合理"},
    {RawByteCount, u"a %1 x %2 raw picture has %3 bytes, not %4",
     u"%1 x %2的原始图片有%3字节，而不是%4字节"},
    {RawSumMismatch, u"the raw picture's byte sum does not match its pixels",
     u"原始图片的字节和与其像素不符"},
    {PictureNoMemory, u"not enough memory for a %1 x %2 picture",
     u"内存不足，无法容纳%1 x %2的图片"},
    // Effect preview: the simulated module's problems
    {SimulatedNoTouchFile, u"%1 is missing: the pages have no controls.",
     u"缺少%1：页面没有控件。"},
    {SimulatedNoControls, u"%1 The pages have no controls.", u"%1 页面没有控件。"},
    {SimulatedNoVariableFile, u"%1 is missing: the variables start at zero.",
     u"缺少%1：变量从零开始。"},
    {SimulatedVariablesAtZero, u"%1 The variables start at zero.", u"%1 变量从零开始。"},
    {SimulatedShortMemory,
     u"%1 holds %2 of the %3 bytes of the variable memory; the rest starts at zero.",
     u"%1只含有变量存储器%3字节中的%2字节；其余部分从零开始。"},
    {SimulatedNoBootPage, u"No picture in %1 has the boot page number %2 (RD, RE of %3).",
     u"%1中没有图片的编号是开机页面号%2（%3的RD、RE）。"},
    {SimulatedDefaultRegisters, u"%1 cannot be read: the module runs with the default registers.",
     u"无法读取%1：模块以默认寄存器运行。"},
    {SimulatedNoPictures, u"%1 holds no pictures: there are no pages.",
     u"%1中没有图片：没有页面。"},
    {SimulatedUnreadable, u"%1 cannot be read.", u"无法读取%1。"},
    {SimulatedNoSound, u"No sound file numbered %1 in %2.", u"%2中没有编号为%1的声音文件。"},
    // Controls: reasons of the checks and of refused edits, labels of the grid and the canvas
    {ReasonOutsideRange, u"%1 is %2, outside %3 to %4", u"%1为%2，不在%3到%4之间"},
    {ReasonTooLong, u"%1 is %2 bytes long, its place holds %3",
     u"%1长%2字节，其位置只能容纳%3字节"},
    {ReasonPageNumber, u"its page number %1 is outside 0 to 65535", u"其页面号%1不在0到65535之间"},
    {ReasonPageReferences, u"its page switch %1 or button effect %2 is not a page number",
     u"其页面切换%1或按键效果%2不是页面号"},
    {ReasonKeyValue, u"its key value %1 does not fit 16 bits", u"其键值%1超出了16位"},
    {ReasonRectangle, u"its rectangle (%1,%2) (%3,%4) does not fit the record",
     u"其矩形(%1,%2) (%3,%4)放不进记录"},
    {ReasonUnreadableLine,
     u"its saved line cannot be read by this version of the tool (it is kept as it was)",
     u"本版本工具无法读取其保存的行（该行保持原样）"},
    {ReasonVariableType, u"its variable type %1 is none of 0 to 4", u"其变量类型%1不是0到4之一"},
    {ReasonWriteMode, u"its variable mode %1 is none of 0, 1, 2 and 16 to 31",
     u"其变量模式%1不是0、1、2或16到31之一"},
    {ReasonRotateMode, u"its variable mode %1 is none of 0x00 to 0x02",
     u"其变量模式%1不是0x00到0x02之一"},
    {ReasonDragMode, u"its drag mode 0x%1 names no variable mode or direction",
     u"其拖动模式0x%1没有指明变量模式或方向"},
    {ReasonEventMode, u"its \"%1\" is %2, none of 0x00 to 0x03", u"其“%1”为%2，不是0x00到0x03之一"},
    {ReasonTextLength, u"its text length %1 is outside 1 to %2", u"其文本长度%1不在1到%2之间"},
    {ReasonInputKind, u"its input kind %1 is not %2: the module would take it for an ASCII input",
     u"其输入类型%1不是%2：模块会把它当作ASCII输入"},
    {ReasonTextAreaBeyondScreen, u"its text display area %1 reaches beyond the screen",
     u"其文本显示区域%1超出了屏幕"},
    {ReasonPacketDoesNotFit, u"its packet \"%1\" does not fit the record: %2",
     u"其数据包“%1”放不进记录：%2"},
    {ReasonPacketLength, u"The packet holds at most %1 hexadecimal digits (%2 bytes).",
     u"数据包最多容纳%1个十六进制数字（%2字节）。"},
    {ReasonPacketDigits, u"The packet is written in hexadecimal digits, two per byte.",
     u"数据包用十六进制数字书写，每字节两个。"},
    {ReasonOddLength,
     u"With the mode 0x01 the data length is an even number of bytes: the block is copied in "
     u"whole words.",
     u"模式0x01下数据长度必须是偶数个字节：数据块按整字复制。"},
    {ReasonCentreOutsideIcon,
     u"Icon %1 of icon library %2 is %3 x %4 pixels: its rotation centre (%5,%6) lies outside it.",
     u"图标库%2的图标%1为%3 x %4像素：其旋转中心(%5,%6)位于图标之外。"},
    {ReasonAnimationOrder,
     u"the end icon %1 comes before the start icon %2, so the animation cannot play.",
     u"结束图标%1在起始图标%2之前，动画无法播放。"},
    {ReasonBitAnimationOrder1,
     u"ICON1E %1 comes before ICON1S %2, so the animation of the 1 bits cannot play.",
     u"ICON1E %1在ICON1S %2之前，位为1时的动画无法播放。"},
    {ReasonBitAnimationOrder0,
     u"ICON0E %1 comes before ICON1S %2, where the animation of the 0 bits starts, so it cannot "
     u"play.",
     u"ICON0E %1在位为0时动画的起点ICON1S %2之前，该动画无法播放。"},
    {ReasonPictureOrder,
     u"the end picture %1 comes before the start picture %2, so the animation cannot play.",
     u"结束图片%1在起始图片%2之前，动画无法播放。"},
    {ReasonControlOnPage, u"Page %1, \"%2\": ", u"页面%1，“%2”："},
    {ReasonNumberRange, u"\"%1\" takes a number from %2 to %3.", u"“%1”的取值为%2到%3。"},
    {ReasonLimitsOff, u"The limits apply only when \"%1\" is checked.",
     u"只有勾选“%1”后上下限才起作用。"},
    {ReasonWriteBitOnly, u"\"%1\" applies to the mode \"%2\" only.", u"“%1”只适用于模式“%2”。"},
    {ReasonLatticeXFollows,
     u"The X lattice is always half the Y lattice: set the Y lattice instead.",
     u"X点阵总是Y点阵的一半：请改为设置Y点阵。"},
    {ReasonEvenHeight,
     u"The character height is an even number: ASCII characters are half as wide.",
     u"字符高度必须是偶数：ASCII字符的宽度是高度的一半。"},
    {ReasonAreaBeyondScreen, u"The area %1 reaches beyond the screen of %2 x %3 pixels.",
     u"区域%1超出了%2 x %3像素的屏幕。"},
    {ReasonLocationForm, u"The location is written as x,y.", u"位置的写法是x,y。"},
    {ReasonAreaForm, u"The area is written as (left,top) (right,bottom).",
     u"区域的写法是(左,上) (右,下)。"},
    {ReasonPageWithKeyboardHere,
     u"The page can be chosen only when the keyboard is not on the current page.",
     u"只有键盘不在当前页面时才能选择页面。"},
    {ReasonNoSuchPage, u"The project has no page %1.", u"工程中没有页面%1。"},
    {LabelClickToSet, u"Click to set", u"点击设置"},
    {LabelKeyboardOfPage, u"Keyboard of page %1", u"页面%1的键盘"},
    {LabelMenuOfPage, u"Menu of page %1", u"页面%1的菜单"},
    {ReasonPropertyRefused, u"its \"%1\" is \"%2\", which the property grid refuses",
     u"其“%1”为“%2”，属性栏不接受该值"},
    {ReasonNoIconLibrary, u"The icon list holds no library \"%1\".", u"图标列表中没有图标库“%1”。"},
    {ReasonIconLibraryMissing, u"The ICON folder holds no file of icon library %1.",
     u"ICON文件夹中没有图标库%1的文件。"},
    // Choices of the property grid's drop-down lists
    {ChoiceBlack, u"Black", u"黑色"},
    {ChoiceWhite, u"White", u"白色"},
    // The command-line tool: its help and its messages
    {CliToolUsage,
     u"Usage: tavo COMMAND [ARGS...]\n       tavo --version\nHeadless tools for TAVO "
     u"display-module projects.\n\nCommands:\n",
     u"用法：tavo 命令 [参数...]\n       tavo "
     u"--version\n用于TAVO显示模块工程的命令行工具。\n\n命令：\n"},
    {CliToolMore,
     u"\nRun \"tavo COMMAND --help\" for the arguments of a command, \"tavo --version\" for the "
     u"version.",
     u"\n运行“tavo 命令 --help”查看命令的参数，运行“tavo --version”查看版本。"},
    {CliUnknownCommand, u"tavo: unknown command \"%1\"", u"tavo: 未知命令“%1”"},
    {CliSummaryAddControl, u"place a control on a page", u"在页面上放置控件"},
    {CliSummaryAddIcons, u"add icon libraries to a project", u"向工程添加图标库"},
    {CliSummaryAddPicture, u"add pictures as pages", u"添加图片作为页面"},
    {CliSummaryBuild, u"generate the module's files", u"生成模块的文件"},
    {CliSummaryImport, u"create a project from a module's files", u"由模块的文件创建工程"},
    {CliSummaryInfo, u"describe a project", u"描述工程"},
    {CliSummaryNew, u"create a project", u"创建工程"},
    {CliSummaryResize, u"move the project to another screen size", u"把工程改为另一种屏幕尺寸"},
    {CliSummaryRotate, u"turn the project by 180 degrees", u"将工程旋转180度"},
    {CliSummarySimulate, u"run the generated files as the module would (serial, scripts)",
     u"像模块一样运行生成的文件（串口、脚本）"},
    {CliSummaryVariables, u"list the controls and their addresses", u"列出控件及其地址"},
    {CliSummaryDownload, u"copy NX_SET to a module disk or drive",
     u"把NX_SET复制到模块磁盘或驱动器"},
    {CliSummaryFrame, u"print one command frame in hexadecimal", u"以十六进制打印一个命令帧"},
    {CliSummaryIconExport, u"write one icon of an icon library as a picture",
     u"把图标库中的一个图标写成图片"},
    {CliSummaryIconList, u"list the icons of an icon library", u"列出图标库中的图标"},
    {CliSummaryIcons, u"make an icon library from a folder of pictures", u"由图片文件夹制作图标库"},
    {CliSummaryRaw, u"convert a BMP picture to the module's raw .IMG format",
     u"把BMP图片转换为模块的原始.IMG格式"},
    {CliSummarySend, u"send frames over a serial port, print the answers",
     u"通过串口发送帧并打印应答"},
    {CliSummarySplit, u"split a combined TAVOII.bin into its sections",
     u"把合并的TAVOII.bin拆分为各个部分"},
    {CliSummaryAddFonts, u"add font libraries to a project", u"向工程添加字库"},
    {CliSummaryAddAudio, u"add audio files to a project", u"向工程添加音频文件"},
    // The command-line tool: the help of its commands
    {CliUsageBuild,
     u"Usage: tavo build PROJECT.nx\nSaves and checks the project and writes the module's files "
     u"into its NX_SET\nfolder, as \"Generate Configuration File\" (F7) does. Prints every output "
     u"line\nand the result; messages go to stderr. Exit status: 0 success, 1 the project\ncould "
     u"not be opened or failed its checks, 3 a file (the project itself or one of\nNX_SET) could "
     u"not be written: the reasons follow the result on stderr.",
     u"用法：tavo build "
     u"PROJECT.nx\n保存并检查工程，并把模块的文件写入工程的NX_"
     u"SET\n文件夹，与“生成配置文件”（F7）相同。打印每一行输出\n和结果；消息写到stderr。退出状态：0"
     u" 成功，1 工程\n无法打开或未通过检查，3 "
     u"某个文件（工程本身或NX_SET中的\n文件）无法写入：原因在stderr上紧随结果之后。"},
    {CliUsageRotate,
     u"Usage: tavo rotate PROJECT.nx\nTurns the project by 180 degrees for a module mounted upside "
     u"down: R4 in CONFIG.txt\nchanges 0 <-> 2 or 1 <-> 3, TEMP and NX_SET are deleted and TEMP is "
     u"made anew with the\npictures rotated for the new value. Pages, controls and the project "
     u"file stay as they\nare; build the project again afterwards.",
     u"用法：tavo rotate PROJECT.nx\n把工程旋转180度，用于倒装的模块：CONFIG.txt中的R4\n在0 <-> "
     u"2或1 <-> "
     u"3之间切换，删除TEMP和NX_"
     u"SET，并按新值重新建立TEMP，\n其中的图片随之旋转。页面、控件和工程文件保持\n不变；之后请重新"
     u"生成工程。"},
    {CliUsageRaw,
     u"Usage: tavo raw IN.bmp OUT.IMG\nConverts a BMP picture (1, 4, 8, 16, 24 or 32 bits per "
     u"pixel) into the raw\nRGB 5-6-5 picture the module shows, with its byte sum appended.",
     u"用法：tavo raw IN.bmp "
     u"OUT.IMG\n把BMP图片（每像素1、4、8、16、24或32位）转换为模块显示的\n原始RGB "
     u"5-6-5图片，并在末尾附加其字节和。"},
    {CliUsageSplit,
     u"Usage: tavo split TAVOII.bin DIR\nWrites ConfigDisp.bin, ConfigTouch.bin and "
     u"ConfigInitial.bin (when the file\nholds initial values) into DIR, creating the folder when "
     u"needed; a damaged file\ncreates nothing.",
     u"用法：tavo split TAVOII.bin "
     u"DIR\n把ConfigDisp.bin、ConfigTouch.bin和ConfigInitial."
     u"bin（当文件\n含有初始值时）写入DIR，需要时创建该文件夹；文件损坏时\n不创建任何文件。"},
    {CliUsageIconList,
     u"Usage: tavo icon-list LIB.ICO\nPrints one line per icon of the library: number, width, "
     u"height and the\ntransparent colour as RGB 5-6-5 and as the 24-bit colour it is drawn "
     u"with.\nDamaged index entries are reported and make the command fail.",
     u"用法：tavo icon-list LIB.ICO\n库中每个图标打印一行：编号、宽度、高度，以及\n透明色（RGB "
     u"5-6-5形式和绘制时使用的24位颜色）。\n报告损坏的索引项，并使命令失败。"},
    {CliUsageIconExport,
     u"Usage: tavo icon-export LIB.ICO N OUT.png [--transparent]\nWrites icon N of the library as "
     u"a picture whose format follows the file\nextension (PNG, BMP, JPG, ...), with the colours "
     u"widened from RGB 5-6-5.",
     u"用法：tavo icon-export LIB.ICO N OUT.png "
     u"[--transparent]"
     u"\n把库中的图标N写成图片，格式由文件\n扩展名决定（PNG、BMP、JPG等），颜色由RGB "
     u"5-6-5扩展而来。"},
    {CliUsageResize,
     u"Usage: tavo resize PROJECT.nx (--screen WxH | --preset 0..6)\nMoves the project to another "
     u"screen size: the page pictures are stretched to it, every\ncontrol's edges are scaled by "
     u"the same factors, the module's pictures in NX_SET are\ndeleted, and the project is "
     u"saved.\nPresets: 0 320x240, 1 480x272, 2 640x480, 3 800x480, 4 800x600, 5 1024x600, 6 "
     u"1024x768.",
     u"用法：tavo resize PROJECT.nx (--screen WxH | --preset "
     u"0..6)\n把工程改为另一种屏幕尺寸：页面图片拉伸到新尺寸，每个\n控件的边按相同比例缩放，删除NX_"
     u"SET中模块的\n图片，然后保存工程。\n预设：0 320x240，1 480x272，2 640x480，3 800x480，4 "
     u"800x600，5 1024x600，6 1024x768。"},
    {CliUsageAddIcons,
     u"Usage: tavo add-icons PROJECT.nx LIBRARY.ICO...\nAdds icon libraries to the project as the "
     u"\"Icon List\" pane does: each file is copied into\nthe project's ICON folder, numbered by "
     u"the leading number of its name (\"N_\" put in front\nwhen it is missing or taken), and "
     u"listed; controls refer to it by that number. A name\nthat is already listed stops the whole "
     u"addition.",
     u"用法：tavo add-icons PROJECT.nx "
     u"LIBRARY.ICO..."
     u"\n像“图标列表”窗格一样向工程添加图标库：每个文件复制到\n工程的ICON文件夹，按其名称的前导数字"
     u"编号（缺少或已被占用时\n在前面加上“N_"
     u"”），并列入列表；控件通过该编号引用它。\n已在列表中的名称会中止整个添加。"},
    {CliUsageVariables,
     u"Usage: tavo variables PROJECT.nx [--csv] [--xlsx [OUT.xlsx]] [--header=OUT.h] [--json] "
     u"[--strict]\nPrints every control of every "
     u"page with its picture number, name, variable address\n(VP), type and description pointer "
     u"(SP), as \"Variable View\" lists them: an aligned\ntable, or comma-separated values with "
     u"--csv. --xlsx also writes the workbook with the\nsheets \"All variables\", \"Touch "
     u"variable\" and \"Display variable\" (default:\nVariateConfig.xlsx in the project folder)."
     u"\n--header writes the variable map for the host's firmware as a C header: the\npages' "
     u"picture numbers (TAVO_PAGE_...) and every control's address (TAVO_VP_...),\nwith "
     u"its length (..._WORDS) and the address clashes in a comment. --json prints\nthe same map "
     u"as JSON instead of the list. --strict: exit 1 when there are address\nclashes.",
     u"用法：tavo variables PROJECT.nx [--csv] [--xlsx "
     u"[OUT.xlsx]]"
     u"\n打印每个页面的每个控件，包括其图片编号、名称、变量地址\n（VP）、类型和描述指针（SP），与“"
     u"变量视图”列出的相同：对齐的\n表格，或使用--csv时的逗号分隔值。--"
     u"xlsx还会写出工作簿，含有\n工作表“All variables”、“Touch variable”和“Display "
     u"variable”（默认：\n工程文件夹中的VariateConfig.xlsx）。"
     u"\n--header把供主机固件使用的变量映射写成C头文件：各页面的\n图片编号（TAVO_PAGE_...）和"
     u"每个控件的地址（TAVO_VP_...），\n及其长度（..._WORDS），地址冲突写在注释中。--json改为"
     u"打印\nJSON格式的同一映射。\n--strict：有地址冲突时以1退出。"},
    {CliUsageNew,
     u"Usage: tavo new --path DIR --name NAME (--screen WxH | --preset 0..6) [--rotation "
     u"0|90|180|270]\nCreates a project folder DIR/NAME with its sub-folders, CONFIG.txt, the "
     u"first page\npicture IMAGE/0.jpg and the project file NAME.nx holding page 0; prints the "
     u"file path.\nPresets: 0 320x240, 1 480x272, 2 640x480, 3 800x480, 4 800x600, 5 1024x600, 6 "
     u"1024x768;\na --screen side takes 1 to 4096 pixels.\nA rotation of 90 or 270 degrees swaps "
     u"width and height.",
     u"用法：tavo new --path DIR --name NAME (--screen WxH | --preset 0..6) [--rotation "
     u"0|90|180|270]\n创建工程文件夹DIR/NAME及其子文件夹、CONFIG.txt、第一张页面\n图片IMAGE/"
     u"0.jpg和含有页面0的工程文件NAME.nx；打印文件路径。\n预设：0 320x240，1 480x272，2 640x480，3 "
     u"800x480，4 800x600，5 1024x600，6 "
     u"1024x768；\n--screen的每条边取1到4096像素。\n旋转90或270度时交换宽度和高度。"},
    {CliUsageInfo,
     u"Usage: tavo info PROJECT.nx [--json]\nPrints the screen size, the file version, every page "
     u"(list position, picture file,\npicture number, entity count per keyword) with its controls "
     u"(keyword, name, rectangle\nX,Y,W,H and, for display variables, the variable address VP and "
     u"the words its value\ntakes), the font, icon and audio library lists, and the address "
     u"clashes: display\nvariables of one page whose words overlap (the same variable shown twice "
     u"is no clash).\n--json prints the same as one JSON object for scripts.",
     u"用法：tavo info PROJECT.nx "
     u"[--json]"
     u"\n打印屏幕尺寸、文件版本、每个页面（列表位置、图片文件、\n图片编号、每个关键字的实体数）及其"
     u"控件（关键字、名称、矩形\nX,Y,W,"
     u"H，对于显示变量还有变量地址VP及其值占用的\n字数）、字库、图标库和音频库列表，以及地址冲突："
     u"同一页面中\n字相互重叠的显示变量（同一变量显示两次不算冲突）。\n--"
     u"json把相同内容打印为一个JSON对象，供脚本使用。"},
    {CliUsageIcons,
     u"Usage: tavo icons DIR OUT.ICO [--large]\nPacks the BMP, JPG, GIF, PNG and ICO pictures "
     u"directly in DIR into the icon library\nOUT.ICO. Each picture becomes the icon numbered by "
     u"the leading digits of its file name\n(a name that does not start with a digit counts as 1); "
     u"its pixel (0, 0) gives the\ntransparent colour. Prints one line per picture. Pictures wider "
     u"or higher than 255\npixels need --large, whose index holds icons 0 to 16382 (otherwise 0 to "
     u"32767);\npictures whose number does not fit are left out and reported.",
     u"用法：tavo icons DIR OUT.ICO "
     u"[--large]\n把DIR中直接存放的BMP、JPG、GIF、PNG和ICO图片打包成图标库\nOUT."
     u"ICO。每张图片成为以其文件名前导数字编号的图标\n（不以数字开头的名称算作1）；其像素(0, "
     u"0)给出\n透明色。每张图片打印一行。宽度或高度超过255\n像素的图片需要--"
     u"large，其索引容纳图标0到16382（否则为0到32767）；\n编号放不下的图片被略去并报告。"},
    {CliUsageImport,
     u"Usage: tavo import SOURCE_DIR --path DIR --name NAME [--bmp]\nBuilds the new project "
     u"DIR/NAME from the files a display module was loaded with: the\nNX_SET folder of a project "
     u"(TAVOII.bin, 22.bin, numbered pictures and libraries), the\ncombined CONFIGNORDAXIS.BIN of "
     u"the previous generation, or the separate numbered files\nof older modules. Pictures become "
     u"pages (stored as JPEG, or as BMP with --bmp), libraries\nare copied and listed, touch and "
     u"display-variable records become controls. SOURCE_DIR\nis only read, and only its own "
     u"files: links and names with a folder in them are\nrefused. Prints every step, saves the "
     u"project and prints its file and a summary.\nThe project appears only when every part was "
     u"imported; otherwise each failed part\nis listed, nothing is created and the exit status "
     u"is 1.",
     u"用法：tavo import SOURCE_DIR --path DIR --name NAME "
     u"[--bmp]\n由显示模块所装载的文件建立新工程DIR/"
     u"NAME：工程的\nNX_SET文件夹（TAVOII.bin、22."
     u"bin、编号的图片和库）、上一代的\n合并文件CONFIGNORDAXIS."
     u"BIN，或较老模块的分开的编号文件。\n图片成为页面（存为JPEG，使用--"
     u"bmp时存为BMP），库被\n复制并列入列表，触摸记录和显示变量记录成为控件。SOURCE_"
     u"DIR\n只被读取，且只读取其自身的文件：链接和含有文件夹的名称被\n拒绝。打印每一步，保存工程并"
     u"打印其文件和摘要。\n"
     u"只有每个部分都导入成功时工程才出现；否则列出每个失败的部分，\n不建立任何东西，退出状态为1"
     u"。"},
    {CliUsageAddPicture,
     u"Usage: tavo add-picture PROJECT.nx PICTURE... [--replace | --yes | --no]\nAdds pictures as "
     u"pages (numbered by the leading number of their names, \"N_\" put in\nfront when it is "
     u"missing or taken), writes their module files into NX_SET and saves the\nproject. Prints one "
     u"line per picture: added, replaced, kept or refused (with the reason).\nFiles that are "
     u"missing, folders or no readable picture are refused; the others go on.\n\nThe questions the "
     u"studio asks take their answer from an option:\n  --replace  a picture whose name a page "
     u"already has replaces that page's picture\n             (without it the page keeps its "
     u"picture and the file counts as refused)\n  --yes      answers yes to every question: "
     u"replaces such pictures, and skips pictures\n             of another size than the screen "
     u"and goes on (also the default for those)\n  --no       answers no to every question: keeps "
     u"such pages without complaint, and\n             stops at the first picture of another "
     u"size\n\nExit status: 0 every picture was added or replaced (or kept as --no asked), 1 "
     u"otherwise,\n2 usage.",
     u"用法：tavo add-picture PROJECT.nx PICTURE... [--replace | --yes | "
     u"--no]\n把图片添加为页面（按名称的前导数字编号，缺少或已被占用时在前面\n加上“N_"
     u"”），把它们的模块文件写入NX_"
     u"SET并保存\n工程。每张图片打印一行：已添加、已替换、已保留或已拒绝（附原因）。\n不存在的文件"
     u"、文件夹或无法读取的图片被拒绝；其余的继续。\n\n图形界面提出的问题从选项中取得答案：\n  "
     u"--replace  名称与某页面相同的图片替换该页面的图片\n             "
     u"（没有此选项时页面保留其图片，该文件算作被拒绝）\n  --yes      "
     u"对每个问题回答“是”：替换这类图片，并跳过尺寸\n             "
     u"与屏幕不同的图片后继续（这也是它们的默认做法）\n  --no       "
     u"对每个问题回答“否”：不加提示地保留这类页面，并\n             "
     u"在第一张尺寸不同的图片处停止\n\n退出状态：0 每张图片都已添加或替换（或按--no的要求保留），1 "
     u"其他情况，\n2 用法错误。"},
    {CliUsageAddControl,
     u"Usage: tavo add-control PROJECT.nx --page N --kind KEYWORD --rect X,Y,W,H [--set "
     u"ITEM=VALUE]...\nPlaces a control of the given kind on the page with picture number N, "
     u"inside the page,\napplies property edits in their order as the property grid would (ITEM is "
     u"an item number\nor its caption, e.g. --set \"Keys (0x)=00F1\" or --set 10006=2), saves the "
     u"project and\nprints the control's saved line. A value the grid would refuse fails with the "
     u"reason.\n\"tavo add-control --kind KEYWORD --help\" lists the kind's properties with "
     u"their\ndefaults and allowed values (for the page size of PROJECT.nx when it is "
     u"given).\n\nExit status: 0 placed, 1 refused (no such page, outside the page, a refused "
     u"value),\n2 usage (malformed numbers, unknown kind or property).",
     u"用法：tavo add-control PROJECT.nx --page N --kind KEYWORD --rect X,Y,W,H [--set "
     u"ITEM=VALUE]..."
     u"\n在图片编号为N的页面内放置给定种类的控件，\n按顺序像属性表那样应用属性修改（ITEM是项目编号"
     u"\n或其标题，例如--set \"Keys (0x)=00F1\"或--set "
     u"10006=2），保存工程并\n打印控件保存后的行。属性表会拒绝的值以其原因失败。\n“tavo "
     u"add-control --kind KEYWORD "
     u"--help”列出该种类的属性及其\n默认值和允许值（给出PROJECT."
     u"nx时按其页面尺寸）。\n\n退出状态：0 已放置，1 被拒绝（没有该页面、超出页面、值被拒绝），\n2 "
     u"用法错误（数字格式错误、未知种类或属性）。"},
    {CliUsageDownload,
     u"Usage: tavo download PROJECT.nx [--to MOUNTPOINT] [--usb]\n                     [--skip "
     u"pictures,fonts,icons,audio,manual] [--format] [--sys FOLDER]\nCopies the project's NX_SET "
     u"folder to a display module's disk, as \"Download\nConfiguration File\" does: to the NX_SET "
     u"folder of the one mounted removable volume\nlabelled TAVO_USER, or of the folder given by "
     u"--to. The disk's NX_SET folder is\ncleaned first; --skip keeps those kinds of files on the "
     u"disk and out of the copy.\nWhen a volume labelled TAVO_SYS is mounted (or --sys names its "
     u"folder) its\nsysinit.ini must give the project's resolution. --format initialises the "
     u"disk\n(FAT, 16 KB clusters, label TAVO_USER) when its NX_SET folder cannot be "
     u"cleaned,\nafter a confirmation read from the terminal.\n--usb copies to the folder given by "
     u"--to as \"Download to USB\" does: no label or\nresolution checks, no options.\nEvery copy "
     u"is read back from the device and compared. Log lines go to stdout, a\nprogress bar to "
     u"stderr when it is a terminal. Exit status: 0 every file copied and\nverified, 1 otherwise, "
     u"2 usage.",
     u"用法：tavo download PROJECT.nx [--to MOUNTPOINT] [--usb]\n                     [--skip "
     u"pictures,fonts,icons,audio,manual] [--format] [--sys "
     u"FOLDER]\n把工程的NX_"
     u"SET文件夹复制到显示模块的磁盘，与“下载配置文件”\n相同：复制到唯一已挂载的卷标为TAVO_"
     u"USER的可移动卷的NX_SET文件夹，\n或--to给出的文件夹的NX_SET文件夹。磁盘上的NX_"
     u"SET文件夹\n先被清空；--skip使这些种类的文件留在磁盘上且不被复制。\n挂载了卷标为TAVO_"
     u"SYS的卷（或--sys指定其文件夹）时，其\nsysinit.ini必须给出工程的分辨率。--format在磁盘的NX_"
     u"SET文件夹\n无法清空时初始化磁盘（FAT，16 "
     u"KB簇，卷标TAVO_USER），\n初始化之前从终端读取确认。\n--usb像“下载到U盘”一样复制到--"
     u"to给出的文件夹：不检查卷标和\n分辨率，没有选项。\n每个复制的文件都从设备读回并比较。日志行写"
     u"到stdout，\nstderr是终端时在其上显示进度条。退出状态：0 每个文件都已复制并\n校验，1 "
     u"其他情况，2 用法错误。"},
    {CliUsageSimulate,
     u"Usage: tavo simulate PROJECT.nx [--port DEVICE] [--baud N] [--script FILE]\n                "
     u"     [--screenshot OUT.png] [--realtime]\nLoads the project's generated files (NX_SET, "
     u"written by \"tavo build\") and the\npictures of IMAGE as the Effect Preview (F5) does, "
     u"then:\n  --port DEVICE      serves the module protocol on the device (a port name or a\n    "
     u"                 tty/pty path) until SIGINT or SIGTERM; with --script, while\n              "
     u"       the script runs\n  --baud N           baud rate of the port, 8N1 (default 115200)\n  "
     u"--script FILE      runs the steps of FILE, then ends\n  --screenshot OUT.png  writes the "
     u"screen after loading, or after the script\n  --realtime         wait steps take real time "
     u"(default: the simulated clock\n                     jumps at once)\nEvery frame is printed "
     u"on stdout as \"RX A5 5A ...\" (received and executed),\n\"TX ...\" (sent by the module) or "
     u"\"BAD ...\" (bytes dropped: no frame, wrong\nCRC). Missing or damaged generated files are "
     u"named on stderr.\n\nScript: one step per line, \"#\" starts a comment; numbers are decimal "
     u"except\naddresses, words and bytes, which are hexadecimal:\n  touch X Y          press and "
     u"release at the pixel\n  press X Y | move X Y | release\n  wait MS            the simulated "
     u"time moves on (timers, hold repeat)\n  frame HEX...       bytes as if they arrived on the "
     u"port\n  expect-page N      the page shown has the picture number N\n  expect-vp ADDR "
     u"WORD...  the variable memory holds the words from ADDR on\n  expect-tx HEX...   the next "
     u"frame the module sent (answers, uploads)\n  screenshot FILE.png\nSent frames wait for the "
     u"expect-tx steps, oldest first; only as many as expect-tx steps\nremain are kept, later "
     u"ones are dropped (no step could take them).\n\nExit status: 0 every "
     u"expectation held, 1 an expectation failed (the line, what\nwas expected and what was seen "
     u"are printed), the project was never built or a\nfile could not be written, 2 usage (a "
     u"malformed script line included).",
     u"用法：tavo simulate PROJECT.nx [--port DEVICE] [--baud N] [--script FILE]\n                 "
     u"    [--screenshot OUT.png] "
     u"[--realtime]\n像效果预览（F5）一样装入工程生成的文件（NX_SET，由“tavo "
     u"build”写出）和\nIMAGE中的图片，然后：\n  --port DEVICE      在该设备（端口名或\n            "
     u"         tty/pty路径）上提供模块协议，直到收到SIGINT或SIGTERM；与--script一起时，\n         "
     u"            在脚本运行期间\n  --baud N           端口的波特率，8N1（默认115200）\n  "
     u"--script FILE      执行FILE中的步骤，然后结束\n  --screenshot OUT.png  "
     u"在装入之后或脚本之后写出屏幕\n  --realtime         等待步骤占用真实时间（默认：模拟时钟\n   "
     u"                  立即跳过）\n每一帧都打印在stdout上，形式为“RX A5 5A "
     u"...”（已接收并执行）、\n“TX ...”（模块发出）或“BAD "
     u"..."
     u"”（被丢弃的字节：不成帧、\nCRC错误）。缺少或损坏的生成文件在stderr上列出。\n\n脚本：每行一个"
     u"步骤，“#”开始注释；数字为十进制，但\n地址、字和字节为十六进制：\n  touch X Y          "
     u"在该像素处按下并松开\n  press X Y | move X Y | release\n  wait MS            "
     u"模拟时间向前推进（定时器、按住重复）\n  frame HEX...       如同从端口收到的字节\n  "
     u"expect-page N      显示的页面的图片编号为N\n  expect-vp ADDR WORD...  "
     u"变量存储器从ADDR起存有这些字\n  expect-tx HEX...   模块发出的下一帧（应答、上传）\n  "
     u"screenshot FILE.png\n发出的帧按先后等待expect-tx步骤；只保留与剩余expect-tx步骤\n"
     u"同样多的帧，之后的帧被丢弃（没有步骤能取到它们）。\n\n退出状态：0 每个期望都成立，1 "
     u"某个期望不成立（打印该行、\n期望的内容和实际看到的内容）、工程从未生成或某个\n文件无法写入，"
     u"2 用法错误（包括格式错误的脚本行）。"},
    {CliFrameOptions,
     u"  --crc          frames carry a CRC-16/MODBUS (low byte first)\n  --header HHLL  frame "
     u"header bytes R3 and RA (default A55A)\n",
     u"  --crc          帧带有CRC-16/MODBUS校验（低字节在前）\n  --header HHLL  "
     u"帧头字节R3和RA（默认A55A）\n"},
    {CliUsageFrame,
     u"Usage: tavo frame INSTRUCTION ARGS... [--crc] [--header HHLL]\nPrints one command frame as "
     u"upper-case hexadecimal pairs. Numbers and data are\nhexadecimal; data may be split over "
     u"several arguments.\n\nInstructions:\n  write-reg REG DATA...       0x80 write registers "
     u"from REG (00-FF)\n  read-reg REG COUNT          0x81 read COUNT registers\n  write-vp VP "
     u"DATA...         0x82 write variable memory from VP (0000-FFFF)\n  read-vp VP COUNT          "
     u"  0x83 read COUNT words\n  write-curve MASK SAMPLES... 0x84 feed the curve buffer: per "
     u"sample one word for\n                              each channel of MASK, in ascending "
     u"channel order\n\nOptions:\n%1\nExample: tavo frame write-vp 0010 0001 --crc  prints  A5 5A "
     u"07 82 00 10 00 01 9C 1B",
     u"用法：tavo frame INSTRUCTION ARGS... [--crc] [--header "
     u"HHLL]"
     u"\n以大写十六进制字节对打印一个命令帧。数字和数据均为\n十六进制；数据可以分成多个参数给出。\n"
     u"\n指令：\n  write-reg REG DATA...       0x80 从REG（00-FF）起写寄存器\n  read-reg REG COUNT "
     u"         0x81 读COUNT个寄存器\n  write-vp VP DATA...         0x82 "
     u"从VP（0000-FFFF）起写变量存储器\n  read-vp VP COUNT            0x83 读COUNT个字\n  "
     u"write-curve MASK SAMPLES... 0x84 送入曲线缓冲区：每个采样为MASK的\n                         "
     u"     每个通道各给一个字，按通道升序排列\n\n选项：\n%1\n示例：tavo frame write-vp 0010 0001 "
     u"--crc  打印  A5 5A 07 82 00 10 00 01 9C 1B"},
    {CliUsageSend,
     u"Usage: tavo send --port DEVICE [--baud N] [--timeout MS] [--expect N] [--crc] [--header "
     u"HHLL] FRAME...\nSends each FRAME (hexadecimal bytes, spaces allowed) as one block, then "
     u"prints\nthe frames received, one line each, as upper-case hexadecimal pairs, until "
     u"every\nexpected answer is in: one per read frame (81 or 83), none for writes, so a\nwrite "
     u"returns once sent. Bytes that start no frame are reported on stderr.\n\nOptions:\n  --port "
     u"DEVICE  port name (COM3, ttyUSB0) or device path (/dev/pts/4)\n  --baud N       baud rate, "
     u"8 data bits, no parity, 1 stop bit (default 115200)\n  --timeout MS   the longest wait for "
     u"the answers after sending (default 1000)\n  --expect N     wait for N answer frames instead "
     u"(0: return once sent)\n%1              (--crc and --header tell how received frames are "
     u"checked)\n\nExit status: 0 done, 1 the port could not be opened or failed, or fewer "
     u"answer\nframes than expected came in time (the message says how many), 2 usage.",
     u"用法：tavo send --port DEVICE [--baud N] [--timeout MS] [--expect N] [--crc] [--header "
     u"HHLL] "
     u"FRAME..."
     u"\n把每个FRAME（十六进制字节，允许空格）作为一个数据块发送，然后打印\n收到的帧，每帧一行，以"
     u"大写十六进制字节对表示，直到所有\n预期的应答都已收到：每个读帧（81或83）一个，写帧没有，因此"
     u"\n写帧发送后即返回。不成帧的字节在stderr上报告。\n\n选项：\n  --port DEVICE  "
     u"端口名（COM3、ttyUSB0）或设备路径（/dev/pts/4）\n  --baud N       "
     u"波特率，8个数据位，无校验，1个停止位（默认115200）\n  --timeout MS   "
     u"发送后等待应答的最长时间（默认1000）\n  --expect N     "
     u"改为等待N个应答帧（0：发送后即返回）\n%1              "
     u"（--crc和--header决定如何检查收到的帧）\n\n退出状态：0 完成，1 "
     u"端口无法打开或出错，或者按时收到的应答\n帧少于预期（消息中说明收到几个），2 用法错误。"},
    {CliUsageAddFonts,
     u"Usage: tavo add-fonts PROJECT.nx FONT...\nAdds font libraries to the project as the \"Font "
     u"List\" pane does: each file is copied into\nthe project's FONT folder, numbered by the "
     u"leading number of its name (\"N_\" put in front\nwhen it is missing or taken), and listed; "
     u"controls refer to it by that number. A name\nthat is already listed stops the whole "
     u"addition.",
     u"用法：tavo add-fonts PROJECT.nx "
     u"FONT...\n像“字库列表”窗格一样向工程添加字库：每个文件复制到\n"
     u"工程的FONT文件夹，按其名称的前导数字编号（缺少或已被占用时\n在前面加上“N_”），并列入列表；"
     u"控件通过该编号引用它。\n已在列表中的名称会中止整个添加。"},
    {CliUsageAddAudio,
     u"Usage: tavo add-audio PROJECT.nx SOUND...\nAdds audio files to the project as the \"Audio "
     u"List\" pane does: each file is copied into\nthe project's AUDIO folder, numbered by the "
     u"leading number of its name (\"N_\" put in front\nwhen it is missing or taken; at most "
     u"4095), and listed; controls refer to it by that\nnumber. A name that is already listed "
     u"stops the whole addition.",
     u"用法：tavo add-audio PROJECT.nx "
     u"SOUND...\n像“音频列表”窗格一样向工程添加音频文件：每个文件复制到\n"
     u"工程的AUDIO文件夹，按其名称的前导数字编号（缺少或已被占用时\n在前面加上“N_”；最大4095），"
     u"并列入列表；控件通过该编号引用它。\n已在列表中的名称会中止整个添加。"},
    // The command-line tool: wrong arguments
    {CliExpectedProject, u"expected one project file", u"需要一个工程文件"},
    {CliNoProjectFile, u"tavo %1: %2 is no project file (PROJECT.nx is expected)",
     u"tavo %1: %2不是工程文件（需要PROJECT.nx）"},
    {CliUnexpectedArgument, u"unexpected argument %1", u"多余的参数%1"},
    {CliPathAndNameRequired, u"--path and --name are required", u"必须给出--path和--name"},
    {CliScreenOrPreset, u"give exactly one of --screen and --preset",
     u"--screen和--preset须给出且只给出其中之一"},
    {CliPresetRange, u"--preset must be 0 to 6", u"--preset必须是0到6"},
    {CliScreenFormRange, u"--screen must look like 800x480, each side 1 to %1 pixels, not \"%2\"",
     u"--screen必须形如800x480，每条边1到%1像素，而不是“%2”"},
    {CliRotationValues, u"--rotation must be 0, 90, 180 or 270",
     u"--rotation必须是0、90、180或270"},
    {CliXlsxNeedsName, u"--xlsx= needs a file name", u"--xlsx=需要文件名"},
    {CliExpectedControlArguments, u"expected PROJECT.nx, --page, --kind and --rect",
     u"需要PROJECT.nx、--page、--kind和--rect"},
    {CliPageNumber, u"--page takes a page's picture number, not \"%1\"",
     u"--page取页面的图片编号，而不是“%1”"},
    {CliRectForm,
     u"--rect takes X,Y,W,H: four whole numbers, X and Y from 0, a positive width and height; not "
     u"\"%1\"",
     u"--rect取X,Y,W,H：四个整数，X和Y从0起，宽度和高度为正数；而不是“%1”"},
    {CliExpectedLibraries, u"expected a project and at least one library",
     u"需要一个工程和至少一个库"},
    {CliExpectedPictures, u"expected a project and at least one picture",
     u"需要一个工程和至少一张图片"},
    {CliNoWithYes, u"--no cannot go with --yes or --replace",
     u"--no不能与--yes或--replace同时使用"},
    {CliExpectedSourceFolder, u"expected one source folder", u"需要一个源文件夹"},
    {CliBaudNumber, u"--baud takes a whole number of baud, not \"%1\"",
     u"--baud取整数的波特率，而不是“%1”"},
    {CliScreenshotPng, u"--screenshot writes a PNG file: \"%1\" does not end in .png",
     u"--screenshot写出PNG文件：“%1”不以.png结尾"},
    {CliUsbNeedsTo, u"--usb needs --to", u"--usb需要--to"},
    {CliUsbNoOptions, u"--usb takes no --skip, --format or --sys",
     u"--usb不接受--skip、--format或--sys"},
    {CliNotAFolder, u"%1 is not a folder", u"%1不是文件夹"},
    {CliSkipUnknown, u"--skip does not know \"%1\"", u"--skip不认识“%1”"},
    {CliEvenDataBytes, u"variable memory takes whole words: give an even number of data bytes",
     u"变量存储器以整字存取：请给出偶数个数据字节"},
    {CliInstructionRequired, u"an instruction is required", u"必须给出指令"},
    {CliHeaderDigits, u"--header takes four hexadecimal digits", u"--header取四位十六进制数字"},
    {CliExpectedIconExport, u"expected LIB.ICO, N and OUT.png", u"需要LIB.ICO、N和OUT.png"},
    {CliExpectedLibrary, u"expected LIB.ICO", u"需要LIB.ICO"},
    {CliExpectedFolderAndLibrary, u"expected DIR and OUT.ICO", u"需要DIR和OUT.ICO"},
    {CliExpectedRawFiles, u"expected IN.bmp and OUT.IMG", u"需要IN.bmp和OUT.IMG"},
    {CliPortRequired, u"--port is required", u"必须给出--port"},
    {CliTimeoutNumber, u"--timeout takes a whole number of milliseconds, not \"%1\"",
     u"--timeout取整数的毫秒数，而不是“%1”"},
    {CliExpectNumber, u"--expect takes a whole number of frames, not \"%1\"",
     u"--expect取整数的帧数，而不是“%1”"},
    {CliExpectedSplitFiles, u"expected TAVOII.bin and DIR", u"需要TAVOII.bin和DIR"},
    // The command-line tool: results and failures
    {CliKindList, u"Kinds (KEYWORD, menu text):\n%1", u"种类（关键字，菜单文字）：\n%1"},
    {CliHexDigits, u"%1 hexadecimal digits", u"%1位十六进制数字"},
    {CliDecimalDigits, u"%1 decimal digits", u"%1位十进制数字"},
    {CliWholeDigits, u"a whole number of up to %1 digits", u"最多%1位的整数"},
    {CliWholeDigitsSigned, u"a whole number of up to %1 digits, sign allowed",
     u"最多%1位的整数，可带符号"},
    {CliMaskText,
     u"text of the mask %1 (H hexadecimal digit, 9 decimal digit; lower case and # optional)",
     u"符合掩码%1的文字（H为十六进制数字，9为十进制数字；小写字母和#表示可省略）"},
    {CliWholeRange, u"whole number %1 to %2", u"%1到%2的整数"},
    {CliOneOf, u"one of: %1", u"以下之一：%1"},
    {CliStudioButton, u"a button of the studio, not settable here",
     u"图形界面中的按钮，此处不能设置"},
    {CliPropertiesOf, u"Properties of %1 (%2) for a new 100 x 40 control at 0,0 of %3:",
     u"%1（%2）的属性，针对%3上位于0,0的新100 x 40控件："},
    {CliPageOf, u"a %1 x %2 page of %3", u"%3的%1 x %2页面"},
    {CliPropertyHeader, u"  ID    CAPTION = DEFAULT\n        allowed values",
     u"  编号  标题 = 默认值\n        允许的值"},
    {CliEditsInOrder, u"Edits apply in order: set a value's type before the value.",
     u"修改按顺序生效：先设置值的类型，再设置值。"},
    {CliTakesOnly, u"\"%1\" takes only %2: the project has nothing to choose; not \"%3\"",
     u"“%1”只接受%2：工程中没有可选的项；而不是“%3”"},
    {CliTakesNumberOrOneOf, u"\"%1\" takes %2 or one of: %3; not \"%4\"",
     u"“%1”接受%2或以下之一：%3；而不是“%4”"},
    {CliReadOnly, u"\"%1\" is read-only", u"“%1”是只读的"},
    {CliTakesWholeNumber, u"\"%1\" takes a whole number from %2 to %3, not \"%4\"",
     u"“%1”接受%2到%3的整数，而不是“%4”"},
    {CliTakesOneOf, u"\"%1\" takes one of: %2; not \"%3\"", u"“%1”接受以下之一：%2；而不是“%3”"},
    {CliTakesColour, u"\"%1\" takes a colour as #RRGGBB, not \"%2\"",
     u"“%1”接受#RRGGBB形式的颜色，而不是“%2”"},
    {CliTakesNoValue, u"\"%1\" is a button of the studio and takes no value",
     u"“%1”是图形界面中的按钮，不接受值"},
    {CliDoesNotFitMask, u"\"%1\" does not fit %2 (mask %3)", u"“%1”不符合%2（掩码%3）"},
    {CliUnknownKind, u"unknown kind \"%1\"\n%2", u"未知种类“%1”\n%2"},
    {CliNoSuchPage, u"tavo add-control: the project has no page %1 (its pages: %2)",
     u"tavo add-control: 工程中没有页面%1（其页面：%2）"},
    {CliOutsidePage, u"tavo add-control: the rectangle %1 lies outside the %2 x %3 page",
     u"tavo add-control: 矩形%1超出了%2 x %3的页面"},
    {CliNoSuchProperty, u"no property \"%1\" in %2; its properties:\n%3",
     u"%2中没有属性“%1”；其属性：\n%3"},
    {CliPropertyNotSettable, u"tavo add-control: the property \"%1\" cannot be set",
     u"tavo add-control: 属性“%1”不能设置"},
    {CliValueRefused, u"tavo add-control: \"%1\" was refused for %2",
     u"tavo add-control: %2拒绝了“%1”"},
    {CliLibraryListed, u"tavo %1: %2 is already in the project; nothing was added",
     u"tavo %1: %2已在工程中；未添加任何库"},
    {CliIconLibraryAdded, u"icon library %1: %2", u"图标库%1：%2"},
    {CliPageAdded, u"added page %1: %2", u"已添加页面%1：%2"},
    {CliPictureReplaced, u"replaced the picture of page %1: %2", u"已替换页面%1的图片：%2"},
    {CliPageKept, u"kept page %1: %2 (--no)", u"已保留页面%1：%2（--no）"},
    {CliPictureTaken,
     u"tavo add-picture: %1: page %2 already has the picture %3; give --replace to replace it",
     u"tavo add-picture: %1：页面%2已有图片%3；要替换请给出--replace"},
    {CliPictureNotAdded, u"tavo add-picture: %1: not added: %2",
     u"tavo add-picture: %1：未添加：%2"},
    {CliAdditionStopped, u"tavo add-picture: %1: not added: the addition stopped at %2 (--no)",
     u"tavo add-picture: %1：未添加：添加在%2处停止（--no）"},
    {CliCannotWaitForSignals, u"tavo simulate: cannot wait for signals",
     u"tavo simulate: 无法等待信号"},
    {CliCannotReadScript, u"cannot read the script %1: %2", u"无法读取脚本%1：%2"},
    {CliNotBuilt,
     u"tavo simulate: %1 has no generated files (NX_SET/TAVOII.bin is missing); run \"tavo build "
     u"%2\" first",
     u"tavo simulate: %1没有生成的文件（缺少NX_SET/TAVOII.bin）；请先运行“tavo build %2”"},
    {CliNoUserVolume,
     u"tavo download: no mounted volume is labelled TAVO_USER; name the target with --to",
     u"tavo download: 没有已挂载的卷标为TAVO_USER的卷；请用--to指定目标"},
    {CliSeveralUserVolumes,
     u"tavo download: several volumes are labelled TAVO_USER (%1); choose one with --to",
     u"tavo download: 有多个卷标为TAVO_USER的卷（%1）；请用--to选择其一"},
    {CliAddressRequired, u"an address is required", u"必须给出地址"},
    {CliAddressRange, u"\"%1\" is not an address from 0 to %2", u"“%1”不是0到%2之间的地址"},
    {CliDataNotHex, u"the data \"%1\" are not hexadecimal byte pairs (such as 00 1F)",
     u"数据“%1”不是十六进制字节对（例如00 1F）"},
    {CliWordsRequired, u"data to write are required (e.g. 0001 for one word)",
     u"必须给出要写的数据（例如一个字0001）"},
    {CliBytesRequired, u"data to write are required (e.g. 01)", u"必须给出要写的数据（例如01）"},
    {CliAddressAndCountRequired, u"an address and a count are required", u"必须给出地址和数量"},
    {CliCountRange, u"\"%1\" is not a count from 0 to FF", u"“%1”不是0到FF之间的数量"},
    {CliMaskRequired, u"a channel mask is required", u"必须给出通道掩码"},
    {CliMaskRange, u"\"%1\" is not a channel mask from 0 to FF", u"“%1”不是0到FF之间的通道掩码"},
    {CliSamplesPerChannel,
     u"the samples must hold one word per channel of the mask for every sample",
     u"每个采样都必须为掩码中的每个通道各给出一个字"},
    {CliUnknownInstruction, u"unknown instruction \"%1\"", u"未知指令“%1”"},
    {CliNotIconNumber, u"\"%1\" is not an icon number", u"“%1”不是图标编号"},
    {CliNoSuchIcon, u"the library holds no icon %1", u"库中没有图标%1"},
    {CliPictureTypeUnwritable, u"tavo icon-export: cannot write pictures of the type \"%1\"",
     u"tavo icon-export: 无法写出类型为“%1”的图片"},
    {CliIconsNotAFolder, u"tavo icons: \"%1\" is not a folder", u"tavo icons: “%1”不是文件夹"},
    {CliIconsWarning, u"tavo icons: warning: %1", u"tavo icons: 警告：%1"},
    {CliDroppedBytes, u"tavo send: dropped bytes that start no frame: %1",
     u"tavo send: 丢弃了不成帧的字节：%1"},
    {CliDroppedCrc, u"tavo send: dropped a frame with a wrong CRC: %1",
     u"tavo send: 丢弃了CRC错误的帧：%1"},
    {CliNotHexFrame, u"\"%1\" is not a frame in hexadecimal", u"“%1”不是十六进制的帧"},
    {CliFrameNotSent, u"tavo send: %1: the frame could not be sent",
     u"tavo send: %1：无法发送该帧"},
    {CliIncompleteFrame, u"tavo send: incomplete frame at the end: %1",
     u"tavo send: 末尾的帧不完整：%1"},
    {CliFewerAnswers, u"tavo send: %1 of %2 expected answer frames from %3 within %4 ms",
     u"tavo send: %4 ms内从%3收到预期%2个应答帧中的%1个"},
    {CliNoAnswer, u"tavo send: no answer from %1 within %2 ms", u"tavo send: %2 ms内%1没有应答"},
    {CliNoValidAnswer, u"tavo send: no valid answer frame from %1 within %2 ms",
     u"tavo send: %2 ms内没有收到%1的有效应答帧"},
    {CliCannotHandOver, u"tavo: cannot start the program that has every command: %1",
     u"tavo: 无法启动包含全部命令的程序：%1"},
    {CliSeeHelp, u"Run \"tavo %1 --help\" for its arguments.", u"运行“tavo %1 --help”查看其参数。"},
    {CliSeeToolHelp, u"Run \"tavo --help\" for the commands.", u"运行“tavo --help”查看命令。"},
    {CliSetWithoutValue, u"--set \"%1\" gives no value: write it as %1=VALUE",
     u"--set “%1”没有给出值：请写成%1=值"},
    {CliFontLibraryAdded, u"font library %1: %2", u"字库%1：%2"},
    {CliAudioFileAdded, u"audio file %1: %2", u"音频文件%1：%2"},
    {CombinedTooShort,
     u"the file is damaged: it has %2 bytes, fewer than its %1-byte directory; generate the "
     u"project again",
     u"文件已损坏：只有%2字节，不足其%1字节的目录；请重新生成工程"},
    {CombinedSectionOutside,
     u"the file is damaged: its directory places the %1 outside its %2 bytes; generate the "
     u"project again",
     u"文件已损坏：其目录所指的%1超出了文件的%2字节；请重新生成工程"},
    {CombinedVariables, u"display variables", u"显示变量"},
    {CombinedTouch, u"touch controls", u"触摸控件"},
    {CombinedInitial, u"initial values", u"初始值"},
    {VariableMapRenamed, u"%1: the C name %2 is taken; it is written as %3",
     u"%1：C名称%2已被占用，写作%3"},
    {CliHeaderNeedsName, u"--header needs the file to write, as --header=OUT.h",
     u"--header需要要写入的文件，如--header=OUT.h"},
    {CliMapClashes, u"tavo variables: %1 address clashes (listed in the map)",
     u"tavo variables: %1处地址冲突（已在映射中列出）"},
    {CommandExportHeader, u"Export C &Header...", u"导出C头文件(&H)..."},
    {ExportHeaderTitle, u"Export C Header", u"导出C头文件"},
    {HeaderFilter, u"C headers (*.h)", u"C头文件 (*.h)"},
    {HeaderWritten, u"The variable map was written to %1.", u"变量映射已写入%1。"},
    {HeaderHasClashes, u"%1 address clashes are listed in a comment of the header.",
     u"%1处地址冲突已列在头文件的注释中。"},
};

} // namespace

// Returns a view of the whole table, built from the array with its length deduced, so entries
// added to kStudioEntries show up with no change here. Nothing is copied. Because the array has
// static storage duration, the span stays valid for the life of the program and callers may keep
// it. The entries come in the order they are written above, and this function neither sorts them
// nor checks that each id appears once.
std::span<const StudioEntry> studioEntries() {
    return kStudioEntries;
}

} // namespace tavo::strings
