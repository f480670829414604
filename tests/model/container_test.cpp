/*
 * Checks CDiagramEntityContainer, which owns a list of entities in z-order together with the paper
 * size, an undo and redo stack of snapshots, a clipboard, the selection and groups. It also checks
 * the KindRegistry table, which maps each kind's keyword, command and record bytes to one
 * KindInfo. addButton adds a plain entity and keeps a raw pointer while the container takes
 * ownership; names spells the current order as one string of display names.
 */
#include "model/diagramentitycontainer.h"
#include "model/kindregistry.h"

#include <gtest/gtest.h>

using namespace tavo;

namespace {

CDiagramEntity* addButton(CDiagramEntityContainer& c, const char* name, double x = 0) {
    auto e = std::make_unique<CDiagramEntity>();
    e->SetDisplayName(name);
    e->SetCanvasName(name);
    e->SetBounds(x, 0, x + 20, 20);
    CDiagramEntity* raw = e.get();
    c.Add(std::move(e));
    return raw;
}

QByteArray names(const CDiagramEntityContainer& c) {
    QByteArray all;
    // GetAt returns null past the end, which ends the loop.
    for (int i = 0; CDiagramEntity* e = c.GetAt(i); ++i)
        all += e->GetDisplayName();
    return all;
}

} // namespace

TEST(Container, PaperLine) {
    CDiagramEntityContainer c;
    EXPECT_TRUE(c.ParsePaperLine("paper:800,480;"));
    EXPECT_EQ(c.GetPaperLine(), "paper:800,480;");
    // Each rejected line leaves the paper size read earlier in place, as the checks after the loop
    // show.
    for (const char* bad : {"paper:800;", "page:800,480;", "paper:1,2,3;", "paper"})
        EXPECT_FALSE(c.ParsePaperLine(bad)) << bad;
    EXPECT_EQ(c.paperWidth, 800);
    EXPECT_EQ(c.paperHeight, 480);
}

TEST(Container, ZOrderMovesAtTheEdgesChangeNothing) {
    CDiagramEntityContainer c;
    CDiagramEntity* a = addButton(c, "a");
    addButton(c, "b");
    CDiagramEntity* cc = addButton(c, "c");
    c.SetModified(false);
    // c is already frontmost and a already rearmost, so neither move counts as a change.
    c.MoveForward(cc);
    c.MoveBackward(a);
    EXPECT_FALSE(c.IsModified());
    EXPECT_EQ(names(c), "abc");
    // Traced: moving a to the front turns abc into bca, moving c to the back gives cba, and moving
    // c one step forward swaps it with b, giving bca.
    c.MoveToFront(a);
    EXPECT_EQ(names(c), "bca");
    c.MoveToBack(cc);
    EXPECT_EQ(names(c), "cba");
    c.MoveForward(cc);
    EXPECT_EQ(names(c), "bca");
    EXPECT_TRUE(c.IsModified());
}

TEST(Container, UndoKeepsFiftySnapshotsAndRestoresOrderAndPaper) {
    CDiagramEntityContainer c;
    addButton(c, "a");
    addButton(c, "b");
    addButton(c, "c");
    c.paperWidth = 480;
    // The snapshot holds the entities and paperWidth 480, and Undo brings both back.
    c.Snapshot();
    c.RemoveAt(1);
    c.paperWidth = 10;
    c.Undo();
    EXPECT_EQ(names(c), "abc");
    EXPECT_EQ(c.paperWidth, 480);
    // Restored entities point back to this container through owner.
    EXPECT_EQ(c.GetAt(1)->owner, &c);
    c.Redo();
    EXPECT_EQ(names(c), "ac");
    c.Undo();

    // Each of the 51 rounds snapshots the current list and then adds an x, so the snapshots hold
    // abc, abcx, abcxx and so on. With room for 50, the first one, abc, is dropped, and undoing
    // everything stops at abcx.
    for (int i = 0; i < 51; ++i) {
        c.Snapshot();
        addButton(c, "x");
    }
    EXPECT_EQ(c.UndoCount(), 50);
    while (c.CanUndo())
        c.Undo();
    EXPECT_EQ(names(c), "abcx") << "the oldest snapshot was dropped";
    c.Undo(); // empty stack: nothing happens
    EXPECT_EQ(names(c), "abcx");
}

TEST(Container, ContextCommandsActOnTheFirstSelectedEntity) {
    CDiagramEntityContainer c;
    addButton(c, "a")->SetSelected(true);
    addButton(c, "b")->SetSelected(true);
    addButton(c, "c");
    // Cut takes only a, the first selected entity, although b is selected too.
    c.Broadcast(CmdCut, true, nullptr);
    EXPECT_EQ(names(c), "bc");
    EXPECT_EQ(c.ClipboardCount(), 1);

    // Duplicate now acts on b, the first selected entity left. The copy goes at the end, 10 units
    // right of b's left edge 0, and takes the selection from the original.
    c.Broadcast(CmdDuplicate, true, nullptr);
    ASSERT_EQ(c.GetSize(), 3);
    CDiagramEntity* copy = c.GetAt(2);
    EXPECT_EQ(copy->GetDisplayName(), "b");
    EXPECT_EQ(copy->left(), 10);
    EXPECT_TRUE(copy->GetSelected());
    EXPECT_FALSE(c.GetAt(0)->GetSelected());

    c.SelectAll();
    c.RemoveSelected();
    EXPECT_EQ(c.GetSize(), 0);
}

