#pragma once

#include "placedvariates.h"

namespace tavo {

// The time variable ("HexDisp"): bytes of the variable memory from the high byte of VP on shown
// as pairs of hexadecimal (BCD) digits, each followed by one character of an encoding string,
// so that a host can store a date or time in BCD and have it shown as 2015-05-15 12:00.
class CDispVariateHex : public CornerVariate {
public:
    static constexpr int kMaxBytes = 15;         // bytes shown, and bytes of the encoding
    static constexpr int kMaxEncodingChars = 13; // what the "transform" button accepts

    static const KindInfo descriptor;
    CDispVariateHex();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    void PaintWithValues(QPainter& painter, double zoom, const PreviewState& state) const override;
    void refreshRecordFields() const override;
    // The rectangle (X, Y, X + 70, Y + 30) and the encoding string as hexadecimal text.
    void ReadConfigRecord(const QByteArray& file, qsizetype offset,
                          const QByteArray* initialMemory) override;

    // The bytes of the encoding string: consecutive digit pairs of encodingHex, at most 15.
    QByteArray encodingBytes() const;
    // The text shown for the variable memory: byteCount digit pairs, each followed by its
    // encoding character.
    QByteArray ValueText(const PreviewState& state) const;

    ColorRef textColor = 0; // black
    int byteCount = 1;
    int fontNumber = 0;
    int fontX = 16;
    ColorRef backgroundColor = 0xFFFFFF;
    QByteArray encodingHex;
    // The encoding bytes of the record, refreshed from encodingHex.
    mutable QByteArray recordEncoding;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
