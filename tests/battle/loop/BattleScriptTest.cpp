/*
 * Runs the game headless on small script files and checks the JSON dumps, exit codes and error
 * text that come back. Each test writes its commands through RunScript, which starts a fresh run
 * in the test's own folder, and then loads the named dumps with Read. The helpers turn a dump into
 * rows of gem ids, a list of empty cells or the overlay's state, so boards from different moments
 * or runs can be compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/InProcessGame.h"

namespace {

namespace fs = std::filesystem;

// A scripted, headless battle run in-process, as a bug report or a player would drive it.
class BattleScript : public ::testing::Test {
 protected:
  // A test may call this several times: the script file and err are overwritten, while the save
  // folder and earlier dumps stay. A dump of the same name replaces the older one, so read it
  // before the next run if both matter.
  int RunScript(const std::string& text, std::vector<std::string> extra = {}) {
    fs::path script = dir / "s.vxs";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game opens it.
    std::ofstream(script) << text;
    std::vector<std::string> args = {"--headless", "--scene", "Scenes/InGameMirel", "--script", script.string(),
                                     "--save-dir", (dir / "save").string(), "--assets", VEXLAR_SOURCE_DIR "/assets"};
    args.insert(args.end(), extra.begin(), extra.end());
    Vexlar::Testing::GameRun run = Vexlar::Testing::RunGameInProcess(args, dir);
    err = run.err;
    return run.code;
  }

  std::string DumpPath(const std::string& name) const { return (dir / (name + ".json")).string(); }
  // If the run wrote no such dump, parsing the unopened stream throws, which ends the test as a
  // failure.
  nlohmann::json Read(const std::string& name) const {
    std::ifstream in(DumpPath(name));
    return nlohmann::json::parse(in);
  }

  // Must stay declared before dir, because members are initialised in declaration order and dir
  // takes its path from here.
  Vexlar::Testing::TestFolder folder{"vexlar-battle"};
  fs::path dir = folder.path();
  std::string err;
};

// Gem ids of the dump's cells, one row per string.
std::vector<std::string> Rows(const nlohmann::json& battle) {
  std::vector<std::string> rows(battle["height"].get<size_t>());
  const size_t width = battle["width"].get<size_t>();
  for (const auto& cell : battle["cells"]) {
    // An empty cell still adds its space, so a gap shifts the text and two rows with different
    // gaps compare as different.
    rows[cell["y"].get<size_t>()] += cell["gemId"].get<std::string>() + " ";
    EXPECT_EQ(rows[cell["y"].get<size_t>()].empty(), false);
  }
  EXPECT_EQ(battle["cells"].size(), width * rows.size());
  return rows;
}

// Looking only right and down is enough, since a line is found from its leftmost or topmost cell.
// The bounds keep the index x + y * w inside the board: with w = 7 the last start for a row line
// is x = 4.
bool HasLineOfThree(const nlohmann::json& battle) {
  const int w = battle["width"], h = battle["height"];
  auto id = [&](int x, int y) { return battle["cells"][x + y * w]["uGemId"].get<std::string>(); };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (x + 2 < w && id(x, y) == id(x + 1, y) && id(x, y) == id(x + 2, y)) return true;
      if (y + 2 < h && id(x, y) == id(x, y + 1) && id(x, y) == id(x, y + 2)) return true;
    }
  }
  return false;
}

bool BlockActive(const nlohmann::json& dump) {
  for (const auto& item : dump["ui"]) {
    if (item["path"] == "BattleCanvas/BlockInteract") return item["active"];
  }
  // Without this failure, the false returned for a missing overlay would satisfy an EXPECT_FALSE.
  ADD_FAILURE() << "no BattleCanvas/BlockInteract in the dump";
  return false;
}

// 7 x 7, no line; swapping (2, 0) right lines up three in the top row; (0, 6) right makes none.
const std::string kLayout =
    "layout 0 0 1 0 2 3 2  1 2 3 1 3 2 3  2 3 2 2 0 1 0  3 1 0 3 1 0 1  0 2 1 0 2 3 2  1 3 2 1 3 2 3"
    "  2 0 3 2 0 1 0\n";

TEST_F(BattleScript, ASeededBattleOpensInputWithNoLineOnTheBoard) {
  // Commands run in order, so the first dump is taken before the wait for Swipe and the second
  // after it.
  ASSERT_EQ(RunScript("seed 11\ndump " + DumpPath("loading") + "\nstate Swipe\ndump " + DumpPath("swipe") + "\n"), 0)
      << err;
  EXPECT_TRUE(Read("loading")["battle"].is_null());  // the battle object is switched on after 1 s
  nlohmann::json d = Read("swipe");
  const nlohmann::json& b = d["battle"];
  EXPECT_EQ(d["scene"], "InGameMirel");
  EXPECT_EQ(b["state"], "Swipe");
  EXPECT_EQ(b["stateEndGame"], "Continue");
  EXPECT_EQ(b["isDoubleCheck"], true);
  EXPECT_EQ(b["hasMoveToContinue"], true);
  EXPECT_EQ(b["combo"], 0);
  EXPECT_EQ(b["width"], 7);
  EXPECT_EQ(b["height"], 7);
  EXPECT_FALSE(HasLineOfThree(b));
  EXPECT_FALSE(BlockActive(d));
  const nlohmann::json& first = b["cells"][0];
  EXPECT_EQ(first["x"], 0);
  EXPECT_EQ(first["y"], 0);
  EXPECT_EQ(first["stateTile"], "Normal");
  EXPECT_EQ(first["stateLock"], "None");
  EXPECT_EQ(first["hpBadEffect"], 0);
  EXPECT_EQ(first["cooldownActive"], 0);
  EXPECT_EQ(first["isTileTutorial"], false);
  // Owned gems carry generated ids.
  EXPECT_TRUE(std::regex_match(first["uGemId"].get<std::string>(),
                               std::regex("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")))
      << first["uGemId"];
  // With position 0, rfind can match only at the start, which makes this a prefix test.
  EXPECT_EQ(first["gemId"].get<std::string>().rfind("gem_", 0), 0u);

  // The same seed lays the same board.
  ASSERT_EQ(RunScript("seed 11\nstate Swipe\ndump " + DumpPath("again") + "\n", {"--stage", "stage_1_1"}), 0)
      << err;
  // The second run also names stage_1_1, so equal rows show that naming it lays the same board as
  // leaving the stage out.
  EXPECT_EQ(Rows(Read("again")["battle"]), Rows(b));
}

TEST_F(BattleScript, ASwapThatLinesUpGoesThroughCheckMergeAndOneThatDoesNotSlidesBack) {
  ASSERT_EQ(RunScript("state Swipe\n" + kLayout + "dump " + DumpPath("before") + "\nswipe 2 0 right\nstate CheckMerge\n" +
                      "dump " + DumpPath("matched") + "\n"),
            0)
      << err;
  nlohmann::json matched = Read("matched")["battle"];
  EXPECT_EQ(matched["state"], "Merge");  // CheckMerge decides within its entry
  EXPECT_EQ(matched["isDoubleCheck"], false);
  // The top row 0 0 1 0 becomes 0 0 0 1 after the swap: cells 0 to 2 clear, and the 1 now sits in
  // cell 3.
  EXPECT_EQ(matched["cells"][2]["gemId"], "");  // the swapped-in R completed the line; Merge cleared it
  EXPECT_EQ(matched["cells"][3]["gemId"], "gem_magic");
  EXPECT_TRUE(BlockActive(Read("matched")));

  // This swap turns the bottom row into 0 2 3 2 0 1 0, and columns 0 and 1 then end in 0 1 0 and 2
  // 3 2, so no line forms.
  ASSERT_EQ(RunScript("state Swipe\n" + kLayout + "dump " + DumpPath("before") + "\nswipe 0 6 right\nstate ReturnBack\n" +
                      "dump " + DumpPath("returning") + "\nstate Swipe\ndump " + DumpPath("back") + "\n"),
            0)
      << err;
  nlohmann::json before = Read("before")["battle"];
  nlohmann::json back = Read("back")["battle"];
  EXPECT_EQ(Read("returning")["battle"]["state"], "ReturnBack");
  EXPECT_EQ(back["state"], "Swipe");
  EXPECT_EQ(back["isDoubleCheck"], true);  // no move was counted, so no re-check either
  EXPECT_EQ(Rows(back), Rows(before));
  EXPECT_FALSE(BlockActive(Read("back")));
}

// The cells a dump shows without a gem, in index order.
std::vector<int> EmptyCells(const nlohmann::json& battle) {
  std::vector<int> empty;
  for (const auto& cell : battle["cells"]) {
    // The index counts along the rows, so on the 7 x 7 board cell (4, 1) is 4 + 1 * 7 = 11.
    if (cell["gemId"] == "") empty.push_back(cell["x"].get<int>() + cell["y"].get<int>() * battle["width"].get<int>());
  }
  return empty;
}

TEST_F(BattleScript, PlayMakesTheFirstClearingSwapOrTheOneThatClearsMost) {
  // On kLayout the first clearing swap, (2, 0) right, clears the top row's first three cells; three
  // later swaps down at (5, 0), (5, 2) and (5, 4) clear two rows of three each, and the greedy
  // player takes the first of them. The dump at CheckMerge shows the first clear before any refill.
  struct Case {
    const char* mode;
    std::vector<int> cleared;
  };
  // The leading space belongs to the mode, so the empty one leaves a plain "play 1" and shows that
  // first is the default. For greedy, swapping (5, 0) down exchanges a 3 and a 2: the top row ends
  // in 2 2 2 and the next in 3 3 3, which are cells 4 to 6 and 11 to 13.
  const Case cases[] = {
      {"", {0, 1, 2}},
      {" first", {0, 1, 2}},
      {" greedy", {4, 5, 6, 11, 12, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("play 1") + c.mode);
    ASSERT_EQ(RunScript("state Swipe\n" + kLayout + "play 1" + c.mode + "\nstate CheckMerge\ndump " +
                        DumpPath("cleared") + "\n"),
              0)
        << err;
    const nlohmann::json b = Read("cleared")["battle"];
    EXPECT_EQ(b["state"], "Merge");
    EXPECT_EQ(EmptyCells(b), c.cleared);
  }
}

TEST_F(BattleScript, WrongLinesAndUnknownStagesGetAMessageAndTheirExitCode) {
  struct Case {
    std::string script;
    std::vector<std::string> extra;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {"state Swipe\nswipe 9 9 up\n", {}, 2, "line 2: swipe: no cell (9, 9) on the 7 x 7 board\n"},
      {"state Swipe\nswipe 6 0 right\n", {}, 2, "line 2: swipe: cell (6, 0) has no neighbour right\n"},
      {"state Swipe\ntapcell 0 7\n", {}, 2, "line 2: tapcell: no cell (0, 7) on the 7 x 7 board\n"},
      {"swipe 1 1 sideways\n", {}, 2,
       "line 1: usage: swipe X Y up|down|left|right (X, Y: the cell's column and row from 0)\n"},
      {"state Nowhere\n", {}, 2,
       "line 1: usage: state NAME (Start, Swipe, CheckMerge, Merge, Drop, ReturnBack, ActiveBadTiles, TurnBot, "
       "Resolve, CheckMap, End)\n"},
      {"layout 0 1 x\n", {}, 2,
       "line 1: usage: layout V V V ... (width x height values from -1 to 8, in index order); 'x' is not one\n"},
      {"state Swipe\nlayout 0 1 2\n", {}, 2, "line 2: layout: a 7 x 7 board takes 49 values, got 3\n"},
      {"play 5 clever\n", {}, 2,
       "line 1: usage: play N [first|greedy] (make up to N moves: the first clearing swap in cell order, or the one "
       "that clears the most cells, with ready companions and special gems used)\n"},
      {"play greedy\n", {}, 2,
       "line 1: usage: play N [first|greedy] (make up to N moves: the first clearing swap in cell order, or the one "
       "that clears the most cells, with ready companions and special gems used)\n"},
      {"swipe 0 0 up\n", {}, 2, "line 1: swipe: no battle is running\n"},
      {"state End\n", {}, 3, "line 1: expected state End within 60 s of game time, found state Swipe\n"},
      {"state Swipe\n", {"--stage", "moon"}, 2,
       "vexlar: no stage named 'moon'; known stages: stage_1_1 stage_1_2 stage_1_3 stage_1_4 stage_1_5 ...\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(RunScript(c.script, c.extra), c.exitCode);
    // The whole error text is compared, so an extra warning fails the case as well.
    EXPECT_EQ(err, c.message);
  }
}

}  // namespace
