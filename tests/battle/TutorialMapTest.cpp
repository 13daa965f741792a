/*
 * Checks how a board takes its layout from tutorial map files. The fixture points the board's
 * assets at a temporary folder, tests write a JSON file there, and SetIndexMap picks the file by
 * the current tutorial and the map by the board's step counter, filling dataSetup row by row.
 * Broken files must end in a logged error and a random layout without a ready line. The last test
 * leaves the fixture aside and runs the real asset files through parsing, loading and applying.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/BoardPicture.h"
#include "battle/board/ChildTile.h"
#include "battle/board/DefaultBattleGems.h"
#include "battle/board/TutorialMaps.h"
#include "battle/match/MatchScan.h"
#include "engine/assets/AssetSource.h"
#include "engine/random/Uuid.h"
#include "engine/util/Log.h"

namespace Vexlar {
namespace {

namespace fs = std::filesystem;
using Testing::BoardPicture;

// One map as JSON: row n holds `width` values n*10+x mapped into 0..3 so rows differ.
std::string Map(int width = 7, int rows = 7) {
  // Rows are numbered from 1 and each value is (x + n) % 4, so row_1 is 1, 2, 3, 0, 1, 2, 3 and
  // row_2 starts with 2. Neighbours differ across and down, so the map holds no ready line. Other
  // sizes give rows that are too long or missing.
  std::string out = "{";
  for (int n = 1; n <= rows; ++n) {
    out += (n > 1 ? ", " : "") + std::string("\"row_") + std::to_string(n) + "\": [";
    for (int x = 0; x < width; ++x) out += (x > 0 ? ", " : "") + std::to_string((x + n) % 4);
    out += "]";
  }
  return out + "}";
}

// The flat, row by row form of Map() that dataSetup should hold; both must keep the same formula.
std::vector<int32_t> MapValues() {
  std::vector<int32_t> values;
  for (int n = 1; n <= 7; ++n) {
    for (int x = 0; x < 7; ++x) values.push_back((x + n) % 4);
  }
  return values;
}

// A 7 x 7 board in the swipe tutorial whose map file is `text`, in a content folder of its own.
class TutorialBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vexlar-tutorial-" + Engine::NewUuid());
    fs::create_directories(dir / "Data/Tutorial");
    picture.runtime.SetAssets(std::make_unique<Engine::AssetSource>(dir));
    // Reads the member at the time of the call, so a test can switch the tutorial after SetUp has
    // run.
    picture.board->currentTutorial = [this] { return tutorial; };
    GameBoard::onCheckTutorialStep = [this](std::string_view step) { steps.emplace_back(step); };
  }
  void TearDown() override {
    // The callback is static and captures this fixture, so it must be gone before the fixture is
    // destroyed.
    GameBoard::onCheckTutorialStep = nullptr;
    fs::remove_all(dir);
  }
  void WriteMaps(const std::string& text, const std::string& name = "MapTutorialSwipe.json") {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before SetIndexMap reads it.
    std::ofstream(dir / "Data/Tutorial" / name) << text;
  }
  // The board holds a random layout: every cell a colour gem with a display, no line anywhere.
  void ExpectRandomLayout() {
    ASSERT_EQ(picture.board->dataSetup.size(), 49u);
    for (int32_t v : picture.board->dataSetup) EXPECT_TRUE(v >= 0 && v <= 3) << v;
    for (const auto& tile : picture.board->cells) EXPECT_TRUE(tile->Child().HasDisplay());
    EXPECT_FALSE(FindMatches(*picture.board).Found());
  }

  BoardPicture picture{7, 7};
  Engine::LogCapture capture;
  fs::path dir;
  int32_t tutorial = GameBoard::TutorialGuideSwipe;
  std::vector<std::string> steps;
};

TEST_F(TutorialBoard, MapsLoadInTurnAndTheLastOneRepeats) {
  WriteMaps("[" + Map() + ", " + Map() + "]");
  picture.board->SetIndexMap();
  EXPECT_EQ(picture.board->dataSetup, MapValues());
  picture.board->SetIndexMap();
  picture.board->SetIndexMap();
  // Two maps and three calls: the third call finds the counter at 2, past the last index, and uses
  // map 1 again. The counter then still reads 2.
  EXPECT_EQ(steps, (std::vector<std::string>{"0", "1", "1"}));
  EXPECT_TRUE(capture.Contains("Tutorial Map : out of range"));
  EXPECT_TRUE(capture.Contains("Load tutorial Map :1"));
  EXPECT_EQ(picture.board->stepMapData, 2);
}

TEST_F(TutorialBoard, ExtraValuesRowsAndKeysAreIgnored) {
  std::string map = Map(9);  // nine values per row
  // Inserted just before the closing brace, so the map stays valid JSON.
  map.insert(map.size() - 1, ", \"row_8\": [3, 3, 3], \"note\": \"extra\"");
  WriteMaps("[" + map + "]");
  picture.board->SetIndexMap();
  std::vector<int32_t> expected;
  for (int n = 1; n <= 7; ++n) {
    for (int x = 0; x < 7; ++x) expected.push_back((x + n) % 4);
  }
  EXPECT_EQ(picture.board->dataSetup, expected);
  EXPECT_FALSE(capture.Contains(Engine::LogLevel::Error, ""));
}

TEST_F(TutorialBoard, TheCompanionLessonReadsItsOwnFile) {
  // The swipe file does not exist in this folder, so reading the wrong one would give a random
  // layout instead of the expected values.
  tutorial = GameBoard::TutorialUseBbSkill;
  WriteMaps("[" + Map() + "]", "MapTutorialUseBB.json");
  picture.board->SetIndexMap();
  EXPECT_EQ(picture.board->dataSetup, MapValues());
}

struct BadMapCase {
  const char* name;
  std::string text;
  const char* diagnostic;
};

void PrintTo(const BadMapCase& c, std::ostream* out) { *out << c.name; }

// TutorialBoard already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadTutorialMaps : public TutorialBoard, public ::testing::WithParamInterface<BadMapCase> {};

// Whatever is wrong with the file, the board gets a random layout and the log says why.
TEST_P(BadTutorialMaps, GiveADiagnosticAndARandomLayout) {
  const BadMapCase& c = GetParam();
  // This marker means that no file is written at all, which differs from writing an empty one.
  if (c.text != "<missing>") WriteMaps(c.text);
  EXPECT_NO_THROW(picture.board->SetIndexMap());
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, c.diagnostic)) << c.name;
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "using a random layout")) << c.name;
  ExpectRandomLayout();
  // With an empty array the last index would be 0 - 1 = -1, and the counter must not end up there.
  EXPECT_GE(picture.board->stepMapData, 0);
}

// Swaps the value of row_3 for raw JSON text, which need not be an array. The cut runs from the
// key to the first closing bracket after it, so "5" gives "row_3": 5 followed by the untouched
// comma and row_4.
std::string WithRow(const std::string& row3) {
  std::string map = Map();
  const size_t at = map.find("\"row_3\"");
  const size_t end = map.find(']', at);
  return "[" + map.substr(0, at) + "\"row_3\": " + row3 + map.substr(end + 1) + "]";
}

// The diagnostics count maps from 0 but values from 1: the text "2" at index 2 is reported as
// value 3. A missing row is reported as one with 0 values.
INSTANTIATE_TEST_SUITE_P(
    Board, BadTutorialMaps,
    ::testing::Values(BadMapCase{"Missing", "<missing>", "is missing"},
                      BadMapCase{"EmptyArray", "[]", "holds no maps"},
                      BadMapCase{"Malformed", "[{\"row_1\": [0, 1", "not JSON"},
                      BadMapCase{"NotAnArray", "{\"row_1\": [0]}", "not a JSON array"},
                      BadMapCase{"NotAnObject", "[7]", "map 0 is not an object"},
                      BadMapCase{"MissingRow", "[" + Map(7, 6) + "]", "\"row_7\" has 0 values"},
                      BadMapCase{"ShortRow", WithRow("[0, 1, 2, 3, 0, 1]"), "\"row_3\" has 6 values"},
                      BadMapCase{"TextValue", WithRow("[0, 1, \"2\", 3, 0, 1, 2]"), "value 3 is not an integer"},
                      BadMapCase{"RowNotArray", WithRow("5"), "\"row_3\" is not an array"},
                      BadMapCase{"ValueOutOfRange", WithRow("[0, 1, 9, 3, 0, 1, 2]"), "outside -1 to 8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialBoard, ABrokenMapDoesNotStopTheNextOne) {
  // The first map lacks row_7. The counter must move on even after a failure, or the second call
  // would read the broken map again.
  WriteMaps("[" + Map(7, 6) + ", " + Map() + "]");
  picture.board->SetIndexMap();
  ExpectRandomLayout();
  picture.board->SetIndexMap();
  EXPECT_EQ(picture.board->dataSetup, MapValues());
  EXPECT_EQ(steps, (std::vector<std::string>{"0", "1"}));
}

TEST_F(TutorialBoard, ASlotThatIsNotEquippedIsReported) {
  picture.board->gemSource = std::make_shared<DefaultBattleGems>(std::vector<BattleGem>{
      {"ugem_physic", "gem_physic", GemName::Physic, false}, {"ugem_magic", "gem_magic", GemName::Magic, false},
      {"ugem_mana", "gem_mana", GemName::Mana, false}});
  WriteMaps("[" + Map() + "]");  // uses slot 3
  picture.board->SetIndexMap();
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "names no equipped gem"));
  EXPECT_EQ(picture.board->dataSetup.size(), 49u);
}

// The maps that ship with the game are whole and hold no line to clear before the lesson.
TEST(ShippedTutorialMaps, AreCompleteAndHoldNoReadyLine) {
  BoardPicture picture(7, 7);
  picture.runtime.SetAssets(std::make_unique<Engine::AssetSource>(VEXLAR_SOURCE_DIR "/assets"));
  Engine::LogCapture capture;
  for (const std::string& file : {picture.board->dataStartGame, picture.board->fileTutorialUseBB}) {
    const TutorialMapFile maps = ParseTutorialMaps(picture.runtime.assets().ReadText(file));
    ASSERT_TRUE(maps.Parsed()) << file << ": " << maps.error;
    // Without this check a file with no maps would skip the loop below and pass.
    ASSERT_FALSE(maps.maps.empty()) << file;
    for (size_t m = 0; m < maps.maps.size(); ++m) {
      // The counter selects the map to load, so setting it by hand visits each map without going
      // through SetIndexMap. Clearing dataSetup keeps values of the previous map out of this one.
      picture.board->stepMapData = static_cast<int32_t>(m);
      picture.board->dataSetup.clear();
      ASSERT_TRUE(picture.board->LoadMapDataTutorial(file)) << file << " map " << m;
      std::string error;
      // Passes a copy, so the argument is not the board's own dataSetup while the layout is being
      // applied.
      ASSERT_TRUE(picture.board->ApplyLayout(std::vector<int32_t>(picture.board->dataSetup), &error)) << error;
      EXPECT_FALSE(FindMatches(*picture.board).Found()) << file << " map " << m;
    }
  }
  EXPECT_FALSE(capture.Contains(Engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace Vexlar
