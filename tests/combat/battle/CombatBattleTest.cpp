/*
 * Plays battles by running the game in process on a generated script and judges them by the JSON
 * dumps that script writes. A test builds the commands, hands them to Run(), asserts a zero exit
 * code and then reads the dumps, so the exit code has to be checked before a dump is opened.
 * Script, dumps and saves share one test folder, and the dump names tie what the script writes to
 * what the test reads back. Two tests look inside the battle state; the last one follows the
 * result popup into the next scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/InProcessGame.h"

namespace {

// Whole battles of shipped stages, headless and seeded, played by the script's `play` command
// (the first clearing swap each move). The seeds and stages were chosen so that each outcome shows;
// rebalancing the content may ask for new ones.
class CombatBattle : public ::testing::Test {
 protected:
  // Returns the game's exit code and keeps its error text in `err` for the failure message.
  // Repeated calls in one test reuse the same script file and save folder, so a later run starts
  // from whatever the earlier one saved.
  int Run(const std::string& stage, const std::string& script) {
    std::filesystem::path file = folder.path() / "s.vxs";
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the game opens it.
    std::ofstream(file) << script;
    Vexlar::Testing::GameRun run = Vexlar::Testing::RunGameInProcess(
        {"--headless", "--scene", "Scenes/InGameMirel", "--stage", stage, "--script", file.string(), "--save-dir",
         (folder.path() / "save").string(), "--assets", VEXLAR_SOURCE_DIR "/assets"},
        folder.path());
    err = run.err;
    return run.code;
  }
  std::string DumpPath(const std::string& name) const { return (folder.path() / (name + ".json")).string(); }
  nlohmann::json Battle(const std::string& name) const {
    // If the dump was never written, the stream reads nothing and parse throws, which fails the
    // test instead of yielding an empty battle.
    std::ifstream in(DumpPath(name));
    return nlohmann::json::parse(in)["battle"];
  }

  Vexlar::Testing::TestFolder folder{"vexlar-combat"};
  std::string err;
};

int SpoiledCells(const nlohmann::json& battle) {
  int count = 0;
  for (const auto& cell : battle["cells"]) count += cell["stateLock"] != "None";
  return count;
}

TEST_F(CombatBattle, TheBossCountsMovesDownActsAtZeroAndStartsAgain) {
  std::string script = "seed 3\nstate Swipe\ndump " + DumpPath("start") + "\n";
  // Waiting for ActiveBadTiles before Swipe ties the dump to the Swipe after the move's own round,
  // not to the one the move was made in.
  for (int move = 1; move <= 5; ++move)
    script += "play 1\nstate ActiveBadTiles\nstate Swipe\ndump " + DumpPath("move" + std::to_string(move)) + "\n";
  ASSERT_EQ(Run("stage_1_1", script), 0) << err;

  const nlohmann::json start = Battle("start");
  const int speed = start["enemy"]["speedMove"];
  // Fatal on purpose: the script and the loop below are built for five moves, so another speed
  // would make their numbers meaningless.
  ASSERT_EQ(speed, 5) << "the first stage's boss acts every 5 moves";
  EXPECT_EQ(start["enemy"]["nextTurnMove"], speed);
  EXPECT_EQ(start["enemy"]["indexSkillSlect"], 1);  // the first selection already moved on
  EXPECT_EQ(start["player"]["currentTurn"], 1);
  for (int move = 1; move < 5; ++move) {
    const nlohmann::json b = Battle("move" + std::to_string(move));
    // The countdown falls by one per move: 4 after move 1, 1 after move 4, while currentTurn
    // climbs from 2 to 5.
    EXPECT_EQ(b["enemy"]["nextTurnMove"], speed - move) << "after move " << move;
    EXPECT_EQ(b["player"]["currentTurn"], 1 + move);
    EXPECT_LT(b["enemy"]["currentHp"].get<int>(), start["enemy"]["maxHp"].get<int>());
  }
  // The fifth move brings it to 0: the boss takes its turn, then selects the next skill.
  const nlohmann::json after = Battle("move5");
  EXPECT_EQ(after["enemy"]["indexSkillSlect"], 2);
  // The dump is taken after the next selection, so the countdown reads 5 again and the 0 in
  // between is not seen.
  EXPECT_EQ(after["enemy"]["nextTurnMove"], speed);
}

TEST_F(CombatBattle, OutcomesOfWholeBattles) {
  struct Case {
    const char* stage;
    const char* outcome;
    const char* why;
  };
  const Case cases[] = {
      {"stage_1_1", "Win", "boss"},        // the boss's hit points reach 0
      {"stage_3_5", "Lose", "hp"},         // the boss's skills bring the player's to 0
      {"stage_2_5", "Lose", "moves"},      // the move limit runs out first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // The cases overwrite the same dump; stopping on a failed run keeps a case from being judged
    // by the previous one's result.
    ASSERT_EQ(Run(c.stage, "seed 3\nplay 200\nstate End\ndump " + DumpPath("end") + "\n"), 0) << err;
    const nlohmann::json b = Battle("end");
    EXPECT_EQ(b["state"], "End");
    EXPECT_EQ(b["stateEndGame"], c.outcome);
    const nlohmann::json& player = b["player"];
    const nlohmann::json& enemy = b["enemy"];
    // Held as a std::string so that the comparisons below compare text and not pointers.
    const std::string why = c.why;
    if (why == "boss") {
      EXPECT_EQ(enemy["currentHp"], 0);
      EXPECT_GT(player["currentHp"].get<int>(), 0);
    } else if (why == "hp") {
      EXPECT_EQ(player["currentHp"], 0);
      EXPECT_GT(enemy["currentHp"].get<int>(), 0);
      EXPECT_GT(SpoiledCells(b), 0) << "this boss spoils tiles on its turns";
    } else {
      // The turn counter starts at 1, so having used up the limit reads as maxTurnMove + 1. Both
      // units still standing rules out the other two endings.
      EXPECT_EQ(player["currentTurn"], player["maxTurnMove"].get<int>() + 1);
      EXPECT_GT(player["currentHp"].get<int>(), 0);
      EXPECT_GT(enemy["currentHp"].get<int>(), 0);
    }
    // Hit points and mana stay within their bounds whatever happened.
    for (const nlohmann::json* unit : {&player, &enemy}) {
      EXPECT_GE((*unit)["currentHp"].get<int>(), 0);
      EXPECT_LE((*unit)["currentHp"].get<int>(), (*unit)["maxHp"].get<int>());
    }
    EXPECT_LE(player["currentMana"].get<int>(), player["maxMana"].get<int>());
  }
}

}  // namespace

namespace {

TEST_F(CombatBattle, TheResultPopupOpensAfterTheEndAndItsButtonsLeaveTheBattle) {
  struct Case {
    const char* stage;
    const char* popup;
    const char* button;
    const char* sceneAfter;
  };
  const Case cases[] = {
      {"stage_1_1", "PopupWin", "Lobby", "LobbyNew"},
      {"stage_1_1", "PopupWin", "Replay", "InGameMirel"},
      {"stage_3_5", "PopupLose", "Lobby", "LobbyNew"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stage) + " " + c.button);
    const std::string popup = std::string("BattleCanvas/") + c.popup;
    // The wait gives the popup time to open after End, and `expect` checks that it is active
    // before its button is tapped.
    const std::string script = "seed 3\nplay 200\nstate End\nwait 3.5\nexpect " + popup + " active true\n" +
                               "dump " + DumpPath("result") + "\ntap " + popup + "/" + c.button +
                               "\nwait 0.1\ndump " + DumpPath("after") + "\n";
    ASSERT_EQ(Run(c.stage, script), 0) << err;
    // Battle() would return just the "battle" part; the scene name sits at the top level of the
    // dump.
    std::ifstream in(DumpPath("after"));
    EXPECT_EQ(nlohmann::json::parse(in)["scene"], c.sceneAfter);
  }
}

}  // namespace
