// The simulator: its arguments, the bots' choice of swap, and saved battles.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SimBattle.h"
#include "SimBots.h"
#include "SimOptions.h"
#include "engine/random/Random.h"
#include "engine/store/SqliteStore.h"
#include "support/InProcessGame.h"

namespace Vexlar::Sim {
namespace {

// A board from rows of letters, one gem id per letter, '.' for a cell without a gem.
BoardBits Board(const std::vector<std::string>& rows) {
  BoardBits bits = BoardBits::Empty(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      if (rows[y][x] == '.') continue;
      BoardBits::Cell cell;
      cell.gemKind = rows[y][x] - 'a';
      bits.SetCell(static_cast<int32_t>(x), static_cast<int32_t>(y), cell);
    }
  }
  return bits;
}

std::tuple<int32_t, int32_t, int32_t, int32_t> Key(const SwapAt& s) { return {s.x, s.y, s.v.x, s.v.y}; }

struct ExpectedSwap {
  int32_t x, y;
  Vector2Int v;
  int32_t cells;
};

struct BoardCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<ExpectedSwap> swaps;  // every clearing swap, in the bots' order, with its first clear
  size_t greedy;                    // the index of the greedy pick in `swaps`
};

const BoardCase kBoards[] = {
    // The earliest swap makes a row of four; the next one a row and a column of three through the
    // same cell, five cells in all (the crossing counted once), so greedy passes the first by.
    {"CrossBeatsEarlierRow",
     {"cadc", "abaa", "dacd"},
     {{1, 0, Vector2Int::Down(), 4}, {0, 1, Vector2Int::Right(), 5}, {1, 1, Vector2Int::Right(), 3},
      {1, 1, Vector2Int::Down(), 4}},
     1},
    // Two swaps of three cells each: the tie goes to the first in cell order.
    {"TieGoesToFirst", {"baa", "acc", "cbb"}, {{0, 0, Vector2Int::Down(), 3}, {0, 1, Vector2Int::Down(), 3}}, 0},
    // At one cell the swap to the right comes before the one downwards.
    {"RightBeforeDownAtOneCell", {"bcc", "cba", "aba"},
     {{0, 0, Vector2Int::Right(), 3}, {0, 0, Vector2Int::Down(), 3}}, 0},
    // Both swapped gems land in lines: every cell of both counts.
    {"BothCellsMakeLines", {"baa", "abb"}, {{0, 0, Vector2Int::Down(), 6}}, 0},
};

class SimBoardTest : public ::testing::TestWithParam<BoardCase> {};

TEST_P(SimBoardTest, SwapsInOrderWithTheirClearsAndTheGreedyPick) {
  const BoardCase& c = GetParam();
  const BoardBits bits = Board(c.rows);
  const std::vector<SwapAt> swaps = ClearingSwaps(bits);
  ASSERT_EQ(swaps.size(), c.swaps.size());
  for (size_t i = 0; i < swaps.size(); ++i) {
    SCOPED_TRACE("swap " + std::to_string(i));
    EXPECT_EQ(Key(swaps[i]), Key({c.swaps[i].x, c.swaps[i].y, c.swaps[i].v}));
    EXPECT_EQ(CellsClearedBy(bits, swaps[i]), c.swaps[i].cells);
  }
  // The list starts where the game's own first-swap search stops.
  ASSERT_TRUE(FirstClearingSwap(bits).has_value());
  EXPECT_EQ(Key(swaps[0]), Key(*FirstClearingSwap(bits)));
  Engine::Random random(1);
  EXPECT_EQ(Key(ChooseSwap(BotKind::Greedy, bits, swaps, random)), Key(swaps[c.greedy]));
}

INSTANTIATE_TEST_SUITE_P(Boards, SimBoardTest, ::testing::ValuesIn(kBoards),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimRandomBot, SameSeedSameDrawsAndEverySwapReachable) {
  const BoardBits bits = Board({"cadc", "abaa", "dacd"});
  const std::vector<SwapAt> swaps = ClearingSwaps(bits);
  ASSERT_EQ(swaps.size(), 4u);
  Engine::Random first(42);
  Engine::Random second(42);
  std::set<std::tuple<int32_t, int32_t, int32_t, int32_t>> seen;
  for (int i = 0; i < 64; ++i) {
    const SwapAt& a = ChooseSwap(BotKind::Random, bits, swaps, first);
    const SwapAt& b = ChooseSwap(BotKind::Random, bits, swaps, second);
    ASSERT_EQ(Key(a), Key(b));
    seen.insert(Key(a));
  }
  EXPECT_EQ(seen.size(), swaps.size());
}

