/*
 * Describes the bit-icon variable's saved fields and grid rows, and how each selected bit of the
 * word at VP is drawn. Positions turns displayBits, moveMode and moveSpace into one corner per
 * selected bit. ShownFor maps a bit's value through the display mode to a fixed icon, one of the
 * two animation counters, or nothing. OnPreviewPageShown resets the counters frame0 and frame1 and
 * OnPreviewTimer advances them, and PaintPreviewExtra then draws what ShownFor chooses at each
 * position. RangeProblem is checked both in the editor drawing and in the preview.
 */
#include "dispvariatebiticon.h"

#include "common/translations.h"
#include "model/iconpainter.h"
#include "model/propertysheet.h"
#include "model/uiservices.h"

#include <QPainter>

namespace tavo {

namespace {

QStringList hexLabels(int count) {
    QStringList labels;
    // The labels are the values written in hex. For example, a count of 8 gives "0x00" to "0x07".
    for (int i = 0; i < count; ++i)
        labels << QStringLiteral("0x%1").arg(i, 2, 16, QLatin1Char('0'));
    return labels;
}

QStringList displayModeLabels() {
    return hexLabels(8);
}

QStringList moveModeLabels() {
    return hexLabels(4);
}

} // namespace

constinit const KindInfo CDispVariateBitIcon::descriptor = {
    .keyword = "BitIcon",
    .className = "CDispVariateBitIcon",
    .group = KindGroup::Variable,
    .menuText = "Variable Icons",
    .command = 32840,
    .nameId = 294,
    .recordType = 0x06,
    .descriptionLength = 12,
    .factory = &createEntity<CDispVariateBitIcon>,
    .fields = &CDispVariateBitIcon::fields,
    .properties = &CDispVariateBitIcon::properties,
};

CDispVariateBitIcon::CDispVariateBitIcon() : IconVariable(descriptor) {}

const FieldList& CDispVariateBitIcon::fields() {
    using V = CDispVariateBitIcon;
    static const FieldList list({
        number<&V::secondaryAddress>("secondaryAddress", wordAt(8)),
        number<&V::displayBits>("displayBits", wordAt(10)),
        number<&V::displayMode>("displayMode", byteAt(12)),
        number<&V::moveMode>("moveMode", byteAt(13)),
        number<&V::iconMode>("iconMode", byteAt(14)),
        number<&V::iconLibrary>("iconLibrary", libraryByteAt(15)),
        number<&V::icon0Start>("icon0Start", wordAt(16)),
        number<&V::icon0End>("icon0End", wordAt(18)),
        number<&V::icon1Start>("icon1Start", wordAt(20)),
        number<&V::icon1End>("icon1End", wordAt(22)),
        number<&V::moveSpace>("moveSpace", wordAt(28)),
        number<&V::initialLow>("initialLow"),
        text<&V::iconFile>("iconFile"),
        recordOnly(number<&V::recordX>("recordX", wordAt(24))),
        recordOnly(number<&V::recordY>("recordY", wordAt(26))),
    });
    return list;
}

const PropertyBindings& CDispVariateBitIcon::properties() {
    using V = CDispVariateBitIcon;
    static const PropertyBindings rows =
        BindingList<V>()
            .variableItems(true)
            .address(295, &V::secondaryAddress)
            .row(iconrows::wordInitialValue())
            .custom(
                296,
                [](const V& v, PropertySheet& sheet, const EditContext&) {
                    sheet.addText(296, hexWord(v.displayBits), QStringLiteral("HHHH")).browse =
                        true;
                },
                [](V& v, int code, const PropertyItem& item, EditContext& context) {
                    NotifyResult result;
                    if (code == BrowsePressed) {
                        // The "Bit Set" dialog: sixteen boxes for the mask.
                        result.handled = true;
                        const std::optional<int> mask =
                            context.ui ? context.ui->pickBits(v.displayBits) : std::nullopt;
                        if (mask) {
                            v.displayBits = *mask & 0xFFFF;
                            result.modified = result.redraw = result.refill = true;
                        }
                        return result;
                    }
                    if (code != ValueCommitted && code != TextTyping)
                        return result;
                    // The typed text is read as hex and cut to 16 bits, so "1FFFF" becomes 0xFFFF.
                    // Text that is not valid hex gives 0, because toUInt returns 0 on failure.
                    v.displayBits = int(item.text().toUInt(nullptr, 16) & 0xFFFF);
                    result.handled = result.modified = result.redraw = true;
                    return result;
                })
            .choice(297, &V::displayMode, &displayModeLabels, Redraw)
            .choice(298, &V::moveMode, &moveModeLabels, Redraw)
            .number(299, &V::moveSpace, 0, 65535, Live | Redraw)
            .row(iconrows::iconFile())
            .row(iconrows::iconNumber(300, &V::icon0Start))
            .row(iconrows::iconNumber(301, &V::icon0End))
            .row(iconrows::iconNumber(302, &V::icon1Start))
            .row(iconrows::iconNumber(303, &V::icon1End))
            .row(iconrows::iconMode())
            .take();
    return rows;
}

CDispVariateBitIcon::Shown CDispVariateBitIcon::ShownFor(int bit) const {
    using S = Shown;
    // Per display mode: what a 0 bit and what a 1 bit shows.
    static constexpr S::What kTable[8][2] = {
        {S::Icon, S::Icon},      {S::Icon, S::Nothing},   {S::Icon, S::Frame1},
        {S::Nothing, S::Icon},   {S::Nothing, S::Frame1}, {S::Frame0, S::Icon},
        {S::Frame0, S::Nothing}, {S::Frame0, S::Frame1},
    };
    // A display mode outside the table shows nothing for both bit values.
    if (displayMode < 0 || displayMode > 7)
        return {};
    // For example, in mode 2 a 0 bit shows icon ICON0S and a 1 bit shows the running frame1
    // animation.
    const S::What what = kTable[displayMode][bit ? 1 : 0];
    switch (what) {
    case S::Icon:
        return {what, bit ? icon1Start : icon0Start};
    case S::Frame0:
        return {what, frame0};
    case S::Frame1:
        return {what, frame1};
    case S::Nothing:
        break;
    }
    return {};
}

QList<QPair<int, QPoint>> CDispVariateBitIcon::Positions() const {
    QList<QPair<int, QPoint>> positions;
    const bool down = moveMode == DownPacked || moveMode == DownKeeping;
    const bool keeping = moveMode == RightKeeping || moveMode == DownKeeping;
    // Each step moves by moveSpace along x, or along y in the down modes.
    const QPoint step = down ? QPoint(0, moveSpace) : QPoint(moveSpace, 0);
    QPoint at{int(left()), int(top())};
    for (int bit = 15; bit >= 0; --bit) {
        const bool selected = (displayBits >> bit) & 1;
        if (selected)
            positions.append({bit, at});
        // Packed modes advance only after a drawn bit, while keeping modes also advance for
        // unselected bits. For example, with bits 2 and 0 selected, a space of 20 and x = 100,
        // packed places them at 100 and 120. Keeping places them at 360 and 400.
        if (selected || keeping)
            at += step;
    }
    return positions;
}

QString CDispVariateBitIcon::RangeProblem() const {
    if (playsFrame1() && icon1End < icon1Start)
        return strings::text(strings::ReasonBitAnimationOrder1).arg(icon1End).arg(icon1Start);
    if (playsFrame0() && icon0End < icon1Start)
        return strings::text(strings::ReasonBitAnimationOrder0).arg(icon0End).arg(icon1Start);
    return {};
}

void CDispVariateBitIcon::OnPreviewPageShown(PreviewState&) {
    // Both counters start at ICON1S, matching the wrap target used in OnPreviewTimer.
    frame0 = frame1 = icon1Start;
}

bool CDispVariateBitIcon::OnPreviewTimer(PreviewState&) {
    // A counter wraps to ICON1S once it passes its end icon. Counters that the mode does not play
    // stay where they are.
    if (playsFrame1() && ++frame1 > icon1End)
        frame1 = icon1Start;
    // The animation of the 0 bits runs from ICON1S to ICON0E, as the module plays it.
    if (playsFrame0() && ++frame0 > icon0End)
        frame0 = icon1Start;
    // Every tick reports true, whatever the display mode.
    return true;
}

void CDispVariateBitIcon::Paint(QPainter& painter, const QRect& rect,
                                const PaintSettings& settings) const {
    if (const QString problem = RangeProblem(); !problem.isEmpty())
        paintBoxWithProblem(painter, rect, settings, problem);
    else
        paintBoxWithIcon(painter, rect, settings, icon0Start);
}

void CDispVariateBitIcon::PaintPreviewExtra(QPainter& painter, const PreviewState& state) const {
    const QPointF origin{double(int(left())), double(int(top()))};
    // Icon ICON0S gives the cell: without it the module draws nothing; the reason is told.
    if (const IconImage cell = state.iconProvider().icon(iconLibrary, icon0Start, withBackground());
        !cell.ok()) {
        state.iconProvider().report(problemPrefix() + cell.problem);
        return;
    }
    if (const QString problem = RangeProblem(); !problem.isEmpty()) {
        drawProblem(painter, state, origin, problem);
        return;
    }
    // Bits are taken from the low 16 bits of VP, and each position looks up its own bit of that
    // word.
    const int word = state.word(VP & 0xFFFF);
    for (const auto& [bit, at] : Positions()) {
        const Shown shown = ShownFor((word >> bit) & 1);
        if (shown.what != Shown::Nothing)
            drawIcon(painter, state, shown.icon, at);
    }
}

} // namespace tavo
