/*
 * Keeps the tool's user-visible texts by number and fills printf-style patterns. Two static
 * tables, English and Chinese (Simplified), are turned into hash maps on their first use. text()
 * looks in the Chinese map only while that language is chosen and otherwise, or when it finds
 * nothing, in the English one. caption and description split a text at its first line break, and
 * format fills %d, %x, %X and other conversions from a list of variants. The chosen language is
 * one global value shared by every caller.
 */
#include "strings.h"

#include <QHash>

#include <iterator>

namespace tavo::strings {

namespace {

// One string of a table: its number and its text.
struct Entry {
    // The key by which text(), caption() and description() find the string.
    int id;
    // A zero-terminated UTF-16 literal, read by QString::fromUtf16 up to its zero.
    const char16_t* text;
};

// Texts of the string table. An item's description follows its label after a line break.
const Entry kEntries[] = {
    {100, u"The OLE Initialization is failed. Please make sure that the OLE library is the correct "
          u"version."},
    {105, u"Button"},
    {106, u"Name definition"},
    {108, u"Please choose the path of saving the project"},
    {109, u"Key value"},
    {110, u"Description"},
    {112, u"File was failed to be saved!"},
    {113, u"Configuration file generates successfully!"},
    {114, u"Configuration files are generated failure, error code:0x%02x!"},
    {115, u"Cut"},
    {116, u"Copy"},
    {117, u"Paste"},
    {118, u"Cloning"},
    {127, u"Picture%d and picture%d repeated, please re-enter."},
    {132, u"Coordinates"},
    {133, u"Screen size"},
    {134, u"Data entry"},
    {135, u"After the data automatically upload"},
    {136, u"Left"},
    {137, u"Variable attributes"},
    {138, u"Variable storage address (0x)"},
    {139, u"Variable type"},
    {140, u"Integer digit"},
    {141, u"The number of decimal digits"},
    {142, u"Display the location"},
    {143, u"Text color"},
    {144, u"Font location"},
    {145, u"X direction lattice number"},
    {146, u"Cursor color"},
    {147, u"Input display mode"},
    {148, u"keyboard properties"},
    {149, u"Keyboard page and area\nChoose the picture of the keyboard page, then draw the "
          u"keyboard area on it."},
    {150, u"In the page"},
    {151, u"keyboard in the current page"},
    {152, u"keyboard area"},
    {153, u"Display location"},
    {154, u"Enabled range limits"},
    {155, u"Lower limit\nThe smallest value accepted when the range limits are enabled."},
    {156, u"Upper limit"},
    {157, u"Word (2 bytes)"},
    {158, u"Double word (4 bytes)"},
    {159, u"High byte of the word"},
    {160, u"Low byte of the word"},
    {161, u"Eight bytes"},
    {162, u"Right"},
    {163, u"Top"},
    {164, u"Bottom"},
    {165, u"Word adjustment variable"},
    {166, u"Adjust high byte"},
    {167, u"Adjust low byte"},
    {168, u"Bit adjustment"},
    {170, u"The location of the page"},
    {171, u"Menu area"},
    {172, u"Display the location"},
    {174, u"Variable mode"},
    {175, u"Write bit"},
    {176, u"Menu Properties"},
    {177, u"Pop up menu"},
    {178, u"Please select the location of the page"},
    {179, u"Variable mode"},
    {180, u"The adjustment way"},
    {181, u"More than the limit processing mode"},
    {182, u"Adjust the step size"},
    {183, u"Lower bound"},
    {184, u"Upper bound"},
    {185, u"Key Mode"},
    {186, u"Stop "},
    {187, u"Cycle "},
    {188, u"When press the key continuously adjust"},
    {189, u"When press the key ,adjust once only"},
    {190, u"Incremental adjustment"},
    {191, u"Drag adjustment"},
    {192, u"Drag direction"},
    {193, u"Variable mode"},
    {194, u"Start value"},
    {195, u"End value"},
    {196, u"Adjust word address"},
    {197, u"Adjust high byte"},
    {198, u"Adjust low byte"},
    {199, u"Horizontal drag"},
    {200, u"Vertical drag"},
    {201, u"Drag adjustment attribute"},
    {202, u"Keyboard text window properties"},
    {203, u"Return pressed key value"},
    {204, u"Text length"},
    {205, u"Entry mode"},
    {206, u"Lattice number of direction X"},
    {207, u"Lattice number of direction Y"},
    {208, u"Input status return"},
    {209, u"Text display area"},
    {210, u"Input process display mode"},
    {211, u"ASCII input"},
    {212, u"Re entry"},
    {213, u"Modified text"},
    {214, u"Normal display"},
    {215, u"Password display (*)"},
    {216, u"GBK input"},
    {217, u"Text dot size"},
    {218, u"Pinyin lattice size"},
    {219, u"Text font location"},
    {220, u"Pinyin font location"},
    {221, u"Text Color"},
    {222, u"Pinyin color"},
    {223, u"On top of"},
    {224, u"On left of"},
    {225, u"Pinyin display location"},
    {226, u"Display spacing"},
    {227, u"Pinyin display"},
    {228, u"Hardware parameter configuration"},
    {229, u"Mode"},
    {231, u"Variable Icon"},
    {232, u"Description pointer (0x)\nWord address of the variable's description in the variable "
          u"memory; FFFF for none."},
    {233, u"Variable lower limit"},
    {234, u"The lower limit of the corresponding icon"},
    {235, u"The variable upper limit"},
    {236, u"the corresponding icon"},
    {237, u"ICON display mode"},
    {238, u"Icon file"},
    {239, u"Transparency"},
    {240, u"Display background"},
    {242, u"Animation icon"},
    {243, u"Stop value"},
    {244, u"Start value"},
    {245, u"Stop Icon ID"},
    {246, u"Start Icon ID"},
    {247, u"End Icon ID"},
    {248, u"Slider scale indicator"},
    {249, u"Starting variable scale value"},
    {250, u"Stop variable scale value"},
    {251, u"Scale model"},
    {252, u"Slide Icon"},
    {253, u"X coordinate\nLeft of the vertical scale, where the slider is drawn (from the "
          u"rectangle)."},
    {254, u"Y coordinate\nTop of the horizontal scale, where the slider is drawn (from the "
          u"rectangle)."},
    {255, u"X offset\nPixels subtracted from the slider's position along the horizontal scale."},
    {256, u"Y offset\nPixels subtracted from the slider's position along the vertical scale."},
    {257, u"Variable mode"},
    {258, u"Horizontal bar"},
    {259, u"Vertical scale"},
    {260, u"Whole word"},
    {261, u"High byte"},
    {262, u"Low byte"},
    {263, u"Art word"},
    {264, u"Start icon"},
    {265, u"Variable type"},
    {266, u"int(2Byte)"},
    {267, u"long int(4Byte)"},
    {268, u"*VP High Byte(0-255)"},
    {269, u"*VP Low Byte(0-255)"},
    {270, u"long long int(8 Byte)"},
    {271, u"unsigned int(2 Byte)"},
    {272, u"unsigned long(4 Byte)"},
    {273, u"Integer number"},
    {274, u"Decimal digits"},
    {275, u"Alignment"},
    {276, u"Left alignment"},
    {277, u"Right alignment"},
    {278, u"Start picture position"},
    {279, u"Stop picture position"},
    {281, u"Picture animation"},
    {282, u"Icon rotation"},
    {283, u"Icon ID"},
    {284, u"Icon rotation center"},
    {285, u"X"},
    {286, u"Y"},
    {287, u"Screen rotation center"},
    {288, u"Starting value"},
    {289, u"Ending value"},
    {290, u"Starting rotation angle"},
    {291, u"Stop rotation angle"},
    {292, u"VP_Mode"},
    {294, u"Bit variable icons"},
    {295, u"Secondary address"},
    {296, u"Display bit"},
    {297, u"Display mode"},
    {298, u"Mobile mode"},
    {299, u"Mobile space"},
    {300, u"ICON0S"},
    {301, u"ICON0E"},
    {302, u"ICON1S"},
    {303, u"ICON1E"},
    {304, u"Data variable display"},
    {305, u"Display unit"},
    {306, u"Character length limit, please re-enter."},
    {307, u"Contains non ASCII characters for encoding, please re enter."},
    {308, u"Encoding mode"},
    {309, u"0x00=8bit encoding"},
    {310, u"0x01=GB2312 code"},
    {311, u"0x02=GBK"},
    {312, u"0x03=BIG5"},
    {313, u"0x04=SJIS"},
    {314, u"0x05=UNICODE"},
    {315, u"Character spacing automatic adjustment"},
    {316, u"Text length"},
    {317, u"FONT0 ID"},
    {318, u"FONT1 ID"},
    {319, u"Horizontal interval"},
    {320, u"Vertical interval"},
    {321, u"Lattice number of X direction"},
    {322, u"Lattice number of Y direction"},
    {323, u"Date format"},
    {324, u"RTC display"},
    {325, u"Clock dial center"},
    {326, u"Do not show the hour hand"},
    {327, u"Do not show the minute hand"},
    {328, u"Do not show the second hand"},
    {329, u"Clock Icon"},
    {330, u"Minute Icon"},
    {331, u"Second Icon"},
    {332, u"Hour center coordinates"},
    {333, u"Minute center coordinates"},
    {334, u"Second center coordinates"},
    {335, u"Clock display"},
    {336, u"X"},
    {337, u"Y"},
    {340, u"Byte_Num"},
    {341, u"Encoding string"},
    {342, u"Hexadecimal input"},
    {343, u"Time variable"},
    {344, u"Curve display"},
    {345, u"Y_Central"},
    {346, u"VD_Central"},
    {347, u"Curve color"},
    {348, u"The vertical axis magnification"},
    {349, u"Data source channel"},
    {350, u"Horizontal interval"},
    {351, u"Basic graphics"},
    {352, u"Dotted line/Dot dash line"},
    {353, u"The first section of line array"},
    {354, u"The first section of dotted line number"},
    {355, u"The second section of line array"},
    {356, u"The secondsection of dotted line number"},
    {357, u"Column number"},
    {358, u"Row number"},
    {359, u"Start display column"},
    {360, u"Start display line"},
    {361, u"Unit_Data_Num"},
    {362, u"Direct variable display"},
    {363, u"Display frame"},
    {364, u"Frame color"},
    {365, u"Hide the first column\nChecked: the list shows its columns from the second on."},
    {366, u"Hide the first row\nChecked: the list shows its rows from the second on."},
    {369, u"Key code"},
    {370, u"Picture [%d] touch button is overlapped, please check and try it again."},
    {372,
     u"Menu page and area\nChoose the picture of the menu page, then draw the menu area on it."},
    {373, u"Left"},
    {374, u"Right"},
    {375, u"Top"},
    {376, u"Bottom"},
    {382, u"Keyboard position is set in the current page, you can set the keyboard to change!"},
    {383, u"Please set the keyboard area!"},
    {385, u"Color"},
    {386, u"Picture position"},
    {387, u"Variable name"},
    {388, u"VP"},
    {389, u"Variable type"},
    {390, u"SP"},
    {391, u"Excel application cannot be created!"},
    {392, u"All variables"},
    {393, u"Touch variable"},
    {394, u"Display variable"},
    {395, u"Excel generated successfully, save to..%s"},
    {396, u"Variable configuration"},
    {397, u"Touch configuration"},
    {398, u"Editing tools"},
    {399, u"Global settings"},
    {400, u"Display"},
    {401, u"Show all"},
    {402, u"Only display touch configuration"},
    {403, u"Only display variable configuration"},
    {404, u"Touch configuration color"},
    {405, u"Variable configuration color"},
    {407, u"Configuration button to display text"},
    {408, u"Key control configuration color"},
    {409, u"Font"},
    {410, u"Restore default settings"},
    {411, u"Tools"},
    {413, u"Initial value"},
    {419, u"Whether save the current project?"},
    {421, u"Left alignment"},
    {422, u"Right alignment"},
    {423, u"Center"},
    {424, u"Display time setting(X 10ms)"},
    {425, u"Digital packet"},
    {432, u"Audio file"},
    {442, u"Button property"},
    {443, u"Unit_Pixels"},
    {444, u"The software version number:%x.%x (20%x.%02x.%02xRelease)"},
    {445, u"The file version number:%x"},
    {448, u"Unknown type"},
    {449, u"The file format is wrong."},
    {450, u"Read data error in CDemoView."},
    {452, u"Please select the icon file first."},
    {455, u"Data overrun."},
    {465, u"-successful \n"},
    {466, u"-failure\n"},
    {468, u"Save file"},
    {469, u"Generate Nordaxis configuration file"},
    {470, u"Generate Icon file"},
    {471, u"Generate Font file"},
    {472, u"Generate Audio file"},
    {473, u"Transform"},
    {474, u"Legitimacy detection"},
    {477, u"All files have been imported! \n"},
    {480, u"Under this path, the project name already exists. Please change the project path or "
          u"project name to complete the new project."},
    {481, u"Rotate 0 degrees "},
    {482, u"Rotate 90 degrees"},
    {483, u"Rotate 180 degrees"},
    {484, u"Rotate 270 degrees"},
    {486, u"Colour in which the texts of the cells are drawn."},
    {487, u"Checked: every character takes the width of its ink; unchecked: all characters are "
          u"equally wide."},
    {488, u"Colour in which the date and time are drawn."},
    {489, u"Number of the font library that draws the date and time; 0 is the module's own ASCII "
          u"font."},
    {490, u"Width of one character in pixels; characters are twice as high as wide."},
    {494, u"Colour in which the text is drawn."},
    {495, u"Colour in which the digits are drawn."},
    {496, u"Number of the font library that draws the digits; 0 is the module's own ASCII font. "
          u"\"...\" adds a DZK file to the project."},
    {497, u"Width of one character in pixels; characters are twice as high as wide."},
    {498, u"Where the digits stand inside the field of integer and decimal digits."},
    {504, u"0: the key value is written to the whole word; 1: its low byte into the high byte of "
          u"the word; 2: into the low byte; bit mode: its lowest bit into the chosen bit."},
    {512, u"Automatic save time (minutes)\nThe project is saved every so many minutes; 0 never "
          u"saves automatically."},
    {513, u"Rotation regulation"},
    {514, u"Press data to return"},
    {515, u"First pressing mode"},
    {516, u"VP1S(0x)"},
    {517, u"VP1T(0x)"},
    {518, u"Continuous pressing mode"},
    {519, u"Release pressing mode"},
    {520, u"VP2S(0x)"},
    {521, u"VP2T(0x)"},
    {522, u"VP3S(0x)"},
    {523, u"VP3T(0x)"},
    {524, u"Data length"},
    {525, u"Data length"},
    {526, u"Data length"},
    {527, u"Variable mode"},
    {528, u"The center coordinates of circle"},
    {529, u"Region inner diameter R0"},
    {530, u"Area outside diameter R1"},
    {531, u"Start angle A0"},
    {532, u"Corresponding return value"},
    {533, u"Termination angle A1"},
    {534, u"Corresponding return value"},
    {537, u"Scrolling text display"},
    {538, u"0x00=Roll from right to left"},
    {539, u"0x01="},
    {540, u"0x02="},
    {541, u"0x03="},
    {542, u"Rolling screen spacing"},
    {543, u"0x00=Left align"},
    {544, u"0x01=Right align"},
    {545, u"0x02=Center"},
    {546, u"Character spacing"},
    {547, u"Rolling screen mode"},
    {548, u"Alignment mode"},
    {554, u"Variable  display in Contrary  color"},
    {555, u"Zerofill to invalid bit"},
    {556, u"null"},
    {557, u"custom"},
    {558, u"Word address of the variable's description; FFFF for none. The three words from the "
          u"variable address on are reserved: the text starts three words later and ends with "
          u"0xFF or 0x00."},
    {559, u"too much key control in current page"},
    {562, u"Import failed, error code:"},
    {563, u"Output"},
    {564, u"Information about the import and download of the project and the generation of the "
          u"configuration file are displayed here."},
    {565, u"Begin import engineering..."},
    {566, u"Creating a new project..."},
    {567, u"Import %s file..."},
    {568, u"Start compiling projects..."},
    {569, u"The %s file was successfully converted to the %s file..."},
    {570, u"%s file failed to convert to%s file..."},
    {571, u"Use the default CONFIG.txt..."},
    {572, u"The TAVO4.3 development tool does not support functions such as opening TAVO3.2 and "
          u"other versions. If you want to continue using the previous version of the project, use "
          u"the project import feature."},
    {580, u"Indent decimal point"},
    {581, u"Keyboard text window properties"},
    {582, u"Project begin to rotate 180 angle..."},
    {583, u"First press"},
    {584, u"Press continuously"},
    {585, u"Lift"},
    {586, u"Initial value of S variable"},
    {587, u"Initial value of T variable"},
    {588, u"Initial value of S variable"},
    {589, u"Initial value of T variable"},
    {590, u"Initial value of S variable"},
    {591, u"Initial value of T variable"},
    {592, u"Success to alter the file of CONFIG.txt..."},
    {593, u"Begin to rotate the pictures..."},
    {594, u"Project success to rotate 180 angle!"},
    {595, u"rotate the %s picture file..."},
    {596, u"Long press quick adjustment"},
    {4001, u"Attributes settings"},
    {4003, u"Picture list"},
    {4004, u"Add pictures"},
    {4005, u"Delete"},
    {8000, u"Range setting"},
    {10000, u"X coordinates"},
    {10001, u"Y coordinates"},
    {10002, u"Width"},
    {10003, u"Height"},
    {10004, u"Button effect"},
    {10006, u"Page switch"},
    {10008, u"Keys (0x)"},
    // Serial port and debugging assistant texts (the original table's numbers are unknown).
    {20100, u"Refresh"},
    {20101, u"Please choose the serial port first!"},
    {20102, u"This serial port does not support 921600 baud!"},
    {20103, u"The serial port is in use!"},
    {20104, u"Warning:"},
    {20105, u"cannot open serial port"},
    {20106, u"Please switch off the automatic transmission first"},
    {20107, u"Open"},
    {20108, u"Close"},
    {20109, u"STATUS：%1 OPENED，%2,%3,8,1"},
    {20110, u"STATUS：COM Port Closed"},
    {20111, u"The serial port is not open, please open it"},
    {20112, u"The serial port %1 was closed because it failed: %2"},
    {20113, u"Type a valid HEX character combination (\"0-9\", \"A-F\", \"A-F\", \"\", \"\"), each "
            u" of the two characters have one space."},
    {20114, u"The curve data channel input is incorrect, please check it and send it back!"},
    {20115, u"Please select the corresponding instruction \"write data to the variable address\", "
            u"and then re send!"},
    {20116, u"The frame is too long: %1 bytes would follow the length byte, at most 255 fit."},
    {20117, u"\"%1\" is not a hexadecimal value from 0 to %2."},
    {20118, u"The frame needs at least the two header bytes and the length byte."},
    {20119, u"the other side of the line hung up"},
    {20120, u"The serial port %1 does not exist or cannot be opened: %2"},
    {20121, u"The serial port %1 is in use or cannot be opened: %2"},
    {20122, u"Write register"},
    {20123, u"Read register"},
    {20124, u"Write variable memory"},
    {20125, u"Read variable memory"},
    {20126, u"Write curve buffer"},
    {20127, u"Own instruction"},
    {20128, u"Receive (green) / Send (blue) log"},
    // Picture list and studio texts added by this tool.
    {21000, u"The picture %1 does not exist."},
    {21001, u"%1 is a folder, not a picture."},
    {21002, u"%1 is not a picture that can be read (%2)."},
    {21003, u"The picture %1 could not be stored in the project: %2"},
    {21004, u"No document is installed for \"%1\". Put its address (a web address or a file) "
            u"in the settings file %2, section [%3], key %4."},
    {21005, u"Choose the folder of the pictures for the icon library"},
    {21006, u"Choose a picture in the list first."},
    {21007, u"Save As(&A)..."},
    {21008, u"Close(&C)"},
    {21009, u"%1 cannot be placed yet: this version of the tool does not build this kind of "
            u"control."},
    {21010, u"its size %1 x %2 is not the screen size %3 x %4"},
    {21011, u"No project is open.\nCreate one with File > New (Ctrl+N)\nor open one with File > "
            u"Open (Ctrl+O)."},
    {21012, u"The project has no pages.\nAdd pictures as pages\nwith the + button of the picture "
            u"list."},
    {21013,
     u"\"%1\" takes null or a number from 0 to %2; %3 is not one of them. The previous value "
     u"is kept."},
    {32780, u"Button"},
    {32785, u"Screen parameter configuration(&P)"},
    {32794, u"Generate Configuration File\tF7"},
    {32797, u"English"},
    {32798, u"Chinese(Simplified)"},
    {32814, u"RTC settings"},
    {32829, u"Variable Icon"},
    {32845, u"Text display"},
    {32854, u"List display"},
    {32882, u"Import Configuration File"},
    {32885, u"Variable View"},
    {32886, u"The Variable Exports Excel"},
    {32890, u"Picture List"},
    {32891, u"Attribute Set"},
    {32912, u"Font list"},
    {32917, u"Font List"},
    {32920, u"Icon list"},
    {32921, u"Icon List"},
    {32922, u"Audio list"},
    {32928, u"Audio List"},
    {32930, u"Qr code display"},
    {32936, u"Display"},
    {32937, u"Hide"},
    {32938, u"Sign out"},
    {32946, u"Calculator"},
    {32948, u"Image editing tools"},
    {32966, u"Download to USB"},
    {32971, u"Output Window"},
    {32977, u"TAVO4.3 Design Introduction"},
    {32978, u"TAVO4.3 User Development Guide"},
    {32979, u"TAVO4.3 Development Tool Instructions"},
    {32993, u"旋转180度"},
    {35001, u"User-defined(&C)..."},
    {57344, u"TAVO 4.3"},
    {57600, u"New(&N)\tCtrl+N"},
    {57634, u"Copy(&C)"},
    {57635, u"Cut(&T)"},
    {57636, u"Find\tCtrl+F"},
    {57637, u"Paste(&P)"},
    {57643, u"Undo(&U)"},
    {129, u"Key value\nFour hexadecimal digits: the 16-bit code the control returns when touched. "
          u"Menu buttons use the low byte 0x00-0xFF only; 0xFF returns nothing."},
};

// Chinese (Simplified) texts of the strings that have them; the others show their English text.
const Entry kChineseEntries[] = {
    {20101, u"请先选择串口号!"},
    {20102, u"该串口不支持921600波特率!"},
    {20103, u"串口被占用!"},
    {20104, u"警告:"},
    {20106, u"请先关掉单字符串自动发送"},
    {20107, u"打开"},
    {20108, u"关闭"},
    {20111, u"串口没有打开，请打开串口"},
    {20120, u"串口%1不存在或无法打开：%2"},
    {20121, u"串口%1被占用或无法打开：%2"},
    {20122, u"写寄存器"},
    {20123, u"读寄存器"},
    {20124, u"写变量存储器"},
    {20125, u"读变量存储器"},
    {20126, u"写曲线缓存区"},
    {20127, u"自写指令"},
    {20128, u"接收（绿色）/ 发送（蓝色）记录"},
    {21000, u"图片%1不存在。"},
    {21001, u"%1是文件夹，不是图片。"},
    {21002, u"%1不是可以读取的图片（%2）。"},
    {21003, u"图片%1无法保存到工程中：%2"},
    {21004, u"没有安装“%1”的文档。请在设置文件%2的[%3]节中设置键%4（网址或文件）。"},
    {21005, u"请选择图标库的图片所在的文件夹"},
    {21006, u"请先在列表中选择一张图片。"},
    {21007, u"另存为(&A)..."},
    {21008, u"关闭(&C)"},
    {21009, u"%1暂时不能放置：本版本的工具还不能生成这种控件。"},
    {21010, u"图片尺寸%1 x %2与屏幕尺寸%3 x %4不一致"},
    {21011,
     u"没有打开的工程。\n请用“文件 > 新建”(Ctrl+N)新建工程，\n或用“文件 > 打开”(Ctrl+O)打开工程。"},
    {21012, u"工程中没有页面。\n请用图片列表的“+”按钮\n添加图片作为页面。"},
    {21013, u"“%1”只能是null或0到%2之间的数字，%3不在其中。保留原来的值。"},
};

// Starts as English. setLanguage changes it for every later lookup in the process, with no
// locking.
Language g_language = Language::English;

// Copies a table into a hash map keyed by number. The order of the table's rows does not matter to
// the lookups.
QHash<int, QString> tableOf(const Entry* begin, const Entry* end) {
    QHash<int, QString> m;
    // insert replaces, so if a number appeared twice the later row would win.
    for (const Entry* e = begin; e != end; ++e)
        m.insert(e->id, QString::fromUtf16(e->text));
    return m;
}

// A function-local static, built on the first call and kept for the process; C++ makes that first
// initialisation safe across threads.
const QHash<int, QString>& table() {
    static const QHash<int, QString> map = tableOf(std::begin(kEntries), std::end(kEntries));
    return map;
}

// The same as table() for the Chinese rows. Numbers missing here fall back to English in text().
const QHash<int, QString>& chineseTable() {
    static const QHash<int, QString> map =
        tableOf(std::begin(kChineseEntries), std::end(kChineseEntries));
    return map;
}

} // namespace

// Only text() reads the language, so a call here affects texts fetched from then on. Strings
// fetched earlier keep their language.
void setLanguage(Language language) {
    g_language = language;
}

Language language() {
    return g_language;
}

// With Chinese chosen, 20107 gives the Chinese text, and 105, which has no Chinese row, gives
// "Button". A number found in neither table gives an empty string.
QString text(int id) {
    if (g_language == Language::Chinese)
        if (const auto found = chineseTable().constFind(id); found != chineseTable().cend())
            return *found;
    return table().value(id);
}

// The pattern is read once from left to right. Each conversion takes the next argument in order,
// and a missing argument is a null QVariant, which gives 0 for numeric conversions and an empty
// text for the others. Plain characters are copied as they are, and surplus arguments are ignored.
QString format(const QString& pattern, const QList<QVariant>& args) {
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // A '%' as the very last character has nothing to convert and is copied as it is.
        if (pattern.at(i) != u'%' || i + 1 >= pattern.size()) {
            result += pattern.at(i);
            continue;
        }
        // "%%" gives one '%' and takes no argument.
        if (pattern.at(i + 1) == u'%') {
            result += u'%';
            ++i;
            continue;
        }
        // %[0][width][l]conversion
        qsizetype j = i + 1;
        // The zero flag is set only when the character right after '%' is '0'. The width loop then
        // reads that '0' too, which leaves the width unchanged: "%02x" gives zero fill with width
        // 2.
        const bool zero = pattern.at(j) == u'0';
        int width = 0;
        // Every digit after '%' counts toward the width. In "%1 x" the width is 1 and the space
        // becomes the conversion, which takes an argument and prints it with toString.
        while (j < pattern.size() && pattern.at(j).isDigit())
            width = width * 10 + pattern.at(j++).digitValue();
        // Any number of 'l' modifiers is skipped, so "%ld" and "%lld" act as "%d".
        while (j < pattern.size() && pattern.at(j) == u'l')
            ++j;
        // A specification cut off by the end of the pattern, such as "abc%05", is copied literally
        // from its '%' on, and no argument is taken.
        if (j >= pattern.size()) {
            result += pattern.mid(i);
            break;
        }
        const QChar conversion = pattern.at(j);
        // An argument is taken for every conversion character, including ones that no case below
        // recognises.
        const QVariant arg = next < args.size() ? args.at(next++) : QVariant();
        QString piece;
        switch (conversion.unicode()) {
        case u'd':
        case u'i':
            // The value is printed as a signed decimal. A string argument that is not a number
            // gives 0.
            piece = QString::number(arg.toLongLong());
            break;
        case u'x':
            // The value is printed in lowercase hex without a prefix: 255 gives "ff".
            piece = QString::number(arg.toULongLong(), 16);
            break;
        case u'X':
            // The same as %x in uppercase: 255 gives "FF".
            piece = QString::number(arg.toULongLong(), 16).toUpper();
            break;
        default:
            // %s, %c and every other character take the argument's own text.
            piece = arg.toString();
        }
        // The piece is padded on the left up to the width but never cut. With the pattern of 444
        // ("%x.%x (20%x.%02x.%02xRelease)") and the arguments 4, 3, 24, 5, 9, the result is "4.3
        // (2024.05.09Release)".
        result += piece.rightJustified(width, zero ? u'0' : u' ');
        // Moves to the conversion character; the loop's ++i then continues after it.
        i = j;
    }
    return result;
}

// Returns the text before the first line break, or the whole text when there is none. For example,
// 155 gives "Lower limit".
QString caption(int id) {
    const QString t = text(id);
    const qsizetype nl = t.indexOf(u'\n');
    return nl < 0 ? t : t.left(nl);
}

// Returns everything after the first line break, later breaks included, and an empty string when
// there is no break. For 465, "-successful \n" has its break last, so the description is empty and
// the caption is "-successful ".
QString description(int id) {
    const QString t = text(id);
    const qsizetype nl = t.indexOf(u'\n');
    return nl < 0 ? QString() : t.mid(nl + 1);
}

} // namespace tavo::strings
