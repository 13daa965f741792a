#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ResolveHelpers.h"
#include "battle/board/ChildTile.h"
#include "battle/board/ChildTileDisplay.h"
#include "battle/board/GameBoard.h"
#include "battle/loop/GamePlay.h"
#include "engine/random/Random.h"
#include "engine/object/GameObject.h"
#include "battle/BoardPicture.h"

namespace Vexlar::Testing {
namespace {

using S = GamePlayState;

// 5 x 7, no line and a move left (swapping (0,6) with (1,6) lines up three Y in row 6).
constexpr std::string_view kTallBoard =
    "R B G R B\n"
    "B G R B G\n"
    "G R B G R\n"
    "R B G R B\n"
    "B G R B G\n"
    "G R B G R\n"
    "R Y Y G Y\n";

void Empty(BattleFixture& f, int x, int y) {
  f.Cell(x, y).Child().RemoveChildTile();
  f.Cell(x, y).Child().uGemId.clear();
}

std::string Column(const BattleFixture& f, int x) {
  std::string kinds = Kinds(f), out;
  for (int y = 0; y < f.board->height; ++y) out.push_back(kinds[static_cast<size_t>(y * (f.board->width + 1) + x)]);
  return out;
}

float LocalY(const BattleFixture& f, int x, int y) {
  return f.Cell(x, y).Child().childDisplay->transform().localPosition.y;
}

// Opens input on the tall board and then asks for a Drop pass, as a booster that removed gems does.
void StartDrop(BattleFixture& f, const std::function<void(BattleFixture&)>& arrange) {
  f.Begin(kTallBoard);
  ASSERT_TRUE(f.RunUntil(S::Swipe));
  arrange(f);
  f.gamePlay->RequestChangeState(S::Drop);
  ASSERT_EQ(f.State(), S::Drop);
}

TEST(Drop, GemsFallInOrderAndNewGemsFillTheTop) {
  BattleFixture f(5, 7);
  f.runtime.random().Seed(11);
  StartDrop(f, [](BattleFixture& g) {
    Empty(g, 0, 5);
    Empty(g, 0, 6);
  });
  // The model moves at once; the refill waits 0.25 s.
  EXPECT_EQ(Column(f, 0), "..RBGRB");
  // The cells the gems left keep no id: nothing can match there until the refill.
  EXPECT_EQ(f.Cell(0, 0).UGemId() + f.Cell(0, 1).UGemId(), "");
  const float startLow = LocalY(f, 0, 6), startHigh = LocalY(f, 0, 2);
  EXPECT_GT(startLow, 0.5f);  // the displays are still where the gems were
  f.Frames(9);                // 0.15 s: the lowest moved gem falls first, the top one waits
  EXPECT_LT(LocalY(f, 0, 6), startLow);
  EXPECT_FLOAT_EQ(LocalY(f, 0, 2), startHigh);
  EXPECT_EQ(Column(f, 0), "..RBGRB");
  f.Frames(9);  // past 0.25 s
  const std::string column = Column(f, 0);
  EXPECT_EQ(column.substr(2), "RBGRB");
  for (char c : column.substr(0, 2)) EXPECT_NE(std::string("RBYG").find(c), std::string::npos) << column;
  EXPECT_GT(LocalY(f, 0, 0), 0.0f);  // the new gems come in from above
  f.Frames(24);                      // 0.7 s into the pass: every fall has ended
  for (int y = 0; y < 7; ++y) EXPECT_FLOAT_EQ(LocalY(f, 0, y), 0) << y;
  // The other columns had no gap: untouched.
  EXPECT_EQ(Column(f, 1), "BGRBGRY");
}

TEST(Drop, SpoiledGemsFallWithTheirSpoilAndCellFieldsStay) {
  BattleFixture f(5, 7);
  StartDrop(f, [](BattleFixture& g) {
    Spoil(g, 1, 4, StateLock::Freeze, 2);
    ChildTile& iced = g.Cell(1, 4).Child();
    iced.skillOnActive = TokenSkill();
    iced.cooldownActive = 2;
    iced.cooldownLockData = 7;
    Spoil(g, 1, 3, StateLock::Lock, 1);
    Empty(g, 1, 5);
    Empty(g, 1, 6);
  });
  const ChildTile& landed = f.Cell(1, 6).Child();
  EXPECT_EQ(landed.stateLock, StateLock::Freeze);
  EXPECT_EQ(landed.hpBadEffect, 2);
  EXPECT_EQ(landed.skillOnActive, TokenSkill());
  EXPECT_EQ(landed.cooldownActive, 2);
  EXPECT_EQ(landed.uGemId, "ugem_heal");
  EXPECT_EQ(landed.cooldownLockData, 3);  // stays with its cell
  EXPECT_EQ(f.Cell(1, 4).Child().cooldownLockData, 7);
  EXPECT_EQ(f.Cell(1, 5).GetStateLock(), StateLock::Lock);
  EXPECT_EQ(f.Cell(1, 4).GetStateLock(), StateLock::None);
  EXPECT_EQ(f.Cell(1, 4).Child().skillOnActive, nullptr);
}

TEST(Drop, AnUltiBlockOnTheBottomRowIsRemovedAndDropRunsAgain) {
  BattleFixture f(5, 7);
  f.runtime.random().Seed(1);  // a refill that lines up would add a clear to the trace
  StartDrop(f, [](BattleFixture& g) {
    Spoil(g, 2, 5, StateLock::Ulti, 0);
    Empty(g, 2, 6);
  });
  EXPECT_EQ(f.Cell(2, 6).GetStateLock(), StateLock::Ulti);  // it fell onto the bottom row
  const size_t from = f.trace.size() - 1;
  f.Frames(30);  // the decision at 0.5 s removes it
  EXPECT_TRUE(f.Cell(2, 6).Child().IsEmpty());
  f.Frames(90);  // the second pass and its decision; CheckMerge is left within its entry
  ASSERT_GE(f.trace.size(), from + 3);
  const std::vector<S> pass(f.trace.begin() + static_cast<long>(from), f.trace.begin() + static_cast<long>(from + 3));
  EXPECT_EQ(pass, (std::vector<S>{S::Drop, S::Drop, S::CheckMerge}));
  // The second pass let the column down into the freed cell: the first pass's new gem is at row 1.
  EXPECT_EQ(Column(f, 2).substr(2), "GRBGR");
}

TEST(Drop, RefillDrawsUniformlyAmongTheColourGems) {
  BattleFixture f(5, 7);
  f.runtime.random().Seed(5);
  StartDrop(f, [](BattleFixture&) {});
  std::map<char, int> drawn;
  for (int round = 0; round < 40; ++round) {
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 5; ++x) Empty(f, x, y);
    }
    f.gamePlay->RequestChangeState(S::Drop);
    f.Frames(18);  // the refill at 0.25 s, before any decision
    for (char c : Kinds(f)) {
      if (c != '\n') ++drawn[c];
    }
  }
  // 1400 draws: about 350 each; the special gem never drops in and no cell stays empty.
  EXPECT_EQ(drawn.size(), 4u);
  for (char c : std::string("RBYG")) {
    EXPECT_GT(drawn[c], 280) << c;
    EXPECT_LT(drawn[c], 420) << c;
  }
}

TEST(Drop, LeavingEarlyAbandonsThePendingRefill) {
  BattleFixture f(5, 7);
  StartDrop(f, [](BattleFixture& g) { Empty(g, 3, 0); });
  f.gamePlay->RequestChangeState(S::Resolve);
  f.Frames(30);
  EXPECT_TRUE(f.Cell(3, 0).Child().IsEmpty());
}

}  // namespace
}  // namespace Vexlar::Testing
