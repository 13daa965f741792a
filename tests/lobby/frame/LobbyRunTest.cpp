/*
 * Runs the whole game headless from script files and checks the way from the splash to the lobby
 * and on into the battle. Each run writes its script into a TestFolder, keeps its save there and
 * reports failed expectations through the exit code. The first test also reads JSON dumps that the
 * script wrote along the way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/InProcessGame.h"

namespace Vexlar {
namespace {

// The waits follow the start-up: the logo is still up at 1 s, the bar has replaced it by 2.1 s,
// and at 6.6 s the bar's run of about four seconds is over and the home screen is there.
TEST(LobbyRun, TheGameGoesFromTheSplashThroughTheLoadingBarToTheHomeScreen) {
  Testing::TestFolder folder("vexlar-lobby-run");
  const std::filesystem::path dump = folder.path() / "lobby.json";
  const std::filesystem::path afterTab = folder.path() / "campaign.json";
  const std::filesystem::path script = folder.path() / "run.vxs";
  // The stream is a temporary that closes at the end of this statement, so the script is complete
  // on disk before the game opens it.
  std::ofstream(script) << "wait 1\n"
                           "expect Canvas/Title active true\n"
                           "wait 1.1\n"
                           "expect Canvas/Title active false\n"
                           "expect Canvas/Loading active true\n"
                           "wait 4.5\n"
                           "expect LobbyCanvas/MainLobby/TabBar/Home/Label text \"Trang chủ\"\n"
                           "expect LobbyCanvas/HomeScreen active true\n"
                           "dump " << dump.string() << "\n"
                           "tap LobbyCanvas/MainLobby/TabBar/Campaign\n"
                           "wait 0.1\n"
                           "dump " << afterTab.string() << "\n";
  Testing::GameRun run = Testing::RunGameInProcess(
      {"--headless", "--script", script.string(), "--save-dir", (folder.path() / "save").string(), "--assets",
       VEXLAR_SOURCE_DIR "/assets"},
      folder.path());
  // Must hold before the dumps are parsed, as a run that stopped early may not have written them.
  ASSERT_EQ(run.code, 0) << run.err;

  nlohmann::json lobby = nlohmann::json::parse(std::ifstream(dump));
  EXPECT_EQ(lobby["scene"], "LobbyNew");
  EXPECT_EQ(lobby["screens"], nlohmann::json({"home"}));
  EXPECT_EQ(lobby["popups"], nlohmann::json::array());
  nlohmann::json campaign = nlohmann::json::parse(std::ifstream(afterTab));
  // The campaign screen is added after home, which stays in the list beneath it.
  EXPECT_EQ(campaign["screens"], nlohmann::json({"home", "campaign"}));
}

// The battle's messages use the lobby's widgets, whether the battle was reached from the lobby or
// started on its own: a booster bought in battle shows the lobby's toast on the battle canvas. (The
// second offer: after the lobby's first-play gift the first booster sits in a slot and is not sold.)
TEST(LobbyRun, ABattleShowsItsMessagesWithTheLobbysToast) {
  // `walk` is the part of the script that leads to the battle; it is empty when the start options
  // already open there.
  struct Case {
    const char* name;
    std::vector<std::string> start;
    const char* walk;
  };
  // Seven seconds cover the splash and its bar, which end shortly after six, before the first tap
  // in the lobby.
  const std::vector<Case> cases = {
      {"from the lobby", {},
       "wait 7\n"
       "tap LobbyCanvas/MainLobby/TabBar/Campaign\n"
       "tap LobbyCanvas/CampaignPopup/ChapterDetail/StageDetail/Fight\n"
       "tap LobbyCanvas/PrepareTeamUI/Panel/Battle\n"},
      {"on its own", {"--scene", "Scenes/InGameMirel"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::TestFolder folder("vexlar-battle-toast");
    const std::filesystem::path script = folder.path() / "run.vxs";
    // The walk comes first and the shared steps follow, so both ways into the battle face the same
    // purchase and the same expected toast.
    std::ofstream(script) << c.walk
                          << "wait 3\n"
                             "tap BattleCanvas/BoosterBar/Buy\n"
                             "wait 0.2\n"
                             "tap BattleCanvas/BuyBoosterPopup/Panel/Offers/Offer1\n"
                             "wait 0.1\n"
                             "expect BattleCanvas/ToastUI/Toast/Content text \"success\"\n";
    std::vector<std::string> args = {"--headless", "--script", script.string(), "--save-dir",
                                     (folder.path() / "save").string(), "--assets", VEXLAR_SOURCE_DIR "/assets"};
    // The case's own options go last; the lobby case adds none and so starts at the splash.
    args.insert(args.end(), c.start.begin(), c.start.end());
    Testing::GameRun run = Testing::RunGameInProcess(args, folder.path());
    EXPECT_EQ(run.code, 0) << run.err;
  }
}

}  // namespace
}  // namespace Vexlar
