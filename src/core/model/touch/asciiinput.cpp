/*
 * Implements an ASCII text-entry touch control: its kind descriptor, the byte layout of its
 * 64-byte record, its property page, its record checks, its canvas drawing and its preview
 * behaviour. The field list maps members to record offsets 16 to 53 and places fixed 0xFE bytes at
 * 16, 32 and 48. The property rows are built once into a static list. In preview, a release opens
 * a keyboard with a starting text, each key goes through applyTextKey against target(), and
 * PaintPreviewText draws the typed text in the text area with optional masking and a cursor.
 * fontWidth is not edited directly: the Y lattice edit sets it to half the font height.
 */
#include "asciiinput.h"

#include "common/translations.h"
#include "keyboardinput.h"
#include "model/kindregistry.h"
#include "model/previewstate.h"
#include "textinput.h"

#include <QPainter>

namespace tavo {

namespace {

using K = CDiagramEntityASC;

// String ids of this kind's items. ReEntry and the id after it label the two entry modes.
enum Text {
    TextLength = 204,
    EntryMode = 205,
    LatticeX = 206,
    LatticeY = 207,
    StatusReturn = 208,
    DisplayMode = 210,
    ReEntry = 212,
    TextWindow = 581,
};

// The label index is what the choice row stores in entryMode: 0 for ReEntry's string, 1 for the
// next.
QStringList entryModeLabels() {
    return {strings::text(ReEntry), strings::text(ReEntry + 1)};
}

QStringList displayModeLabels() {
    return {strings::text(214), strings::text(215)};
}

} // namespace

// Ties the keyword "TextAsc" to this class; factory, fields and properties point at its statics.
constinit const KindInfo CDiagramEntityASC::descriptor = {
    .keyword = "TextAsc",
    .className = "CDiagramEntityASC",
    .group = KindGroup::Touch,
    .menuText = "ASCII Input",
    .command = 32821,
    .nameId = 211,
    .typeCode = 0xFE06,
    .recordBytes = 64,
    .claim = {.offset = 63, .value = 2, .equal = false},
    .factory = &createEntity<CDiagramEntityASC>,
    .fields = &CDiagramEntityASC::fields,
    .properties = &CDiagramEntityASC::properties,
};

CDiagramEntityASC::CDiagramEntityASC() : CDiagramEntity(descriptor) {}

const FieldList& CDiagramEntityASC::fields() {
    // Built on first call. Each entry pairs a member with its place in the record, and the
    // constantByte entries fix marker bytes.
    static const FieldList list({
        constantByte(16, 0xFE),
        number<&K::variableAddress>("variableAddress", wordAt(17), 2),
        number<&K::textLength>("textLength", byteAt(19)),
        number<&K::entryMode>("entryMode", byteAt(20)),
        number<&K::fontNumber>("fontNumber", byteAt(21)),
        number<&K::fontWidth>("fontWidth", byteAt(22)),
        number<&K::fontHeight>("fontHeight", byteAt(23)),
        number<&K::cursorColor>("cursorColor", byteAt(24)),
        number<&K::textColor>("textColor", rgb565At(25)),
        number<&K::areaLeft>("areaLeft", wordAt(27)),
        number<&K::areaTop>("areaTop", wordAt(29)),
        number<&K::statusReturn>("statusReturn", byteAt(31), 1),
        constantByte(32, 0xFE),
        number<&K::areaRight>("areaRight", wordAt(33)),
        number<&K::areaBottom>("areaBottom", wordAt(35)),
        number<&K::keyboardElsewhere>("keyboardElsewhere", byteAt(37)),
        number<&K::keyboardPage>("keyboardPage", pageWordAt(38)),
        number<&K::keyboardLeft>("keyboardLeft", wordAt(40)),
        number<&K::keyboardTop>("keyboardTop", wordAt(42)),
        number<&K::keyboardRight>("keyboardRight", wordAt(44)),
        number<&K::keyboardBottom>("keyboardBottom", wordAt(46)),
        constantByte(48, 0xFE),
        number<&K::keyboardX>("keyboardX", wordAt(49)),
        number<&K::keyboardY>("keyboardY", wordAt(51)),
        number<&K::passwordDisplay>("passwordDisplay", byteAt(53)),
        number<&K::backgroundColor>("backgroundColor"),
    });
    return list;
}

const PropertyBindings& CDiagramEntityASC::properties() {
    // Built once by an immediately invoked lambda. The order of the calls is the order of the rows
    // on the page.
    static const PropertyBindings rows = [] {
        BindingList<K> rows;
        touchItems(rows, true, {strings::ButtonEffect, strings::PageSwitch, strings::AudioFile})
            .category(strings::VariableAttributes)
            .address(strings::VariableAddress, &K::variableAddress);
        // The text length is limited to 1..kMaxTextLength, the same limits recordProblem checks.
        checkedNumber(rows, TextLength, &K::textLength, 1, kMaxTextLength, StoreOnly)
            .choice(EntryMode, &K::entryMode, &entryModeLabels);
        keyboardItems(rows, false);
        rows.category(TextWindow);
        displayAreaItem(rows);
        rows.color(strings::TextColor, &K::textColor).font(strings::FontLocation, &K::fontNumber);
        // The X lattice follows the Y lattice: it is shown, not edited.
        rows.custom(
            LatticeX,
            [](const K& e, PropertySheet& sheet, const EditContext&) {
                // Its maximum is kMaxCharHeight / 2, the largest width the Y lattice edit can
                // derive.
                sheet.addNumber(LatticeX, e.fontWidth, kMaxCharHeight / 2).readOnly = true;
            },
            [](K& e, int code, const PropertyItem& item, EditContext& context) {
                if (code != ValueCommitted)
                    return NotifyResult{};
                qint64 value = 0;
                // Committing the unchanged value is taken. Any other value is refused with a
                // message, leaving fontWidth as it was.
                if (parseNumber(item.text(), value) && value == e.fontWidth)
                    return NotifyResult{true, false, false, true}; // as it is: taken
                return refuseEdit(context, strings::text(strings::ReasonLatticeXFollows));
            });
        // The height must lie between kMinCharHeight and kMaxCharHeight and pass oddHeightRefusal.
        // The last argument sets fontWidth to half the height: 24 gives 12. Refill rebuilds the
        // grid so that the X lattice row shows the new width.
        checkedNumber(
            rows, LatticeY, &K::fontHeight, kMinCharHeight, kMaxCharHeight, Redraw | Refill,
            &oddHeightRefusal<K>, +[](K& e) { e.fontWidth = e.fontHeight / 2; });
        cursorColorItem(rows, &K::cursorColor, kWhiteCursor);
        rows.choice(DisplayMode, &K::passwordDisplay, &displayModeLabels)
            .check(
                StatusReturn, [](const K& e) { return e.statusReturn == kReportOn; },
                [](K& e, bool on) { e.statusReturn = on ? kReportOn : 0; });
        return rows.take();
    }();
    return rows;
}

QString CDiagramEntityASC::recordProblem(const RecordContext& context) const {
    // The length rule is checked again here because a problem refuses the record whatever the
    // property page allowed.
    if (textLength < 1 || textLength > kMaxTextLength)
        return strings::text(strings::ReasonTextLength).arg(textLength).arg(kMaxTextLength);
    if (const QString why = displayAreaProblem({areaLeft, areaTop, areaRight, areaBottom}, context);
        !why.isEmpty())
        return why;
    // The base class checks run only after this kind's own checks pass.
    return CDiagramEntity::recordProblem(context);
}

QPoint CDiagramEntityASC::GetKeyboardOffset() const {
    return keyboardOffset(*this);
}

TextLayout CDiagramEntityASC::layout() const {
    // A line is as wide as the text area, and characters are half as wide as they are tall. The
    // max calls keep the sizes non-zero: fontHeight 0 gives height 1 and width 1.
    return {areaRight - areaLeft, std::max(fontHeight, 1), std::max(fontHeight / 2, 1), false};
}

TextInputTarget CDiagramEntityASC::target() const {
    // The line count is the area height divided by the font height, at least 1. An area 100 tall
    // with fontHeight 24 gives 4 lines.
    return {variableAddress, textLength,
            std::max(1, (areaBottom - areaTop) / std::max(fontHeight, 1)), layout(),
            statusReturn == kReportOn};
}

void CDiagramEntityASC::Paint(QPainter& painter, const QRect& rect,
                              const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    // In password mode the kind sign carries "***".
    paintKindSign(painter, rect, *this, passwordDisplay ? QStringLiteral("***") : QString());
    PaintCanvasName(painter, rect, settings);
    // The keyboard and text-area outlines are drawn only for the selected control.
    if (!GetSelected())
        return;
    paintKeyboardArea(painter, *this);
    paintShownArea(painter, zoom,
                   QRect(areaLeft, areaTop, areaRight - areaLeft, areaBottom - areaTop),
                   QStringLiteral("Text"));
}

// ---------------------------------------------------------------------------------------------
// Preview

void CDiagramEntityASC::OnPreviewPress(PreviewPress press, QPoint, PreviewState& state) {
    if (press != PreviewPress::Release)
        return;
    // Every opening starts with capitals off.
    m_capitals = false;
    // The starting text depends on entryMode, and the caret is placed after its last character.
    const QByteArray text = startingText(state, entryMode, target());
    openKeyboard(*this, state, keyboardPlacement(*this), text, int(text.size()));
}

void CDiagramEntityASC::OnPreviewKey(int keyCode, PreviewState& state) {
    applyTextKey(state, keyCode, m_capitals, target());
}

void CDiagramEntityASC::PaintPreviewText(QPainter& painter, const PreviewState& state) const {
    QByteArray text = state.typedText();
    if (passwordDisplay)
        for (char& c : text)
            if (c != '\r')
                c = '*';
    const TextLayout laid = layout();
    const QPoint origin(areaLeft, areaTop);
    drawTypedText(painter, state.asciiFont(fontNumber), nullptr, text, origin, laid,
                  toQColor(textColor));
    if (!state.cursorVisible())
        return;
    const QList<QPoint> at = laid.positions(text);
    // The cursor is clamped to 0..text length before it indexes the laid-out positions.
    const QPoint place = origin + at[std::clamp(state.cursor(), 0, int(text.size()))];
    // The cursor is one eighth of a character wide, at least 1 (width 16 gives 2). It is white
    // only when cursorColor equals kWhiteCursor, otherwise black.
    painter.fillRect(QRect(place, QSize(std::max(laid.asciiWidth / 8, 1), laid.lineHeight)),
                     cursorColor == kWhiteCursor ? Qt::white : Qt::black);
}

} // namespace tavo
