/*
 * Defines the clock-setting control: its record layout, properties, editor drawing and preview
 * keyboard. A release opens the keyboard with kTemplate and the cursor at the first digit place.
 * Each key then goes through OnPreviewKey, which uses digitsTyped to see how far the template is
 * filled and cursorAt to place the cursor. On OK, OnPreviewKey sets the preview clock from
 * TypedTime. PaintPreviewText draws the typed template right-aligned at the text position.
 */
#include "rtcsettings.h"

#include "common/asciifont.h"
#include "keyboardinput.h"
#include "model/asciitext.h"
#include "model/keycodes.h"
#include "model/kindregistry.h"
#include "model/previewstate.h"

#include <QPainter>

namespace tavo {

namespace {

using K = CDiagramEntityRTC;

// Ids of this control's own property rows.
enum Text {
    TextLocation = 142,
    FontWidth = 145,
    CursorColor = 146,
    TextWindow = 202,
};

// How many digits the typed template holds (they fill its places from the first on).
int digitsTyped(const QByteArray& typed) {
    int count = 0;
    for (int place : K::kDigitPlaces) {
        // Digits count only as an unbroken run from the first place. After typing 2 and 4 the text
        // is "2024-**-** **:**:**" and the count is 2. A text too short for a place ends the count
        // there.
        if (place >= typed.size() || typed[place] < '0' || typed[place] > '9')
            break;
        ++count;
    }
    return count;
}

int cursorAt(int digits) {
    // The cursor sits on the next place to fill: cursorAt(0) is 2, cursorAt(2) is 5 (past the
    // dash), and with all 12 digits typed it is 19, just after the template.
    return digits < 12 ? K::kDigitPlaces[digits] : K::kTemplateLength;
}

} // namespace

// Registers the kind with a fixed display name and canvas name, and a 48-byte record of type
// 0xFE04.
constinit const KindInfo CDiagramEntityRTC::descriptor = {
    .keyword = "RTC",
    .className = "CDiagramEntityRTC",
    .group = KindGroup::Touch,
    .menuText = "RTC Settings",
    .command = 32814,
    .fixedDisplayName = "时钟设置",
    .fixedCanvasName = "RTC",
    .recordNameId = 32814,
    .typeCode = 0xFE04,
    .recordBytes = 48,
    .listsVP = false,
    .factory = &createEntity<CDiagramEntityRTC>,
    .fields = &CDiagramEntityRTC::fields,
    .properties = &CDiagramEntityRTC::properties,
};

CDiagramEntityRTC::CDiagramEntityRTC() : CDiagramEntity(descriptor) {}

const FieldList& CDiagramEntityRTC::fields() {
    // Bytes 16 and 32 are constant 0xFE; backgroundColor has no record position.
    static const FieldList list({
        constantByte(16, 0xFE),
        number<&K::textX>("textX", wordAt(20)),
        number<&K::textY>("textY", wordAt(22), 2),
        number<&K::textColor>("textColor", rgb565At(24)),
        number<&K::fontNumber>("fontNumber", byteAt(26)),
        number<&K::fontWidth>("fontWidth", byteAt(27)),
        number<&K::cursorWhite>("cursorWhite", byteAt(28)),
        number<&K::keyboardElsewhere>("keyboardElsewhere", byteAt(29)),
        number<&K::keyboardPage>("keyboardPage", pageWordAt(30)),
        constantByte(32, 0xFE),
        number<&K::keyboardLeft>("keyboardLeft", wordAt(33)),
        number<&K::keyboardTop>("keyboardTop", wordAt(35)),
        number<&K::keyboardRight>("keyboardRight", wordAt(37)),
        number<&K::keyboardBottom>("keyboardBottom", wordAt(39)),
        number<&K::keyboardX>("keyboardX", wordAt(41)),
        number<&K::keyboardY>("keyboardY", wordAt(43)),
        number<&K::backgroundColor>("backgroundColor"),
    });
    return list;
}

const PropertyBindings& CDiagramEntityRTC::properties() {
    static const PropertyBindings rows = [] {
        BindingList<K> rows;
        // No page-switch row is added, and OnPreviewPress performs no page switch either.
        touchItems(rows, true, {strings::ButtonEffect, strings::AudioFile});
        keyboardItems(rows, true);
        rows.category(TextWindow);
        // The time text is right-aligned: the upper right corner of the rectangle drawn.
        pointItem(rows, PointItem<K>{TextLocation,
                                     336,
                                     337,
                                     &K::textX,
                                     &K::textY,
                                     true,
                                     {},
                                     [](const K& e) { return keyboardPlacement(e); },
                                     true});
        rows.color(strings::TextColor, &K::textColor)
            .font(strings::FontLocation, &K::fontNumber)
            .number(FontWidth, &K::fontWidth, AsciiFont::kMinWidth, AsciiFont::kMaxWidth,
                    Live | Redraw)
            .choice(CursorColor, &K::cursorWhite, &cursorColorLabels);
        return rows.take();
    }();
    return rows;
}

QPoint CDiagramEntityRTC::GetKeyboardOffset() const {
    return keyboardOffset(*this);
}

void CDiagramEntityRTC::Paint(QPainter& painter, const QRect& rect,
                              const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    paintKindSign(painter, rect, *this);
    PaintCanvasName(painter, rect, settings);
    if (!GetSelected())
        return;
    paintKeyboardArea(painter, *this);
    // The shown area spans the whole template and extends left from textX: with fontWidth 16 it is
    // 304 wide and 32 high.
    const int width = kTemplateLength * fontWidth;
    paintShownArea(painter, zoom, QRect(textX - width, textY, width, 2 * fontWidth),
                   QStringLiteral("20YY-MM-DD"));
}

// ---------------------------------------------------------------------------------------------
// Preview

void CDiagramEntityRTC::OnPreviewPress(PreviewPress press, QPoint, PreviewState& state) {
    // Presses, holds and moves do nothing; the cursor starts at place 2.
    if (press != PreviewPress::Release)
        return;
    openKeyboard(*this, state, keyboardPlacement(*this), kTemplate, cursorAt(0));
}

void CDiagramEntityRTC::OnPreviewKey(int keyCode, PreviewState& state) {
    QByteArray text = state.typedText();
    // A typed text of any other length, such as one left over from another input, starts again
    // from the bare template.
    if (text.size() != kTemplateLength)
        text = kTemplate;
    const int digits = digitsTyped(text);
    // Only the low byte of the key code is compared.
    const int key = keyCode & 0xFF;
    if (key >= '0' && key <= '9') {
        // Once all 12 digits are filled, further digits are ignored; otherwise each digit fills
        // the next place and the cursor moves one place on.
        if (digits == 12)
            return;
        text[kDigitPlaces[digits]] = char(key);
        state.setTypedText(text, cursorAt(digits + 1));
    } else if (key == keys::Backspace) {
        if (digits == 0)
            return;
        // Puts a '*' into the last filled place; with no digits typed, nothing happens.
        text[kDigitPlaces[digits - 1]] = '*';
        state.setTypedText(text, cursorAt(digits - 1));
    } else if (key == keys::Ok) {
        // The keyboard closes on OK even when the time is incomplete or invalid, and the clock is
        // then left unchanged.
        if (const std::optional<QDateTime> time = TypedTime(text))
            state.setClock(*time);
        closeKeyboard(state);
    } else if (key == keys::Cancel) {
        closeKeyboard(state);
    }
}

std::optional<QDateTime> CDiagramEntityRTC::TypedTime(const QByteArray& typed) {
    // The template's fixed characters line up with the format's dashes, space and colons, so only
    // the digits decide. "2024-02-29 23:59:59" parses, while 2023-02-29 or an hour of 25 gives an
    // invalid time.
    if (typed.size() != kTemplateLength || digitsTyped(typed) < 12)
        return std::nullopt;
    const QDateTime time =
        QDateTime::fromString(QString::fromLatin1(typed), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!time.isValid())
        return std::nullopt;
    return time;
}

void CDiagramEntityRTC::PaintPreviewText(QPainter& painter, const PreviewState& state) const {
    const QByteArray text = state.typedText();
    // Right-aligned: with width 16 and 19 bytes the text starts 304 left of textX. The cursor bar
    // at place 2 stands 32 to the right of that start, 2 wide and 32 high.
    const int width = std::clamp(fontWidth, AsciiFont::kMinWidth, AsciiFont::kMaxWidth);
    const int left = textX - int(text.size()) * width;
    drawAsciiText(painter, state.asciiFont(fontNumber), width, text, QPoint(left, textY),
                  toQColor(textColor));
    if (state.cursorVisible())
        painter.fillRect(
            QRect(left + state.cursor() * width, textY, std::max(width / 8, 1), 2 * width),
            cursorWhite ? Qt::white : Qt::black);
}

} // namespace tavo
