/*
 * Helpers shared by the input controls: opening and closing their keyboard in the effect preview,
 * plus the area check and labels used by their property sheets. openKeyboard and closeKeyboard set
 * and clear the same preview state: the active input control, the typed text and the keyboard
 * overlay.
 */
#include "keyboardinput.h"

#include "common/translations.h"
#include "model/previewstate.h"

namespace tavo {

void openKeyboard(CDiagramEntity& control, PreviewState& state, const KeyboardPlacement& keyboard,
                  const QByteArray& text, int cursor) {
    if (control.kind() & KindAudio)
        state.playAudio(control.audioNumber());
    state.setActiveInput(&control);
    state.setTypedText(text, cursor);
    // A keyboard on the control's own page opens no overlay. The stored right and bottom edges are
    // exclusive, so 10 to 50 becomes a QRect from 10 to 49, 40 wide.
    if (keyboard.elsewhere && state.hasPage(keyboard.page))
        state.openOverlay(keyboard.page,
                          QRect(QPoint(keyboard.area.x1, keyboard.area.y1),
                                QPoint(keyboard.area.x2 - 1, keyboard.area.y2 - 1)),
                          keyboard.position);
}

void closeKeyboard(PreviewState& state) {
    state.setTypedText({}, 0);
    state.closeOverlay();
    state.setActiveInput(nullptr);
}

QString displayAreaProblem(const AreaCorners& area, const RecordContext& context) {
    EditContext screen;
    screen.screenWidth = context.screenWidth;
    screen.screenHeight = context.screenHeight;
    // Only whether areaRefusal finds a reason is used; the message names the area instead.
    const QString why = areaRefusal(area, screen);
    return why.isEmpty() ? why
                         : strings::text(strings::ReasonTextAreaBeyondScreen).arg(areaText(area));
}

QString oddHeightRefusal(int height) {
    if (height % 2)
        return strings::text(strings::ReasonEvenHeight);
    return {};
}

QStringList cursorColorLabels() {
    return {strings::text(strings::ChoiceBlack), strings::text(strings::ChoiceWhite)};
}

} // namespace tavo
