#pragma once

#include "iconvariable.h"

namespace tavo {

// The icon rotation ("IconRotate"): one icon turned about its own rotation centre, which sits
// on the rectangle's top-left corner, by an angle that follows the value at VP: the start value
// gives the start angle, the end value the end angle, in half degrees (720 a full turn). The
// module draws icon rotations after the page's other display variables.
class CDispVariateRotate : public IconVariable {
public:
    static const KindInfo descriptor;
    CDispVariateRotate();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    // The first drawing after the page is shown turns the icon to the start angle; later ones
    // follow the value.
    void PaintPreviewExtra(QPainter& painter, const PreviewState& state) const override;
    void OnPreviewPageShown(PreviewState& state) override;

    void refreshRecordFields() const override;
    void ReadConfigRecord(const QByteArray& file, qsizetype offset,
                          const QByteArray* initialMemory) override;

    // The angle in half degrees for a value; nullopt when start and end angle are equal (the
    // icon is not drawn). An end angle below the start angle goes one turn further; values
    // beyond either end stay at that end's angle.
    std::optional<int> AngleForValue(int value) const;

    int iconId = 0;
    int iconCenterX = 0;
    int iconCenterY = 0;
    mutable int screenCenterX = 0;
    mutable int screenCenterY = 0;
    int startValue = 0;
    int endValue = 0;
    int startAngle = 0;
    int endAngle = 0;
    int valueMode = WholeWord;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();

    mutable bool m_drawn = false; // drawn since its page was shown
};

} // namespace tavo
