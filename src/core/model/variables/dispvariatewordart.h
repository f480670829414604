#pragma once

#include "iconvariable.h"

namespace tavo {

// The art word ("Wordart"): a number shown like the data variable's, but each character is an
// icon: twelve icons from the start icon stand for the digits 0 to 9, the minus sign and the
// decimal point.
class CDispVariateWordart : public IconVariable {
public:
    enum Alignment { AlignLeft = 0, AlignRight = 1 };
    static constexpr int kMinusIcon = 10; // offsets from the start icon
    static constexpr int kPointIcon = 11;

    static const KindInfo descriptor;
    CDispVariateWordart();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    void PaintPreviewExtra(QPainter& painter, const PreviewState& state) const override;

    void refreshRecordFields() const override;
    // The rectangle ends at X for right alignment and starts there otherwise; the initial value
    // by variable type from the imported memory.
    void ReadConfigRecord(const QByteArray& file, qsizetype offset,
                          const QByteArray* initialMemory) override;
    void WriteInitialValues(InitialMemory& memory) const override;

    // The characters for the memory: digits, point, a minus sign for negative signed values.
    QByteArray ValueText(const PreviewState& state) const;
    // The icon of one character of the text.
    int IconFor(char character) const;

    int startIcon = 0;
    int integerDigits = 4;
    int decimalDigits = 0;
    int variableType = 0;
    int alignment = AlignLeft;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
