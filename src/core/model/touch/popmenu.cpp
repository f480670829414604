/*
 * Lays out the 48-byte record of the pop-up menu control, builds its property rows, draws it and
 * runs it in the effect preview. The release makes the control the active input and shows the menu
 * page's area over the current page at menuX, menuY. A key from one of the menu's Buttons then
 * comes to OnPreviewKey, which writes its low byte by the write mode and closes the menu.
 */
#include "popmenu.h"

#include "common/translations.h"
#include "model/kindregistry.h"
#include "model/previewstate.h"
#include "touchitems.h"

namespace tavo {

namespace {

// Text ids of the property labels, looked up through strings::text.
enum Text {
    MenuPage = 170,
    MenuArea = 171,
    MenuLocation = 172,
    VariableMode = 174,
    MenuProperties = 176,
    ClickToSet = 372,
};

} // namespace

constinit const KindInfo CDiagramEntityPopMenu::descriptor = {
    .keyword = "PopMenu",
    .className = "CDiagramEntityPopMenu",
    .group = KindGroup::Touch,
    .menuText = "Pop Up Menu",
    .command = 32805,
    .nameId = 177,
    .typeCode = 0xFE01,
    .recordBytes = 48,
    .factory = &createEntity<CDiagramEntityPopMenu>,
    .fields = &CDiagramEntityPopMenu::fields,
    .properties = &CDiagramEntityPopMenu::properties,
};

CDiagramEntityPopMenu::CDiagramEntityPopMenu() : CDiagramEntity(descriptor) {}

const FieldList& CDiagramEntityPopMenu::fields() {
    using K = CDiagramEntityPopMenu;
    // A second constant 0xFE at byte 32 splits the menu words: menuX ends at byte 31 and menuY
    // starts at 33.
    static const FieldList list({
        constantByte(16, 0xFE),
        number<&K::variableAddress>("variableAddress", wordAt(17)),
        number<&K::writeMode>("writeMode", byteAt(19)),
        number<&K::menuPage>("menuPage", pageWordAt(20)),
        number<&K::menuLeft>("menuLeft", wordAt(22)),
        number<&K::menuTop>("menuTop", wordAt(24)),
        number<&K::menuRight>("menuRight", wordAt(26)),
        number<&K::menuBottom>("menuBottom", wordAt(28)),
        number<&K::menuX>("menuX", wordAt(30)),
        constantByte(32, 0xFE),
        number<&K::menuY>("menuY", wordAt(33)),
    });
    return list;
}

const PropertyBindings& CDiagramEntityPopMenu::properties() {
    using K = CDiagramEntityPopMenu;
    static const PropertyBindings rows = [] {
        BindingList<K> rows;
        touchItems(rows, true, {strings::ButtonEffect, strings::AudioFile})
            .category(strings::VariableAttributes)
            .address(strings::VariableAddress, &K::variableAddress);
        writeModeItems(rows, VariableMode, &K::writeMode);
        rows.category(MenuProperties);
        // No enable rule or page-chosen action is given, so the menu page items stay editable.
        overlayItems(rows, OverlayItems<K>{ClickToSet,
                                           MenuPage,
                                           MenuArea,
                                           MenuLocation,
                                           {&K::menuPage, &K::menuLeft, &K::menuTop, &K::menuRight,
                                            &K::menuBottom, &K::menuX, &K::menuY}});
        return rows.take();
    }();
    return rows;
}

QString CDiagramEntityPopMenu::recordProblem(const RecordContext& context) const {
    if (const QString problem = writeModeProblem(writeMode); !problem.isEmpty())
        return problem;
    return CDiagramEntity::recordProblem(context);
}

void CDiagramEntityPopMenu::Paint(QPainter& painter, const QRect& rect,
                                  const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    paintKindSign(painter, rect, *this);
    PaintCanvasName(painter, rect, settings);
    // Only a selected control with a menu page shows where the menu will appear: area 10 to 110 by
    // 20 to 70 shown at 200, 100 gives QRect(200, 100, 100, 50).
    if (GetSelected() && menuPage != -1)
        paintShownArea(painter, zoom,
                       QRect(menuX, menuY, menuRight - menuLeft, menuBottom - menuTop),
                       strings::text(strings::LabelMenuOfPage).arg(menuPage));
}

void CDiagramEntityPopMenu::OnPreviewPress(PreviewPress press, QPoint, PreviewState& state) {
    if (press != PreviewPress::Release)
        return;
    // The audio plays even when the menu page does not exist.
    if (kind() & KindAudio)
        state.playAudio(audioNumber());
    // Without its page there is no menu to take keys from.
    if (!state.hasPage(menuPage))
        return;
    // The control becomes the active input before the overlay opens, so the menu's keys come back
    // to it.
    state.setActiveInput(this);
    state.openOverlay(menuPage, menuArea(), QPoint(menuX, menuY));
}

// E.g. key 0x1234 writes 0x34; key 0x01FF writes nothing but still closes the menu.
void CDiagramEntityPopMenu::OnPreviewKey(int key, PreviewState& state) {
    // Menu Buttons use the low byte; 0xFF returns nothing.
    if ((key & 0xFF) != 0xFF)
        writeByMode(state, variableAddress, writeMode, key & 0xFF);
    // The menu closes and the control stops taking keys after every key, written or not.
    state.closeOverlay();
    state.setActiveInput(nullptr);
}

} // namespace tavo
