#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/InProcessGame.h"

namespace Vexlar {
namespace {

TEST(LobbyRun, TheGameGoesFromTheSplashThroughTheLoadingBarToTheHomeScreen) {
  Testing::TestFolder folder("vexlar-lobby-run");
  const std::filesystem::path dump = folder.path() / "lobby.json";
  const std::filesystem::path afterTab = folder.path() / "campaign.json";
  const std::filesystem::path script = folder.path() / "run.vxs";
  std::ofstream(script) << "wait 1\n"
                           "expect Canvas/Title active true\n"
                           "wait 1.1\n"
                           "expect Canvas/Title active false\n"
                           "expect Canvas/Loading active true\n"
                           "wait 4.5\n"
                           "expect LobbyCanvas/MainLobby/TabBar/Home/Label text Home\n"
                           "expect LobbyCanvas/HomeScreen active true\n"
                           "dump " << dump.string() << "\n"
                           "tap LobbyCanvas/MainLobby/TabBar/Campaign\n"
                           "wait 0.1\n"
                           "dump " << afterTab.string() << "\n";
  Testing::GameRun run = Testing::RunGameInProcess(
      {"--headless", "--script", script.string(), "--save-dir", (folder.path() / "save").string(), "--assets",
       VEXLAR_SOURCE_DIR "/assets"},
      folder.path());
  ASSERT_EQ(run.code, 0) << run.err;

  nlohmann::json lobby = nlohmann::json::parse(std::ifstream(dump));
  EXPECT_EQ(lobby["scene"], "LobbyNew");
  EXPECT_EQ(lobby["screens"], nlohmann::json({"home"}));
  EXPECT_EQ(lobby["popups"], nlohmann::json::array());
  nlohmann::json campaign = nlohmann::json::parse(std::ifstream(afterTab));
  EXPECT_EQ(campaign["screens"], nlohmann::json({"home", "campaign"}));
}

}  // namespace
}  // namespace Vexlar
