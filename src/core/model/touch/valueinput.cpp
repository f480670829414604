/*
 * Implements the "Data Entry" touch control: its record layout, its property rows and its drawing
 * on the canvas and in the preview. A release in the preview opens a keyboard. OnPreviewKey edits
 * the typed text kept in PreviewState. OK runs commit, which uses CommitValue to turn the text
 * into a number, range-checks it when the limits are on, and writes it to variableAddress in the
 * layout set by variableType. The limit rows built by limitRow read variableType and limitsOn(),
 * so their range and read-only state follow those two values.
 */
#include "valueinput.h"

#include "common/translations.h"
#include "keyboardinput.h"
#include "model/asciitext.h"
#include "model/keycodes.h"
#include "model/kindregistry.h"
#include "model/previewstate.h"

#include <QPainter>

#include <climits>

namespace tavo {

namespace {

// Ids of translated texts, passed to strings::text or strings::caption and also used as the ids of
// the property rows they label.
enum Text {
    VariableTypeItem = 139,
    IntegerDigits = 140,
    DecimalDigits = 141,
    TextLocation = 142,
    FontWidth = 145,
    CursorColor = 146,
    DisplayMode = 147,
    LimitsOn = 154,
    LowerLimit = 155,
    UpperLimit = 156,
    FirstType = 157,
    Inverse = 554,
    TextWindow = 581,
};

using K = CDiagramEntityValueInput;

// Five labels, from FirstType to FirstType + 4, one for each of the five VariableType values in
// the order of their numbers.
QStringList typeLabels() {
    QStringList labels;
    for (int i = 0; i < 5; ++i)
        labels << strings::text(FirstType + i);
    return labels;
}

QStringList displayLabels() {
    return {strings::text(215), strings::text(214)};
}

// The spin range of the limits for a variable type.
std::pair<int, int> limitRange(int type) {
    // For example, a HighByte variable gets the spin range 0 to 255. DoubleWord, EightBytes and
    // any unknown type fall to the default 32-bit range.
    switch (type) {
    case K::Word:
        return {-32768, 65535};
    case K::HighByte:
    case K::LowByte:
        return {0, 255};
    default:
        return {-2147483647, 2147483646};
    }
}

// A run of decimal digits as a number, held at the largest 64-bit value when it is longer.
qint64 digitsValue(QByteArrayView digits) {
    // Expects only the characters '0' to '9'; an empty run gives 0. Each step checks before
    // multiplying, so value * 10 + 9 can never pass LLONG_MAX. "12345" builds 1, 12, 123, 1234,
    // 12345.
    qint64 value = 0;
    for (char c : digits) {
        if (value > (LLONG_MAX - 9) / 10)
            return LLONG_MAX;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The row of a limit: read-only unless the limits are on, in the type's range.
auto limitRow(int id, int K::*field) {
    return std::make_pair(
        [id, field](const K& e, PropertySheet& sheet, const EditContext&) {
            // The range is looked up again on every build, so a change of variableType also
            // changes the bounds shown.
            const auto [low, high] = limitRange(e.variableType);
            PropertyItem& item = sheet.addNumber(id, e.*field, high);
            item.minimum = low;
            item.readOnly = !e.limitsOn();
        },
        [field](K& e, int code, const PropertyItem& item, EditContext& context) {
            // Any other notification code is ignored and returns a default result.
            if (code != ValueCommitted && code != TextTyping)
                return NotifyResult{};
            const auto [low, high] = limitRange(e.variableType);
            const int value = clampedNumber(item.text(), low, high);
            // While the limits are off, typing is let through. Committing the value the field
            // already holds is accepted, so leaving the row unchanged raises no refusal. Any other
            // value is refused with a reason that names the LimitsOn row.
            if (!e.limitsOn()) {
                if (code == TextTyping)
                    return NotifyResult{true};
                if (value == e.*field)
                    return NotifyResult{true, false, false, true}; // as it is: taken
                return refuseEdit(
                    context,
                    strings::text(strings::ReasonLimitsOff).arg(strings::caption(LimitsOn)));
            }
            e.*field = value;
            return NotifyResult{true, false, false, true};
        });
}

} // namespace

// recordBytes 64 matches the last field, inverseColor at byte 63. factory, fields and properties
// connect the kind to the shared entity code.
constinit const KindInfo CDiagramEntityValueInput::descriptor = {
    .keyword = "valueInput",
    .className = "CDiagramEntityValueInput",
    .group = KindGroup::Touch,
    .menuText = "Data Entry",
    .command = 32803,
    .nameId = 134,
    .typeCode = 0xFE00,
    .recordBytes = 64,
    .factory = &createEntity<CDiagramEntityValueInput>,
    .fields = &CDiagramEntityValueInput::fields,
    .properties = &CDiagramEntityValueInput::properties,
};

CDiagramEntityValueInput::CDiagramEntityValueInput() : CDiagramEntity(descriptor) {}

const FieldList& CDiagramEntityValueInput::fields() {
    // Byte offsets inside the 64-byte record. backgroundColor is the only field given no record
    // position.
    static const FieldList list({
        constantByte(16, 0xFE),
        number<&K::variableAddress>("variableAddress", wordAt(17)),
        number<&K::variableType>("variableType", byteAt(19)),
        number<&K::integerDigits>("integerDigits", byteAt(20)),
        number<&K::decimalDigits>("decimalDigits", byteAt(21)),
        number<&K::textX>("textX", wordAt(22)),
        number<&K::textY>("textY", wordAt(24)),
        number<&K::textColor>("textColor", rgb565At(26)),
        number<&K::fontNumber>("fontNumber", byteAt(28)),
        number<&K::fontWidth>("fontWidth", byteAt(29)),
        number<&K::cursorWhite>("cursorWhite", byteAt(30)),
        number<&K::displayNormal>("displayNormal", byteAt(31)),
        constantByte(32, 0xFE),
        number<&K::keyboardElsewhere>("keyboardElsewhere", byteAt(33)),
        number<&K::keyboardPage>("keyboardPage", pageWordAt(34)),
        number<&K::keyboardLeft>("keyboardLeft", wordAt(36)),
        number<&K::keyboardTop>("keyboardTop", wordAt(38)),
        number<&K::keyboardRight>("keyboardRight", wordAt(40)),
        number<&K::keyboardBottom>("keyboardBottom", wordAt(42)),
        number<&K::keyboardX>("keyboardX", wordAt(44)),
        number<&K::keyboardY>("keyboardY", wordAt(46)),
        constantByte(48, 0xFE),
        number<&K::limitEnabled>("limitEnabled", byteAt(49)),
        number<&K::lowerLimit>("lowerLimit", dwordAt(50)),
        number<&K::upperLimit>("upperLimit", dwordAt(54)),
        number<&K::backgroundColor>("backgroundColor"),
        number<&K::inverseColor>("inverseColor", byteAt(63)),
    });
    return list;
}

const PropertyBindings& CDiagramEntityValueInput::properties() {
    // Built once, on the first call, and shared by every instance.
    static const PropertyBindings rows = [] {
        // The lower and upper rows each pair a build closure with a notify closure.
        const auto lower = limitRow(LowerLimit, &K::lowerLimit);
        const auto upper = limitRow(UpperLimit, &K::upperLimit);
        const auto placement = [](const K& e) { return e.keyboard(); };
        BindingList<K> rows;
        // The LimitsOn check switches limitEnabled between kLimitsOn and 0, which limitsOn()
        // compares against. The limit rows below read that value to decide whether they are
        // read-only.
        touchItems(rows, true, {strings::ButtonEffect, strings::PageSwitch, strings::AudioFile})
            .check(
                Inverse, [](const K& e) { return e.inverseColor == kInverseOn; },
                [](K& e, bool on) { e.inverseColor = on ? kInverseOn : 0; })
            .category(strings::VariableAttributes)
            .address(strings::VariableAddress, &K::variableAddress)
            .choice(VariableTypeItem, &K::variableType, &typeLabels, Refill)
            .number(IntegerDigits, &K::integerDigits, 0, 255, Live | Redraw)
            .number(DecimalDigits, &K::decimalDigits, 0, 255, Live | Redraw);
        // The keyboard rows come between the variable rows and the text window rows.
        keyboardItems(rows, false);
        rows.category(TextWindow);
        // The typed text is right-aligned: the upper right corner of the rectangle drawn.
        pointItem(
            rows,
            PointItem<K>{TextLocation, 336, 337, &K::textX, &K::textY, true, {}, placement, true});
        // The font width has a minimum of 4. The same width sizes the characters, the cursor and
        // the area marker drawn in Paint.
        rows.color(strings::TextColor, &K::textColor)
            .font(strings::FontLocation, &K::fontNumber)
            .number(FontWidth, &K::fontWidth, 4, 255, Live | Redraw)
            .choice(CursorColor, &K::cursorWhite, &cursorColorLabels)
            .choice(DisplayMode, &K::displayNormal, &displayLabels)
            .check(
                LimitsOn, [](const K& e) { return e.limitsOn(); },
                [](K& e, bool on) { e.limitEnabled = on ? kLimitsOn : 0; }, Refill)
            .custom(LowerLimit, lower.first, lower.second)
            .custom(UpperLimit, upper.first, upper.second);
        return rows.take();
    }();
    return rows;
}

// Both placement accessors hand the whole entity to shared keyboard helpers.
QPoint CDiagramEntityValueInput::GetKeyboardOffset() const {
    return keyboardOffset(*this);
}

KeyboardPlacement CDiagramEntityValueInput::keyboard() const {
    return keyboardPlacement(*this);
}

QString CDiagramEntityValueInput::recordProblem(const RecordContext& context) const {
    // Only the five VariableType values 0 to 4 pass. Any other value is reported with its number
    // before the base checks run.
    if (variableType < Word || variableType > EightBytes)
        return strings::text(strings::ReasonVariableType).arg(variableType);
    return CDiagramEntity::recordProblem(context);
}

void CDiagramEntityValueInput::Paint(QPainter& painter, const QRect& rect,
                                     const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    // In password display (displayNormal 0), the kind sign carries "***".
    paintKindSign(painter, rect, *this, displayNormal ? QString() : QStringLiteral("***"));
    PaintCanvasName(painter, rect, settings);
    // The keyboard area and the text area are drawn only while the control is selected.
    if (!GetSelected())
        return;
    paintKeyboardArea(painter, *this);
    // The text's upper right corner.
    paintShownArea(painter, zoom, QRect(textX - 2 * fontWidth, textY, 2 * fontWidth, 2 * fontWidth),
                   QStringLiteral("123"));
}

// ---------------------------------------------------------------------------------------------
// Preview

void CDiagramEntityValueInput::OnPreviewPress(PreviewPress press, QPoint, PreviewState& state) {
    // Only the release opens the keyboard; a press does nothing.
    if (press != PreviewPress::Release)
        return;
    openKeyboard(*this, state, keyboard(), {}, 0);
    // The page the module turns to when the input ends waits in the page registers.
    if (switchPage != -1)
        state.setPageRegisters(switchPage);
}

void CDiagramEntityValueInput::OnPreviewKey(int keyCode, PreviewState& state) {
    // The text is edited on a copy and stored back once at the end. Keys that change nothing
    // return early and leave the state untouched.
    QByteArray text = state.typedText();
    const int key = keyCode & 0xFF;
    // Digits and '.' are dropped once kMaxTyped characters are reached, and '.' is also dropped
    // when the text already has one.
    if (key >= '0' && key <= '9') {
        if (text.size() < kMaxTyped)
            text += char(key);
    } else if (key == '.') {
        if (!text.contains('.') && text.size() < kMaxTyped)
            text += '.';
    } else if (key == '-') {
        // '-' toggles a leading sign. Removing the sign works even at kMaxTyped characters; adding
        // it does not.
        if (text.startsWith('-'))
            text.remove(0, 1);
        else if (text.size() < kMaxTyped)
            text.prepend('-');
    } else if (key == keys::Backspace) {
        // Backspace removes the last character, and on an empty text it leaves it empty.
        text.chop(1);
    } else if (key == keys::Ok) {
        commit(state);
        return;
    } else if (key == keys::Cancel) {
        closeKeyboard(state);
        return;
    } else {
        return;
    }
    state.setTypedText(text, int(text.size()));
}

// Worked example: "-1234.5" with integerDigits 3 and decimalDigits 2. The sign is taken and the
// text becomes "1234.5". The integer part is "1234" and the fraction is "5". The integer part is
// cut to "234" and the fraction padded to "50", so digitsValue("23450") gives 23450, returned as
// -23450. No decimal point is stored; decimalDigits only fixes how many digits follow the integer
// part.
std::optional<qint64> CDiagramEntityValueInput::CommitValue(const QByteArray& typed) const {
    const bool negative = typed.startsWith('-');
    QByteArray text = typed;
    // Removes every '-'; OnPreviewKey only ever places one, at the front.
    text.replace('-', QByteArray());
    const qsizetype point = text.indexOf('.');
    const QByteArray integer = point < 0 ? text : text.left(point);
    const QByteArray fraction = point < 0 ? QByteArray() : text.mid(point + 1);
    if (limitsOn()) {
        // The limit check uses the whole typed integer part, before it is cut to integerDigits. In
        // the example above, -1234 is compared, not -234.
        const qint64 whole = negative ? -digitsValue(integer) : digitsValue(integer);
        if (whole < lowerLimit || whole > upperLimit)
            return std::nullopt;
    }
    // Negative digit counts count as 0.
    const int n = std::max(integerDigits, 0), d = std::max(decimalDigits, 0);
    const QByteArray kept = integer.right(n);
    const QByteArray decimals =
        fraction.left(d) + QByteArray(d - std::min<qsizetype>(fraction.size(), d), '0');
    const qint64 value = digitsValue(kept + decimals);
    return negative ? -value : value;
}

void CDiagramEntityValueInput::commit(PreviewState& state) const {
    const std::optional<qint64> value = CommitValue(state.typedText());
    if (!value)
        return; // outside the limits: the keyboard stays open
    // Converting to unsigned keeps the two's-complement bits, so a negative value such as -1
    // written as a Word gives 0xFFFF.
    const auto v = quint64(*value);
    // Only the low 16 bits of the address are used.
    const int at = variableAddress & 0xFFFF;
    switch (variableType) {
    case Word:
        state.setWord(at, std::uint16_t(v));
        break;
    case DoubleWord:
        // The high word goes at the address and the low word at the next one.
        state.writeWords(at, {std::uint16_t(v >> 16), std::uint16_t(v)});
        break;
    case HighByte:
        // The value's low byte goes into the high byte, and the stored low byte is kept. With
        // 0x1234 typed and 0xABCD stored, the word becomes 0x34CD. As LowByte it would become
        // 0xAB34.
        state.setWord(at, std::uint16_t(((v & 0xFF) << 8) | (state.word(at) & 0xFF)));
        break;
    case LowByte:
        state.setWord(at, std::uint16_t((state.word(at) & 0xFF00) | (v & 0xFF)));
        break;
    case EightBytes:
        // Four words, most significant first, starting at the address.
        state.writeWords(at, {std::uint16_t(v >> 48), std::uint16_t(v >> 32),
                              std::uint16_t(v >> 16), std::uint16_t(v)});
        break;
    default:
        break; // a type the module does not know: nothing is written
    }
    // The keyboard also closes for an unknown type; only a value outside the limits keeps it open.
    closeKeyboard(state);
}

void CDiagramEntityValueInput::PaintPreviewText(QPainter& painter,
                                                const PreviewState& state) const {
    QByteArray text = state.typedText();
    // In password display, each character is drawn as '*', so the width still follows the number
    // of characters typed.
    if (!displayNormal)
        text.fill('*');
    // The width is at least 1, so neither the text width nor the cursor collapses to zero.
    const int width = std::max(fontWidth, 1);
    // The text ends at textX. For example, 3 characters at width 16 with textX 200 start at x 152.
    const QPoint origin(textX - int(text.size()) * width, textY);
    drawAsciiText(painter, state.asciiFont(fontNumber), width, text, origin, toQColor(textColor));
    // The cursor sits at textX, just right of the text. It is one eighth of the width wide (at
    // least 1 pixel) and twice the width tall.
    if (state.cursorVisible())
        painter.fillRect(QRect(textX, textY, std::max(width / 8, 1), 2 * width),
                         cursorWhite ? Qt::white : Qt::black);
}

} // namespace tavo
