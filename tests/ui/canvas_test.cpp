// The editing canvas driven with real mouse and key events, offscreen.
#include "common/translations.h"
#include "editor/diagrameditor.h"
#include "model/diagramentity.h"
#include "model/diagramentitycontainer.h"
#include "ui/dialogs/dialogtesting.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tavo {
namespace {

// Integer page-pixel edges. The defaulted equality lets EXPECT_EQ compare whole rectangles, and
// whole QList<Rect> values through rects().
struct Rect {
    int l, t, r, b;
    bool operator==(const Rect&) const = default;
};

// googletest finds PrintTo by argument-dependent lookup, so a failing comparison prints a Rect as
// "(l,t,r,b)" instead of raw bytes.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.l << "," << r.t << "," << r.r << "," << r.b << ")";
}

// Each edge goes through int(), so any fraction is cut toward zero before comparing.
Rect rectOf(const CDiagramEntity& e) {
    return {int(e.left()), int(e.top()), int(e.right()), int(e.bottom())};
}

// A 480 x 272 page on a shown canvas at zoom 1, so window and page pixels coincide.
class CanvasTest : public ::testing::Test {
protected:
    // The paper size is the bound that drawing, moving, resizing and arrow keys clamp to in the
    // tests below. The page gets the fixture's clipboard so that a second container given the same
    // one can paste. The ASSERT ends the test if the window is never exposed, before any mouse
    // event is sent.
    void SetUp() override {
        page.paperWidth = 480;
        page.paperHeight = 272;
        page.SetClipboard(&clipboard);
        canvas.SetContainer(&page, 1);
        canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    }

    // The page takes the entity by unique_ptr. The raw pointer is returned for checks, and the
    // loops call add again after RemoveAll rather than keeping an old pointer.
    CDiagramEntity* add(Rect r) {
        auto entity = std::make_unique<CDiagramEntity>();
        entity->SetBounds(r.l, r.t, r.r, r.b);
        CDiagramEntity* raw = entity.get();
        page.Add(std::move(entity));
        return raw;
    }

    // Between press and release there are two moves, the midpoint and then the target, so the
    // canvas sees movement before the button comes up. Modifiers are passed on press and release
    // only.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}) {
        QTest::mousePress(&canvas, Qt::LeftButton, mods, from);
        QTest::mouseMove(&canvas, (from + to) / 2);
        QTest::mouseMove(&canvas, to);
        QTest::mouseRelease(&canvas, Qt::LeftButton, mods, to);
    }

    // Press and release at one point with no move in between, so the canvas can tell a click from
    // a drag.
    void click(QPoint at, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(&canvas, Qt::LeftButton, mods, at);
    }

    // The key goes to the canvas itself, so the shortcuts under test must be handled there.
    void key(int k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(&canvas, Qt::Key(k), mods); }

    // Walks GetAt(i) until it yields null, which gives the entities in index order; the z-order
    // test reads that order as back to front.
    QList<Rect> rects() const {
        QList<Rect> list;
        for (int i = 0; page.GetAt(i); ++i)
            list << rectOf(*page.GetAt(i));
        return list;
    }

    // Members are built in declaration order and destroyed in reverse, so the canvas goes first,
    // then the page, then the clipboard the page was given.
    CDiagramClipboardHandler clipboard;
    CDiagramEntityContainer page;
    CDiagramEditor canvas;
};

// The drag from (200,150) to (100,80) is normalised to l=100, t=80, r=200, b=150. The page number
// 1 comes from SetContainer in SetUp. After one object is drawn the mode is Idle again, so each
// new object needs its own StartDrawingObject.
TEST_F(CanvasTest, DrawingFromBottomRightToTopLeftGivesTheNormalisedRectangle) {
    canvas.StartDrawingObject(std::make_unique<CDiagramEntity>());
    drag({200, 150}, {100, 80});
    ASSERT_EQ(page.GetSize(), 1);
    EXPECT_EQ(rectOf(*page.GetAt(0)), (Rect{100, 80, 200, 150}));
    EXPECT_EQ(page.GetAt(0)->pageNumber, 1);
    EXPECT_EQ(canvas.GetMode(), CDiagramEditor::Idle);

    // Dragged beyond the page: the rectangle ends on the page edge.
    canvas.StartDrawingObject(std::make_unique<CDiagramEntity>());
    // The end point (600,400) lies beyond the 480 x 272 paper and is cut to (480,272), while the
    // start point is kept.
    drag({300, 200}, {600, 400});
    ASSERT_EQ(page.GetSize(), 2);
    EXPECT_EQ(rectOf(*page.GetAt(1)), (Rect{300, 200, 480, 272}));
}

