#pragma once

#include "model/diagramentity.h"
#include "model/kindregistry.h"

namespace tavo {

// "Pop Up Menu" ("PopMenu"): a touch shows a rectangle of another page (the menu page) at a
// place on the current page; touching one of the menu's Buttons writes its key value into a
// variable (the whole word, one byte of it or one bit) and closes the menu.
class CDiagramEntityPopMenu : public CDiagramEntity {
public:
    static const KindInfo descriptor;
    CDiagramEntityPopMenu();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    QString recordProblem(const RecordContext& context) const override;
    int GetPrimaryAddress() const override { return variableAddress; }
    // Where the menu page's Buttons act on the current page, relative to their own place.
    QPoint GetKeyboardOffset() const override { return {menuX - menuLeft, menuY - menuTop}; }
    // The release opens the menu (when its page exists) and takes the menu's keys.
    void OnPreviewPress(PreviewPress press, QPoint point, PreviewState& state) override;
    // A menu Button's key value: its low byte is written by the variable mode (0xFF writes
    // nothing) and the menu closes.
    void OnPreviewKey(int keyCode, PreviewState& state) override;

    QRect menuArea() const {
        return QRect(QPoint(menuLeft, menuTop), QPoint(menuRight - 1, menuBottom - 1));
    }

    int variableAddress = 0;
    int writeMode = 0; // 0 word, 1 high byte, 2 low byte, 16 to 31 one bit (16 + bit)
    int menuPage = -1;
    int menuLeft = 0;
    int menuTop = 0;
    int menuRight = 0;
    int menuBottom = 0;
    int menuX = 0;
    int menuY = 0;

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
