#pragma once

#include "model/diagramentity.h"
#include "model/kindregistry.h"

namespace tavo {

struct TextLayout;
struct TextInputTarget;

// "GBK Input" ("TextGbk"): like the ASCII input a touch opens a keyboard and the text typed is
// shown in a display area and stored at the variable address on OK; letters typed are pinyin,
// shown with a row of candidate characters at a pinyin position, and a chosen candidate enters
// the text as its two GBK bytes.
class CDiagramEntityGBK : public CDiagramEntity {
public:
    static const KindInfo descriptor;
    static constexpr int kReportOn = 0xAA;
    static constexpr int kReportOff = 0xFF;
    static constexpr int kInputKind = 2;
    static constexpr int kCandidatesShown = 8;
    static constexpr int kMaxPinyin = 7;

    CDiagramEntityGBK();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    QString recordProblem(const RecordContext& context) const override;
    int GetPrimaryAddress() const override { return variableAddress; }
    QPoint GetKeyboardOffset() const override;

    // The release opens the keyboard, with an empty text or, in the entry mode "Modified text",
    // with the text stored at the variable address.
    void OnPreviewPress(PreviewPress press, QPoint point, PreviewState& state) override;
    // The keys of the text keyboard as for the ASCII input. A lower-case letter starts or
    // extends the pinyin; while there is pinyin, backspace takes its last letter back, left and
    // right turn the page of candidates, the digits 1 to 8 choose a candidate of the page and
    // the blank its first one.
    void OnPreviewKey(int keyCode, PreviewState& state) override;
    // The typed text in the display area with its cursor, and the pinyin with the candidates of
    // its page at the pinyin position.
    void PaintPreviewText(QPainter& painter, const PreviewState& state) const override;

    TextLayout layout() const;
    // Where the text goes: the address, the length, the lines the display area holds.
    TextInputTarget target() const;
    // The pinyin being typed and the candidates of the page shown.
    const QByteArray& pinyin() const { return m_pinyin; }
    QList<QByteArray> shownCandidates() const;

    int variableAddress = 0;
    int textLength = 8; // words of one Chinese or two ASCII characters
    int entryMode = 0;  // 0 re-entry, 1 modify the stored text
    ColorRef textColor = 0;
    ColorRef pinyinColor = 0x0000FF; // red
    int textFont = 0;
    int pinyinFont = 0;
    int textSize = 16;
    int pinyinSize = 16;
    int cursorColor = 0; // 0 black, 1 white
    int pinyinLeft = 0;  // 0 pinyin above the candidates, 1 on their left
    int statusReturn = kReportOn;
    int areaLeft = 0;
    int areaTop = 0;
    int areaRight = 0;
    int areaBottom = 0;
    int pinyinX = 0;
    int pinyinY = 0;
    int candidateSpacing = 1;
    int keyboardElsewhere = 1;
    int keyboardPage = -1;
    int keyboardLeft = 0;
    int keyboardTop = 0;
    int keyboardRight = 0;
    int keyboardBottom = 0;
    int keyboardX = 0;
    int keyboardY = 0;
    int inputKind = kInputKind;
    ColorRef backgroundColor = 0xFFFFFF;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
    void choose(int index, PreviewState& state);

    // The preview's state: the capitals switch, the pinyin typed and the page of candidates.
    bool m_capitals = false;
    QByteArray m_pinyin;
    int m_page = 0;
};

} // namespace tavo
