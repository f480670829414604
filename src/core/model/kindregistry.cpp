/*
 * Holds the table of every control kind and finds a kind by its keyword, its menu command, or the
 * bytes of a touch or display-variable record. Each lookup scans all() in menu order and returns
 * the first kind that matches, so where two kinds could match, their order in the table decides. A
 * record shared by several kinds of one type code is settled by each kind's RecordClaim. create
 * builds a new entity through the kind's factory and gives it the kind's default names, converted
 * to GBK.
 */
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
#include "variables/dispvariateanimation.h"
#include "variables/dispvariateasc.h"
#include "variables/dispvariatebiticon.h"
#include "variables/dispvariatedial.h"
#include "variables/dispvariategbk.h"
#include "variables/dispvariategraph.h"
#include "variables/dispvariatehex.h"
#include "variables/dispvariateicon.h"
#include "variables/dispvariatelist.h"
#include "variables/dispvariatepicanim.h"
#include "variables/dispvariaterollgbk.h"
#include "variables/dispvariaterotate.h"
#include "variables/dispvariatertc.h"
#include "variables/dispvariateslide.h"
#include "variables/dispvariatetrend.h"
#include "variables/dispvariatetwocode.h"
#include "variables/dispvariatewordart.h"

namespace tavo {

bool RecordClaim::claims(QByteArrayView record) const {
    if (offset < 0)
        return true;
    // A record too short to reach the offset reads a 0 there; with offset 5, value 1 and equal
    // false, the record is claimed whenever its byte 5 is not 1.
    const int byte = offset < record.size() ? uchar(record[offset]) : 0;
    return (byte == value) == equal;
}

QString KindInfo::defaultDisplayName() const {
    // A nonzero string id takes precedence over the fixed UTF-8 names.
    return nameId ? strings::text(nameId) : QString::fromUtf8(fixedDisplayName);
}

QString KindInfo::defaultCanvasName() const {
    return nameId ? strings::text(nameId) : QString::fromUtf8(fixedCanvasName);
}

QString KindInfo::recordName() const {
    return recordNameId ? strings::text(recordNameId) : defaultDisplayName();
}

QString KindInfo::iconPath() const {
    // A Qt resource path, for example ":/kinds/<keyword>.svg".
    return QStringLiteral(":/kinds/%1.svg").arg(QLatin1String(keyword));
}

// The kind list: every kind by its class's descriptor, in the order of the menus.
const std::vector<KindInfo>& KindRegistry::all() {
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
        CDispVariateIcon::descriptor,
        CDispVariateAnimation::descriptor,
        CDispVariateSlide::descriptor,
        CDispVariateWordart::descriptor,
        CDispVariatePicAnim::descriptor,
        CDispVariateRotate::descriptor,
        CDispVariateBitIcon::descriptor,
        CDispVariateASC::descriptor,
        CDispVariateGBK::descriptor,
        CDispVariateRollGBK::descriptor,
        CDispVariateRTC::descriptor,
        CDispVariateDial::descriptor,
        CDispVariateHex::descriptor,
        CDispVariateTrend::descriptor,
        CDispVariateGraph::descriptor,
        CDispVariateList::descriptor,
        CDispVariateTwoCode::descriptor,
    };
    // clang-format on
    return kinds;
}

// The pointers stay valid because the kind table is a static vector that is never changed after it
// is built.
const KindInfo* KindRegistry::byKeyword(QByteArrayView keyword) {
    // Asked once for every line of a project file: the keywords are measured once.
    static const std::vector<std::pair<QByteArrayView, const KindInfo*>> keywords = [] {
        std::vector<std::pair<QByteArrayView, const KindInfo*>> list;
        for (const KindInfo& kind : all())
            list.emplace_back(QByteArrayView(kind.keyword), &kind);
        return list;
    }();
    for (const auto& [word, kind] : keywords)
        if (word == keyword)
            return kind;
    return nullptr;
}

const KindInfo* KindRegistry::byCommand(int command) {
    for (const KindInfo& kind : all())
        if (kind.command == command)
            return &kind;
    return nullptr;
}

const KindInfo* KindRegistry::byTouchRecord(QByteArrayView record) {
    // The key value is big-endian at bytes 14 and 15; a record shorter than 16 bytes reads as 0
    // and so resolves to the Button kind.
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
    // Byte 1 is the record type; kinds of the same type are told apart by their claims, in table
    // order.
    for (const KindInfo& kind : all())
        if (kind.group == KindGroup::Variable && kind.recordType == uchar(record[1]) &&
            kind.claim.claims(record))
            return &kind;
    return nullptr;
}

std::unique_ptr<CDiagramEntity> KindRegistry::create(const KindInfo& kind, int pageNumber) {
    // The factory is called without a check, so every kind passed here must have one.
    std::unique_ptr<CDiagramEntity> entity = kind.factory();
    entity->pageNumber = pageNumber;
    entity->SetDisplayName(toGbk(kind.defaultDisplayName()));
    entity->SetCanvasName(toGbk(kind.defaultCanvasName()));
    return entity;
}

} // namespace tavo
