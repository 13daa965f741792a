/*
 * Checks the functions that choose which cells a boss spoils: scattered picks, a column, the
 * choice between them by freeze type, and the Ulti block in the top row. Each test shapes a live
 * board so that the open cells are known, calls a picker with a lock record and a seeded
 * generator, and compares the returned cells as coordinates. The pickers return their choice at
 * once, while the spoil itself reaches the board later. Where chance decides, the tests either
 * leave one possible answer or run forty seeds and expect each outcome at least once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/loop/BattleFixture.h"
#include "combat/boss/BossSkills.h"
#include "data/DesignRecords.h"
#include "engine/random/Random.h"

namespace Vexlar {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// Keeps the order and any repeats, so a comparison sees the picks exactly as they were made. The
// pointers are dereferenced unchecked and must not be null.
Cells Coordinates(const std::vector<TileComponent*>& tiles) {
  Cells out;
  for (const TileComponent* tile : tiles) out.emplace_back(tile->x, tile->y);
  return out;
}

// A live 5 x 5 board with no spoil; cells are spoiled at once by setting their state, as a landed
// spoil leaves them.
class TilePickerTest : public ::testing::Test {
 protected:
  TilePickerTest() { battle.Begin(Testing::kOpenBoard); }

  ChildTile& At(int x, int y) { return battle.Cell(x, y).Child(); }
  void Spoil(int x, int y, StateLock lock) { At(x, y).stateLock = lock; }
  // Every cell but those listed gets a Lock.
  void SpoilAllBut(const Cells& keep) {
    // Walks the whole 5 x 5 board. A kept coordinate outside it matches no cell, so {9, 9} spoils
    // everything. Kept cells are not reset, so an earlier spoil on them stays.
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 5; ++x) {
        bool kept = false;
        for (const auto& cell : keep) kept = kept || (cell.first == x && cell.second == y);
        if (!kept) Spoil(x, y, StateLock::Lock);
      }
    }
  }
  static LockTileData Lock(int32_t count, StateLock state = StateLock::Freeze, FreezeType type = FreezeType::Random) {
    LockTileData data;
    data.stateLock = state;
    data.numbTilesLock = count;
    data.typeFreeze = type;
    return data;
  }

  Testing::BattleFixture battle;
};

// How many picks a random pick makes: one per spoil asked, at most one per candidate.
struct RandomCountCase {
  const char* name;
  Cells candidates;  // every other cell is spoiled; empty: the whole board is open
  int32_t numbTilesLock;
  size_t picks;
};

class RandomPickCountTest : public TilePickerTest, public ::testing::WithParamInterface<RandomCountCase> {};

TEST_P(RandomPickCountTest, PicksMinOfCandidatesAndCountAmongCandidates) {
  const RandomCountCase& c = GetParam();
  if (!c.candidates.empty()) SpoilAllBut(c.candidates);
  const Cells candidates = c.candidates;
  Engine::Random random{3};

  const Cells picked = Coordinates(LockTilesRandom(*battle.board, Lock(c.numbTilesLock), random));

  // This counts picks, not different cells: the same cell drawn twice counts as two.
  EXPECT_EQ(picked.size(), c.picks);
  if (!candidates.empty()) {
    for (const auto& cell : picked) EXPECT_NE(std::find(candidates.begin(), candidates.end(), cell), candidates.end());
  }
}

// The smaller number wins: two candidates with five asked gives 2 picks. NoCandidate uses an
// off-board cell to spoil all 25, because an empty list would mean an open board.
INSTANTIATE_TEST_SUITE_P(
    Boards, RandomPickCountTest,
    ::testing::Values(RandomCountCase{"OpenBoard", {}, 4, 4},
                      RandomCountCase{"FewerCandidatesThanAsked", {{1, 1}, {3, 4}}, 5, 2},
                      RandomCountCase{"NothingAsked", {}, 0, 0},
                      RandomCountCase{"NoCandidate", {{9, 9}}, 3, 0}),
    [](const ::testing::TestParamInfo<RandomCountCase>& info) { return std::string(info.param.name); });

TEST_F(TilePickerTest, RandomPickSkipsSkillAndSpecialGems) {
  // Three cells are open, but one holds a skill gem and one a special gem. That leaves a single
  // candidate, so asking for three gives one pick.
  SpoilAllBut({{0, 0}, {1, 0}, {2, 0}});
  At(0, 0).stateTile = StateTile::Skill;
  At(1, 0).stateTile = StateTile::Special;
  Engine::Random random{5};

  EXPECT_EQ(Coordinates(LockTilesRandom(*battle.board, Lock(3), random)), (Cells{{2, 0}}));
}

TEST_F(TilePickerTest, RandomPickDrawsFromTheWholeListEachTime) {
  SpoilAllBut({{1, 1}, {3, 4}});
  bool sawRepeat = false;
  bool sawBoth = false;
  // A pick does not take its cell off the list, so two draws from two candidates may land on the
  // same cell. Over the seeds both a repeat and a pair must appear.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Engine::Random random{seed};
    const Cells picked = Coordinates(LockTilesRandom(*battle.board, Lock(2), random));
    ASSERT_EQ(picked.size(), 2u);
    (picked[0] == picked[1] ? sawRepeat : sawBoth) = true;
  }
  EXPECT_TRUE(sawRepeat);
  EXPECT_TRUE(sawBoth);
}

TEST_F(TilePickerTest, PickedCellsCarryTheSpoilOnceItLands) {
  Engine::Random random{9};
  const std::vector<TileComponent*> picked = LockTilesRandom(*battle.board, Lock(3, StateLock::Poison), random);
  ASSERT_FALSE(picked.empty());
  EXPECT_EQ(picked[0]->GetStateLock(), StateLock::None);  // not before 2 s

  // Long enough for the 2 s delay to pass, so the spoils have landed.
  battle.Frames(150);

  // Picks may repeat while the board lists a spoiled cell once, so the sizes only agree after
  // duplicates are removed.
  std::set<const TileComponent*> distinct(picked.begin(), picked.end());
  EXPECT_EQ(battle.board->GetTilesByStateLock(StateLock::Poison).size(), distinct.size());
  for (const TileComponent* tile : picked) EXPECT_EQ(tile->GetStateLock(), StateLock::Poison);
}

// Columns 0, 2, 3 keep 2 unspoiled cells; column 1 keeps 4 (one a skill gem), column 4 keeps 4 around
// a spoiled middle.
class ColumnPickTest : public TilePickerTest {
 protected:
  // Asking for three cells leaves columns 1 and 4 as the only choices, since the others have just
  // two free.
  ColumnPickTest() {
    for (int x : {0, 2, 3}) {
      for (int y : {0, 2, 4}) Spoil(x, y, StateLock::Lock);
    }
    Spoil(1, 0, StateLock::Freeze);
    At(1, 2).stateTile = StateTile::Skill;
    Spoil(4, 2, StateLock::Ulti);
  }
};

TEST_F(ColumnPickTest, PicksAQualifyingColumnUniformlyAndItsFirstFreeCells) {
  // The picks are the first three free cells from the top, skipping spoiled ones: column 4 gives
  // rows 0, 1 and 3. Column 1 includes the skill gem at (1,2), which the random picker would pass
  // over.
  const Cells column1{{1, 1}, {1, 2}, {1, 3}};
  const Cells column4{{4, 0}, {4, 1}, {4, 3}};
  int ones = 0;
  int fours = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Engine::Random random{seed};
    const Cells picked = Coordinates(LockTilesColumn(*battle.board, Lock(3), random));
    if (picked == column1) {
      ++ones;
    } else if (picked == column4) {
      ++fours;
    } else {
      ADD_FAILURE() << "seed " << seed << " picked another set of cells";
    }
  }
  EXPECT_GT(ones, 0);
  EXPECT_GT(fours, 0);
}

TEST_F(ColumnPickTest, NoQualifyingColumnPicksNothing) {
  Engine::Random random{1};
  // The best columns have four free cells. Five are asked, so the result is empty, not a partial
  // column.
  EXPECT_TRUE(LockTilesColumn(*battle.board, Lock(5), random).empty());
}

// LockTileNormal by freeze type: a column's worth, nothing, or scattered picks.
struct NormalCase {
  const char* name;
  FreezeType type;
  size_t picks;
  bool oneColumn;
};

class LockTileNormalTest : public TilePickerTest, public ::testing::WithParamInterface<NormalCase> {};

TEST_P(LockTileNormalTest, ChoosesThePickerByFreezeType) {
  const NormalCase& c = GetParam();
  // Column 2 is the only one with 4 free cells, and only row 0 has free Normal cells outside it.
  SpoilAllBut({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {0, 0}, {4, 0}});
  At(2, 1).stateTile = StateTile::Skill;
  At(2, 2).stateTile = StateTile::Skill;
  At(2, 3).stateTile = StateTile::Skill;
  Engine::Random random{2};

  const Cells picked = Coordinates(LockTileNormal(*battle.board, Lock(4, StateLock::Freeze, c.type), random));

  EXPECT_EQ(picked.size(), c.picks);
  if (c.oneColumn) {
    EXPECT_EQ(picked, (Cells{{2, 0}, {2, 1}, {2, 2}, {2, 3}}));
  }
  if (c.type == FreezeType::Random) {
    for (const auto& cell : picked) EXPECT_EQ(cell.second, 0) << "a skill gem was picked";
  }
}

INSTANTIATE_TEST_SUITE_P(Types, LockTileNormalTest,
                         ::testing::Values(NormalCase{"Column", FreezeType::Column, 4, true},
                                           NormalCase{"Row", FreezeType::Row, 0, false},
                                           NormalCase{"Random", FreezeType::Random, 3, false}),
                         [](const ::testing::TestParamInfo<NormalCase>& info) { return std::string(info.param.name); });

// Ulti blocks: spoiled at once for the test, each carrying a skill with 3 moves to go.
class UltiPickTest : public TilePickerTest {
 protected:
  UltiPickTest() { skill.kind = "BossSeedOfLight"; }

  void PlaceUlti(int x, int y) {
    ChildTile& child = At(x, y);
    child.stateLock = StateLock::Ulti;
    child.skillOnActive = &skill;
    // Starting at 3 lets the tests tell a single step, which leaves 2, from an untouched
    // countdown.
    child.cooldownLockData = child.cooldownActive = 3;
  }
  static LockTileData Ulti(bool isStackLock) {
    LockTileData data = Lock(1, StateLock::Ulti);
    data.isStackLock = isStackLock;
    return data;
  }

  BaseSkillBoss skill;
  Engine::Random random{4};
};

TEST_F(UltiPickTest, PicksAFreeCellOfTheTopRow) {
  Spoil(0, 0, StateLock::Lock);
  Spoil(1, 0, StateLock::Freeze);
  Spoil(2, 0, StateLock::Lock);
  Spoil(4, 0, StateLock::Chain);
  At(3, 0).stateTile = StateTile::Skill;  // any kind of gem will do

  // (3,0) is the only free cell in row 0. The rows below are open, yet they are not used.
  EXPECT_EQ(Coordinates(LockTileUlti(*battle.board, Ulti(false), battle.units.get(), random)), (Cells{{3, 0}}));
}

TEST_F(UltiPickTest, NonStackingSpoilCountsDownTheBlocksInstead) {
  PlaceUlti(1, 2);
  PlaceUlti(3, 3);

  // With Ulti blocks already on the board, a spoil that does not stack adds none: the result is
  // empty and each block moves one step, from 3 to 2.
  EXPECT_TRUE(LockTileUlti(*battle.board, Ulti(false), battle.units.get(), random).empty());

  EXPECT_EQ(At(1, 2).cooldownActive, 2);
  EXPECT_EQ(At(3, 3).cooldownActive, 2);
}

TEST_F(UltiPickTest, NonStackingSpoilWithoutUnitsNeitherCountsNorPicks) {
  PlaceUlti(1, 2);

  // Null units are accepted. The countdown stays at 3, and no new block is placed in its stead.
  EXPECT_TRUE(LockTileUlti(*battle.board, Ulti(false), nullptr, random).empty());
  EXPECT_EQ(At(1, 2).cooldownActive, 3);
}

TEST_F(UltiPickTest, StackingSpoilAddsABlockAndLeavesCountdownsAlone) {
  PlaceUlti(1, 2);
  PlaceUlti(3, 3);

  const Cells picked = Coordinates(LockTileUlti(*battle.board, Ulti(true), battle.units.get(), random));

  ASSERT_EQ(picked.size(), 1u);
  // Only the row is fixed, because all five cells of the top row are free and the draw may take
  // any of them.
  EXPECT_EQ(picked[0].second, 0);
  EXPECT_EQ(At(1, 2).cooldownActive, 3);
  EXPECT_EQ(At(3, 3).cooldownActive, 3);
}

TEST_F(UltiPickTest, FullTopRowPicksNothing) {
  for (int x = 0; x < 5; ++x) Spoil(x, 0, StateLock::Lock);
  // Twenty cells below are still free, but there is no fallback to another row.
  EXPECT_TRUE(LockTileUlti(*battle.board, Ulti(false), battle.units.get(), random).empty());
}

}  // namespace
}  // namespace Vexlar
