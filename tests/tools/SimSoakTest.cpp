// The soak's invariant checks, each shown a small case it must flag and one it must pass, and one
// chaos battle played through to its end.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SimOptions.h"
#include "SimSoak.h"
#include "battle/board/ChildTile.h"
#include "battle/board/TileComponent.h"
#include "battle/loop/BattleFixture.h"
#include "battle/loop/GameContext.h"
#include "battle/loop/GamePlay.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/profile/ProfileFixture.h"

namespace Vexlar::Sim {
namespace {

using Testing::BattleFixture;

// Feeds the soak's checks small states and looks at the messages they return, where an empty list
// means that nothing is broken. The board, bounds and wallet checks get states they must accept
// and states with a single fault, so a check that flags too little and one that flags too much
// both fail. Each case starts from its own fixture or profile, changes it in place and then hands
// it to the check. After these come the End state, one whole seeded battle, the soak's arguments
// and its report text. Joined only puts a list of messages into a failure's output.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "; ";
  return all;
}

// --- The board ------------------------------------------------------------------------------------

struct BoardCase {
  const char* name;
  // One letter per cell, each row ended by a newline; '.' makes a hole, which must not count as an
  // empty cell.
  const char* picture;
  void (*change)(BattleFixture&);  // made after the layout, before the check; may be null
  const char* flagged;             // part of the one message expected; null: the board passes
};

// Each faulty board breaks one rule in one place, because the test insists on exactly one message.
// StandingRow, for instance, has RRR at the start of its first row and no other three in line.
const BoardCase kBoards[] = {
    {"OpenBoard", Testing::kOpenBoard.data(), nullptr, nullptr},
    {"HoleIsNoEmptyCell", ".RBRY\nBYGBG\nYGYYR\nGBRGB\nRYBRY\n", nullptr, nullptr},
    {"StandingRow", "RRRBY\nBYGBG\nYGYYR\nGBRGB\nRYBRY\n", nullptr, "line of three"},
    {"StandingColumn", "RBRBY\nRYGBG\nRGYYR\nGBRGB\nBYBRY\n", nullptr, "line of three"},
    {"ClearedCellNotRefilled", Testing::kOpenBoard.data(),
     [](BattleFixture& f) { f.Cell(1, 1).Child().RemoveChildTile(); }, "cell 1,1 is empty"},
    {"SpoilThatTookTheGem", Testing::kOpenBoard.data(),
     [](BattleFixture& f) {
       ChildTile& child = f.Cell(2, 2).Child();
       // The gem id is emptied here just as in GemIdLostUnderAPlainCell, but this cell is also
       // locked. The lock is what makes a display without a gem legal, so this board must pass.
       child.stateLock = StateLock::Lock;
       child.uGemId.clear();
     },
     nullptr},
    {"GemIdLostUnderAPlainCell", Testing::kOpenBoard.data(),
     [](BattleFixture& f) { f.Cell(3, 4).Child().uGemId.clear(); }, "cell 3,4 shows a display but holds no gem"},
};

// Each case builds a BattleFixture of its own, so a change made to one board cannot reach the
// next.
class SoakBoardTest : public ::testing::TestWithParam<BoardCase> {};

TEST_P(SoakBoardTest, FlagsEmptyCellsAndStandingLinesOnly) {
  const BoardCase& c = GetParam();
  BattleFixture f;
  f.Begin(c.picture);
  if (c.change != nullptr) {
    c.change(f);
    f.Frames(1);  // a removed display is gone at the end of the frame
  }
  const std::vector<std::string> broken = CheckSettledBoard(*f.board);
  if (c.flagged == nullptr) {
    EXPECT_TRUE(broken.empty()) << Joined(broken);
  } else {
    // ASSERT leaves the test here on a wrong count, since the next line reads broken[0], which an
    // empty list does not have. The count of one also shows that the change set off no second
    // rule.
    ASSERT_EQ(broken.size(), 1u) << Joined(broken);
    EXPECT_NE(broken[0].find(c.flagged), std::string::npos) << broken[0];
  }
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Boards, SoakBoardTest, ::testing::ValuesIn(kBoards),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Hit points, mana and the wallet ---------------------------------------------------------------

TEST(SoakBounds, ValuesOutsideZeroToMaxAreFlagged) {
  struct Case {
    int64_t value, max;
    bool holds;
  };
  // Both ends belong to the range, so 0 of 0 and 10 of 10 hold. In the last case the maximum of -1
  // leaves no legal value at all, so even 0 is flagged.
  const Case cases[] = {{0, 0, true}, {5, 10, true}, {10, 10, true}, {-1, 10, false}, {11, 10, false}, {0, -1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(CheckBounds("mana", c.value, c.max).empty(), c.holds) << c.value << " of " << c.max;
  }
  EXPECT_EQ(CheckBounds("player hit points", 600, 540),
            std::vector<std::string>{"player hit points 600 outside [0, 540]"});
}

TEST(SoakWallet, NegativeAmountsAndEnergyAboveItsCapAreFlagged) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below can capture nothing and work only on what
    // they are passed.
    void (*change)(PlayerData&, const GameSetting&);
    const char* flagged;  // null: the wallet passes
  };
  // Overspent removes all the gold and one more: from 1000 gold it adds -1001 and leaves -1. One
  // extra energy is enough to be flagged because the fresh profile already stands at its cap.
  const Case cases[] = {
      {"fresh", [](PlayerData&, const GameSetting&) {}, nullptr},
      {"spent to zero",
       [](PlayerData& p, const GameSetting&) { p.AddCurrency(Currency::GOLD, -p.GetCurrency(Currency::GOLD)); },
       nullptr},
      {"overspent",
       [](PlayerData& p, const GameSetting&) { p.AddCurrency(Currency::GOLD, -p.GetCurrency(Currency::GOLD) - 1); },
       "gold -1"},
      {"energy over the cap", [](PlayerData& p, const GameSetting&) { p.AddCurrency(Currency::ENERGY, 1); }, "energy"},
      {"booster below none",
       [](PlayerData& p, const GameSetting&) { p.itemDataManager->AcquireItems.front()->quantity = -1; },
       "quantity -1"},
      {"fragments below none",
       [](PlayerData& p, const GameSetting&) {
         p.babyBossDataManager->FragBabyBossDict.emplace_back("bb_valkyrie", -2);
       },
       "fragments of bb_valkyrie -2"},
  };
  for (const Case& c : cases) {
    // A new profile for every case, or the gold spent in one would still be missing in the next.
    Testing::MemoryProfile memory;
    PlayerData& profile = memory.LoadProfile();
    c.change(profile, memory.setting);
    const std::vector<std::string> broken = CheckWallet(profile, memory.setting);
    if (c.flagged == nullptr) {
      EXPECT_TRUE(broken.empty()) << c.name << ": " << Joined(broken);
    } else {
      ASSERT_EQ(broken.size(), 1u) << c.name << ": " << Joined(broken);
      EXPECT_NE(broken[0].find(c.flagged), std::string::npos) << c.name << ": " << broken[0];
    }
  }
}

// --- After the end ---------------------------------------------------------------------------------

TEST(SoakEnd, RequestsAfterALossLeaveTheLoopInEnd) {
  BattleFixture f;
  f.Begin(Testing::kOpenBoard);
  ASSERT_TRUE(f.RunUntil(GamePlayState::Swipe));
  // The test never asks for End. It empties the player's hit points and requests Resolve, so the
  // loop has to find the loss and reach End by itself.
  f.units->player.currentHp = 0;
  f.gamePlay->RequestChangeState(GamePlayState::Resolve);
  ASSERT_TRUE(f.RunUntil(GamePlayState::End));
  EXPECT_TRUE(CheckEndRefusesRequests(*f.gamePlay).empty()) << Joined(CheckEndRefusesRequests(*f.gamePlay));
  // Past the hand-off too, and the refused requests stay refused in later frames.
  f.Frames(60 * 4);
  EXPECT_TRUE(CheckEndRefusesRequests(*f.gamePlay).empty());
  f.Frames(30);
  EXPECT_EQ(f.State(), GamePlayState::End);
  // The state alone cannot tell a loop that stayed in End from one that left and came back; a
  // second entry would make this count 2.
  EXPECT_EQ(f.gamePlay->context().EnteredCount(GamePlayState::End), 1);
}

TEST(SoakEnd, ABattleStillPlayingIsReportedAsNotEnded) {
  BattleFixture f;
  f.Begin(Testing::kOpenBoard);
  ASSERT_TRUE(f.RunUntil(GamePlayState::Swipe));
  // Shows that the check can fail: an empty list for a battle still in Swipe would make the test
  // above meaningless.
  EXPECT_EQ(CheckEndRefusesRequests(*f.gamePlay), std::vector<std::string>{"the loop is not in End"});
}

// --- A whole chaos battle --------------------------------------------------------------------------

TEST(SoakBattle, ABattleOfTheFirstStageEndsWithEveryInvariantHeld) {
  const SoakBattle battle = RunSoakBattle("stage_1_1", 7, std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets");
  std::string failures;
  for (const SoakFailure& f : battle.failures) failures += "move " + std::to_string(f.move) + ": " + f.invariant + "\n";
  EXPECT_TRUE(battle.failures.empty()) << failures;
  EXPECT_TRUE(battle.ended);
  // A battle in which no move was checked would have no failures either, so this proves that the
  // checks ran.
  EXPECT_GT(battle.movesChecked, 0);
}

TEST(SoakArgs, TheSoakTakesBattlesPerStageASeedAndAtMostOneStage) {
  std::string error;
  std::optional<SimOptions> plain = ParseSimArgs({"--soak"}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_TRUE(plain->soak);
  EXPECT_EQ(plain->battlesPerStage, 3);
  std::optional<SimOptions> full =
      ParseSimArgs({"--soak", "--battles-per-stage=7", "--seed", "9", "--stage", "stage_2_1"}, error);
  ASSERT_TRUE(full) << error;
  EXPECT_EQ(full->battlesPerStage, 7);
  EXPECT_EQ(full->seed, 9u);
  EXPECT_EQ(full->stage, "stage_2_1");

  const std::pair<std::vector<std::string>, const char*> wrong[] = {
      {{"--soak", "--all-stages"}, "--all-stages"},
      {{"--soak", "--list-stages"}, "--list-stages"},
      {{"--soak", "--battles-per-stage", "0"}, "'0'"},
      {{"--soak", "--battles-per-stage", "many"}, "'many'"},
      {{"--soak", "--battles-per-stage"}, "needs a value"},
  };
  for (const auto& [args, mentions] : wrong) {
    // Without this, text left by the previous case could satisfy the search below.
    error.clear();
    EXPECT_FALSE(ParseSimArgs(args, error)) << args.back();
    EXPECT_NE(error.find(mentions), std::string::npos) << error;
  }
}

TEST(SoakReportText, EachFailureNamesItsStageSeedAndMove) {
  SoakReport report;
  report.battles = 2;
  report.movesChecked = 40;
  // The values are stage, seed, move and broken invariant, in the order the FAIL line prints them.
  report.failures.push_back({"stage_2_3", 17, 12, "boss mana 5 outside [0, 0]"});
  const std::string text = SoakText(report);
  EXPECT_NE(text.find("2 battles"), std::string::npos) << text;
  EXPECT_NE(text.find("40 moves checked"), std::string::npos) << text;
  EXPECT_NE(text.find("1 failures"), std::string::npos) << text;
  EXPECT_NE(text.find("FAIL stage_2_3 seed 17 move 12: boss mana 5 outside [0, 0]"), std::string::npos) << text;
}

}  // namespace
}  // namespace Vexlar::Sim
