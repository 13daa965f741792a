#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/SqliteStore.h"
#include "launcher/Launcher.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder per test and a way to run the whole game in-process, capturing its output.
class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vexlar-launcher-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path Write(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    std::ofstream(p) << text;
    return p;
  }

  int Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--save-dir", (dir / "save").string(), "--assets", VEXLAR_SOURCE_DIR "/assets"});
    std::ostringstream capturedOut, capturedErr;
    auto* oldOut = std::cout.rdbuf(capturedOut.rdbuf());
    auto* oldErr = std::cerr.rdbuf(capturedErr.rdbuf());
    int code = Vexlar::LauncherMain(args, dir);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    out = capturedOut.str();
    err = capturedErr.str();
    return code;
  }

  nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
  }

  fs::path dir;
  std::string out, err;
};

TEST_F(Launcher, ScriptedRunWritesADumpAtTheRightTime) {
  fs::path dump = dir / "out.json";
  fs::path script = Write("s.vxs", "wait 0.5\ndump " + dump.string() + "\n");
  ASSERT_EQ(Run({"--headless", "--script", script.string()}), 0) << err;

  nlohmann::json d = ReadJson(dump);
  EXPECT_NEAR(d["time"].get<double>(), 0.5, 1.0 / 60);
  EXPECT_EQ(d["frame"], 30);
  EXPECT_EQ(d["scene"], "Splash");
  EXPECT_TRUE(d["battle"].is_null());
  EXPECT_TRUE(d["screens"].is_array());
  EXPECT_TRUE(d["popups"].is_array());
  EXPECT_TRUE(d["prefs"].is_object());
  const nlohmann::json* title = nullptr;
  for (const auto& item : d["ui"]) {
    if (item["path"] == "Canvas/Title") title = &item;
  }
  ASSERT_NE(title, nullptr);
  EXPECT_EQ((*title)["text"], "Vexlar");
  EXPECT_EQ((*title)["active"], true);
  ASSERT_EQ((*title)["rect"].size(), 4u);
  EXPECT_TRUE((*title)["rect"][0].is_number());
}

TEST_F(Launcher, SplashMovesOnToTheLobby) {
  fs::path script = Write("s.vxs",
                          "wait 1\nexpect Canvas/Loading active true\n"
                          "wait 1.5\nexpect Canvas/Note text \"The lobby is not built yet.\"\n"
                          "expect Canvas/Battle/Label text \"Battle\"\n"
                          "tap Canvas/Gallery\nexpect Gallery/Tabs/Art/Label text \"Art\"\n");
  EXPECT_EQ(Run({"--headless", "--script", script.string()}), 0) << err;
}

TEST_F(Launcher, WrongInputGetsAOneLineMessageAndItsExitCode) {
  fs::path unknown = Write("bad.vxs", "wait 0.1\njump\n");
  fs::path failing = Write("fail.vxs", "expect Canvas/Title text \"Other\"\n");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {{"--headless", "--script", unknown.string()}, 2, "line 2: unknown command \"jump\"\n"},
      {{"--headless", "--script", failing.string()}, 3,
       "line 1: expected Canvas/Title text \"Other\", found \"Vexlar\"\n"},
      {{"--headless", "--frames", "ten"}, 2, "vexlar: bad value 'ten' for --frames\n"},
      {{"--headless", "--fly"}, 2, "vexlar: unknown argument '--fly' (see --help)\n"},
      {{"--headless", "--seed"}, 2, "vexlar: --seed needs a value\n"},
      {{"--headless", "--clock", "2026-13-01T00:00:00"}, 2, "vexlar: bad value '2026-13-01T00:00:00' for --clock\n"},
      {{"--headless", "--scene", "Moon", "--frames", "1"}, 2,
       "vexlar: no scene named 'Moon'; known scenes: Gallery InGameMirel LobbyNew Splash\n"},
      {{"--headless", "--frames", "3", "--scene", "Scenes/InGameMirel"}, 0, ""},
      {{"--headless", "--frames", "3", "--scene", "Scenes/InGameMirel", "--stage", "moon"}, 2,
       "vexlar: no stage named 'moon'; known stages: stage_default\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.exitCode) << c.args[1];
    EXPECT_EQ(err, c.message);
  }
}

TEST_F(Launcher, DumpPrefsPrintsTheStoreSortedByKey) {
  // The first run creates an empty store.
  ASSERT_EQ(Run({"--dump-prefs"}), 0) << err;
  EXPECT_EQ(nlohmann::json::parse(out), nlohmann::json::object());
  EXPECT_TRUE(fs::exists(dir / "save" / "prefs.sqlite"));

  {
    auto opened = Engine::SqliteStore::Open(dir / "save");
    opened.store->SetInt("b_moves", 3);
    opened.store->SetString("a_profile", "{\"level\":2}");
    opened.store->SetFloat("c_volume", 0.1f);
  }
  ASSERT_EQ(Run({"--dump-prefs"}), 0) << err;
  EXPECT_EQ(out, "{\n  \"a_profile\": \"{\\\"level\\\":2}\",\n  \"b_moves\": 3,\n  \"c_volume\": 0.1\n}\n");
}

TEST_F(Launcher, HelpPrintsUsage) {
  ASSERT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out.find("usage: vexlar"), std::string::npos);
}

}  // namespace
