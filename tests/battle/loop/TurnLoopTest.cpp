/*
 * Plays battles frame by frame on hand-laid boards and checks which states the turn loop enters,
 * in what order and with what outcome. Unit values that shape the opening are set before Begin; a
 * test then runs to the state it needs, acts by swipe, tap or direct state request, and reads the
 * fixture's trace, the context's flags and the units. The table test covers the transitions, and
 * the later tests look at input blocking, turn counters, requests made inside handlers and static
 * hooks. Frame counts stand for time at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"

namespace Vexlar::Testing {
namespace {

using S = GamePlayState;

// No line and no swap that would make one.
constexpr std::string_view kStuckBoard =
    "B Y B R G\n"
    "Y R G Y B\n"
    "G B Y R G\n"
    "G B R B Y\n"
    "Y R Y G B\n";

// Swipe appears twice because the battle first passes through it into a re-check; input is open at
// the last entry.
const std::vector<S> kOpening = {S::Swipe, S::CheckMerge, S::ActiveBadTiles, S::Swipe};
// A matched move up to its cascade's end, with the board re-laid during Drop (no cascade).
const std::vector<S> kMatchedMove = {S::CheckMerge, S::Merge, S::Drop, S::CheckMerge, S::ActiveBadTiles};
const std::vector<S> kRecheck = {S::Swipe, S::CheckMerge, S::ActiveBadTiles, S::Swipe};

// Flattens the parts in order and keeps repeats: kOpening, kMatchedMove and kRecheck give 4 + 5 +
// 4 = 13 states.
std::vector<S> Join(std::initializer_list<std::vector<S>> parts) {
  std::vector<S> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::string Names(const std::vector<S>& states) {
  std::string out;
  for (S s : states) out += std::string(ToString(s)) + " ";
  return out;
}

// The matched move of kOpenBoard; once Drop is reached the board is laid as the open board again
// (the refill then leaves the filled cells alone, so no cascade follows), and `duringDrop` may
// change the units.
void MatchedMove(BattleFixture& f, const std::function<void(BattleFixture&)>& duringDrop = {}) {
  // Swaps the third and fourth gems of the top row, which lines up R R R in its first three cells.
  f.Swipe(2, 0, 3, 0);
  ASSERT_TRUE(f.RunUntil(S::Drop));
  f.LayOut(kOpenBoard);
  // Runs before the checks that follow Drop, so a unit changed here is judged as if the move
  // itself had done it.
  if (duringDrop) duringDrop(f);
}

// One row of the table. An empty arrange or act is skipped, and expectedTrace holds the whole run
// from the opening on, not just what act caused.
struct LoopCase {
  const char* name;
  std::string_view board;
  std::function<void(BattleFixture&)> arrange;  // before the battle's first frame
  std::function<void(BattleFixture&)> act;      // once input is first open (or the opening ended)
  std::vector<S> expectedTrace;
  S finalState;
  StateEndGame outcome;
};

TEST(TurnLoop, FollowsTheTransitionTable) {
  const LoopCase cases[] = {
      {"an opening board with a move opens input after one re-check", kOpenBoard, {}, {}, kOpening, S::Swipe,
       StateEndGame::Continue},
      {"an opening board without a move loses at once", kStuckBoard, {}, {},
       {S::Swipe, S::CheckMerge, S::ActiveBadTiles, S::End}, S::End, StateEndGame::Lose},
      {"a boss without hit points is beaten at the opening check", kOpenBoard,
       [](BattleFixture& f) { f.units->enemy.maxHp = 0; }, {}, {S::Swipe, S::CheckMerge, S::ActiveBadTiles, S::End},
       S::End, StateEndGame::Win},
      {"a matched move runs Merge and Drop, then re-checks before input", kOpenBoard, {},
       [](BattleFixture& f) { MatchedMove(f); }, Join({kOpening, kMatchedMove, kRecheck}), S::Swipe,
       StateEndGame::Continue},
      {"a move past the move limit loses", kOpenBoard, [](BattleFixture& f) { f.units->player.maxTurnMove = 1; },
       [](BattleFixture& f) { MatchedMove(f); }, Join({kOpening, kMatchedMove, {S::End}}), S::End,
       StateEndGame::Lose},
      {"a move that kills the boss wins even past the move limit", kOpenBoard,
       [](BattleFixture& f) { f.units->player.maxTurnMove = 1; },
       [](BattleFixture& f) { MatchedMove(f, [](BattleFixture& g) { g.units->enemy.currentHp = 0; }); },
       Join({kOpening, kMatchedMove, {S::End}}), S::End, StateEndGame::Win},
      {"the boss takes its turn when its countdown runs out", kOpenBoard,
       [](BattleFixture& f) { f.units->enemy.speedMove = 1; }, [](BattleFixture& f) { MatchedMove(f); },
       Join({kOpening, kMatchedMove, {S::TurnBot}, kRecheck}), S::Swipe, StateEndGame::Continue},
      {"a player dead after the boss's turn loses", kOpenBoard, [](BattleFixture& f) { f.units->enemy.speedMove = 1; },
       [](BattleFixture& f) {
         MatchedMove(f);
         ASSERT_TRUE(f.RunUntil(S::TurnBot));
         f.units->player.currentHp = 0;
       },
       Join({kOpening, kMatchedMove, {S::TurnBot, S::End}}), S::End, StateEndGame::Lose},
      {"a tap on a gem re-checks without a move", kOpenBoard, {},
       [](BattleFixture& f) {
         // Press and release on the same cell make no swap, so Merge and Drop stay out of the
         // trace.
         f.Press(0, 0);
         f.Release(0, 0);
       },
       Join({kOpening, {S::CheckMerge, S::ActiveBadTiles, S::Swipe}}), S::Swipe, StateEndGame::Continue},
      {"Resolve with a living player checks the map", kOpenBoard, {},
       [](BattleFixture& f) { f.gamePlay->RequestChangeState(S::Resolve); },
       Join({kOpening, {S::Resolve, S::CheckMap, S::Swipe}}), S::Swipe, StateEndGame::Continue},
      {"Resolve with a dead player loses", kOpenBoard, {},
       [](BattleFixture& f) {
         f.units->player.currentHp = 0;
         f.gamePlay->RequestChangeState(S::Resolve);
       },
       Join({kOpening, {S::Resolve, S::End}}), S::End, StateEndGame::Lose},
      {"CheckMap on a stuck board loses", kOpenBoard, {},
       [](BattleFixture& f) {
         // The stuck board is laid only now: starting on it would end the battle at the opening
         // check, as the second case shows, and CheckMap would not be reached.
         f.LayOut(kStuckBoard);
         f.gamePlay->RequestChangeState(S::CheckMap);
       },
       Join({kOpening, {S::CheckMap, S::End}}), S::End, StateEndGame::Lose},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    BattleFixture f;
    if (c.arrange) c.arrange(f);
    f.Begin(c.board);
    if (c.act) {
      // A failure here ends the whole table, while the EXPECTs below let the remaining cases run.
      ASSERT_TRUE(f.RunUntil(S::Swipe));
      c.act(f);
    }
    f.Frames(600);  // 10 s: every delay of the loop has run out
    EXPECT_EQ(Names(f.trace), Names(c.expectedTrace));
    EXPECT_EQ(f.State(), c.finalState);
    EXPECT_EQ(f.gamePlay->context().stateEndGame, c.outcome);
  }
}

TEST(TurnLoop, InputOpensWithTheReCheckDoneAndTheMoveCounted) {
  BattleFixture f;
  f.Begin(kOpenBoard);
  ASSERT_TRUE(f.RunUntil(S::Swipe));
  // True shows that this Swipe is the one after the re-check; the checks after MatchedMove show
  // that a move resets it.
  EXPECT_TRUE(f.gamePlay->context().isDoubleCheck);
  EXPECT_TRUE(f.gamePlay->context().hasMoveToContinue);
  EXPECT_FALSE(f.ui->IsBlocked());
  EXPECT_EQ(f.units->player.currentTurn, 1);
  EXPECT_EQ(f.units->enemy.nextTurnMove, 4);

  MatchedMove(f);
  EXPECT_TRUE(f.ui->IsBlocked());
  EXPECT_FALSE(f.gamePlay->context().isDoubleCheck);
  EXPECT_TRUE(f.gamePlay->context().isPlayerMoveDone);
  // The opening left the count at 1, so the first move makes it 2. That is why a maxTurnMove of 1
  // in the table is already exceeded after one move.
  EXPECT_EQ(f.units->player.currentTurn, 2);
  EXPECT_EQ(f.units->enemy.nextTurnMove, 3);
  // Merge let go of the move's cells, so the cascade's CheckMerge runs without a pending swap.
  EXPECT_FALSE(f.gamePlay->context().tileSelected);
  EXPECT_FALSE(f.gamePlay->context().tileSwap);
  ASSERT_TRUE(f.RunUntil(S::Swipe));
  EXPECT_FALSE(f.gamePlay->context().isPlayerMoveDone);
  EXPECT_FALSE(f.ui->IsBlocked());
}

TEST(TurnLoop, TheBossTurnBlocksInputAndReArmsTheCountdown) {
  BattleFixture f;
  f.units->enemy.speedMove = 1;
  f.Begin(kOpenBoard);
  ASSERT_TRUE(f.RunUntil(S::Swipe));
  MatchedMove(f);
  ASSERT_TRUE(f.RunUntil(S::ActiveBadTiles));
  EXPECT_TRUE(f.ui->IsBlocked());
  // ActiveBadTiles holds for 2 s here, which is 120 frames. 118 frames stay just short of that and
  // 3 more make 121, just past it.
  f.Frames(118);
  EXPECT_EQ(f.State(), S::ActiveBadTiles);
  f.Frames(3);  // 2 s on: the boss's turn starts
  EXPECT_EQ(f.State(), S::TurnBot);
  EXPECT_EQ(f.units->enemy.nextTurnMove, 0);
  // The boss's turn lasts 1.5 s + 2.8 s = 4.3 s, or 258 frames. 256 frames are still inside it and
  // 260 are past it.
  f.Frames(256);
  EXPECT_EQ(f.State(), S::TurnBot);
  f.Frames(4);  // the cast at 1.5 s, the end 2.8 s later
  EXPECT_EQ(f.State(), S::Swipe);
  EXPECT_EQ(f.units->enemy.nextTurnMove, 1);
  EXPECT_FALSE(f.ui->IsBlocked());
}

TEST(TurnLoop, StartRunsInitDataOnceEvenWhenLeftEarly) {
  {
    BattleFixture f;
    f.Begin(kOpenBoard);
    ASSERT_TRUE(f.RunUntil(S::Swipe));
    EXPECT_EQ(f.units->player.currentTurn, 1);
  }
  {
    // Left on its first frame, before the 0.1 s InitData: leaving runs it.
    BattleFixture f;
    f.Begin(kOpenBoard);
    EXPECT_EQ(f.units->player.currentTurn, 0);
    f.gamePlay->RequestChangeState(S::Swipe);
    EXPECT_EQ(f.units->player.currentTurn, 1);
    EXPECT_EQ(f.units->enemy.currentHp, 100);
    // One second is well beyond the 0.1 s delay, so a late InitData has had time to show; the turn
    // staying at 1 means it was not counted again.
    f.Frames(60);
    EXPECT_EQ(f.units->player.currentTurn, 1);
  }
}

TEST(TurnLoop, ASettleAskedForWhileMergeClearsIsDroppedAndMergeSettlesOnce) {
  BattleFixture f;
  f.Begin(kOpenBoard);
  ASSERT_TRUE(f.RunUntil(S::Swipe));
  // A lesson step that asks for Drop from inside Merge's entry (as a companion cast would).
  S stateDuringRequest = S::Start;
  // 99, like Start above, is a value the checks below reject, so the test fails if the hook never
  // runs.
  size_t queuedDuringRequest = 99;
  f.tutorial->onNext = [&] {
    f.tutorial->current = -1;
    f.gamePlay->RequestChangeState(S::Drop);
    // Read inside the hook, right after the request: still being in Merge with an empty queue
    // shows that the request was dropped, neither applied nor kept for later.
    stateDuringRequest = f.State();
    queuedDuringRequest = f.gamePlay->PendingRequests();
  };
  f.tutorial->current = GameBoard::TutorialGuideSwipe;
  const int64_t dropsBefore = f.gamePlay->context().EnteredCount(S::Drop);
  Engine::LogCapture log;
  f.Swipe(2, 0, 3, 0);
  ASSERT_TRUE(f.RunUntil(S::Drop, 120));
  EXPECT_EQ(stateDuringRequest, S::Merge);
  EXPECT_EQ(queuedDuringRequest, 0u);  // not queued: Merge goes to Drop by itself
  // Merge's entry ran to its end, and Drop came from Merge alone, once.
  size_t mergeDone = log.lines().size();
  // mergeDone starts at the number of lines, which stands for not found. With 5 lines and a match
  // at index 3 it ends as 3, below 5; without a match it stays 5 and the next check fails.
  for (size_t i = 0; i < log.lines().size(); ++i)
    if (log.lines()[i].text.rfind("Merge: ", 0) == 0) mergeDone = i;  // Merge's closing line
  EXPECT_LT(mergeDone, log.lines().size());
  EXPECT_EQ(f.gamePlay->context().EnteredCount(S::Drop), dropsBefore + 1);

  // Outside Merge and outside any handler a request is applied at once.
  const int64_t drops = f.gamePlay->context().EnteredCount(S::Drop);
  f.gamePlay->RequestChangeState(S::Drop);
  EXPECT_EQ(f.gamePlay->context().EnteredCount(S::Drop), drops + 1);
}

TEST(TurnLoop, ARequestMadeDuringAPointerHandlerWaitsForTheHandlerToReturn) {
  BattleFixture f;
  f.Begin("S R B R Y\n"
          "B Y G B G\n"
          "Y G Y Y R\n"
          "G B R G B\n"
          "R Y B R Y\n");
  ASSERT_TRUE(f.RunUntil(S::Swipe));
  bool specialGemGoneWhenDropEntered = false;
  f.gamePlay->context().onChangeState = [&](S next) {
    // Samples the cell at the moment of the change to Drop. Were the request applied inside the
    // release handler, the special gem could still be there.
    if (next == S::Drop) specialGemGoneWhenDropEntered = f.Cell(0, 0).Child().IsEmpty();
  };
  f.tutorial->current = GameBoard::TutorialGuideSwipe;
  f.tutorial->onNext = [&] {
    f.tutorial->current = -1;
    f.gamePlay->RequestChangeState(S::Drop);
  };
  f.Press(0, 0);
  f.Release(0, 0);  // fires the special gem
  // No frame has run since Release, so the waiting request was applied as soon as the handler was
  // done.
  EXPECT_EQ(f.State(), S::Drop);
  EXPECT_TRUE(specialGemGoneWhenDropEntered);
  EXPECT_EQ(f.units->player.currentTurn, 1);  // firing it is not a move
}

TEST(TurnLoop, EndHandsOffOnceAndNothingEntersTheLoopAfterwards) {
  BattleFixture f;
  int handOffs = 0;
  // Starts as true, so a reported loss can be told from a callback that never ran.
  bool wonAtHandOff = true;
  f.gamePlay->onHandleRewardsEndGame = [&](bool isWin) {
    ++handOffs;
    wonAtHandOff = isWin;
  };
  f.Begin(kStuckBoard);
  ASSERT_TRUE(f.RunUntil(S::End));
  const size_t changes = f.trace.size();
  // End is final for both ways in, a request and a direct ChangeState, and for End itself, where a
  // second entry could bring a second hand-off.
  f.gamePlay->RequestChangeState(S::Swipe);
  f.gamePlay->RequestChangeState(S::Drop);
  f.gamePlay->context().ChangeState(S::End);
  f.gamePlay->context().ChangeState(S::Swipe);
  EXPECT_EQ(f.trace.size(), changes);
  EXPECT_EQ(f.gamePlay->context().EnteredCount(S::End), 1);
  // 179 frames are about 2.98 s, just short of the hand-off; the 600 that follow give a repeated
  // one time to show.
  f.Frames(179);
  EXPECT_EQ(handOffs, 0);  // the hand-off comes 3 s after End was entered
  f.Frames(600);
  EXPECT_EQ(handOffs, 1);
  EXPECT_FALSE(wonAtHandOff);
  EXPECT_EQ(f.State(), S::End);
}

TEST(TurnLoop, DestroyingTheBattleClearsItsInstanceAndCellHooks) {
  BattleFixture f;
  f.Begin(kOpenBoard);
  ASSERT_TRUE(f.RunUntil(S::Swipe));
  EXPECT_EQ(GamePlay::Instance(), f.gamePlay);
  EXPECT_TRUE(TileComponent::onInteract);
  // The instance and the hooks are static and outlive the battle, so hooks left set could call
  // into a destroyed object. The checks wait one frame and then read only statics.
  Engine::GameObject::Destroy(&f.gamePlay->gameObject());
  f.Frames(1);
  EXPECT_EQ(GamePlay::Instance(), nullptr);
  EXPECT_FALSE(TileComponent::onInteract);
  EXPECT_FALSE(TileComponent::onSwipeTile);
  EXPECT_FALSE(TileComponent::onFinish);
}

}  // namespace
}  // namespace Vexlar::Testing
