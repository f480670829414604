#pragma once

#include "model/diagramentity.h"
#include "model/kindregistry.h"

namespace tavo {

struct TextLayout;
struct TextInputTarget;

// "ASCII Input" ("TextAsc"): a touch opens a keyboard (on the same page or an area of another
// page shown over it) on which a text is typed into a display area, in a font of its own; OK
// stores it at the variable address and, with "Input status return", reports it to the host.
class CDiagramEntityASC : public CDiagramEntity {
public:
    static const KindInfo descriptor;
    static constexpr int kReportOn = 0x55;
    static constexpr int kWhiteCursor = 255;
    static constexpr int kMaxTextLength = 123;

    CDiagramEntityASC();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    QString recordProblem(const RecordContext& context) const override;
    int GetPrimaryAddress() const override { return variableAddress; }
    QPoint GetKeyboardOffset() const override;

    // The release opens the keyboard, with an empty text or, in the entry mode "Modified text",
    // with the text stored at the variable address.
    void OnPreviewPress(PreviewPress press, QPoint point, PreviewState& state) override;
    // The keys of the text keyboard: characters, new line, deleting, cursor moves, capitals,
    // OK (store, report when asked, close) and cancel.
    void OnPreviewKey(int keyCode, PreviewState& state) override;
    // The typed text in the display area ("*" for each character in password display), with
    // the cursor while it is shown.
    void PaintPreviewText(QPainter& painter, const PreviewState& state) const override;

    TextLayout layout() const;
    // Where the text goes: the address, the length, the lines the display area holds.
    TextInputTarget target() const;

    int variableAddress = 0;
    int textLength = 2; // words of two characters
    int entryMode = 0;  // 0 re-entry, 1 modify the stored text
    int fontNumber = 0;
    int fontWidth = 8; // always half the height
    int fontHeight = 16;
    int cursorColor = 0; // 0 black, 255 white
    ColorRef textColor = 0;
    int areaLeft = 0;
    int areaTop = 0;
    int statusReturn = kReportOn;
    int areaRight = 0;
    int areaBottom = 0;
    int keyboardElsewhere = 1;
    int keyboardPage = -1;
    int keyboardLeft = 0;
    int keyboardTop = 0;
    int keyboardRight = 0;
    int keyboardBottom = 0;
    int keyboardX = 0;
    int keyboardY = 0;
    int passwordDisplay = 0;
    ColorRef backgroundColor = 0xFFFFFF;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
    bool m_capitals = false; // the preview's capitals switch
};

} // namespace tavo
