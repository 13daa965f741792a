#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/script/ScriptRunner.h"
#include "support/InProcessGame.h"

namespace {

namespace fs = std::filesystem;

int StoredGold(const Vexlar::Testing::TestFolder& folder) {
  Vexlar::Testing::GameRun prefs = Vexlar::Testing::RunGameInProcess(
      {"--dump-prefs", "--save-dir", (folder.path() / "save").string()}, folder.path());
  EXPECT_EQ(prefs.code, 0) << prefs.err;
  nlohmann::json wallet = nlohmann::json::parse(prefs.out)["playercurrencydata"];
  return wallet.value("GOLD", -1);
}

// A kill the game can hear (the terminal's Ctrl+C, the session ending, `kill`) is a quit: the frame
// ends, the game stops there and what changed since the last tick is saved. The change is made
// before the lobby's first tick, so only the quit can have stored it.
TEST(QuitSave, AStopSignalQuitsAfterTheFrameAndSavesTheProfile) {
  Engine::ScriptRunner::RegisterCommand(
      "test-raise",
      {[](const std::vector<std::string>& args) -> std::optional<std::string> {
         if (args.size() != 1) return "usage: test-raise term|int|hup";
         return std::nullopt;
       },
       [](Engine::ScriptHost&, const std::vector<std::string>& args) {
         std::raise(args[0] == "term" ? SIGTERM : args[0] == "int" ? SIGINT : SIGHUP);
         return Engine::ScriptStep::Next();
       }});
  for (const char* signal : {"term", "int", "hup"}) {
    SCOPED_TRACE(signal);
    Vexlar::Testing::TestFolder folder("vexlar-quit-signal");
    const fs::path script = folder.path() / "run.vxs";
    std::ofstream(script) << "wait 0.5\n"
                             "cheat gold\n"
                             "test-raise " << signal << "\n"
                             "wait 0.05\n"
                             "expect LobbyCanvas/HomeScreen active false\n";  // reached only if the game went on
    Vexlar::Testing::GameRun run = Vexlar::Testing::RunGameInProcess(
        {"--headless", "--scene", "LobbyNew", "--script", script.string(), "--save-dir",
         (folder.path() / "save").string(), "--assets", VEXLAR_SOURCE_DIR "/assets"},
        folder.path());
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(StoredGold(folder), 21000) << "the first play's 1000 and the cheat's 20000";
  }
}

}  // namespace