// Moving keeps the size and stops at the edge. The entity is grabbed at (30,20) and moved 670 to
// the right, which would give a left edge of 680; the right edge is stopped at 480 instead, so the
// left edge is 480 - 50 = 430. The second drag grabs at (450,20), inside the moved rectangle, and
// pulls up by 320; the top stops at 0 and the height of 30 gives a bottom of 30.
TEST_F(CanvasTest, MovingStopsAtThePageEdges) {
    CDiagramEntity* e = add({10, 10, 60, 40});
    drag({30, 20}, {700, 20});
    EXPECT_EQ(rectOf(*e), (Rect{430, 10, 480, 40}));
    drag({450, 20}, {450, -300});
    EXPECT_EQ(rectOf(*e), (Rect{430, 0, 480, 30}));
    EXPECT_TRUE(page.IsModified());
}

// The handles of 100,100,200,160 lie at the corners and at the edge midpoints x=150 and y=130. The
// last three rows check edge cases. The bottom-right handle pulled to (50,50), past the top-left
// anchor, is normalised to 50,50,100,100. The right edge pulled to x=20 stops at 106, a width of
// 6. The bottom-right handle pulled to (900,900) stops at 480,272.
TEST_F(CanvasTest, EveryHandleResizesItsEdges) {
    struct Case {
        QPoint handle, target;
        Rect expected;
    };
    const Case cases[] = {
        {{100, 100}, {90, 80}, {90, 80, 200, 160}},     // top left
        {{150, 100}, {150, 90}, {100, 90, 200, 160}},   // top middle
        {{200, 100}, {220, 90}, {100, 90, 220, 160}},   // top right
        {{100, 160}, {80, 170}, {80, 100, 200, 170}},   // bottom left
        {{150, 160}, {150, 180}, {100, 100, 200, 180}}, // bottom middle
        {{200, 160}, {230, 190}, {100, 100, 230, 190}}, // bottom right
        {{100, 130}, {70, 130}, {70, 100, 200, 160}},   // left middle
        {{200, 130}, {250, 130}, {100, 100, 250, 160}}, // right middle
        {{200, 160}, {50, 50}, {50, 50, 100, 100}},     // corner dragged across its anchor
        {{200, 130}, {20, 130}, {100, 100, 106, 160}},  // edge stops at the minimum width
        {{200, 160}, {900, 900}, {100, 100, 480, 272}}, // kept on the page
    };
    // Every case starts from a fresh entity, so a resize never builds on the case before.
    for (const Case& c : cases) {
        page.RemoveAll();
        CDiagramEntity* e = add({100, 100, 200, 160});
        drag(c.handle, c.target);
        EXPECT_EQ(rectOf(*e), c.expected) << "handle at " << c.handle.x() << "," << c.handle.y();
    }
}

// Holding Ctrl while pressing, moving and releasing on the selected a takes it out of the
// selection and leaves it where it was. Then a is Ctrl-clicked back in, and a plain drag on b
// moves both by (+20,+20), from 10,10 to 30,30 and from 100,10 to 120,30.
TEST_F(CanvasTest, CtrlClickTogglesWithoutMovingAndAPlainClickMovesTheWholeSelection) {
    CDiagramEntity* a = add({10, 10, 50, 50});
    CDiagramEntity* b = add({100, 10, 140, 50});
    click({20, 20});
    click({110, 20}, Qt::ControlModifier);
    EXPECT_TRUE(a->GetSelected());
    EXPECT_TRUE(b->GetSelected());
    QTest::mousePress(&canvas, Qt::LeftButton, Qt::ControlModifier, {20, 20});
    QTest::mouseMove(&canvas, {60, 60});
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::ControlModifier, {60, 60});
    EXPECT_FALSE(a->GetSelected());
    EXPECT_TRUE(b->GetSelected());
    EXPECT_EQ(rectOf(*a), (Rect{10, 10, 50, 50}));

    click({20, 20}, Qt::ControlModifier);
    drag({110, 20}, {130, 40});
    EXPECT_EQ(rectOf(*a), (Rect{30, 30, 70, 70}));
    EXPECT_EQ(rectOf(*b), (Rect{120, 30, 160, 70}));
}

