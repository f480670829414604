/*
 * Reads, edits and draws the QR code display. In the preview, memoryText reads text from VP on,
 * and symbolFor encodes it, caching the result. paintSymbol then draws the symbol at the
 * rectangle's corner with a white quiet zone. The editor draws a fixed sample symbol, clipped to
 * the box, at the chosen module size.
 */
#include "dispvariatetwocode.h"

#include "model/propertybinding.h"

#include <QPainter>

#include <algorithm>

namespace tavo {

constinit const KindInfo CDispVariateTwoCode::descriptor = {
    .keyword = "VariateTwoCode",
    .className = "CDispVariateTwoCode",
    .group = KindGroup::Variable,
    .menuText = "Qr Code Display",
    .command = 32930,
    .nameId = 32930,
    .recordType = 0x25,
    .descriptionLength = 4,
    .factory = &createEntity<CDispVariateTwoCode>,
    .fields = &CDispVariateTwoCode::fields,
    .properties = &CDispVariateTwoCode::properties,
};

CDispVariateTwoCode::CDispVariateTwoCode() : CornerVariate(descriptor) {}

const FieldList& CDispVariateTwoCode::fields() {
    using V = CDispVariateTwoCode;
    static const FieldList list({
        number<&V::recordX>("recordX", wordAt(8)),
        number<&V::recordY>("recordY", wordAt(10)),
        number<&V::unitPixels>("unitPixels", wordAt(12)),
    });
    return list;
}

const PropertyBindings& CDispVariateTwoCode::properties() {
    using V = CDispVariateTwoCode;
    static const PropertyBindings rows =
        BindingList<V>()
            .variableItems(true)
            .number(strings::UnitPixels, &V::unitPixels, 1, 7, Live | Redraw)
            .take();
    return rows;
}

QByteArray CDispVariateTwoCode::memoryText(const PreviewState& state) const {
    QByteArray text;
    // Each word holds two bytes, high byte first. Reading stops at a zero word, at a zero low
    // byte, or past address 0xFFFF. Words 0x4142, 0x4300 give "ABC".
    for (int at = VP & 0xFFFF; at <= 0xFFFF; ++at) {
        const std::uint16_t word = state.word(at);
        if (word == 0)
            break;
        text.append(char(word >> 8));
        if ((word & 0xFF) == 0)
            break;
        text.append(char(word & 0xFF));
    }
    // A text whose first byte is zero is empty.
    const qsizetype end = text.indexOf('\0');
    return end < 0 ? text : text.left(end);
}

const QrSymbol& CDispVariateTwoCode::symbolFor(const QByteArray& text) const {
    // The cached symbol is reused while the text is unchanged. An empty result for non-empty text
    // is encoded again on the next call. The returned reference is to the cached member.
    if (text != m_encodedText || (m_symbol.size == 0 && !text.isEmpty())) {
        m_encodedText = text;
        m_symbol = encodeQrCode(text);
    }
    return m_symbol;
}

void CDispVariateTwoCode::paintSymbol(QPainter& painter, const QrSymbol& symbol, QPoint corner,
                                      int unit) {
    // The side includes kQuietZone modules on each edge. A 21-module symbol at unit 3 covers (21 +
    // 2·kQuietZone)·3 pixels.
    const int side = (symbol.size + 2 * kQuietZone) * unit;
    // The white fill comes first; it forms the quiet zone and the light modules, and only dark
    // modules are drawn on it.
    painter.fillRect(QRect(corner, QSize(side, side)), Qt::white);
    const QPoint origin = corner + QPoint(kQuietZone * unit, kQuietZone * unit);
    for (int y = 0; y < symbol.size; ++y)
        for (int x = 0; x < symbol.size; ++x)
            if (symbol.dark(x, y))
                painter.fillRect(QRect(origin + QPoint(x * unit, y * unit), QSize(unit, unit)),
                                 Qt::black);
}

void CDispVariateTwoCode::PaintPreviewExtra(QPainter& painter, const PreviewState& state) const {
    const QrSymbol& symbol = symbolFor(memoryText(state));
    // Validity and the size in modules, quiet zone included, are kept on the object at each
    // preview drawing. An invalid symbol records size 0 and draws nothing.
    symbolValid = symbol.isValid();
    symbolSize = symbolValid ? symbol.size + 2 * kQuietZone : 0;
    if (!symbolValid)
        return;
    painter.save();
    // Antialiasing is turned off so neighbouring module squares meet without blended edges.
    // save/restore keeps this setting from reaching later drawing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A module size past what the record's word holds (a hand-edited line) is taken as that.
    paintSymbol(painter, symbol, QPoint(int(left()), int(top())),
                std::clamp(unitPixels, 1, 0xFFFF));
    painter.restore();
}

void CDispVariateTwoCode::Paint(QPainter& painter, const QRect& rect,
                                const PaintSettings& settings) const {
    // A sample symbol at the control's module size tells the control apart at a glance.
    static const QrSymbol sample = encodeQrCode("TAVO");
    painter.save();
    // The clip is one pixel larger to the right and below, so the box's last row and column are
    // covered while a larger symbol is cut at the box.
    painter.setClipRect(rect.adjusted(0, 0, 1, 1));
    paintSymbol(painter, sample, rect.topLeft(), std::clamp(unitPixels, 1, 7));
    painter.restore();
    // The box and name are drawn after the symbol, so they stay on top of it.
    PaintBox(painter, rect, settings);
    PaintCanvasName(painter, rect, settings);
}

} // namespace tavo