TEST(Container, GroupsSelectTogetherAndPasteIntoFreshGroups) {
    CDiagramClipboardHandler clipboard;
    CDiagramEntityContainer c;
    c.SetClipboard(&clipboard);
    CDiagramEntity* a = addButton(c, "a");
    CDiagramEntity* b = addButton(c, "b");
    addButton(c, "c");
    a->SetSelected(true);
    b->SetSelected(true);
    // Grouping gives a and b one group id, through which their selection is shared.
    c.GroupSelected();
    c.UnselectAll();
    b->SetSelected(true);
    EXPECT_TRUE(a->GetSelected()) << "selecting one member selects the group";
    EXPECT_FALSE(c.GetAt(2)->GetSelected());

    // The copy holds both group members. The clipboard handler is shared, so another container can
    // paste it.
    c.CopySelected();
    CDiagramEntityContainer other;
    other.SetClipboard(&clipboard);
    // Each paste gives its two entities a new group id, different from the other paste's and from
    // the source group's, and puts them on page 7.
    other.Paste(7);
    other.Paste(7);
    ASSERT_EQ(other.GetSize(), 4);
    EXPECT_EQ(other.GetAt(0)->groupId, other.GetAt(1)->groupId);
    EXPECT_EQ(other.GetAt(2)->groupId, other.GetAt(3)->groupId);
    EXPECT_NE(other.GetAt(0)->groupId, other.GetAt(2)->groupId);
    EXPECT_NE(other.GetAt(0)->groupId, a->groupId);
    EXPECT_EQ(other.GetAt(3)->pageNumber, 7);
}

TEST(Container, UndoAndRedoKeepGroupsDuplicateDoesNot) {
    CDiagramEntityContainer c;
    CDiagramEntity* a = addButton(c, "a");
    CDiagramEntity* b = addButton(c, "b", 30);
    a->SetSelected(true);
    b->SetSelected(true);
    c.GroupSelected();
    const int group = a->groupId;
    c.Snapshot();
    a->OffsetBounds(5, 5);
    b->OffsetBounds(5, 5);

    // b starts 30 units right of a, so entity i's left edge is the expected base plus 30 × i.
    auto check = [&c, group](double left, const char* step) {
        ASSERT_EQ(c.GetSize(), 2) << step;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(c.GetAt(i)->groupId, group) << step << " still one group";
            EXPECT_EQ(c.GetAt(i)->left(), left + 30 * i) << step;
        }
    };
    // Undo returns to the snapshot taken before the 5-unit move and Redo reapplies it; both keep
    // the group id.
    c.Undo();
    check(0, "undo");
    c.Redo();
    check(5, "redo");

    c.UnselectAll();
    c.GetAt(0)->SetSelected(true);
    c.Broadcast(CmdDuplicate, true, nullptr);
    ASSERT_EQ(c.GetSize(), 3);
    EXPECT_EQ(c.GetAt(2)->groupId, 0) << "a duplicate is never grouped";
}

TEST(KindTable, EveryKindOnceWithItsIdentity) {
    const auto& kinds = KindRegistry::all();
    // The table holds exactly 12 touch kinds and 17 variable kinds.
    EXPECT_EQ(std::count_if(kinds.begin(), kinds.end(),
                            [](const KindInfo& k) { return k.group == KindGroup::Touch; }),
              12);
    EXPECT_EQ(std::count_if(kinds.begin(), kinds.end(),
                            [](const KindInfo& k) { return k.group == KindGroup::Variable; }),
              17);
    // Every keyword and every command maps back to its own entry, so no two kinds share one.
    for (const KindInfo& k : kinds) {
        EXPECT_EQ(KindRegistry::byKeyword(k.keyword), &k) << k.keyword;
        EXPECT_EQ(KindRegistry::byCommand(k.command), &k) << k.keyword;
        EXPECT_FALSE(k.defaultDisplayName().isEmpty()) << k.keyword;
    }
    // Kinds that share a type code claim their records by one byte.
    QByteArray variable(32, '\0');
    // In a 32-byte variable record, bytes 0 and 1 select RTCDisp. Setting byte 7 to 1 selects Dial
    // instead, and an unknown byte 1 matches no kind.
    variable[0] = 0x5A;
    variable[1] = 0x12;
    EXPECT_STREQ(KindRegistry::byVariableRecord(variable)->keyword, "RTCDisp");
    variable[7] = 1;
    EXPECT_STREQ(KindRegistry::byVariableRecord(variable)->keyword, "Dial");
    variable[1] = 0x7F;
    EXPECT_EQ(KindRegistry::byVariableRecord(variable), nullptr);
    // In a 64-byte touch record, bytes 14 and 15 pick the kind and byte 63 tells TextAsc from
    // TextGbk. A zero byte 14 gives basic.
    QByteArray touch(64, '\0');
    touch[14] = char(0xFD);
    touch[15] = 0x06;
    EXPECT_STREQ(KindRegistry::byTouchRecord(touch)->keyword, "TextAsc");
    touch[63] = 2;
    EXPECT_STREQ(KindRegistry::byTouchRecord(touch)->keyword, "TextGbk");
    touch[14] = 0x00;
    EXPECT_STREQ(KindRegistry::byTouchRecord(touch)->keyword, "basic");
    touch[14] = char(0xFE);
    touch[15] = 0x7F;
    EXPECT_EQ(KindRegistry::byTouchRecord(touch), nullptr);
    EXPECT_EQ(KindRegistry::byKeyword("RTC")->defaultDisplayName(), QString::fromUtf8("时钟设置"));

    // create builds a new entity of the given kind on the given page, here 5, with the kind's
    // canvas name.
    auto created = KindRegistry::create(*KindRegistry::byKeyword("basic"), 5);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->pageNumber, 5);
    EXPECT_EQ(created->GetCanvasName(), "Button");
}
