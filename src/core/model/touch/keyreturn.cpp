/*
 * Lays out the 32-byte record of the control that writes a fixed value, builds its property rows,
 * draws it and runs it in the effect preview. The value is edited as four hexadecimal digits or
 * picked through the UI services, and either way it is kept to 16 bits. In the preview only the
 * release acts: it plays the audio, writes returnValue through writeByMode and then, when
 * switchPage is not -1, shows that page.
 */
#include "keyreturn.h"

#include "model/kindregistry.h"
#include "model/previewstate.h"
#include "model/uiservices.h"
#include "touchitems.h"

namespace tavo {

constinit const KindInfo CDiagramEntityKeyReturn::descriptor = {
    .keyword = "KeyCodeReturn",
    .className = "CDiagramEntityKeyReturn",
    .group = KindGroup::Touch,
    .menuText = "Return Pressed Key Value",
    .command = 32818,
    .nameId = 203,
    .typeCode = 0xFE05,
    .recordBytes = 32,
    .factory = &createEntity<CDiagramEntityKeyReturn>,
    .fields = &CDiagramEntityKeyReturn::fields,
    .properties = &CDiagramEntityKeyReturn::properties,
};

CDiagramEntityKeyReturn::CDiagramEntityKeyReturn() : CDiagramEntity(descriptor) {}

const FieldList& CDiagramEntityKeyReturn::fields() {
    using K = CDiagramEntityKeyReturn;
    // The written value is a word at byte 20, after the address word and the write-mode byte.
    static const FieldList list({
        constantByte(16, 0xFE),
        number<&K::variableAddress>("variableAddress", wordAt(17), 2),
        number<&K::writeMode>("writeMode", byteAt(19)),
        number<&K::returnValue>("returnValue", wordAt(20)),
    });
    return list;
}

const PropertyBindings& CDiagramEntityKeyReturn::properties() {
    using K = CDiagramEntityKeyReturn;
    static const PropertyBindings rows = [] {
        BindingList<K> rows;
        touchItems(rows, true, {strings::ButtonEffect, strings::PageSwitch, strings::AudioFile})
            .custom(
                strings::Keys,
                [](const K& e, PropertySheet& sheet, const EditContext&) {
                    PropertyItem& item = sheet.addText(strings::Keys, hexWord(e.returnValue),
                                                       QStringLiteral("HHHH"));
                    item.browse = true;
                    item.description = strings::description(strings::KeyValueHelp);
                },
                [](K& e, int code, const PropertyItem& item, EditContext& context) {
                    // The value the control writes; its own key value stays its type code.
                    if (code == ValueCommitted) {
                        // Unreadable text gives 0, and the mask keeps 16 bits, e.g. "1FFFF" gives
                        // 0xFFFF.
                        e.returnValue = item.text().toInt(nullptr, 16) & 0xFFFF;
                    } else if (code == BrowsePressed && context.ui) {
                        const auto chosen =
                            context.ui->pickKeyCode(e.returnValue, context.projectFolder);
                        // A cancelled pick leaves returnValue as it was.
                        if (!chosen)
                            return NotifyResult{true};
                        e.returnValue = *chosen & 0xFFFF;
                    } else {
                        return NotifyResult{};
                    }
                    return NotifyResult{true, true, true, true};
                })
            .category(strings::VariableAttributes)
            .address(strings::VariableAddress, &K::variableAddress);
        writeModeItems(rows, 179, &K::writeMode, 504);
        return rows.take();
    }();
    return rows;
}

QString CDiagramEntityKeyReturn::recordProblem(const RecordContext& context) const {
    // A bad write mode is reported before the checks every entity shares.
    if (const QString problem = writeModeProblem(writeMode); !problem.isEmpty())
        return problem;
    return CDiagramEntity::recordProblem(context);
}

void CDiagramEntityKeyReturn::Paint(QPainter& painter, const QRect& rect,
                                    const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    // The canvas shows the value as a hexadecimal word.
    paintKindSign(painter, rect, *this, hexWord(returnValue));
    PaintCanvasName(painter, rect, settings);
}

void CDiagramEntityKeyReturn::OnPreviewPress(PreviewPress press, QPoint, PreviewState& state) {
    // Press and hold ticks are ignored, so each touch writes once.
    if (press != PreviewPress::Release)
        return;
    if (kind() & KindAudio)
        state.playAudio(audioNumber());
    // The write happens before the page switch.
    writeByMode(state, variableAddress, writeMode, returnValue);
    if (switchPage != -1)
        state.showPage(switchPage);
}

} // namespace tavo
