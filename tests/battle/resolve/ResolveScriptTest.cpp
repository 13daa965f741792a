#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "launcher/Launcher.h"

namespace {

namespace fs = std::filesystem;

// A headless battle driven by a script through the real launcher, as a bug report would.
class ResolveScript : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vexlar-resolve-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the script and returns the "battle" member of the dump it wrote last.
  nlohmann::json Battle(const std::string& text) {
    fs::path script = dir / "s.vxs";
    std::ofstream(script) << text << "dump " << (dir / "d.json").string() << "\n";
    std::ostringstream capturedErr;
    auto* oldErr = std::cerr.rdbuf(capturedErr.rdbuf());
    const int code = Vexlar::LauncherMain({"--headless", "--tutorial", "off", "--scene", "Scenes/InGameMirel",
                                           "--script", script.string(), "--save-dir", (dir / "save").string(),
                                           "--assets", VEXLAR_SOURCE_DIR "/assets"},
                                          dir);
    std::cerr.rdbuf(oldErr);
    EXPECT_EQ(code, 0) << capturedErr.str();
    std::ifstream in(dir / "d.json");
    return nlohmann::json::parse(in)["battle"];
  }

  fs::path dir;
};

const nlohmann::json& Cell(const nlohmann::json& battle, int x, int y) {
  return battle["cells"][x + y * battle["width"].get<int>()];
}

// No two-dimensional line of three like colour gems, and no empty cell.
void ExpectSettled(const nlohmann::json& b) {
  const int w = b["width"], h = b["height"];
  auto id = [&](int x, int y) { return Cell(b, x, y)["uGemId"].get<std::string>(); };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      EXPECT_NE(id(x, y), "") << x << "_" << y;
      if (id(x, y) == "ugem_special") continue;
      const bool across = x + 2 < w && id(x, y) == id(x + 1, y) && id(x, y) == id(x + 2, y);
      const bool down = y + 2 < h && id(x, y) == id(x, y + 1) && id(x, y) == id(x, y + 2);
      EXPECT_FALSE(across || down) << x << "_" << y;
    }
  }
}

// 7 x 7 layouts without a line. kThree: (2,0) right makes R R R. kFive: (2,1) up makes five R across
// the top. kCorner: (3,0) left makes R R R across the top and down column 2 from (2,0).
const std::string kThree =
    "layout 0 0 1 0 2 3 2  1 2 3 1 3 2 3  2 3 2 2 0 1 0  3 1 0 3 1 0 1  0 2 1 0 2 3 2  1 3 2 1 3 2 3  2 0 3 2 0 1 0\n";
const std::string kFive =
    "layout 0 0 1 0 0 2 3  2 3 0 1 2 3 0  0 1 2 3 0 1 2  2 3 0 1 2 3 0  0 1 2 3 0 1 2  2 3 0 1 2 3 0  0 1 2 3 0 1 2\n";
const std::string kCorner =
    "layout 0 0 1 0 2 3 2  2 3 0 1 2 3 0  0 1 0 3 0 1 2  2 3 3 1 2 3 0  0 1 2 3 0 1 2  2 3 0 1 2 3 0  0 1 2 3 0 1 2\n";

TEST_F(ResolveScript, AMoveClearsFallsRefillsAndReturnsToSwipeSettledAndCountedOnce) {
  for (const char* seed : {"seed 11\n", "seed 12\n", "seed 13\n"}) {
    SCOPED_TRACE(seed);
    const nlohmann::json b = Battle(std::string(seed) + "state Swipe\n" + kThree + "swipe 2 0 right\nstate Merge\nwait 8\n");
    EXPECT_EQ(b["state"], "Swipe");
    EXPECT_EQ(b["isDoubleCheck"], true);
    EXPECT_EQ(b["player"]["currentTurn"], 2);
    EXPECT_GE(b["missions"]["totalClearGemPhysic"].get<int>(), 3);
    ExpectSettled(b);
  }
}

TEST_F(ResolveScript, FiveInARowAndACornerLeaveTheirGemsWhereTheRulesPutThem) {
  // The pressed cell (2,1) is not in the line: the special gem goes on the cell swapped with.
  const nlohmann::json five = Battle("seed 3\nstate Swipe\n" + kFive + "swipe 2 1 up\nstate Merge\n");
  EXPECT_EQ(Cell(five, 2, 0)["stateTile"], "Special");
  EXPECT_EQ(Cell(five, 2, 0)["gemId"], "gem_special");
  EXPECT_EQ(Cell(five, 0, 0)["uGemId"], "");
  EXPECT_EQ(Cell(five, 4, 0)["uGemId"], "");
  EXPECT_EQ(Cell(five, 2, 1)["gemId"], "gem_magic");

  const nlohmann::json corner = Battle("seed 3\nstate Swipe\n" + kCorner + "swipe 3 0 left\nstate Merge\n");
  EXPECT_EQ(Cell(corner, 2, 0)["stateTile"], "Skill");
  EXPECT_EQ(Cell(corner, 2, 0)["gemId"], "gem_physic");
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 1}, {2, 2}}) EXPECT_EQ(Cell(corner, x, y)["uGemId"], "") << x << y;
  EXPECT_EQ(corner["missions"]["totalClearGemPhysic"], 5);
}

}  // namespace
