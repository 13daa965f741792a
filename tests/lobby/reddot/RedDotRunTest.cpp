#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "lobby/reddot/UserAlert.h"
#include "support/InProcessGame.h"

namespace Vexlar::Testing {
namespace {

// The launcher builds the game's tree with the profile, so the running lobby has it (the dump's
// "reddots", in its stored form) and the profile's checks reach it.
TEST(RedDotRun, TheGameBuildsItsTreeWhenTheProfileLoads) {
  TestFolder folder("vexlar-reddot-run");
  const std::filesystem::path dump = folder.path() / "lobby.json";
  const std::filesystem::path script = folder.path() / "run.vxs";
  std::ofstream(script) << "wait 7\n"
                           "dump " << dump.string() << "\n";
  const GameRun run = RunGameInProcess({"--headless", "--script", script.string(), "--save-dir",
                                        (folder.path() / "save").string(), "--assets", VEXLAR_SOURCE_DIR "/assets"},
                                       folder.path());
  ASSERT_EQ(run.code, 0) << run.err;

  const nlohmann::json lobby = nlohmann::json::parse(std::ifstream(dump));
  const nlohmann::json& root = lobby["reddots"]["Root"];
  ASSERT_TRUE(root.is_object()) << lobby["reddots"].dump();
  for (const char* branch : {"Hall", "LobbyUnlock", "Talent"}) EXPECT_TRUE(root[branch].is_object()) << branch;
  EXPECT_TRUE(root["Hall"]["BabyKiana"]["Unlock"]["value"].is_number_integer());
  EXPECT_EQ(RedDotSystem::Instance, UserAlert::system());
  UserAlert::Shutdown();
}

}  // namespace
}  // namespace Vexlar::Testing