// --- Arguments -----------------------------------------------------------------------------------

TEST(SimArgs, ReadsEveryOptionInBothSpellings) {
  std::string error;
  auto options = ParseSimArgs({"--stage", "stage_2_1", "--battles=5", "--seed", "18446744073709551615", "--bot=random",
                               "--save-dir", "/tmp/x", "--json", "--assets=/a"},
                              error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->stage, "stage_2_1");
  EXPECT_EQ(options->battles, 5);
  EXPECT_EQ(options->seed, 18446744073709551615ull);
  EXPECT_EQ(options->bot, BotKind::Random);
  EXPECT_EQ(options->saveDir, "/tmp/x");
  EXPECT_EQ(options->assets, "/a");
  EXPECT_TRUE(options->json);

  auto defaults = ParseSimArgs({"--stage=s"}, error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_EQ(defaults->battles, 1);
  EXPECT_EQ(defaults->seed, 1u);
  EXPECT_EQ(defaults->bot, BotKind::Greedy);
  EXPECT_FALSE(defaults->saveDir);
  EXPECT_FALSE(defaults->json);

  auto list = ParseSimArgs({"--list-stages"}, error);
  ASSERT_TRUE(list) << error;
  EXPECT_TRUE(list->listStages);
}

TEST(SimArgs, WrongArgumentsSayWhatIsWrongOnOneLine) {
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{}, "--stage"},
      {{"--battles", "3"}, "--stage"},
      {{"--stage"}, "needs a value"},
      {{"--stage="}, "stage id"},
      {{"--stage", "s", "--battles", "0"}, "'0'"},
      {{"--stage", "s", "--battles", "-2"}, "'-2'"},
      {{"--stage", "s", "--battles", "3x"}, "'3x'"},
      {{"--stage", "s", "--seed", "-1"}, "'-1'"},
      {{"--stage", "s", "--seed", "99999999999999999999"}, "--seed"},
      {{"--stage", "s", "--bot", "smart"}, "'smart'"},
      {{"--stage", "s", "--json=yes"}, "takes no value"},
      {{"--stage", "s", "--turbo"}, "'--turbo'"},
      {{"stage_1_1"}, "'stage_1_1'"},
      {{"--list-stages", "--stage", "s"}, "--list-stages"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    std::string error;
    EXPECT_FALSE(ParseSimArgs(c.args, error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace Vexlar::Sim

namespace {

// Two won battles of the first stage saved into one folder: the store holds the stage's best
// stars, the gold of both wins and the first clear's rewards once.
TEST(SimSavedBattles, TheStoreHoldsTheStarsTheGoldAndTheFirstClearRewardsOnce) {
  Vexlar::Testing::TestFolder folder("vexlar-sim-save");
  Vexlar::Sim::RegisterGameTools();
  std::vector<Vexlar::Sim::BattleReport> reports;
  for (uint64_t seed : {1, 2}) {
    Vexlar::Sim::BattleRequest request;
    request.stage = "stage_1_1";
    request.seed = seed;
    request.saveDir = folder.path();
    request.assetsFolder = std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets";
    reports.push_back(Vexlar::Sim::RunBattle(request));
    ASSERT_TRUE(reports.back().problem.empty()) << reports.back().problem;
    ASSERT_TRUE(reports.back().win);
    ASSERT_TRUE(reports.back().handedOff);
  }
  auto opened = Engine::SqliteStore::Open(folder.path());
  const nlohmann::json stars = nlohmann::json::parse(opened.store->GetString("playercampaignsave"));
  EXPECT_EQ(stars["stage_1_1"], std::max(reports[0].stars, reports[1].stars));
  const nlohmann::json wallet = nlohmann::json::parse(opened.store->GetString("playercurrencydata"));
  // The shipped start gold plus two wins; each win pays at least its first star.
  EXPECT_GT(wallet["GOLD"].get<int>(), 1000 + 2 * 100);
  // The first clear's fragments were paid once, not again by the replay.
  const nlohmann::json frags = nlohmann::json::parse(opened.store->GetString("playerbabybossfragment"));
  EXPECT_EQ(frags["bb_valkyrie"], 10);
}

}  // namespace
