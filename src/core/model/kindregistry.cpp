#include "kindregistry.h"

#include "common/gbk.h"
#include "common/strings.h"
#include "diagramentity.h"
#include "variables/dispvariateasc.h"

namespace tavo {

namespace {

template <class T> std::unique_ptr<CDiagramEntity> make() {
    return std::make_unique<T>();
}

using G = KindGroup;

const std::vector<KindInfo> kKinds = {
    // Touch controls, in the order of the "Touch Configuration" menu.
    {"basic", "CDiagramEntity", G::Touch, "Button", 32780, 105, nullptr, nullptr, 0x0000, 16, -1,
     -1, 0, &make<CDiagramEntity>},
    {"valueInput", "CDiagramEntityValueInput", G::Touch, "Data Entry", 32803, 134, nullptr, nullptr,
     0xFE00, 64, -1, -1, 0, nullptr},
    {"PopMenu", "CDiagramEntityPopMenu", G::Touch, "Pop Up Menu", 32805, 177, nullptr, nullptr,
     0xFE01, 48, -1, -1, 0, nullptr},
    {"IncrementAdjust", "CDiagramEntityIncrementAdjust", G::Touch, "Incremental Adjustment", 32811,
     190, nullptr, nullptr, 0xFE02, 32, -1, -1, 0, nullptr},
    {"DragAdjust", "CDiagramEntityDrag", G::Touch, "Drag Adjustment", 32812, 191, nullptr, nullptr,
     0xFE03, 32, -1, -1, 0, nullptr},
    {"RTC", "CDiagramEntityRTC", G::Touch, "RTC Settings", 32814, 0, "时钟设置", "RTC", 0xFE04, 48,
     -1, -1, 0, nullptr},
    {"KeyCodeReturn", "CDiagramEntityKeyReturn", G::Touch, "Return Pressed Key Value", 32818, 203,
     nullptr, nullptr, 0xFE05, 32, -1, -1, 0, nullptr},
    {"TextAsc", "CDiagramEntityASC", G::Touch, "ASCII Input", 32821, 211, nullptr, nullptr, 0xFE06,
     64, -1, -1, 0, nullptr},
    {"TextGbk", "CDiagramEntityGBK", G::Touch, "GBK Input", 32824, 216, nullptr, nullptr, 0xFE06,
     64, -1, -1, 0, nullptr},
    {"HardwareSet", "CDiagramEntityHardwareSet", G::Touch, "Parameter Configuration", 32826, 228,
     nullptr, nullptr, 0xFE07, 32, -1, -1, 0, nullptr},
    {"RotateAdjust", "CDiagramEntityRotateAdjust", G::Touch, "Rotation Regulation", 32942, 513,
     nullptr, nullptr, 0xFE09, 48, -1, -1, 0, nullptr},
    {"PressButton", "CDiagramEntityPressButton", G::Touch, "Press Data To Return", 32941, 514,
     nullptr, nullptr, 0xFE08, 48, -1, -1, 0, nullptr},
    // Display variables, in the order of the "Variable Configuration" menu.
    {"VariateIcon", "CDispVariateIcon", G::Variable, "Variable Icon", 32829, 231, nullptr, nullptr,
     -1, 32, 0x00, -1, 8, nullptr},
    {"V_Animation", "CDispVariateAnimation", G::Variable, "Animation Icon", 32832, 242, nullptr,
     nullptr, -1, 32, 0x01, -1, 10, nullptr},
    {"V_Slide", "CDispVariateSlide", G::Variable, "Slider Scale", 32834, 248, nullptr, nullptr, -1,
     32, 0x02, -1, 10, nullptr},
    {"Wordart", "CDispVariateWordart", G::Variable, "Art Wword Variable", 32836, 263, nullptr,
     nullptr, -1, 32, 0x03, -1, 7, nullptr},
    {"PicAnimation", "CDispVariatePicAnim", G::Variable, "Picture Animation", 32837, 281, nullptr,
     nullptr, -1, 32, 0x04, -1, 4, nullptr},
    {"IconRotate", "CDispVariateRotate", G::Variable, "Icon Rotation", 32839, 282, nullptr, nullptr,
     -1, 32, 0x05, -1, 12, nullptr},
    {"BitIcon", "CDispVariateBitIcon", G::Variable, "Variable Icons", 32840, 294, nullptr, nullptr,
     -1, 32, 0x06, -1, 12, nullptr},
    {"ASCII", "CDispVariateASC", G::Variable, "Data Variable", 32842, 304, nullptr, nullptr, -1, 32,
     0x10, -1, 13, &make<CDispVariateASC>},
    {"GBK", "CDispVariateGBK", G::Variable, "Text Display", 32845, 32845, nullptr, nullptr, -1, 32,
     0x11, -1, 13, nullptr},
    {"RollGBK", "CDispVariateRollGBK", G::Variable, "Scrolling Text Display", 32951, 537, nullptr,
     nullptr, -1, 32, 0x14, -1, 11, nullptr},
    {"RTCDisp", "CDispVariateRTC", G::Variable, "RTC Display", 32846, 324, nullptr, nullptr, -1, 32,
     0x12, 0, 13, nullptr},
    {"Dial", "CDispVariateDial", G::Variable, "Clock Display", 32848, 335, nullptr, nullptr, -1, 32,
     0x12, 1, 13, nullptr},
    {"HexDisp", "CDispVariateHex", G::Variable, "Time Variable", 32850, 343, nullptr, nullptr, -1,
     32, 0x13, -1, 13, nullptr},
    {"Trend", "CDispVariateTrend", G::Variable, "Real-time Curve", 32851, 344, nullptr, nullptr, -1,
     32, 0x20, -1, 10, nullptr},
    {"Graph", "CDispVariateGraph", G::Variable, "Basic Ggraphics", 32852, 351, nullptr, nullptr, -1,
     32, 0x21, -1, 5, nullptr},
    {"ListDisp", "CDispVariateList", G::Variable, "List Display", 32854, 32854, nullptr, nullptr,
     -1, 32, 0x22, -1, 12, nullptr},
    {"VariateTwoCode", "CDispVariateTwoCode", G::Variable, "Qr Code Display", 32930, 32930, nullptr,
     nullptr, -1, 32, 0x25, -1, 4, nullptr},
};

} // namespace

QString KindInfo::defaultDisplayName() const {
    return nameId ? strings::text(nameId) : QString::fromUtf8(fixedDisplayName);
}

QString KindInfo::defaultCanvasName() const {
    return nameId ? strings::text(nameId) : QString::fromUtf8(fixedCanvasName);
}

bool KindInfo::recordsLast() const {
    return qstrcmp(keyword, "IconRotate") == 0;
}

const std::vector<KindInfo>& KindRegistry::all() {
    return kKinds;
}

const KindInfo* KindRegistry::byKeyword(const QByteArray& keyword) {
    for (const KindInfo& kind : kKinds)
        if (keyword == kind.keyword)
            return &kind;
    return nullptr;
}

const KindInfo* KindRegistry::byCommand(int command) {
    for (const KindInfo& kind : kKinds)
        if (kind.command == command)
            return &kind;
    return nullptr;
}

std::vector<const KindInfo*> KindRegistry::byTouchTypeCode(int lowByte) {
    std::vector<const KindInfo*> found;
    for (const KindInfo& kind : kKinds)
        if (kind.group == KindGroup::Touch && kind.typeCode != 0 &&
            (kind.typeCode & 0xFF) == lowByte)
            found.push_back(&kind);
    return found;
}

const KindInfo* KindRegistry::byRecordType(int recordType, int vp) {
    for (const KindInfo& kind : kKinds) {
        if (kind.group != KindGroup::Variable || kind.recordType != recordType)
            continue;
        if (kind.fixedVP < 0 || kind.fixedVP == ((vp & 0xFF) == 0 ? 0 : 1))
            return &kind;
    }
    return nullptr;
}

std::unique_ptr<CDiagramEntity> KindRegistry::create(const KindInfo& kind, int pageNumber) {
    if (!kind.factory)
        return nullptr;
    std::unique_ptr<CDiagramEntity> entity = kind.factory();
    entity->pageNumber = pageNumber;
    entity->SetDisplayName(toGbk(kind.defaultDisplayName()));
    entity->SetCanvasName(toGbk(kind.defaultCanvasName()));
    return entity;
}

} // namespace tavo
