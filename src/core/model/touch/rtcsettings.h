#pragma once

#include "model/diagramentity.h"
#include "model/kindregistry.h"

namespace tavo {

// "RTC Settings" ("RTC"): a touch opens a keyboard (on the same page or an area of another
// page shown over it) on which the module's clock is typed into the entry template
// "20 *-**-** **:**:**", shown at a position in a font, colour and size of its own.
class CDiagramEntityRTC : public CDiagramEntity {
public:
    static const KindInfo descriptor;
    // The entry template and the twelve places the digits fill, in order: the first takes the
    // blank after "20", the others the "*".
    static constexpr char kTemplate[] = "20 *-**-** **:**:**";
    static constexpr int kTemplateLength = 19;
    static constexpr int kDigitPlaces[12] = {2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};

    CDiagramEntityRTC();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    QPoint GetKeyboardOffset() const override;

    // The release opens the keyboard with the empty template.
    void OnPreviewPress(PreviewPress press, QPoint point, PreviewState& state) override;
    // Digits fill the template, backspace takes the last one back, cancel closes the keyboard
    // and OK closes it after setting the clock to a complete and valid date and time.
    void OnPreviewKey(int keyCode, PreviewState& state) override;
    // The template with the digits typed, right-aligned at (textX, textY), with the cursor at
    // the next digit's place while it is shown.
    void PaintPreviewText(QPainter& painter, const PreviewState& state) const override;

    // The date and time of a completely filled template; nullopt while digits are missing or
    // when they name no date or time.
    static std::optional<QDateTime> TypedTime(const QByteArray& typed);

    int textX = 0;
    int textY = 0;
    ColorRef textColor = 0;
    int fontNumber = 0;
    int fontWidth = 16;
    int cursorWhite = 0;
    int keyboardElsewhere = 1;
    int keyboardPage = -1;
    int keyboardLeft = 0;
    int keyboardTop = 0;
    int keyboardRight = 0;
    int keyboardBottom = 0;
    int keyboardX = 0;
    int keyboardY = 0;
    ColorRef backgroundColor = 0xFFFFFF;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
