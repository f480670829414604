#include "kindregistry.h"

#include "common/gbk.h"
#include "common/strings.h"
#include "diagramentity.h"
#include "touch/asciiinput.h"
#include "touch/drag.h"
#include "touch/gbkinput.h"
#include "touch/hardwareset.h"
#include "touch/incrementadjust.h"
#include "touch/keyreturn.h"
#include "touch/popmenu.h"
#include "touch/pressbutton.h"
#include "touch/rotateadjust.h"
#include "touch/rtcsettings.h"
#include "touch/valueinput.h"
#include "variables/dispvariateasc.h"

namespace tavo {

bool RecordClaim::claims(QByteArrayView record) const {
    if (offset < 0)
        return true;
    const int byte = offset < record.size() ? uchar(record[offset]) : 0;
    return (byte == value) == equal;
}

QString KindInfo::defaultDisplayName() const {
    return nameId ? strings::text(nameId) : QString::fromUtf8(fixedDisplayName);
}

QString KindInfo::defaultCanvasName() const {
    return nameId ? strings::text(nameId) : QString::fromUtf8(fixedCanvasName);
}

// The kind list. A built kind is listed by its class's descriptor; a kind that is not built yet
// stands here with its identity only (no factory), so that menus, project files and module
// files already know it.
const std::vector<KindInfo>& KindRegistry::all() {
    using G = KindGroup;
    // clang-format off
    static const std::vector<KindInfo> kinds = {
        // Touch controls, in the order of the "Touch Configuration" menu.
        CDiagramEntity::descriptor,
        CDiagramEntityValueInput::descriptor,
        CDiagramEntityPopMenu::descriptor,
        CDiagramEntityIncrementAdjust::descriptor,
        CDiagramEntityDrag::descriptor,
        CDiagramEntityRTC::descriptor,
        CDiagramEntityKeyReturn::descriptor,
        CDiagramEntityASC::descriptor,
        CDiagramEntityGBK::descriptor,
        CDiagramEntityHardwareSet::descriptor,
        CDiagramEntityRotateAdjust::descriptor,
        CDiagramEntityPressButton::descriptor,
        // Display variables, in the order of the "Variable Configuration" menu.
        {.keyword = "VariateIcon", .className = "CDispVariateIcon", .group = G::Variable, .menuText = "Variable Icon", .command = 32829, .nameId = 231, .recordType = 0x00, .descriptionLength = 8},
        {.keyword = "V_Animation", .className = "CDispVariateAnimation", .group = G::Variable, .menuText = "Animation Icon", .command = 32832, .nameId = 242, .recordType = 0x01, .descriptionLength = 10},
        {.keyword = "V_Slide", .className = "CDispVariateSlide", .group = G::Variable, .menuText = "Slider Scale", .command = 32834, .nameId = 248, .recordType = 0x02, .descriptionLength = 10},
        {.keyword = "Wordart", .className = "CDispVariateWordart", .group = G::Variable, .menuText = "Art Wword Variable", .command = 32836, .nameId = 263, .recordType = 0x03, .descriptionLength = 7},
        {.keyword = "PicAnimation", .className = "CDispVariatePicAnim", .group = G::Variable, .menuText = "Picture Animation", .command = 32837, .nameId = 281, .recordType = 0x04, .descriptionLength = 4},
        {.keyword = "IconRotate", .className = "CDispVariateRotate", .group = G::Variable, .menuText = "Icon Rotation", .command = 32839, .nameId = 282, .recordType = 0x05, .descriptionLength = 12, .recordsLast = true},
        {.keyword = "BitIcon", .className = "CDispVariateBitIcon", .group = G::Variable, .menuText = "Variable Icons", .command = 32840, .nameId = 294, .recordType = 0x06, .descriptionLength = 12},
        CDispVariateASC::descriptor,
        {.keyword = "GBK", .className = "CDispVariateGBK", .group = G::Variable, .menuText = "Text Display", .command = 32845, .nameId = 32845, .recordType = 0x11, .descriptionLength = 13},
        {.keyword = "RollGBK", .className = "CDispVariateRollGBK", .group = G::Variable, .menuText = "Scrolling Text Display", .command = 32951, .nameId = 537, .recordType = 0x14, .descriptionLength = 11},
        {.keyword = "RTCDisp", .className = "CDispVariateRTC", .group = G::Variable, .menuText = "RTC Display", .command = 32846, .nameId = 324, .recordType = 0x12, .fixedVP = 0, .descriptionLength = 13, .claim = {.offset = 7, .value = 0, .equal = true}},
        {.keyword = "Dial", .className = "CDispVariateDial", .group = G::Variable, .menuText = "Clock Display", .command = 32848, .nameId = 335, .recordType = 0x12, .fixedVP = 1, .descriptionLength = 13, .claim = {.offset = 7, .value = 0, .equal = false}},
        {.keyword = "HexDisp", .className = "CDispVariateHex", .group = G::Variable, .menuText = "Time Variable", .command = 32850, .nameId = 343, .recordType = 0x13, .descriptionLength = 13},
        {.keyword = "Trend", .className = "CDispVariateTrend", .group = G::Variable, .menuText = "Real-time Curve", .command = 32851, .nameId = 344, .recordType = 0x20, .descriptionLength = 10},
        {.keyword = "Graph", .className = "CDispVariateGraph", .group = G::Variable, .menuText = "Basic Ggraphics", .command = 32852, .nameId = 351, .recordType = 0x21, .descriptionLength = 5},
        {.keyword = "ListDisp", .className = "CDispVariateList", .group = G::Variable, .menuText = "List Display", .command = 32854, .nameId = 32854, .recordType = 0x22, .descriptionLength = 12},
        {.keyword = "VariateTwoCode", .className = "CDispVariateTwoCode", .group = G::Variable, .menuText = "Qr Code Display", .command = 32930, .nameId = 32930, .recordType = 0x25, .descriptionLength = 4},
    };
    // clang-format on
    return kinds;
}

const KindInfo* KindRegistry::byKeyword(const QByteArray& keyword) {
    for (const KindInfo& kind : all())
        if (keyword == kind.keyword)
            return &kind;
    return nullptr;
}

const KindInfo* KindRegistry::byCommand(int command) {
    for (const KindInfo& kind : all())
        if (kind.command == command)
            return &kind;
    return nullptr;
}

const KindInfo* KindRegistry::byTouchRecord(QByteArrayView record) {
    const unsigned keyCode = record.size() >= 16 ? (uchar(record[14]) << 8) | uchar(record[15]) : 0;
    const unsigned high = keyCode >> 8;
    for (const KindInfo& kind : all()) {
        if (kind.group != KindGroup::Touch)
            continue;
        if (high != 0xFE && high != 0xFD) {
            if (kind.typeCode == 0)
                return &kind; // a plain Button
        } else if (kind.typeCode > 0 && unsigned(kind.typeCode & 0xFF) == (keyCode & 0xFF) &&
                   kind.claim.claims(record)) {
            return &kind;
        }
    }
    return nullptr;
}

const KindInfo* KindRegistry::byVariableRecord(QByteArrayView record) {
    if (record.size() < 2)
        return nullptr;
    for (const KindInfo& kind : all())
        if (kind.group == KindGroup::Variable && kind.recordType == uchar(record[1]) &&
            kind.claim.claims(record))
            return &kind;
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
