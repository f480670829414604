#pragma once

#include "model/areapicker.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"

namespace tavo {

// "Data Entry" ("valueInput"): a touch opens a keyboard, drawn on the same page or an area of
// another page shown over this one; the number typed is shown at a position of its own and OK
// writes it into a variable (one or two words, one byte, or eight bytes), optionally after a
// range check.
class CDiagramEntityValueInput : public CDiagramEntity {
public:
    static const KindInfo descriptor;
    enum VariableType { Word = 0, DoubleWord = 1, HighByte = 2, LowByte = 3, EightBytes = 4 };
    static constexpr int kLimitsOn = 0xFF;
    static constexpr int kInverseOn = 0x5A;
    // The preview keeps at most this many typed characters.
    static constexpr int kMaxTyped = 40;

    CDiagramEntityValueInput();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    QString recordProblem(const RecordContext& context) const override;
    int GetPrimaryAddress() const override { return variableAddress; }
    QPoint GetKeyboardOffset() const override;

    // The release opens the keyboard with an empty text.
    void OnPreviewPress(PreviewPress press, QPoint point, PreviewState& state) override;
    // The keys of the open keyboard (the low byte of the key value counts): digits, ".", "-",
    // backspace, OK and cancel.
    void OnPreviewKey(int keyCode, PreviewState& state) override;
    // The typed text, right-aligned at (textX, textY) in page pixels, "*" for each character in
    // password display, with the cursor while it is shown.
    void PaintPreviewText(QPainter& painter, const PreviewState& state) const override;

    // What OK stores for a typed text: the integer part cut to its rightmost integerDigits
    // digits, the fraction cut or filled to decimalDigits digits, joined, with the sign typed;
    // nullopt when the limits are on and the integer part lies outside them.
    std::optional<qint64> CommitValue(const QByteArray& typed) const;
    KeyboardPlacement keyboard() const;
    bool limitsOn() const { return limitEnabled == kLimitsOn; }

    int variableAddress = 0;
    int variableType = Word;
    int integerDigits = 8;
    int decimalDigits = 0;
    int textX = 0;
    int textY = 0;
    ColorRef textColor = 0x0000FF; // red
    int fontNumber = 0;
    int fontWidth = 16;
    int cursorWhite = 0;
    int displayNormal = 0; // 0 password display, 1 normal
    int keyboardElsewhere = 1;
    int keyboardPage = -1;
    int keyboardLeft = 0;
    int keyboardTop = 0;
    int keyboardRight = 0;
    int keyboardBottom = 0;
    int keyboardX = 0;
    int keyboardY = 0;
    int limitEnabled = 0;
    int lowerLimit = 0;
    int upperLimit = 0;
    ColorRef backgroundColor = 0xFFFFFF;
    int inverseColor = 0;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
    void commit(PreviewState& state) const;
};

} // namespace tavo
