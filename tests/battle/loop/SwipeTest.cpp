/*
 * Checks what a swipe or tap does to the cells, the gem pictures and the loop's state, on a 5 x 5
 * board whose layout is known. Gestures are routed at once, and then a counted number of 1/60 s
 * frames runs to look at the battle mid-slide, after the slide or in a later state. The Swipe
 * fixture starts each test with the loop already in Swipe; the gesture table builds a new battle
 * for each case instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BattleFixture.h"
#include "battle/board/ChildTile.h"
#include "battle/board/ChildTileDisplay.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/input/GameSwipeState.h"
#include "battle/loop/GameConfig.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "battle/resolve/MissionManager.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"

namespace Vexlar::Testing {
namespace {

using S = GamePlayState;


Engine::Vec2 DisplayPosition(const TileComponent& tile) {
  return tile.Child().childDisplay->gameObject().transform().position();
}

// The position is compared exactly, so this holds only once a slide has ended on the cell and the
// picture has been handed to that cell's child.
bool DisplayBelongsTo(const TileComponent& tile) {
  const ChildTileDisplay* display = tile.Child().childDisplay.Get();
  return display != nullptr && display->gameObject().parent() == &tile.Child().gameObject() &&
         display->gameObject().transform().position() == tile.WorldPosition();
}

class Swipe : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Begin(kOpenBoard);
    ASSERT_TRUE(f.RunUntil(S::Swipe));
  }
  BattleFixture f;
};

TEST_F(Swipe, TheModelChangesWhenTheSlideEndsAndTheSpoilTravelsWithItsGem) {
  // These references name cells, not gems: after the swap, a is still (2,0) but holds the R that
  // came from (3,0).
  TileComponent& a = f.Cell(2, 0);  // B, poisoned
  TileComponent& b = f.Cell(3, 0);  // R
  a.Child().stateLock = StateLock::Poison;
  a.Child().hpBadEffect = 2;
  a.Child().cooldownActive = 1;
  ChildTileDisplay* displayA = a.Child().childDisplay.Get();
  ChildTileDisplay* displayB = b.Child().childDisplay.Get();

  f.Swipe(2, 0, 3, 0);
  // 4 frames are about 0.067 s of the 0.15 s slide, so the picture must lie strictly between the
  // two cells.
  f.Frames(4);  // mid-slide: the pictures move, the cells do not
  EXPECT_EQ(a.UGemId(), "ugem_magic");
  EXPECT_EQ(a.GetStateLock(), StateLock::Poison);
  EXPECT_GT(DisplayPosition(a).x, a.WorldPosition().x);
  EXPECT_LT(DisplayPosition(a).x, b.WorldPosition().x);

  f.Frames(6);  // 0.15 s have passed
  EXPECT_EQ(a.UGemId(), "ugem_physic");
  EXPECT_EQ(b.UGemId(), "ugem_magic");
  EXPECT_EQ(a.GetStateLock(), StateLock::None);
  EXPECT_EQ(b.GetStateLock(), StateLock::Poison);
  EXPECT_EQ(b.HpBadEffect(), 2);
  EXPECT_EQ(b.CooldownActive(), 1);
  EXPECT_EQ(a.Child().childDisplay.Get(), displayB);
  EXPECT_EQ(b.Child().childDisplay.Get(), displayA);
  EXPECT_TRUE(DisplayBelongsTo(a));
  EXPECT_TRUE(DisplayBelongsTo(b));
  EXPECT_EQ(f.State(), S::Swipe);  // CheckMerge comes 0.3 s after the swap began
  ASSERT_TRUE(f.RunUntil(S::Merge, 30));
}

TEST_F(Swipe, ASwapThatMatchesNothingSlidesBackAndCountsNoMove) {
  const std::string before = f.Picture();
  f.Swipe(0, 4, 1, 4);
  ASSERT_TRUE(f.RunUntil(S::ReturnBack, 30));
  EXPECT_NE(f.Picture(), before);  // the swap itself happened
  EXPECT_TRUE(f.ui->IsBlocked());
  // RunUntil stops on the frame that entered ReturnBack, so 29 frames stay just under the 0.5 s
  // and 32 pass it, with a little room for rounding in the summed frame times.
  f.Frames(29);
  EXPECT_EQ(f.State(), S::ReturnBack);
  f.Frames(3);  // 0.5 s after ReturnBack was entered
  EXPECT_EQ(f.State(), S::Swipe);
  EXPECT_EQ(f.Picture(), before);
  EXPECT_TRUE(DisplayBelongsTo(f.Cell(0, 4)));
  EXPECT_TRUE(DisplayBelongsTo(f.Cell(1, 4)));
  EXPECT_EQ(f.units->player.currentTurn, 1);
  EXPECT_EQ(f.units->enemy.nextTurnMove, 4);
  EXPECT_FALSE(f.gamePlay->context().isPlayerMoveDone);
  EXPECT_FALSE(f.ui->IsBlocked());
  EXPECT_TRUE(f.gamePlay->swipeState().IsAcceptingInput());
}

TEST_F(Swipe, CheckMergeFinishesASlideStillRunningBeforeItScans) {
  // At 1 s the slide would need 60 frames, yet Merge must come within 30, so the swap has to be
  // completed early for the line to be found.
  f.config->contextSwapTile = 1;  // longer than the 0.3 s to CheckMerge
  f.Swipe(2, 0, 3, 0);
  ASSERT_TRUE(f.RunUntil(S::Merge, 30));
  // The scan saw the finished swap: the R line through (2,0) was found and cleared.
  EXPECT_TRUE(f.Cell(2, 0).Child().IsEmpty());
  EXPECT_EQ(f.Cell(3, 0).UGemId(), "ugem_magic");
  EXPECT_TRUE(DisplayBelongsTo(f.Cell(3, 0)));
  EXPECT_FALSE(f.gamePlay->context().HasPendingSwap());
}

TEST(SwipeGestures, ThoseThatCannotSwapAreGivenUpOrIgnored) {
  struct Case {
    const char* name;
    std::function<void(BattleFixture&)> gesture;
  };
  const Case cases[] = {
      {"a diagonal drag", [](BattleFixture& g) { g.Swipe(1, 1, 2, 2); }},
      {"a drag past the neighbour", [](BattleFixture& g) { g.Swipe(1, 1, 3, 1); }},
      {"a drag out and back onto the pressed cell",
       [](BattleFixture& g) {
         g.Press(1, 1);
         g.runtime.input().Route({Engine::PointerEvent::Kind::Move, {270, 100}});  // above the board
         g.MoveTo(1, 1);
       }},
      {"a press on a hole", [](BattleFixture& g) {
         // Pictures may be written without spaces; the hole is at (0,0), the cell pressed next.
         g.LayOut(".RBRY\nBYGBG\nYGYYR\nGBRGB\nRYBRY\n");
         g.Swipe(0, 0, 1, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleFixture g;
    g.Begin(kOpenBoard);
    ASSERT_TRUE(g.RunUntil(S::Swipe));
    const size_t changes = g.trace.size();
    c.gesture(g);
    // Ends the gesture that was left pressed; for the others it is a second release, which must do
    // nothing.
    g.Release(1, 1);
    // One second is well past the 0.3 s to CheckMerge, so a swap that had started would show up in
    // the trace.
    g.Frames(60);
    EXPECT_EQ(g.trace.size(), changes);  // nothing started
    EXPECT_FALSE(g.gamePlay->isActiveSwipe);
    EXPECT_FALSE(g.gamePlay->context().HasPendingSwap());
    // The next gesture still works.
    g.LayOut(kOpenBoard);
    g.Swipe(2, 0, 3, 0);
    EXPECT_TRUE(g.RunUntil(S::Merge, 30));
  }
}

TEST_F(Swipe, InputIsClosedWhileTheLoopWorks) {
  const std::string original = f.Picture();
  f.Swipe(0, 4, 1, 4);
  ASSERT_TRUE(f.RunUntil(S::ReturnBack, 30));
  // A swipe now lands on the overlay, not on the cells: it would make a line if it got through.
  f.Swipe(2, 0, 3, 0);
  EXPECT_FALSE(f.gamePlay->isActiveSwipe);
  ASSERT_TRUE(f.RunUntil(S::Swipe, 60));
  // Gives a swipe that had slipped through or been queued time to change the state or the board.
  f.Frames(60);
  EXPECT_EQ(f.State(), S::Swipe);
  EXPECT_EQ(f.Picture(), original);
}

TEST_F(Swipe, TappingTheSpecialGemFiresItAndDropsAfterTwoSeconds) {
  f.LayOut("S R B R Y\nB Y G B G\nY G Y Y R\nG B R G B\nR Y B R Y\n");
  f.Press(0, 0);
  f.Release(0, 0);
  // No frame has run since the tap, so the gem is cleared during the input event itself.
  EXPECT_TRUE(f.Cell(0, 0).Child().IsEmpty());
  // The stage mission on special gems counts the tap that fired it.
  const auto* missions = f.gamePlay->gameObject().GetComponent<MissionManager>();
  ASSERT_NE(missions, nullptr);
  EXPECT_EQ(missions->totalClearGemSpecial, 1);
  EXPECT_FALSE(f.gamePlay->swipeState().IsAcceptingInput());
  // 2 s are 120 frames: after 119 the loop must still wait, and Drop has to follow within the next
  // 3.
  f.Frames(119);
  EXPECT_EQ(f.State(), S::Swipe);
  ASSERT_TRUE(f.RunUntil(S::Drop, 3));
  EXPECT_EQ(f.units->player.currentTurn, 1);
}

TEST_F(Swipe, DraggingTheSpecialGemSwapsItInstead) {
  f.LayOut("S R B R Y\nB Y G B G\nY G Y Y R\nG B R G B\nR Y B R Y\n");
  f.Swipe(0, 0, 1, 0);
  // 10 frames outlast the 0.15 s slide but not the 0.3 s to CheckMerge, so the swap is seen before
  // it is undone.
  f.Frames(10);
  EXPECT_EQ(f.Cell(1, 0).GetStateTile(), StateTile::Special);
  EXPECT_FALSE(f.Cell(0, 0).Child().IsEmpty());
  // The top row is now R S B R Y and neither changed column lines up, so the swap is sent back.
  EXPECT_TRUE(f.RunUntil(S::ReturnBack, 30));
}

}  // namespace
}  // namespace Vexlar::Testing
