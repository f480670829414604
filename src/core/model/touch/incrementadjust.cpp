/*
 * Lays out the 32-byte record of the "+"/"-" adjustment control, builds its property rows, draws
 * it and runs it in the effect preview. fields() ties each member to a byte offset after the
 * constant 0xFE at byte 16. properties() builds the editor rows once; the two bound rows look up
 * their range from the current write mode each time they are filled or edited. In the preview,
 * OnPreviewPress calls Adjust on the press and, unless singleShot is set, on each hold tick.
 * Adjust reads the current value out of the variable's word by write mode, steps it and writes it
 * back through writeByMode.
 */
#include "incrementadjust.h"

#include "model/kindregistry.h"
#include "model/previewstate.h"
#include "touchitems.h"

namespace tavo {

namespace {

// Text ids of the property labels and choice texts, looked up through strings::text.
enum Text {
    Way = 180,
    OverLimit = 181,
    Step = 182,
    LowerBound = 183,
    UpperBound = 184,
    KeyMode = 185,
    Stop = 186,
    Cycle = 187,
    Continuously = 188,
    OnceOnly = 189,
    FastRepeat = 596,
};

// Index 0 is the decrement and 1 the increment, matching the values increment holds.
QStringList wayLabels() {
    return {QStringLiteral("--"), QStringLiteral("++")};
}

QStringList limitLabels() {
    return {strings::text(Stop), strings::text(Cycle)};
}

QStringList keyModeLabels() {
    return {strings::text(Continuously), strings::text(OnceOnly)};
}

// The spin range of the bounds in a variable mode.
std::pair<int, int> boundRange(int mode) {
    // A bit holds only 0 or 1, so both bounds must stay within that.
    if (isBitMode(mode))
        return {0, 1};
    // One byte of the word: 0 to 255.
    if (mode == WriteHighByte || mode == WriteLowByte)
        return {0, 255};
    // The whole word, which Adjust reads as a signed 16-bit value.
    return {-32768, 32767};
}

} // namespace

constinit const KindInfo CDiagramEntityIncrementAdjust::descriptor = {
    .keyword = "IncrementAdjust",
    .className = "CDiagramEntityIncrementAdjust",
    .group = KindGroup::Touch,
    .menuText = "Incremental Adjustment",
    .command = 32811,
    .nameId = 190,
    .typeCode = 0xFE02,
    .recordBytes = 32,
    .factory = &createEntity<CDiagramEntityIncrementAdjust>,
    .fields = &CDiagramEntityIncrementAdjust::fields,
    .properties = &CDiagramEntityIncrementAdjust::properties,
};

CDiagramEntityIncrementAdjust::CDiagramEntityIncrementAdjust() : CDiagramEntity(descriptor) {}

const FieldList& CDiagramEntityIncrementAdjust::fields() {
    using K = CDiagramEntityIncrementAdjust;
    // The bounds are signed words, so negative bounds such as -100 survive saving and loading; the
    // other words and bytes are unsigned.
    static const FieldList list({
        constantByte(16, 0xFE),
        number<&K::variableAddress>("variableAddress", wordAt(17)),
        number<&K::writeMode>("writeMode", byteAt(19)),
        number<&K::increment>("increment", byteAt(20)),
        number<&K::wrapAround>("wrapAround", byteAt(21)),
        number<&K::step>("step", wordAt(22)),
        number<&K::lowerBound>("lowerBound", signedWordAt(24)),
        number<&K::upperBound>("upperBound", signedWordAt(26)),
        number<&K::singleShot>("singleShot", byteAt(28)),
        number<&K::fastRepeat>("fastRepeat", byteAt(29)),
    });
    return list;
}

const PropertyBindings& CDiagramEntityIncrementAdjust::properties() {
    using K = CDiagramEntityIncrementAdjust;
    // Built on the first call and shared by every entity of this kind.
    static const PropertyBindings rows = [] {
        // The bounds' spin range follows the variable mode.
        const auto bound = [](int id, int K::*field) {
            return std::make_pair(
                [id, field](const K& e, PropertySheet& sheet, const EditContext&) {
                    // The range is read at fill time, so after the write mode changes, a refill
                    // shows the new spin limits; filling does not change the stored bound.
                    const auto [low, high] = boundRange(e.writeMode);
                    sheet.addNumber(id, e.*field, high).minimum = low;
                },
                [field](K& e, int code, const PropertyItem& item, EditContext&) {
                    if (code != ValueCommitted && code != TextTyping)
                        return NotifyResult{};
                    const auto [low, high] = boundRange(e.writeMode);
                    // Typed or committed text is kept within the mode's range, e.g. 300 typed in
                    // high-byte mode gives 255.
                    e.*field = clampedNumber(item.text(), low, high);
                    return NotifyResult{true, false, false, true};
                });
        };
        const auto lower = bound(LowerBound, &K::lowerBound);
        const auto upper = bound(UpperBound, &K::upperBound);

        BindingList<K> rows;
        touchItems(rows, true, {strings::ButtonEffect, strings::AudioFile})
            .category(strings::VariableAttributes)
            .address(strings::VariableAddress, &K::variableAddress);
        writeModeItems(rows, 179, &K::writeMode);
        // Way and step redraw the canvas because Paint shows both as the sign text.
        rows.choice(Way, &K::increment, &wayLabels, Redraw)
            .number(Step, &K::step, 0, 32767, Live | Redraw)
            .choice(KeyMode, &K::singleShot, &keyModeLabels)
            .custom(LowerBound, lower.first, lower.second)
            .custom(UpperBound, upper.first, upper.second)
            .choice(OverLimit, &K::wrapAround, &limitLabels)
            .check(
                FastRepeat, [](const K& e) { return e.fastRepeat != 0; },
                [](K& e, bool on) { e.fastRepeat = on ? 1 : 0; });
        return rows.take();
    }();
    return rows;
}

QString CDiagramEntityIncrementAdjust::recordProblem(const RecordContext& context) const {
    // A bad write mode is reported before the checks every entity shares.
    if (const QString problem = writeModeProblem(writeMode); !problem.isEmpty())
        return problem;
    return CDiagramEntity::recordProblem(context);
}

void CDiagramEntityIncrementAdjust::Paint(QPainter& painter, const QRect& rect,
                                          const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    // E.g. increment 1 and step 5 give "+5"; increment 0 and step 5 give "-5".
    paintKindSign(painter, rect, *this, QString(increment ? u'+' : u'-') + QString::number(step));
    PaintCanvasName(painter, rect, settings);
}

void CDiagramEntityIncrementAdjust::Adjust(PreviewState& state) const {
    const int at = variableAddress & 0xFFFF;
    const std::uint16_t word = state.word(at);
    if (isBitMode(writeMode)) {
        // The bit number is the mode minus WriteBit0, e.g. mode 18 reads bit 2.
        const bool set = (word >> (writeMode - WriteBit0)) & 1;
        // With wrapAround the bit toggles on each adjustment; otherwise "++" sets it and "--"
        // clears it. Step and bounds play no part.
        const bool next = wrapAround ? !set : increment != 0;
        writeByMode(state, at, writeMode, next ? 1 : 0);
        return;
    }
    // The current value comes from the part of the word the mode writes, so 0xFFFF reads as -1 in
    // word mode and as 255 in either byte mode.
    int value;
    if (writeMode == WriteHighByte)
        value = word >> 8;
    else if (writeMode == WriteLowByte)
        value = word & 0xFF;
    else if (writeMode == WriteWord)
        value = qint16(word);
    else
        return; // a mode the module does not know: nothing is adjusted
    // Computed wide, so that a step near the ends of the range cannot overflow.
    long long result = (long long)value + (increment ? step : -(long long)step);
    // Crossing a bound jumps to a bound, not by the remainder: value 98, step 5, bounds 0 to 100
    // give 103, so the result is 100 when stopping and 0 when wrapping.
    if (result > upperBound)
        result = wrapAround ? lowerBound : upperBound;
    else if (result < lowerBound)
        result = wrapAround ? upperBound : lowerBound;
    writeByMode(state, at, writeMode, int(result));
}

void CDiagramEntityIncrementAdjust::OnPreviewPress(PreviewPress press, QPoint,
                                                   PreviewState& state) {
    // The press adjusts at once, after its audio starts.
    if (press == PreviewPress::Press) {
        if (kind() & KindAudio)
            state.playAudio(audioNumber());
        Adjust(state);
        // Ending the hold here means no Hold ticks follow, so the press is the only adjustment.
        if (singleShot)
            state.endHold();
    } else if (press == PreviewPress::Hold && !singleShot) {
        Adjust(state);
    }
}

} // namespace tavo
