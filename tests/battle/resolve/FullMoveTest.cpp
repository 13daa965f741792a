#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ResolveHelpers.h"
#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/loop/GamePlay.h"
#include "engine/random/Random.h"

namespace Vexlar::Testing {
namespace {

using S = GamePlayState;

// Every cell either shows a gem with its id, or is empty without one: no "ghost" that could
// match while nothing is shown.
std::string Ghosts(const BattleFixture& f) {
  std::string ghosts;
  for (int y = 0; y < f.board->height; ++y) {
    for (int x = 0; x < f.board->width; ++x) {
      const TileComponent& tile = f.Cell(x, y);
      if (tile.Child().IsEmpty() && !tile.UGemId().empty()) ghosts += std::to_string(x) + "_" + std::to_string(y) + " ";
    }
  }
  return ghosts;
}

long Count(const std::vector<S>& trace, S state) { return std::count(trace.begin(), trace.end(), state); }

TEST(FullMove, ASwapClearsFallsRefillsAndReturnsToSwipeSettled) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    BattleFixture f;
    f.runtime.random().Seed(seed);
    f.Begin(kOpenBoard);
    ASSERT_TRUE(f.RunUntil(S::Swipe));
    const size_t opening = f.trace.size();
    f.Swipe(2, 0, 3, 0);
    f.Frames(30);
    ASSERT_TRUE(f.RunUntil(S::Swipe, 1800));
    const std::vector<S> move(f.trace.begin() + static_cast<long>(opening), f.trace.end());
    EXPECT_GE(Count(move, S::Merge), 1);
    EXPECT_EQ(Count(move, S::Merge), Count(move, S::Drop));  // one Drop per clear (no Ulti here)
    EXPECT_TRUE(f.gamePlay->context().isDoubleCheck);
    EXPECT_TRUE(Settled(f));
    EXPECT_EQ(Kinds(f).find('.'), std::string::npos) << Kinds(f);
    EXPECT_EQ(Ghosts(f), "");
    EXPECT_EQ(f.units->player.currentTurn, 2);  // the move counted once, cascades cost nothing
    EXPECT_EQ(f.gamePlay->context().stateEndGame, StateEndGame::Continue);
  }
}

TEST(FullMove, AClearInProgressIsNeverInterrupted) {
  // A skill fired by the first group asks for Drop at once (as a companion cast does). The request
  // waits for Merge's entry: every group is cleared, no cell keeps a gem id without a gem, and the
  // loop runs one Drop for it.
  BattleFixture f;
  f.runtime.random().Seed(9);
  f.Begin(kOpenBoard);
  auto skills = RecordGemSkills(f);
  ASSERT_TRUE(f.RunUntil(S::Swipe));
  std::string kindsAtDrop, ghostsAtDrop;
  f.gamePlay->context().onChangeState = [&](S next) {
    f.trace.push_back(next);
    if (next == S::Drop && kindsAtDrop.empty()) {
      kindsAtDrop = Kinds(f);
      ghostsAtDrop = Ghosts(f);
    }
  };
  *skills->during = [&](DataActiveSkillGem&) { f.gamePlay->RequestChangeState(S::Drop); };
  const size_t opening = f.trace.size();
  f.Swipe(2, 0, 3, 0);  // R R R across the top
  ASSERT_TRUE(f.RunUntil(S::Drop, 60));
  EXPECT_EQ(kindsAtDrop.substr(0, 6), "...BY\n");
  EXPECT_EQ(ghostsAtDrop, "");
  ASSERT_TRUE(f.RunUntil(S::Swipe, 1800));
  const std::vector<S> move(f.trace.begin() + static_cast<long>(opening), f.trace.end());
  EXPECT_EQ(Count(move, S::Merge), Count(move, S::Drop));
  EXPECT_EQ(Ghosts(f), "");
  EXPECT_TRUE(Settled(f));

  // A pass restarted before its refill refills in the new pass.
  *skills->during = nullptr;
  f.Cell(0, 0).Child().RemoveChildTile();
  f.Cell(0, 0).Child().uGemId.clear();
  f.gamePlay->RequestChangeState(S::Drop);
  f.Frames(6);
  f.gamePlay->RequestChangeState(S::Drop);
  EXPECT_TRUE(f.Cell(0, 0).Child().IsEmpty());
  EXPECT_EQ(Ghosts(f), "");
  ASSERT_TRUE(f.RunUntil(S::Swipe, 1800));
  EXPECT_EQ(Kinds(f).find('.'), std::string::npos) << Kinds(f);
  EXPECT_EQ(Ghosts(f), "");
}

}  // namespace
}  // namespace Vexlar::Testing
