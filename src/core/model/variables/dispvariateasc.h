#pragma once

#include "dispvariate.h"

namespace tavo {

// The data variable ("ASCII"): the number at VP shown as decimal digits in one of the module's
// ASCII fonts, with fixed integer and decimal digits, an optional unit, an alignment inside its
// field and optional zero fill. The decimal point is only drawn: the value is an integer.
class CDispVariateASC : public CDispVariate {
public:
    // How the value is read at VP.
    enum VariableType {
        Int16 = 0,
        Int32 = 1,
        HighByte = 2,
        LowByte = 3,
        Int64 = 4,
        UInt16 = 5,
        UInt32 = 6,
    };
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };
    static constexpr int kZeroFill = 0x5A;    // bits 0-6 of displayFlags
    static constexpr int kIndentPoint = 0x80; // bit 7 of displayFlags
    static constexpr int kMaxUnitBytes = 10;

    static const KindInfo descriptor;
    CDispVariateASC();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    void PaintWithValues(QPainter& painter, double zoom, const PreviewState& state) const override;

    void refreshRecordFields() const override;
    // The rectangle (X, Y, X + 70, Y + 30), the unit with ":" kept as the byte 0xA8, and the
    // initial value from the imported memory.
    void ReadConfigRecord(const QByteArray& file, qsizetype offset,
                          const QByteArray* initialMemory) override;
    void WriteInitialValues(InitialMemory& memory) const override;

    // The text the module shows for the variable memory: digits, point, unit, with zero fill.
    QByteArray ValueText(const PreviewState& state) const;

    // The typed value as the art word shares it: the labels of the types, the initial value
    // item and its edit, the initial value in the start-up memory and back from it, and the text
    // of the number at an address (a minus sign for negative values of the signed types).
    static QStringList TypeLabels();
    static void ShowTypedInitialValue(const CDispVariate& v, int type, PropertySheet& sheet);
    static NotifyResult EditTypedInitialValue(CDispVariate& v, int type, int code,
                                              const PropertyItem& item, EditContext& context);
    static void WriteTypedInitialValue(const CDispVariate& v, int type, InitialMemory& memory);
    static void ReadTypedInitialValue(CDispVariate& v, int type, const QByteArray* initialMemory);
    static QByteArray NumberText(const PreviewState& state, int address, int type,
                                 int integerDigits, int decimalDigits, bool zeroFill = false,
                                 const QByteArray& unit = {});
    bool zeroFill() const { return (displayFlags & 0x7F) == kZeroFill; }
    bool indentPoint() const { return (displayFlags & kIndentPoint) != 0; }

    // Refreshed from the rectangle and the unit whenever the record is written.
    mutable int recordX = 0;
    mutable int recordY = 0;
    ColorRef textColor = 0x0000FF; // red
    int fontNumber = 0;
    int fontX = 16;
    int alignment = AlignLeft;
    int integerDigits = 8;
    int decimalDigits = 0;
    int variableType = Int16;
    mutable int unitLength = 0;
    ColorRef backgroundColor = 0xFFFFFF;
    QByteArray unit;
    int displayFlags = 0;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
