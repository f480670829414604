/*
 * Describes the press-data control to the editor and runs it in the preview. The kEvents table
 * ties each of the three events to its six members and its property ids. The record field list,
 * the property rows built by eventItems, the mode check in recordProblem, the initial-text image
 * and Perform all walk those same three rows. In the preview a press, hold or release picks a row
 * by its Event value, and Perform reads the source block from the variable memory. It then copies
 * the block to the target, sends it to the host or writes it into the registers.
 */
#include "pressbutton.h"

#include "common/initialmemory.h"
#include "common/translations.h"
#include "model/kindregistry.h"
#include "model/previewstate.h"
#include "touchitems.h"

namespace tavo {

namespace {

using K = CDiagramEntityPressButton;

// The members and property items of one event.
struct EventItems {
    int K::*mode;
    int K::*source;
    int K::*target;
    int K::*length;
    QByteArray K::*sourceInit;
    QByteArray K::*targetInit;
    // Property ids: the category first, then one per row; eventItems adds the rows in the order
    // mode, length, source, source text, target, target text.
    int category, modeId, lengthId, sourceId, sourceInitId, targetId, targetInitId;
};

// Perform indexes this table by Event, so the rows must stay in the order FirstPress, Held, Lift.
const EventItems kEvents[] = {
    {&K::pressMode, &K::pressSource, &K::pressTarget, &K::pressLength, &K::pressSourceInit,
     &K::pressTargetInit, 583, 515, 524, 516, 586, 517, 587},
    {&K::holdMode, &K::holdSource, &K::holdTarget, &K::holdLength, &K::holdSourceInit,
     &K::holdTargetInit, 584, 518, 525, 520, 588, 521, 589},
    {&K::releaseMode, &K::releaseSource, &K::releaseTarget, &K::releaseLength,
     &K::releaseSourceInit, &K::releaseTargetInit, 585, 519, 526, 522, 590, 523, 591},
};

// A label's index is its Mode value ("0x02" is SendToHost), so the mode row stores the index of
// the chosen text.
QStringList modeLabels() {
    return {QStringLiteral("0x00"), QStringLiteral("0x01"), QStringLiteral("0x02"),
            QStringLiteral("0x03")};
}

// Registers from this address on are not written by a block.
constexpr int kRegisterEnd = 255;

// Shared by the mode row and the length row, which both refuse an odd length for copying.
QString oddLengthMessage() {
    return strings::text(strings::ReasonOddLength);
}

// length bytes of the variable memory from the word at address on, high byte first; cut at the
// end of the memory.
QByteArray readBlock(const PreviewState& state, int address, int length) {
    QByteArray block;
    // k / 2 picks the word and k % 2 the byte. From 0x100 with length 3 the bytes are the high and
    // low byte of 0x100 and the high byte of 0x101. From 0xFFFF with length 4 the loop stops after
    // two bytes, so the block can be shorter than length.
    for (int k = 0; k < length && address + k / 2 <= 0xFFFF; ++k) {
        const std::uint16_t word = state.word(address + k / 2);
        block += char(k % 2 ? word & 0xFF : word >> 8);
    }
    return block;
}

// Writes the bytes into the variable memory from the word at address on, as one block; an odd
// last byte keeps the low byte of its word.
void writeBlock(PreviewState& state, int address, const QByteArray& block) {
    QList<std::uint16_t> words;
    // Pairs the bytes into words, high byte first. For "ABC" at 0x10 the words are A,B at 0x10 and
    // C with the old low byte of 0x11 at 0x11. Words past 0xFFFF are dropped.
    for (qsizetype k = 0; k < block.size() && address + k / 2 <= 0xFFFF; k += 2) {
        const int at = address + int(k / 2);
        const int low = k + 1 < block.size() ? uchar(block[k + 1]) : state.word(at) & 0xFF;
        words << std::uint16_t((uchar(block[k]) << 8) | low);
    }
    // A zero length gives no words and so no write call.
    if (!words.isEmpty())
        state.writeWords(address, words);
}

// Adds one event's category and its six rows. It is called once per kEvents row, so the rows
// follow the press, hold, release order.
void eventItems(BindingList<K>& rows, const EventItems& ev) {
    rows.category(ev.category)
        .custom(
            ev.modeId,
            [ev](const K& e, PropertySheet& sheet, const EditContext&) {
                // A stored mode outside 0..3 has no label, and value() then shows an empty text.
                sheet.addList(ev.modeId, modeLabels().value(e.*ev.mode), modeLabels(), false);
            },
            [ev](K& e, int code, const PropertyItem& item, EditContext& context) {
                // A text that matches no label gives -1, and the edit is dropped, as is any code
                // other than ValueCommitted.
                const qsizetype mode = modeLabels().indexOf(item.text());
                if (code != ValueCommitted || mode < 0)
                    return NotifyResult{};
                // Copying takes whole words: an odd length is refused, also when the mode is
                // the one the control has (a line edited by hand).
                if (mode == K::CopyToTarget && (e.*ev.length) % 2)
                    return refuseEdit(context, oddLengthMessage());
                e.*ev.mode = int(mode);
                return NotifyResult{true, false, false, true};
            })
        .custom(
            ev.lengthId,
            [ev](const K& e, PropertySheet& sheet, const EditContext&) {
                sheet.addNumber(ev.lengthId, e.*ev.length, 255);
            },
            [ev](K& e, int code, const PropertyItem& item, EditContext& context) {
                if (code != ValueCommitted)
                    return NotifyResult{};
                // The typed number is passed through clampedNumber with bounds 0 and 255, the
                // range of the record's length byte. With mode CopyToTarget a typed 7 is refused
                // and the old length stays, while 8 is taken.
                const int length = clampedNumber(item.text(), 0, 255);
                if (e.*ev.mode == K::CopyToTarget && length % 2)
                    return refuseEdit(context, oddLengthMessage());
                e.*ev.length = length;
                return NotifyResult{true, false, false, true};
            });
    // Addresses are applied while typing; the initial texts are kept as typed.
    const auto initialText = [&rows](int id, QByteArray K::*field) {
        rows.custom(
            id,
            [id, field](const K& e, PropertySheet& sheet, const EditContext&) {
                sheet.addText(id, textOf(e.*field));
            },
            [field](K& e, int code, const PropertyItem& item, EditContext&) {
                if (code != ValueCommitted)
                    return NotifyResult{};
                // The typed text is stored through bytesOf; WriteInitialValues later places these
                // bytes at the event's address.
                e.*field = bytesOf(item.text());
                return NotifyResult{true, false, false, true};
            });
    };
    // Source address, its initial text, target address, its initial text: this call order is the
    // row order on the page.
    rows.address(ev.sourceId, ev.source);
    initialText(ev.sourceInitId, ev.sourceInit);
    rows.address(ev.targetId, ev.target);
    initialText(ev.targetInitId, ev.targetInit);
}

} // namespace

// Registers the kind: its keyword, menu entry, record type code and 48-byte record, together with
// the factory, field list and property builder the registry calls.
constinit const KindInfo CDiagramEntityPressButton::descriptor = {
    .keyword = "PressButton",
    .className = "CDiagramEntityPressButton",
    .group = KindGroup::Touch,
    .menuText = "Press Data To Return",
    .command = 32941,
    .nameId = 514,
    .typeCode = 0xFE08,
    .recordBytes = 48,
    .factory = &createEntity<CDiagramEntityPressButton>,
    .fields = &CDiagramEntityPressButton::fields,
    .properties = &CDiagramEntityPressButton::properties,
};

CDiagramEntityPressButton::CDiagramEntityPressButton() : CDiagramEntity(descriptor) {}

const FieldList& CDiagramEntityPressButton::fields() {
    // Each event takes 8 bytes from 16, 24 and 32: a constant 0xFE byte, the mode byte, the source
    // and target words, and the length byte 7 bytes after the 0xFE. The six initial texts have no
    // record position.
    static const FieldList list({
        constantByte(16, 0xFE),
        number<&K::pressMode>("pressMode", byteAt(17)),
        number<&K::pressSource>("pressSource", wordAt(18)),
        number<&K::pressTarget>("pressTarget", wordAt(20)),
        number<&K::pressLength>("pressLength", byteAt(23)),
        constantByte(24, 0xFE),
        number<&K::holdMode>("holdMode", byteAt(25)),
        number<&K::holdSource>("holdSource", wordAt(26)),
        number<&K::holdTarget>("holdTarget", wordAt(28)),
        number<&K::holdLength>("holdLength", byteAt(31)),
        constantByte(32, 0xFE),
        number<&K::releaseMode>("releaseMode", byteAt(33)),
        number<&K::releaseSource>("releaseSource", wordAt(34)),
        number<&K::releaseTarget>("releaseTarget", wordAt(36)),
        number<&K::releaseLength>("releaseLength", byteAt(39)),
        text<&K::pressSourceInit>("pressSourceInit"),
        text<&K::pressTargetInit>("pressTargetInit"),
        text<&K::holdSourceInit>("holdSourceInit"),
        text<&K::holdTargetInit>("holdTargetInit"),
        text<&K::releaseSourceInit>("releaseSourceInit"),
        text<&K::releaseTargetInit>("releaseTargetInit"),
    });
    return list;
}

const PropertyBindings& CDiagramEntityPressButton::properties() {
    // Built once on first use: the shared touch items first, then three event groups in kEvents
    // order.
    static const PropertyBindings rows = [] {
        BindingList<K> rows;
        touchItems(rows, true, {strings::ButtonEffect, strings::PageSwitch, strings::AudioFile});
        for (const EventItems& ev : kEvents)
            eventItems(rows, ev);
        return rows.take();
    }();
    return rows;
}

QString CDiagramEntityPressButton::recordProblem(const RecordContext& context) const {
    // Checks press, hold, then release, and reports the first mode outside
    // Nothing..CopyToRegisters with that event's mode caption and value (for example 7). The base
    // check runs only when all three modes pass.
    for (const EventItems& ev : kEvents)
        if (this->*ev.mode < Nothing || this->*ev.mode > CopyToRegisters)
            return strings::text(strings::ReasonEventMode)
                .arg(strings::caption(ev.modeId))
                .arg(this->*ev.mode);
    return CDiagramEntity::recordProblem(context);
}

void CDiagramEntityPressButton::WriteInitialValues(InitialMemory& memory) const {
    // With a key code or an audio number the header's words carry those, and the module keeps
    // no start-up texts for the control.
    if (kind() != KindTouch)
        return;
    for (const EventItems& ev : kEvents) {
        // Each address is cast to 16 bits, so 0x10005 lands at 5. Each event writes its source
        // text, then its target text.
        memory.setBytes(std::uint16_t(this->*ev.source), this->*ev.sourceInit);
        memory.setBytes(std::uint16_t(this->*ev.target), this->*ev.targetInit);
    }
}

void CDiagramEntityPressButton::ReadInitialValues(const QByteArray& memory) {
    // The texts were written without an end mark: each is taken up to the first zero byte (at
    // most kMaxInitialText bytes). Written again, they give the same memory image.
    const auto textAt = [&memory](int address) {
        // The address is masked to 16 bits and doubled into a byte offset, so address 0x20 reads
        // from byte 0x40. Near or past the end of the image, mid gives fewer bytes or none.
        const QByteArray bytes = memory.mid(qsizetype(address & 0xFFFF) * 2, kMaxInitialText);
        const qsizetype end = bytes.indexOf('\0');
        // If there is no zero byte, all bytes taken (up to 256) are kept.
        return end < 0 ? bytes : bytes.left(end);
    };
    for (const EventItems& ev : kEvents) {
        this->*ev.sourceInit = textAt(this->*ev.source);
        this->*ev.targetInit = textAt(this->*ev.target);
    }
}

void CDiagramEntityPressButton::Paint(QPainter& painter, const QRect& rect,
                                      const PaintSettings& settings) const {
    // Drawn in this order so that the canvas name lies on top of the box and the kind sign.
    PaintBox(painter, rect, settings);
    paintKindSign(painter, rect, *this);
    PaintCanvasName(painter, rect, settings);
}

// ---------------------------------------------------------------------------------------------
// Preview

void CDiagramEntityPressButton::OnPreviewPress(PreviewPress press, QPoint, PreviewState& state) {
    // Each press kind maps to its Event, which Perform uses as an index into kEvents; Move does
    // nothing.
    switch (press) {
    case PreviewPress::Press:
        Perform(FirstPress, state);
        break;
    case PreviewPress::Hold:
        Perform(Held, state);
        break;
    case PreviewPress::Release:
        Perform(Lift, state);
        // Called after Perform, so the release block is moved before the audio plays and the page
        // switches.
        playAudioAndSwitchPage(*this, state);
        break;
    case PreviewPress::Move:
        break;
    }
}

void CDiagramEntityPressButton::Perform(Event event, PreviewState& state) const {
    const EventItems& ev = kEvents[event];
    // Length is clamped to 0..255 and both addresses are masked to 16 bits, so a record length of
    // 300 reads 255 bytes.
    const int length = std::clamp(this->*ev.length, 0, 255);
    const int target = this->*ev.target & 0xFFFF;
    // The block is read for every mode, Nothing included, and may be shorter than length near
    // 0xFFFF.
    const QByteArray block = readBlock(state, this->*ev.source & 0xFFFF, length);
    switch (this->*ev.mode) {
    case CopyToTarget:
        writeBlock(state, target, block);
        break;
    case SendToHost:
        // An empty block, as with length 0, sends nothing.
        if (!block.isEmpty())
            state.sendToHost(block);
        break;
    case CopyToRegisters:
        // From target 250, an 8-byte block gives only its first 5 bytes, written to registers
        // 250..254. A target of 255 or more writes nothing.
        if (target < kRegisterEnd)
            state.writeRegisters(target, block.left(kRegisterEnd - target));
        break;
    // Nothing, and any value outside the enum, leaves the state unchanged.
    default:
        break;
    }
}

} // namespace tavo