// The band from (5,100) to (120,30) is normalised to 5,30..120,100. It covers a only in part (y
// 30..50) and b only in part (x 100..120), so partial overlap selects. c lies outside the band. A
// band over empty space leaves nothing selected.
TEST_F(CanvasTest, RubberBandSelectsWhatItTouches) {
    CDiagramEntity* a = add({10, 10, 50, 50});
    CDiagramEntity* b = add({100, 10, 140, 50});
    CDiagramEntity* c = add({300, 200, 340, 240});
    drag({5, 100}, {120, 30});
    EXPECT_TRUE(a->GetSelected());
    EXPECT_TRUE(b->GetSelected());
    EXPECT_FALSE(c->GetSelected());
    drag({250, 150}, {260, 160});
    EXPECT_EQ(canvas.SelectedCount(), 0);
}

// Plain arrows move by one pixel, or to a grid line when snapping is on. Shift moves only the
// right or bottom edge, which resizes. Snapping goes to a grid line rather than adding a fixed
// step: left 16 goes to 24, but bottom 36 goes to 48.
TEST_F(CanvasTest, ArrowKeysMoveByOnePixelOrByTheGrid) {
    struct Case {
        bool snap;
        int key;
        Qt::KeyboardModifiers mods;
        Rect expected;
    };
    const Case cases[] = {
        {false, Qt::Key_Right, {}, {17, 16, 57, 36}},
        {false, Qt::Key_Up, {}, {16, 15, 56, 35}},
        {true, Qt::Key_Right, {}, {24, 16, 64, 36}},
        {true, Qt::Key_Down, {}, {16, 24, 56, 44}},
        {false, Qt::Key_Right, Qt::ShiftModifier, {16, 16, 57, 36}},
        {true, Qt::Key_Down, Qt::ShiftModifier, {16, 16, 56, 48}},
    };
    // SetSnapToGrid stays set after each case, so the edge check after the loop runs with the last
    // row's snapping on.
    for (const Case& c : cases) {
        page.RemoveAll();
        CDiagramEntity* e = add({16, 16, 56, 36});
        e->SetSelected(true);
        canvas.SetSnapToGrid(c.snap);
        key(c.key, c.mods);
        EXPECT_EQ(rectOf(*e), c.expected) << "snap " << c.snap << " key " << c.key;
    }
    // At the page edge the arrow keys stop.
    page.RemoveAll();
    CDiagramEntity* e = add({0, 0, 40, 20});
    e->SetSelected(true);
    key(Qt::Key_Left);
    EXPECT_EQ(rectOf(*e), (Rect{0, 0, 40, 20}));
}

