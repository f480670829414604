/*
 * Defines the RTC display's record layout and editor rows, fills the clock into the date format,
 * and draws the result. Edits to the format go through editFormat, which stores a new format only
 * if it is ASCII and at most kMaxFormatBytes long. formatTime is shared by the editor sample and
 * the preview. The editor sample uses the computer's current time. The preview uses the preview
 * state's time and one of the module's ASCII fonts at the zoomed corner.
 */
#include "dispvariatertc.h"

#include "common/moduletext.h"
#include "model/propertybinding.h"

#include <algorithm>

namespace tavo {

constinit const KindInfo CDispVariateRTC::descriptor = {
    .keyword = "RTCDisp",
    .className = "CDispVariateRTC",
    .group = KindGroup::Variable,
    .menuText = "RTC Display",
    .command = 32846,
    .nameId = 324,
    .recordType = 0x12,
    .fixedVP = 0,
    .descriptionLength = 13,
    .claim = {.offset = 7, .value = 0, .equal = true},
    .listsVP = false,
    .factory = &createEntity<CDispVariateRTC>,
    .fields = &CDispVariateRTC::fields,
    .properties = &CDispVariateRTC::properties,
};

CDispVariateRTC::CDispVariateRTC() : CornerVariate(descriptor) {}

const FieldList& CDispVariateRTC::fields() {
    using V = CDispVariateRTC;
    // The format is read from byte 16, at most kMaxFormatBytes long. The position words at 8 and
    // 10 are wrapped as record-only. backgroundColor is given no record offset.
    static const FieldList list({
        number<&V::textColor>("textColor", rgb565At(12)),
        number<&V::fontNumber>("fontNumber", byteAt(14)),
        number<&V::fontX>("fontX", byteAt(15)),
        number<&V::backgroundColor>("backgroundColor"),
        text<&V::dateFormat>("dateFormat", kMaxFormatBytes, 16),
        recordOnly(number<&V::recordX>("recordX", wordAt(8))),
        recordOnly(number<&V::recordY>("recordY", wordAt(10))),
    });
    return list;
}

namespace {

// The date format: at most 16 bytes, ASCII only; checked while typing and when committed.
NotifyResult editFormat(CDispVariateRTC& v, int code, const PropertyItem& item,
                        EditContext& context) {
    NotifyResult result;
    // Only typing and committing are checked. Any other code returns the default result, which is
    // not marked handled.
    if (code != ValueCommitted && code != TextTyping)
        return result;
    result.handled = true;
    // The limit counts the bytes that would be stored, not the characters typed.
    const QByteArray bytes = bytesOf(item.text());
    if (bytes.size() > CDispVariateRTC::kMaxFormatBytes) {
        refuse(context, strings::UnitTooLong);
        // On refusal the format member is untouched. refill asks for the row to be filled again
        // from the object.
        result.refill = true;
        return result;
    }
    // A byte of 0x80 or more is outside ASCII, so the whole text is refused rather than stored in
    // part.
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; })) {
        refuse(context, strings::NonAsciiRefused);
        result.refill = true;
        return result;
    }
    v.dateFormat = bytes;
    result.modified = result.redraw = true;
    return result;
}

} // namespace

const PropertyBindings& CDispVariateRTC::properties() {
    using V = CDispVariateRTC;
    static const PropertyBindings rows =
        BindingList<V>()
            .variableItems(false)
            .color(strings::TextColor, &V::textColor)
            .describedBy(strings::RtcColorHelp)
            .font(strings::FontLocation, &V::fontNumber)
            .describedBy(strings::RtcFontHelp)
            .number(strings::LatticeX, &V::fontX, 4, 255, Live | Redraw)
            .describedBy(strings::RtcLatticeXHelp)
            .custom(
                strings::DateFormat,
                [](const V& v, PropertySheet& sheet, const EditContext&) {
                    sheet.addText(strings::DateFormat, textOf(v.dateFormat));
                },
                &editFormat)
            .take();
    return rows;
}

QByteArray CDispVariateRTC::formatTime(const QByteArray& format, const QDateTime& time) {
    // Monday comes first, matching the index computed for 'W' below.
    static const char* const weekdays[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    const QDate date = time.date();
    const QTime clock = time.time();
    // Pads to two digits: 7 gives "07". rightJustified does not cut, so longer numbers stay whole.
    auto two = [](int value) { return QByteArray::number(value).rightJustified(2, '0'); };
    QByteArray text;
    for (char c : format) {
        switch (c) {
        case 'Y':
            // Year 987 gives "0987", and a five-digit year keeps all five digits.
            text += QByteArray::number(date.year()).rightJustified(4, '0');
            break;
        case 'M':
            text += two(date.month());
            break;
        case 'D':
            text += two(date.day());
            break;
        case 'H':
            text += two(clock.hour());
            break;
        case 'Q':
            text += two(clock.minute());
            break;
        case 'S':
            text += two(clock.second());
            break;
        case 'W':
            // QDate numbers Monday 1 to Sunday 7. Adding 6 modulo 7 maps Monday to 0 ("MON") and
            // Sunday to 6 ("SUN").
            text += weekdays[(date.dayOfWeek() + 6) % 7];
            break;
        default:
            // Matching is case-sensitive, so lower-case letters are copied as they are. "H:Q" at
            // 9:05 gives "09:05".
            text += c;
        }
    }
    return text;
}

void CDispVariateRTC::Paint(QPainter& painter, const QRect& rect,
                            const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    // The sample is drawn only when text display is on. It shows the computer's current time, so
    // it changes between repaints.
    if (settings.showText)
        paintSample(painter, QRect(rect.topLeft(), QSize(8192, 8192)),
                    QString::fromLatin1(formatTime(dateFormat, QDateTime::currentDateTime())),
                    textColor, 2 * std::clamp(fontX, 0, 255));
}

void CDispVariateRTC::PaintWithValues(QPainter& painter, double zoomFactor,
                                      const PreviewState& state) const {
    // The preview takes its time from the preview state, so the shown time is whatever the preview
    // supplies, not the computer clock.
    drawModuleText(painter, formatTime(dateFormat, state.now()), zoomedOrigin(zoomFactor),
                   asciiStyle(state.asciiFont(fontNumber), fontX), toQColor(textColor));
}

} // namespace tavo
