/*
 * Checks what a new layout keeps and what it replaces on a board already in use. The tests build a
 * board from a picture, change or clear some cells, lay a second layout through Load or
 * ApplyLayout, and then look at gem, kind, spoil and display. Cells are rewritten in place, so
 * references taken before the second layout still show its result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BoardPicture.h"
#include "battle/board/ChildTile.h"
#include "battle/board/ChildTileDisplay.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/WorldDrawable.h"

namespace Vexlar {

namespace {

using Testing::BoardPicture;

std::vector<int32_t> Values(std::initializer_list<int32_t> v) { return v; }

// The tutorial's board reset after Merge cleared cells and no Drop refilled them: the cleared
// cells have no display, and the new layout must create one in place.
TEST(BoardReload, ClearedCellsGetADisplayInPlace) {
  BoardPicture picture("RBY\nGRB");
  for (int x = 0; x < 3; ++x) picture.At(x, 0).Child().RemoveChildTile();
  picture.runtime.Frame(1.0f / 60);  // the removed displays are freed
  // The case needs cells with no display at all, so the test stops here if one is still there.
  for (int x = 0; x < 3; ++x) ASSERT_FALSE(picture.At(x, 0).Child().HasDisplay());

  std::string error;
  ASSERT_TRUE(picture.board->ApplyLayout(Values({3, 2, 1, 0, 1, 2}), &error)) << error;
  // On a board 3 wide, the values 3 2 1 read G Y B and 0 1 2 read R B Y.
  EXPECT_EQ(picture.Picture(), "GYB\nRBY");
  for (int x = 0; x < 3; ++x) {
    ChildTile& child = picture.At(x, 0).Child();
    ASSERT_TRUE(child.HasDisplay());
    EXPECT_EQ(child.childDisplay->transform().localPosition, Engine::Vec2(0, 0));
    EXPECT_EQ(child.childDisplay->gameObject().parent(), &child.gameObject());
    EXPECT_TRUE(child.childDisplay->gemRenderer()->IsActiveAndEnabled());
  }
  EXPECT_EQ(picture.At(0, 0).Child().childDisplay->icon(), "gem_green");
}

TEST(BoardReload, ACellWithADisplayKeepsItAndShowsTheNewGem) {
  BoardPicture picture("RB");
  // The reference is taken before the reload, so the comparison below shows that the same display
  // object was given a new icon and not swapped for another.
  const Engine::Ref<ChildTileDisplay> before = picture.At(0, 0).Child().childDisplay;
  picture.Load("YB");
  EXPECT_EQ(picture.At(0, 0).Child().childDisplay, before);
  EXPECT_EQ(before->icon(), "gem_yellow");
  EXPECT_EQ(picture.At(0, 0).GemId(), "gem_mana");
}

TEST(BoardReload, AHoleThenAGemShowsAndHidesThePicture) {
  BoardPicture picture("R.");
  ChildTile& hole = picture.At(1, 0).Child();
  ASSERT_TRUE(hole.HasDisplay());
  // A hole has a display too, with its gem renderer off. That is why the gem laid here later only
  // has to switch the renderer on.
  EXPECT_FALSE(hole.childDisplay->gemRenderer()->IsActiveAndEnabled());
  EXPECT_TRUE(hole.isTileTutorial);
  picture.Load(".G");
  EXPECT_FALSE(hole.isTileTutorial);
  EXPECT_EQ(hole.uGemId, "ugem_heal");
  EXPECT_TRUE(hole.childDisplay->gemRenderer()->IsActiveAndEnabled());
  EXPECT_TRUE(picture.At(0, 0).Child().isTileTutorial);
  EXPECT_EQ(picture.At(0, 0).UGemId(), "");
  EXPECT_FALSE(picture.At(0, 0).Child().childDisplay->gemRenderer()->IsActiveAndEnabled());
}

TEST(BoardReload, ColourGemOnASpecialCellMakesItNormal) {
  BoardPicture picture("SR");
  ASSERT_EQ(picture.At(0, 0).GetStateTile(), StateTile::Special);
  picture.Load("BR");
  EXPECT_EQ(picture.At(0, 0).GetStateTile(), StateTile::Normal);
  // ...also through a skill-picture value, whose kind is otherwise left as it was.
  picture.Load("SR");
  std::string error;
  ASSERT_TRUE(picture.board->ApplyLayout(Values({6, 0}), &error)) << error;
  EXPECT_EQ(picture.At(0, 0).GetStateTile(), StateTile::Normal);
  EXPECT_EQ(picture.At(0, 0).Child().childDisplay->icon(), "gem_yellow_skill");
}

TEST(BoardReload, KindOfAColourCellIsKept) {
  BoardPicture picture("rB");
  // The lowercase r made the cell a skill gem. Load sets that kind for lowercase letters and does
  // not undo it for capitals, so the kind seen after Y is the one ApplyLayout left. The special
  // gem, by contrast, does replace it.
  picture.Load("YB");
  EXPECT_EQ(picture.At(0, 0).GetStateTile(), StateTile::Skill);
  picture.Load("SB");
  EXPECT_EQ(picture.At(0, 0).GetStateTile(), StateTile::Special);
  EXPECT_EQ(picture.At(0, 0).UGemId(), "ugem_special");
}

// A lock and whether laying a colour gem on its cell must remove it.
struct SpoilCase {
  StateLock stateLock;
  bool cleared;  // the spoil took the gem, so a layout gem clears it
};

TEST(BoardReload, AGemOnAGemTakingSpoilClearsOnlyThatSpoil) {
  const SpoilCase cases[] = {
      {StateLock::Lock, true},      {StateLock::Ulti, true},     {StateLock::Clone, true},
      {StateLock::LockNormal2, true}, {StateLock::Freeze, false}, {StateLock::Poison, false},
      {StateLock::Chain, false},    {StateLock::LockTarget, false},
  };
  const auto skill = Testing::TokenSkill();
  for (const SpoilCase& c : cases) {
    BoardPicture picture("RB");
    ChildTile& child = picture.At(0, 0).Child();
    // The state is written by hand because a spoil picture sets a count of 1 and neither cooldown
    // nor skill. None of the values is the reset value, so each field shows whether it was
    // cleared.
    child.stateLock = c.stateLock;
    child.hpBadEffect = 2;
    child.cooldownActive = 1;
    child.skillOnActive = skill;
    if (IsGemTakingLock(c.stateLock)) child.uGemId.clear();

    // Load gets no spoil picture here, so it writes no locks itself. The spoil found afterwards is
    // what ApplyLayout left.
    picture.Load("GB");
    const auto name = StateLockName(c.stateLock);
    EXPECT_EQ(child.uGemId, "ugem_heal") << name;
    EXPECT_EQ(child.stateLock, c.cleared ? StateLock::None : c.stateLock) << name;
    EXPECT_EQ(child.hpBadEffect, c.cleared ? 0 : 2) << name;
    EXPECT_EQ(child.cooldownActive, c.cleared ? 0 : 1) << name;
    EXPECT_EQ(child.skillOnActive == nullptr, c.cleared) << name;
    // Whether the cell can be pressed follows the lock that remains. Poison and LockTarget stay
    // but still allow swaps, while Freeze and Chain stay and block the cell.
    EXPECT_EQ(picture.At(0, 0).IsPressable(), IsSwappableLock(child.stateLock)) << name;
    EXPECT_EQ(child.childDisplay->lockIcon().empty(), c.cleared) << name;
  }
}

TEST(BoardReload, ABadLayoutLeavesTheBoardAsItWas) {
  BoardPicture picture("RB\nYG");
  struct Bad {
    std::vector<int32_t> values;
    const char* error;
  };
  // The 2 x 2 board takes exactly four values. The position in a message counts from 1, so the 9
  // at index 2 is "value 3". -1 would be a hole, which makes -2 the first negative number to be
  // refused.
  const Bad cases[] = {
      {{0, 1, 2}, "takes 4 values, got 3"},
      {{0, 1, 2, 3, 0}, "takes 4 values, got 5"},
      {{0, 1, 9, 3}, "value 3 (9) names no equipped gem"},
      {{0, -2, 2, 3}, "value 2 (-2) names no equipped gem"},
  };
  for (const Bad& c : cases) {
    std::string error;
    EXPECT_FALSE(picture.board->ApplyLayout(c.values, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // The board must read the same after each refusal, which also lets one board serve all the
    // cases.
    EXPECT_EQ(picture.Picture(), "RB\nYG");
  }
}

}  // namespace
}  // namespace Vexlar