// Three entities are selected by clicks, third first. Left, right, top and bottom align to the
// outermost edge of the group: left 10, right 180, top 10, bottom 140. With the same-size
// commands, the reference 40 x 20 of the first entity turns 100,40,180,100 into 100,40,140,60. One
// Ctrl+Z must restore all three rectangles, so each command is a single undo step.
TEST_F(CanvasTest, AlignmentAndEqualSizeCommandsAreUndoable) {
    using Command = void (CDiagramEditor::*)();
    struct Case {
        const char* name;
        Command command;
        QList<Rect> expected;
    };
    const QList<Rect> start = {{10, 10, 50, 30}, {100, 40, 180, 100}, {60, 120, 90, 140}};
    const Case cases[] = {
        {"left",
         &CDiagramEditor::AlignLeft,
         {{10, 10, 50, 30}, {10, 40, 90, 100}, {10, 120, 40, 140}}},
        {"right",
         &CDiagramEditor::AlignRight,
         {{140, 10, 180, 30}, {100, 40, 180, 100}, {150, 120, 180, 140}}},
        {"top",
         &CDiagramEditor::AlignTop,
         {{10, 10, 50, 30}, {100, 10, 180, 70}, {60, 10, 90, 30}}},
        {"bottom",
         &CDiagramEditor::AlignBottom,
         {{10, 120, 50, 140}, {100, 80, 180, 140}, {60, 120, 90, 140}}},
        // The reference is the lowest in z-order, whatever was clicked last.
        {"same size",
         &CDiagramEditor::MakeSameSize,
         {{10, 10, 50, 30}, {100, 40, 140, 60}, {60, 120, 100, 140}}},
        {"same width",
         &CDiagramEditor::MakeSameWidth,
         {{10, 10, 50, 30}, {100, 40, 140, 100}, {60, 120, 100, 140}}},
        {"same height",
         &CDiagramEditor::MakeSameHeight,
         {{10, 10, 50, 30}, {100, 40, 180, 60}, {60, 120, 90, 140}}},
    };
    // The undo stack is cleared for every case, so the Ctrl+Z below can only undo that case's
    // command.
    for (const Case& c : cases) {
        page.RemoveAll();
        page.ClearUndo();
        for (const Rect& r : start)
            add(r);
        // The points are (70,130) in the third rectangle, (150,50) in the second and (20,20) in
        // the first.
        click({70, 130});
        click({150, 50}, Qt::ControlModifier);
        click({20, 20}, Qt::ControlModifier);
        ASSERT_EQ(canvas.SelectedCount(), 3) << c.name;
        (canvas.*c.command)();
        EXPECT_EQ(rects(), c.expected) << c.name;
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(rects(), start) << c.name << " undone";
    }
}

// The three entities are added 60 pixels apart so that none overlap. In each case the selected one
// is moved and the new order is read back. For example, MoveForward on index 0 swaps it with index
// 1, giving {1,0,2}. MoveToBack on index 2 gives {2,0,1}. MoveForward on the front entity changes
// nothing.
TEST_F(CanvasTest, ZOrderCommandsMoveTheOneSelectedControl) {
    using Command = void (CDiagramEditor::*)();
    struct Case {
        int selected;
        Command command;
        QList<int> order; // original indexes from back to front
    };
    const Case cases[] = {
        {0, &CDiagramEditor::MoveForward, {1, 0, 2}},  {0, &CDiagramEditor::MoveToFront, {1, 2, 0}},
        {2, &CDiagramEditor::MoveBackward, {0, 2, 1}}, {2, &CDiagramEditor::MoveToBack, {2, 0, 1}},
        {2, &CDiagramEditor::MoveForward, {0, 1, 2}}, // already in front
    };
    for (const Case& c : cases) {
        page.RemoveAll();
        QList<CDiagramEntity*> entities;
        for (int i = 0; i < 3; ++i)
            entities << add({10 + 60 * i, 10, 50 + 60 * i, 50});
        entities[c.selected]->SetSelected(true);
        (canvas.*c.command)();
        QList<int> order;
        // indexOf maps the entity now at place i back to the order it was added in.
        for (int i = 0; i < 3; ++i)
            order << int(entities.indexOf(page.GetAt(i)));
        EXPECT_EQ(order, c.order) << "selected " << c.selected;
    }
    // With two selected nothing moves.
    page.GetAt(0)->SetSelected(true);
    page.GetAt(1)->SetSelected(true);
    // rects() lists positions in z-order, so an equal list after MoveToFront means nothing was
    // reordered.
    const QList<Rect> before = rects();
    canvas.MoveToFront();
    EXPECT_EQ(rects(), before);
}

