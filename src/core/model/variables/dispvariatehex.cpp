/*
 * Defines the hexadecimal display kind. encodingHex holds the separator characters as uppercase
 * hex text. The record keeps them as raw bytes, and refreshRecordFields and ReadConfigRecord
 * convert between the two forms. The property rows edit the separators either as characters,
 * turned into hex by the item's transform button, or directly as hex text. In the preview,
 * ValueText reads up to byteCount bytes from VP and writes each byte as two hex digits followed by
 * its separator character. The canvas shows the same layout with "00" for every byte.
 */
#include "dispvariatehex.h"

#include "common/moduletext.h"
#include "model/propertybinding.h"

#include <algorithm>

namespace tavo {

constinit const KindInfo CDispVariateHex::descriptor = {
    .keyword = "HexDisp",
    .className = "CDispVariateHex",
    .group = KindGroup::Variable,
    .menuText = "Time Variable",
    .command = 32850,
    .nameId = 343,
    .recordType = 0x13,
    .descriptionLength = 13,
    .factory = &createEntity<CDispVariateHex>,
    .fields = &CDispVariateHex::fields,
    .properties = &CDispVariateHex::properties,
};

CDispVariateHex::CDispVariateHex() : CornerVariate(descriptor) {}

const FieldList& CDispVariateHex::fields() {
    using V = CDispVariateHex;
    // Built once. The colour word and the count, font and lattice bytes sit at offsets 12 to 16, X
    // and Y are at 8 and 10, and the raw separator bytes start at offset 17.
    static const FieldList list({
        number<&V::textColor>("textColor", rgb565At(12)),
        number<&V::byteCount>("byteCount", byteAt(14)),
        number<&V::fontNumber>("fontNumber", byteAt(15)),
        number<&V::fontX>("fontX", byteAt(16)),
        number<&V::backgroundColor>("backgroundColor"),
        text<&V::encodingHex>("encodingHex"),
        recordOnly(number<&V::recordX>("recordX", wordAt(8))),
        recordOnly(number<&V::recordY>("recordY", wordAt(10))),
        recordOnly(text<&V::recordEncoding>("recordEncoding", kMaxBytes, 17)),
    });
    return list;
}

namespace {

// The encoding string as the "Encoding string" item shows it: its characters without the
// bytes 0x00 and 0x0D.
QString encodingCharacters(const CDispVariateHex& v) {
    QByteArray shown = v.encodingBytes();
    // The shown characters leave out 0x00 and 0x0D bytes, so the item's text can be shorter than
    // encodingBytes().
    shown.removeIf([](char c) { return c == '\0' || c == '\r'; });
    return QString::fromLatin1(shown);
}

// The "transform" button of the "Encoding string" item: the typed characters become the
// hexadecimal text, when they are ASCII and fewer than 14.
NotifyResult transformEncoding(CDispVariateHex& v, int code, const PropertyItem& item,
                               EditContext& context) {
    NotifyResult result;
    if (code == ValueCommitted) {
        // Another typed text waits for the button; the characters shown are taken as they are.
        result.handled = true;
        result.modified = item.text() == encodingCharacters(v);
        return result;
    }
    if (code != BrowsePressed)
        return result;
    result.handled = true;
    // Only the button press converts the text; the length and ASCII checks refuse the press and
    // leave encodingHex unchanged.
    const QByteArray typed = bytesOf(item.text());
    if (typed.size() > CDispVariateHex::kMaxEncodingChars) {
        refuse(context, strings::UnitTooLong);
        return result;
    }
    if (std::any_of(typed.begin(), typed.end(), [](char c) { return uchar(c) >= 0x80; })) {
        refuse(context, strings::NonAsciiRefused);
        return result;
    }
    // Example: the typed text ":" becomes "3A".
    v.encodingHex = typed.toHex().toUpper();
    result.modified = result.redraw = result.refill = true;
    return result;
}

} // namespace

const PropertyBindings& CDispVariateHex::properties() {
    using V = CDispVariateHex;
    static const PropertyBindings rows =
        BindingList<V>()
            .variableItems(true)
            .number(strings::ByteCount, &V::byteCount, 0, kMaxBytes, Live | Redraw)
            .custom(
                strings::EncodingString,
                [](const V& v, PropertySheet& sheet, const EditContext&) {
                    PropertyItem& item =
                        sheet.addText(strings::EncodingString, encodingCharacters(v));
                    item.browse = true;
                    item.buttonCaption = QStringLiteral("transform");
                },
                &transformEncoding)
            .custom(
                strings::HexadecimalInput,
                [](const V& v, PropertySheet& sheet, const EditContext&) {
                    sheet.addText(strings::HexadecimalInput, QString::fromLatin1(v.encodingHex),
                                  QString(2 * kMaxEncodingChars, u'h'));
                },
                [](V& v, int code, const PropertyItem& item, EditContext&) {
                    NotifyResult result;
                    if (code != ValueCommitted && code != TextTyping)
                        return result;
                    // The hex text is stored as typed, without checks, cut to two characters per
                    // allowed separator.
                    v.encodingHex = item.text().toLatin1().left(2 * kMaxEncodingChars);
                    result.handled = result.modified = result.redraw = true;
                    // The refill happens only on commit, so typing does not rebuild the sheet
                    // under the cursor.
                    result.refill = code == ValueCommitted; // the characters of 341 follow
                    return result;
                })
            .color(strings::TextColor, &V::textColor)
            .font(strings::FontLocation, &V::fontNumber)
            .number(strings::LatticeX, &V::fontX, 4, 255, Live | Redraw)
            .take();
    return rows;
}

QByteArray CDispVariateHex::encodingBytes() const {
    QByteArray bytes;
    // Each pair of hex characters gives one byte, and a trailing odd character is ignored. A pair
    // that does not parse gives byte 0, and no more than kMaxBytes bytes are made. Example: "3A2"
    // gives one byte, 0x3A.
    for (qsizetype i = 0; i + 1 < encodingHex.size() && bytes.size() < kMaxBytes; i += 2) {
        bool ok = false;
        const int value = encodingHex.mid(i, 2).toInt(&ok, 16);
        bytes.append(char(ok ? value : 0));
    }
    return bytes;
}

void CDispVariateHex::refreshRecordFields() const {
    CornerVariate::refreshRecordFields();
    // The record stores the raw separator bytes, not their hex text.
    recordEncoding = encodingBytes();
}

void CDispVariateHex::ReadConfigRecord(const QByteArray& file, qsizetype offset,
                                       const QByteArray* initialMemory) {
    CornerVariate::ReadConfigRecord(file, offset, initialMemory);
    // The raw bytes read from the record become uppercase hex text again.
    encodingHex = recordEncoding.toHex().toUpper();
}

QByteArray CDispVariateHex::ValueText(const PreviewState& state) const {
    // BCD data may hold zero words (midnight is 00:00): the byte count, not a zero word, ends
    // it. A word 0xFFFF, also across two words, ends it early.
    QByteArray data;
    // At most 32 bytes are shown, whatever byteCount holds.
    const int wanted = std::clamp(byteCount, 0, 2 * 16);
    for (int at = VP & 0xFFFF; data.size() < wanted && at <= 0xFFFF; ++at) {
        const std::uint16_t word = state.word(at);
        if (word == 0xFFFF)
            break;
        // Each word gives its high byte first, then its low byte.
        data.append(char(word >> 8));
        // A low byte of 0xFF followed by a high byte of 0xFF in the next word also ends the data,
        // before the low byte is added. Example: the words 0x12FF and 0xFF34 give the single byte
        // 0x12.
        if ((word & 0xFF) == 0xFF && at < 0xFFFF && (state.word(at + 1) >> 8) == 0xFF)
            break;
        data.append(char(word & 0xFF));
    }
    // Whole words are read, so an odd count reads one byte too many; that byte is cut off here.
    // Example: byteCount 3 reads two words (4 bytes) and keeps 3.
    data.truncate(wanted);
    const QByteArray encoding = encodingBytes();
    QByteArray text;
    for (qsizetype k = 0; k < data.size(); ++k) {
        // Each byte becomes two lowercase hex digits, with a leading zero where needed. Example:
        // 0x0A gives "0a".
        text += QByteArray::number(uchar(data[k]), 16).rightJustified(2, '0');
        // A zero separator byte adds nothing. Example: the bytes 12 34 56 with separators ":" ":"
        // give "12:34:56".
        if (k < encoding.size() && encoding[k] != '\0')
            text += encoding[k];
    }
    return text;
}

void CDispVariateHex::Paint(QPainter& painter, const QRect& rect,
                            const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    if (!settings.showText)
        return;
    // Every digit pair as "00" with its encoding character: the layout the module shows.
    const QByteArray encoding = encodingBytes();
    QString sample;
    // Unlike ValueText, this loop uses the kMaxBytes bound and also leaves out 0x0D separators.
    for (int k = 0; k < std::clamp(byteCount, 0, kMaxBytes); ++k) {
        sample += QStringLiteral("00");
        if (k < encoding.size() && encoding[k] != '\0' && encoding[k] != '\r')
            sample += QChar::fromLatin1(encoding[k]);
    }
    // The sample starts at the box's top-left corner, with an 8192 by 8192 size in place of the
    // box. The last argument is twice fontX, held to 0..255 first.
    paintSample(painter, QRect(rect.topLeft(), QSize(8192, 8192)), sample, textColor,
                2 * std::clamp(fontX, 0, 255));
}

void CDispVariateHex::PaintWithValues(QPainter& painter, double zoomFactor,
                                      const PreviewState& state) const {
    // The value text is drawn from the zoomed origin with the ASCII font given by fontNumber. No
    // box is passed here.
    drawModuleText(painter, ValueText(state), zoomedOrigin(zoomFactor),
                   asciiStyle(state.asciiFont(fontNumber), fontX), toQColor(textColor));
}

} // namespace tavo
