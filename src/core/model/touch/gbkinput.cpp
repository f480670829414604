/*
 * Defines the "TextGbk" kind: the layout of its 64-byte record, its property rows, its checks, its
 * drawing in the editor and its keyboard preview. The descriptor's claim names byte 63 with value
 * 2, which is the byte and value that inputKind and kInputKind hold. The preview keeps three
 * members, the capitals switch, the pinyin and the candidate page. OnPreviewPress resets them;
 * OnPreviewKey either edits the pinyin or hands the key to the shared applyTextKey; choose moves a
 * candidate into the typed text. PaintPreviewText draws the text, its cursor, and then the pinyin
 * with the page that shownCandidates returns.
 */
#include "gbkinput.h"

#include "common/pinyinindex.h"
#include "common/translations.h"
#include "keyboardinput.h"
#include "model/keycodes.h"
#include "model/kindregistry.h"
#include "model/previewstate.h"
#include "textinput.h"

#include <QPainter>

namespace tavo {

namespace {

using K = CDiagramEntityGBK;

// Ids of texts fetched with strings::text; OnTopOf and the id after it are the two pinyin display
// labels.
enum Text {
    TextLength = 204,
    EntryMode = 205,
    StatusReturn = 208,
    TextSize = 217,
    PinyinSize = 218,
    TextFont = 219,
    PinyinFont = 220,
    TextColor = 221,
    PinyinColor = 222,
    OnTopOf = 223,
    PinyinLocation = 225,
    Spacing = 226,
    PinyinDisplay = 227,
    TextWindow = 581,
};

QStringList entryModeLabels() {
    return {strings::text(212), strings::text(213)};
}

QStringList pinyinDisplayLabels() {
    return {strings::text(OnTopOf), strings::text(OnTopOf + 1)};
}

QColor colorOf(ColorRef color) {
    return toQColor(color);
}

} // namespace

constinit const KindInfo CDiagramEntityGBK::descriptor = {
    .keyword = "TextGbk",
    .className = "CDiagramEntityGBK",
    .group = KindGroup::Touch,
    .menuText = "GBK Input",
    .command = 32824,
    .nameId = 216,
    .typeCode = 0xFE06,
    .recordBytes = 64,
    .claim = {.offset = 63, .value = 2, .equal = true},
    .factory = &createEntity<CDiagramEntityGBK>,
    .fields = &CDiagramEntityGBK::fields,
    .properties = &CDiagramEntityGBK::properties,
};

CDiagramEntityGBK::CDiagramEntityGBK() : CDiagramEntity(descriptor) {}

const FieldList& CDiagramEntityGBK::fields() {
    // Fields are listed out of offset order. Bytes 16, 32 and 48 hold the same constant byte, and
    // each starts a 16-byte run of fields.
    static const FieldList list({
        constantByte(16, 0xFE),
        number<&K::variableAddress>("variableAddress", wordAt(17), 2),
        number<&K::textLength>("textLength", byteAt(19)),
        number<&K::entryMode>("entryMode", byteAt(20)),
        number<&K::textColor>("textColor", rgb565At(26)),
        number<&K::pinyinColor>("pinyinColor", rgb565At(28)),
        number<&K::textFont>("textFont", byteAt(21)),
        number<&K::pinyinFont>("pinyinFont", byteAt(22)),
        number<&K::textSize>("textSize", byteAt(23)),
        number<&K::pinyinSize>("pinyinSize", byteAt(24)),
        number<&K::cursorColor>("cursorColor", byteAt(25)),
        number<&K::pinyinLeft>("pinyinLeft", byteAt(30), 1),
        number<&K::statusReturn>("statusReturn", byteAt(31)),
        constantByte(32, 0xFE),
        number<&K::areaLeft>("areaLeft", wordAt(33)),
        number<&K::areaTop>("areaTop", wordAt(35)),
        number<&K::areaRight>("areaRight", wordAt(37)),
        number<&K::areaBottom>("areaBottom", wordAt(39)),
        number<&K::pinyinX>("pinyinX", wordAt(41)),
        number<&K::pinyinY>("pinyinY", wordAt(43)),
        number<&K::candidateSpacing>("candidateSpacing", byteAt(45)),
        number<&K::keyboardElsewhere>("keyboardElsewhere", byteAt(47)),
        constantByte(48, 0xFE),
        number<&K::keyboardPage>("keyboardPage", pageWordAt(49), 1),
        number<&K::keyboardLeft>("keyboardLeft", wordAt(51)),
        number<&K::keyboardTop>("keyboardTop", wordAt(53)),
        number<&K::keyboardRight>("keyboardRight", wordAt(55)),
        number<&K::keyboardBottom>("keyboardBottom", wordAt(57)),
        number<&K::keyboardX>("keyboardX", wordAt(59)),
        number<&K::keyboardY>("keyboardY", wordAt(61)),
        number<&K::inputKind>("inputKind", byteAt(63)),
        number<&K::backgroundColor>("backgroundColor"),
    });
    return list;
}

const PropertyBindings& CDiagramEntityGBK::properties() {
    static const PropertyBindings rows = [] {
        BindingList<K> rows;
        touchItems(rows, true, {strings::ButtonEffect, strings::PageSwitch, strings::AudioFile})
            .category(strings::VariableAttributes)
            .address(strings::VariableAddress, &K::variableAddress);
        // The allowed range is the same 1 to 123 that recordProblem checks.
        checkedNumber(rows, TextLength, &K::textLength, 1, 123, StoreOnly)
            .choice(EntryMode, &K::entryMode, &entryModeLabels);
        keyboardItems(rows, false);
        rows.category(TextWindow);
        displayAreaItem(rows);
        rows.font(TextFont, &K::textFont).color(TextColor, &K::textColor);
        checkedNumber(rows, TextSize, &K::textSize, kMinCharHeight, kMaxCharHeight, Redraw);
        // The pinyin position is the upper left corner of the rectangle drawn.
        pointItem(
            rows,
            PointItem<K>{
                PinyinLocation, 336, 337, &K::pinyinX, &K::pinyinY, false, {}, [](const K& e) {
                    return keyboardPlacement(e);
                }});
        rows.font(PinyinFont, &K::pinyinFont).color(PinyinColor, &K::pinyinColor);
        checkedNumber(rows, PinyinSize, &K::pinyinSize, kMinCharHeight, kMaxCharHeight, Redraw);
        rows.choice(PinyinDisplay, &K::pinyinLeft, &pinyinDisplayLabels);
        cursorColorItem(rows, &K::cursorColor, 1);
        // The box shows checked only for kReportOn; unchecking writes kReportOff, so any other
        // stored value appears unchecked until it is edited.
        rows.check(
            StatusReturn, [](const K& e) { return e.statusReturn == kReportOn; },
            [](K& e, bool on) { e.statusReturn = on ? kReportOn : kReportOff; });
        // The spacing is stored in a single record byte, hence 0 to 255.
        checkedNumber(rows, Spacing, &K::candidateSpacing, 0, 255);
        return rows.take();
    }();
    return rows;
}

// The checks run in order and the first failure is returned; the base checks come only after all
// of these pass.
QString CDiagramEntityGBK::recordProblem(const RecordContext& context) const {
    if (textLength < 1 || textLength > 123)
        return strings::text(strings::ReasonTextLength).arg(textLength).arg(123);
    if (inputKind != kInputKind)
        return strings::text(strings::ReasonInputKind).arg(inputKind).arg(kInputKind);
    if (const QString why = displayAreaProblem({areaLeft, areaTop, areaRight, areaBottom}, context);
        !why.isEmpty())
        return why;
    return CDiagramEntity::recordProblem(context);
}

QPoint CDiagramEntityGBK::GetKeyboardOffset() const {
    return keyboardOffset(*this);
}

TextLayout CDiagramEntityGBK::layout() const {
    // Characters are textSize high and half that wide, each at least 1: size 16 gives 16 and 8,
    // and size 1 gives 1 and 1.
    return {areaRight - areaLeft, std::max(textSize, 1), std::max(textSize / 2, 1), true};
}

TextInputTarget CDiagramEntityGBK::target() const {
    // The line count is the area height divided by the text size, with at least one line: an area
    // 50 high with size 16 holds 3 lines.
    return {variableAddress, textLength,
            std::max(1, (areaBottom - areaTop) / std::max(textSize, 1)), layout(),
            statusReturn == kReportOn};
}

QList<QByteArray> CDiagramEntityGBK::shownCandidates() const {
    // Example: page 2 shows candidates 16 to 23. A page past the end gives an empty list.
    if (m_pinyin.isEmpty())
        return {};
    return PinyinIndex::builtIn().candidates(m_pinyin).mid(m_page * kCandidatesShown,
                                                           kCandidatesShown);
}

void CDiagramEntityGBK::Paint(QPainter& painter, const QRect& rect,
                              const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    paintKindSign(painter, rect, *this);
    PaintCanvasName(painter, rect, settings);
    // The keyboard, text and pinyin areas are outlined only while the entity is selected.
    if (!GetSelected())
        return;
    paintKeyboardArea(painter, *this);
    paintShownArea(painter, zoom,
                   QRect(areaLeft, areaTop, areaRight - areaLeft, areaBottom - areaTop),
                   QStringLiteral("Text"));
    // The pinyin outline spans eight candidate cells and two rows: size 16 and spacing 1 give 136
    // by 32.
    paintShownArea(
        painter, zoom,
        QRect(pinyinX, pinyinY, kCandidatesShown * (pinyinSize + candidateSpacing), 2 * pinyinSize),
        QStringLiteral("pinyin"));
}

// ---------------------------------------------------------------------------------------------
// Preview

void CDiagramEntityGBK::OnPreviewPress(PreviewPress press, QPoint, PreviewState& state) {
    // Only the release opens the keyboard; the resets drop any pinyin or page left from an earlier
    // session.
    if (press != PreviewPress::Release)
        return;
    m_capitals = false;
    m_pinyin.clear();
    m_page = 0;
    const QByteArray text = startingText(state, entryMode, target());
    // The cursor starts after the last character of the starting text.
    openKeyboard(*this, state, keyboardPlacement(*this), text, int(text.size()));
}

void CDiagramEntityGBK::choose(int index, PreviewState& state) {
    const QList<QByteArray> shown = shownCandidates();
    // A digit beyond the candidates of the current page, such as 8 when the page holds three, does
    // nothing.
    if (index < 0 || index >= shown.size())
        return;
    TypedText typed{state.typedText(), state.cursor(), m_capitals};
    // The limit is in bytes, two for each word of textLength.
    if (!typed.insert(shown[index], 2 * textLength))
        return; // no room for it: the pinyin stays
    m_pinyin.clear();
    m_page = 0;
    state.setTypedText(typed.text, typed.cursor);
}

void CDiagramEntityGBK::OnPreviewKey(int keyCode, PreviewState& state) {
    // The low byte of the key code identifies the key, and the high byte is used as the character
    // only with capitals on and a nonzero high byte. Codes with a low byte of 0xF0 or more are
    // never letters, and only a lower-case result counts as one.
    const int low = keyCode & 0xFF, high = (keyCode >> 8) & 0xFF;
    const char character = char(m_capitals && high ? high : low);
    const bool letter = low < 0xF0 && character >= 'a' && character <= 'z';
    // While pinyin is being typed, every key but OK and Cancel goes to the pinyin. Keys not
    // handled below, such as a new line, are swallowed.
    if (!m_pinyin.isEmpty() && low != keys::Ok && low != keys::Cancel) {
        // The count is taken before the pinyin changes and is used only to bound the right key.
        const int candidates = int(PinyinIndex::builtIn().candidates(m_pinyin).size());
        if (letter) {
            // Letters beyond kMaxPinyin are dropped, but the page still returns to 0.
            if (m_pinyin.size() < kMaxPinyin)
                m_pinyin += character;
            m_page = 0;
        } else if (low == keys::Backspace) {
            m_pinyin.chop(1);
            m_page = 0;
        } else if (low == keys::Left) {
            m_page = std::max(m_page - 1, 0);
        } else if (low == keys::Right) {
            // Example with 20 candidates: page 1 moves to 2 since 16 < 20, but page 2 stays since
            // 24 is not below 20.
            if ((m_page + 1) * kCandidatesShown < candidates)
                ++m_page;
        } else if (character >= '1' && character <= '0' + kCandidatesShown) {
            choose(character - '1', state);
            return;
        } else if (character == ' ') {
            choose(0, state);
            return;
        }
        // The typed text is unchanged; setting it again has the pinyin redrawn.
        state.setTypedText(state.typedText(), state.cursor());
        return;
    }
    // With no pinyin, a lower-case letter starts one and is not typed into the text.
    if (letter) {
        m_pinyin = QByteArray(1, character);
        m_page = 0;
        state.setTypedText(state.typedText(), state.cursor());
        return;
    }
    if (low == keys::Ok || low == keys::Cancel)
        m_pinyin.clear(); // the input ends, unchosen pinyin with it
    // Every other key, including OK and Cancel, is handled as in the text keyboard, against this
    // kind's target.
    applyTextKey(state, keyCode, m_capitals, target());
}

void CDiagramEntityGBK::PaintPreviewText(QPainter& painter, const PreviewState& state) const {
    const QByteArray text = state.typedText();
    const TextLayout laid = layout();
    const QPoint origin(areaLeft, areaTop);
    drawTypedText(painter, state.asciiFont(textFont), &state.dzkFont(textFont), text, origin, laid,
                  colorOf(textColor));
    if (state.cursorVisible()) {
        const QPoint place =
            origin + laid.positions(text)[std::clamp(state.cursor(), 0, int(text.size()))];
        // The cursor is an eighth of a character wide, at least one pixel, and it is white only
        // for cursorColor 1.
        painter.fillRect(QRect(place, QSize(std::max(laid.asciiWidth / 8, 1), laid.lineHeight)),
                         cursorColor == 1 ? Qt::white : Qt::black);
    }
    if (m_pinyin.isEmpty())
        return;
    // The pinyin, then the candidates of the page below it or on its right.
    const int size = std::max(pinyinSize, 2);
    const TextLayout row{0, size, size / 2, true};
    const QPoint at(pinyinX, pinyinY);
    const AsciiFont& letters = state.asciiFont(pinyinFont);
    const DzkFont& characters = state.dzkFont(pinyinFont);
    // No DZK font is passed, so the pinyin is drawn with letters only.
    drawTypedText(painter, letters, nullptr, m_pinyin, at, row, colorOf(pinyinColor));
    // On the left, the candidates start one full cell after the pinyin: "ni" at size 16 puts them
    // 2 * 8 + 16 = 32 pixels right. Otherwise they start one row below.
    QPoint next = pinyinLeft ? at + QPoint(int(m_pinyin.size()) * (size / 2) + size, 0)
                             : at + QPoint(0, size);
    for (const QByteArray& candidate : shownCandidates()) {
        drawTypedText(painter, letters, &characters, candidate, next, row, colorOf(pinyinColor));
        // Each candidate takes one full-width cell plus the spacing.
        next.rx() += size + candidateSpacing;
    }
}

} // namespace tavo