// Copy on page 1, then the canvas switches to a second container, numbered 2, that shares the same
// clipboard. Two pastes give two entities, and the second keeps the original rectangle exactly,
// with no offset. Each pasted entity takes the page number of the container it lands in.
TEST_F(CanvasTest, CutCopyAndPasteWorkAcrossPages) {
    CDiagramEntity* e = add({30, 40, 90, 80});
    click({50, 50});
    key(Qt::Key_C, Qt::ControlModifier);

    CDiagramEntityContainer second;
    second.paperWidth = 480;
    second.paperHeight = 272;
    second.SetClipboard(&clipboard);
    canvas.SetContainer(&second, 2);
    key(Qt::Key_V, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(second.GetSize(), 2);
    EXPECT_EQ(rectOf(*second.GetAt(1)), (Rect{30, 40, 90, 80}));
    EXPECT_EQ(second.GetAt(1)->pageNumber, 2);
    EXPECT_EQ(canvas.SelectedCount(), 1); // the last paste is selected, the one before is not

    canvas.SetContainer(&page, 1);
    e->SetSelected(true);
    // Cut removes e from page 1. Shift+Insert pastes it on page 2, just as Ctrl+V does.
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(page.GetSize(), 0);
    canvas.SetContainer(&second, 2);
    key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(second.GetSize(), 3);

    // Copy without a selection empties the clipboard.
    canvas.UnselectAll();
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(canvas.CanPaste());
}

// The drag moves the entity by (+100,+50), from 10,10 to 110,60. Delete and the move are each one
// undo step, and add() makes none, so after two Ctrl+Z there is nothing left to undo. Ctrl+Y and
// Ctrl+Shift+Z both redo, in the same order as the edits.
TEST_F(CanvasTest, UndoAndRedoFollowEveryEdit) {
    CDiagramEntity* e = add({10, 10, 50, 50});
    drag({20, 20}, {120, 70});
    EXPECT_EQ(rectOf(*page.GetAt(0)), (Rect{110, 60, 150, 100}));
    (void)e;
    key(Qt::Key_Delete);
    EXPECT_EQ(page.GetSize(), 0);

    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(page.GetSize(), 1);
    EXPECT_EQ(rectOf(*page.GetAt(0)), (Rect{110, 60, 150, 100}));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rectOf(*page.GetAt(0)), (Rect{10, 10, 50, 50}));
    EXPECT_FALSE(canvas.CanUndo());

    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(rectOf(*page.GetAt(0)), (Rect{110, 60, 150, 100}));
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page.GetSize(), 0);
    EXPECT_FALSE(canvas.CanRedo());
}

// Only the one-pixel drag emits pageModified and makes an undo step. A click on the body or on the
// corner handle at (160,140) does neither.
TEST_F(CanvasTest, OnlyARealMoveOrResizeChangesThePage) {
    CDiagramEntity* e = add({100, 100, 160, 140});
    QSignalSpy modified(&canvas, &CDiagramEditor::pageModified);
    click({120, 120});            // on the body
    click({160, 140});            // on a corner handle
    drag({120, 120}, {121, 120}); // a move by one pixel
    EXPECT_TRUE(e->GetSelected());
    EXPECT_EQ(modified.size(), 1);
    EXPECT_EQ(canvas.GetContainer()->UndoCount(), 1) << "one undo step, for the move only";
    EXPECT_TRUE(page.IsModified());

    // Clicks alone leave the page unmodified and add no undo step.
    page.SetModified(false);
    page.ClearUndo();
    modified.clear();
    click({130, 120});
    // After the move the corner handle lies at (161,140), and clicking it changes nothing. The
    // rectangle 101,100,161,140 shows that the clicks neither moved nor resized it.
    click({161, 140});
    EXPECT_EQ(rectOf(*e), (Rect{101, 100, 161, 140}));
    EXPECT_TRUE(modified.isEmpty());
    EXPECT_FALSE(page.IsModified());
    EXPECT_FALSE(canvas.CanUndo());
}

// A click with the creation tool places a 70 x 30 control with its top-left at the click, so
// (100,100) gives 100,100,170,130. At (470,265) the control would reach 540,295, so it is shifted
// until it ends at 480,272, which gives a top-left of 410,242. Each placement is selected and is
// one undo step.
TEST_F(CanvasTest, AClickWithACreationToolPlacesAFullSizeControlInsideThePage) {
    const struct {
        QPoint at;
        Rect expected;
    } cases[] = {
        {{100, 100}, {100, 100, 170, 130}},
        {{470, 265}, {410, 242, 480, 272}}, // near the corner: moved inside the page
    };
    for (const auto& c : cases) {
        page.RemoveAll();
        page.ClearUndo();
        canvas.StartDrawingObject(std::make_unique<CDiagramEntity>());
        click(c.at);
        ASSERT_EQ(page.GetSize(), 1);
        EXPECT_EQ(rectOf(*page.GetAt(0)), c.expected) << c.at.x() << "," << c.at.y();
        EXPECT_TRUE(page.GetAt(0)->GetSelected());
        EXPECT_EQ(page.UndoCount(), 1);
    }
    // A drag still spans the rectangle, however small.
    page.RemoveAll();
    canvas.StartDrawingObject(std::make_unique<CDiagramEntity>());
    // A 30 x 20 drag keeps its own size, smaller than the 70 x 30 a click would give.
    drag({200, 200}, {230, 220});
    ASSERT_EQ(page.GetSize(), 1);
    EXPECT_EQ(rectOf(*page.GetAt(0)), (Rect{200, 200, 230, 220}));
}

