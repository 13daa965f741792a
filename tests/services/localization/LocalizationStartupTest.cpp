/*
 * Runs the whole game from small scripts and checks that the chosen language is kept between runs.
 * Each Run writes its script, starts the game in the test's temporary folder and returns the exit
 * code and error text. A dump command in the script writes JSON, which Dump reads back once the
 * run is over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/InProcessGame.h"

namespace {

namespace fs = std::filesystem;

// The whole game run in-process over one save folder, so a second run is a restart.
class LocalizationStartup : public ::testing::Test {
 protected:
  Vexlar::Testing::GameRun Run(const std::string& script) {
    const fs::path file = folder.path() / "s.vxs";
    // The temporary stream is destroyed at the end of this statement, so the script is flushed and
    // closed before the game opens it.
    std::ofstream(file) << script;
    return Vexlar::Testing::RunGameInProcess({"--headless", "--script", file.string(), "--save-dir",
                                              (folder.path() / "save").string(), "--assets",
                                              VEXLAR_SOURCE_DIR "/assets"},
                                             folder.path());
  }
  // Needs an earlier Run whose script held DumpCommand(), and reads what the latest such run
  // wrote.
  nlohmann::json Dump() const { return nlohmann::json::parse(std::ifstream(folder.path() / "d.json")); }
  std::string DumpCommand() const { return "dump " + (folder.path() / "d.json").string() + "\n"; }

  Vexlar::Testing::TestFolder folder{"vexlar-language"};
};

TEST_F(LocalizationStartup, TheChosenLanguageHoldsAcrossARestart) {
  auto run = Run("wait 0.1\n" + DumpCommand());
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Dump()["language"]["current"], "vn");
  EXPECT_EQ(Dump()["language"]["languages"], (std::vector<std::string>{"vn", "en"}));

  run = Run("language en\nwait 0.1\nquit\n");
  ASSERT_EQ(run.code, 0) << run.err;
  run = Run("wait 0.1\n" + DumpCommand());
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Dump()["language"]["current"], "en");
  EXPECT_EQ(Dump()["prefs"]["language"], "en");
}

TEST_F(LocalizationStartup, AnUnknownCodeFailsTheScriptAndKeepsTheChoice) {
  const auto run = Run("language fr\n");
  EXPECT_NE(run.code, 0);
  EXPECT_NE(run.err.find("no language 'fr'"), std::string::npos) << run.err;
  ASSERT_EQ(Run("wait 0.1\n" + DumpCommand()).code, 0);
  EXPECT_EQ(Dump()["language"]["current"], "vn");
}

}  // namespace
