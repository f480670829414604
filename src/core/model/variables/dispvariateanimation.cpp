/*
 * The "Animation Icon" display variable: it shows an icon chosen by the word at VP. When that word
 * equals stopValue, the stopIcon is drawn. When it equals startValue, the icons from startIcon to
 * endIcon are drawn one after another, advanced by OnPreviewTimer. Any other value draws nothing.
 * currentIcon is shared between the timer, which only increments it, and PaintPreviewExtra, which
 * sets it back into range. RangeProblem rejects an endIcon below startIcon, both in the build and
 * on the canvas.
 */
#include "dispvariateanimation.h"

#include "common/translations.h"

#include <QPainter>

namespace tavo {

constinit const KindInfo CDispVariateAnimation::descriptor = {
    .keyword = "V_Animation",
    .className = "CDispVariateAnimation",
    .group = KindGroup::Variable,
    .menuText = "Animation Icon",
    .command = 32832,
    .nameId = 242,
    .recordType = 0x01,
    .descriptionLength = 10,
    .factory = &createEntity<CDispVariateAnimation>,
    .fields = &CDispVariateAnimation::fields,
    .properties = &CDispVariateAnimation::properties,
};

CDispVariateAnimation::CDispVariateAnimation() : IconVariable(descriptor) {}

// Record offsets start at 8, right after the 8-byte head.
const FieldList& CDispVariateAnimation::fields() {
    using V = CDispVariateAnimation;
    // Lines of older versions may end before the initial value and the file name.
    static const FieldList list(
        {
            number<&V::recordX>("recordX", wordAt(8)),
            number<&V::recordY>("recordY", wordAt(10)),
            number<&V::stopValue>("stopValue", wordAt(14)),
            number<&V::startValue>("startValue", wordAt(16)),
            number<&V::stopIcon>("stopIcon", wordAt(18)),
            number<&V::startIcon>("startIcon", wordAt(20)),
            number<&V::endIcon>("endIcon", wordAt(22)),
            number<&V::iconLibrary>("iconLibrary", libraryByteAt(24)),
            number<&V::iconMode>("iconMode", byteAt(25)),
            number<&V::initialLow>("initialLow"),
            text<&V::iconFile>("iconFile"),
        },
        9);
    return list;
}

const PropertyBindings& CDispVariateAnimation::properties() {
    using V = CDispVariateAnimation;
    static const PropertyBindings rows = BindingList<V>()
                                             .variableItems(true)
                                             .row(iconrows::wordInitialValue())
                                             .number(243, &V::stopValue, 0, 65535, Live)
                                             .number(244, &V::startValue, 0, 65535, Live)
                                             .row(iconrows::iconFile())
                                             .row(iconrows::iconNumber(245, &V::stopIcon))
                                             .row(iconrows::iconNumber(246, &V::startIcon))
                                             .row(iconrows::iconNumber(247, &V::endIcon))
                                             .row(iconrows::iconMode())
                                             .take();
    return rows;
}

QString CDispVariateAnimation::RangeProblem() const {
    // An equal start and end give a single icon. Start 5 with end 3 is refused, and the message
    // names both numbers.
    if (endIcon >= startIcon)
        return {};
    return strings::text(strings::ReasonAnimationOrder).arg(endIcon).arg(startIcon);
}

void CDispVariateAnimation::OnPreviewPageShown(PreviewState&) {
    // Each showing of the page starts the animation from startIcon.
    currentIcon = startIcon;
}

bool CDispVariateAnimation::OnPreviewTimer(PreviewState&) {
    // The counter is never bounded here; the next paint brings it back into range. The function
    // always reports true.
    ++currentIcon;
    return true;
}

void CDispVariateAnimation::Paint(QPainter& painter, const QRect& rect,
                                  const PaintSettings& settings) const {
    // The canvas shows the problem when there is one, and otherwise the start icon.
    if (const QString problem = RangeProblem(); !problem.isEmpty())
        paintBoxWithProblem(painter, rect, settings, problem);
    else
        paintBoxWithIcon(painter, rect, settings, startIcon);
}

void CDispVariateAnimation::PaintPreviewExtra(QPainter& painter, const PreviewState& state) const {
    const int value = state.word(VP & 0xFFFF);
    const QPointF at{double(int(left())), double(int(top()))};
    // stopValue is tested first, so if it equals startValue, the stop icon wins.
    if (value == stopValue) {
        currentIcon = stopIcon;
    } else if (value == startValue) {
        if (const QString problem = RangeProblem(); !problem.isEmpty()) {
            drawProblem(painter, state, at, problem);
            return;
        }
        // Coming from the stop icon, or past the end: the animation starts over.
        if (currentIcon < startIcon || currentIcon > endIcon)
            currentIcon = startIcon;
    } else {
        return;
    }
    drawIcon(painter, state, currentIcon, at);
}

} // namespace tavo
