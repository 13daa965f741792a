/*
 * Runs the whole game in-process on short scripts to check the `--ads` option and the `ads`
 * command. Each run writes its script to a scratch folder and passes it with headless arguments.
 * The script ends by dumping the state to JSON, and the test reads the advertisement part of it.
 * Wrong modes are checked by exit code and exact error text instead.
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

// The whole game run in-process with a script, as the executable runs it.
class AdsScript : public ::testing::Test {
 protected:
  Vexlar::Testing::GameRun Run(const std::string& script, const std::vector<std::string>& extra = {}) {
    const fs::path file = folder.path() / "s.vxs";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game reads it.
    std::ofstream(file) << script;
    // The save folder belongs to the fixture, so runs within one test share a save.
    std::vector<std::string> args = {"--headless", "--script", file.string(), "--save-dir",
                                     (folder.path() / "save").string(), "--assets", VEXLAR_SOURCE_DIR "/assets"};
    args.insert(args.end(), extra.begin(), extra.end());
    return Vexlar::Testing::RunGameInProcess(args, folder.path());
  }
  std::string DumpPath() const { return (folder.path() / "d.json").string(); }
  nlohmann::json Ads() const { return nlohmann::json::parse(std::ifstream(DumpPath()))["ads"]; }

  Vexlar::Testing::TestFolder folder{"vexlar-ads"};
};

TEST_F(AdsScript, TheOptionAndTheCommandSetHowAdvertisementsBehave) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* commands;  // before the dump
    const char* mode;
    bool loaded;
  };
  // The mode counts when an advertisement is loaded: `ads fail` before the load leaves nothing
  // loaded, but after it the loaded one stays. With early-close the load itself succeeds. The
  // option is accepted both as two arguments and with an equals sign.
  const std::vector<Case> cases = {
      // The splash asks for advertisements when its logo goes, 2 s in.
      {"splash, early", {}, "wait 1\n", "normal", false},
      {"splash, after its ask", {}, "wait 3\n", "normal", true},
      {"started in the gallery", {"--scene", "Gallery"}, "wait 1\n", "normal", true},
      {"option fail", {"--scene", "Gallery", "--ads", "fail"}, "wait 1\n", "fail", false},
      {"option early-close", {"--scene", "Gallery", "--ads=early-close"}, "wait 1\n", "early-close", true},
      {"command after the load", {"--scene", "Gallery"}, "wait 1\nads fail\n", "fail", true},
      {"command before the load", {"--scene", "Gallery"}, "ads fail\nwait 1\n", "fail", false},
      {"command back to normal", {"--scene", "Gallery", "--ads", "fail"}, "ads normal\nwait 1\n", "normal", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dump comes last, so it shows the state after the waits and commands of the case.
    const auto run = Run(std::string(c.commands) + "dump " + DumpPath() + "\n", c.args);
    // Asserted before the dump is read, since a failed run could leave the file of the case before
    // it.
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json ads = Ads();
    EXPECT_EQ(ads["mode"], c.mode);
    EXPECT_EQ(ads["rewarded"]["loaded"], c.loaded);
    EXPECT_EQ(ads["initialised"], true);
    EXPECT_EQ(ads["showing"], "none");
  }
}

TEST_F(AdsScript, AWrongModeIsAClearErrorAndNothingRuns) {
  // No mode, an unknown one, an extra word and a wrong capital all give the same usage line, with
  // the script's line number in front.
  for (const char* line : {"ads", "ads sometimes", "ads normal now", "ads Normal"}) {
    SCOPED_TRACE(line);
    const auto run = Run(std::string(line) + "\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "line 1: usage: ads normal|fail|early-close\n");
  }
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // An empty value after the equals sign is a bad value, whereas a bare option at the end of the
  // arguments has none at all.
  const std::vector<Case> options = {
      {{"--ads", "maybe"}, "vexlar: bad value 'maybe' for --ads\n"},
      {{"--ads="}, "vexlar: bad value '' for --ads\n"},
      {{"--ads"}, "vexlar: --ads needs a value\n"},
  };
  for (const Case& c : options) {
    SCOPED_TRACE(c.error);
    const auto run = Run("wait 0.1\n", c.args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, c.error);
  }
  const auto help = Run("", {"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("[--ads normal|fail|early-close]"), std::string::npos);
}

}  // namespace