// With back alone selected, the menu is filled and the actions are looked up by their text. Each
// text is the command name, a tab, then the shortcut. Triggering to-front moves back to index 1.
// The Properties action and Alt+Return each emit propertiesRequested, two signals in all. Delete
// then removes back, leaving only front.
TEST_F(CanvasTest, ContextMenuDeletesReordersAndAsksForPropertiesShowingTheKeys) {
    CDiagramEntity* back = add({10, 10, 50, 50});
    CDiagramEntity* front = add({30, 30, 90, 90});
    canvas.SelectOnly(back);
    QMenu menu;
    canvas.fillContextMenu(&menu);
    test::screenshot(menu, QStringLiteral("canvas-context-menu"));
    menu.hide();
    QHash<QString, QAction*> actions;
    for (QAction* action : menu.actions())
        if (!action->isSeparator())
            actions.insert(action->text(), action);
    const QString deleteText = strings::text(strings::CommandDelete) + "\tDel";
    const QString toFront = strings::text(strings::CommandToFront) + "\tCtrl+PgUp";
    const QString toBack = strings::text(strings::CommandToBack) + "\tCtrl+PgDown";
    const QString properties = strings::text(strings::CommandProperties) + "\tAlt+Return";
    for (const QString& text :
         {deleteText, toFront, toBack, properties, strings::text(strings::Copy) + "\tCtrl+C"}) {
        ASSERT_TRUE(actions.contains(text))
            << text.toStdString() << " in " << QStringList(actions.keys()).join('|').toStdString();
        EXPECT_TRUE(actions[text]->isEnabled()) << text.toStdString();
    }

    actions[toFront]->trigger();
    EXPECT_EQ(page.GetAt(1), back);
    QSignalSpy wanted(&canvas, &CDiagramEditor::propertiesRequested);
    actions[properties]->trigger();
    key(Qt::Key_Return, Qt::AltModifier); // the key shown does the same
    EXPECT_EQ(wanted.size(), 2);
    actions[deleteText]->trigger();
    ASSERT_EQ(page.GetSize(), 1);
    EXPECT_EQ(page.GetAt(0), front);

    // Without a selection only what needs none is offered.
    QMenu empty;
    // The selected entity has been deleted, so this menu is built with nothing selected.
    canvas.fillContextMenu(&empty);
    for (QAction* action : empty.actions())
        if (action->text() == deleteText || action->text() == properties) {
            EXPECT_FALSE(action->isEnabled());
        }
}

// Ctrl with a wheel delta of 1200 sets the zoom to 2.0. At that zoom the canvas is 2 x 480 + 1 by
// 2 x 272 + 1 pixels. The window point (40,40) is page point (20,20), inside e. The 200-pixel drag
// becomes 100 page pixels, so left 10 becomes 110.
TEST_F(CanvasTest, ZoomKeepsPageCoordinates) {
    CDiagramEntity* e = add({10, 10, 50, 50});
    QWheelEvent wheel(QPointF(5, 5), canvas.mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120 * 10),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&canvas, &wheel);
    EXPECT_DOUBLE_EQ(canvas.GetZoom(), 2.0);
    EXPECT_EQ(canvas.size(), QSize(961, 545));
    drag({40, 40}, {240, 40}); // 100 page pixels to the right
    EXPECT_EQ(rectOf(*e), (Rect{110, 10, 150, 50}));
}

} // namespace
} // namespace tavo
