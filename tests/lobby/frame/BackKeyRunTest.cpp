/*
 * Plays whole runs of the game in process from short input scripts and checks what the Escape key
 * does in the lobby, the battle, the splash and a lesson. Launch passes a script and start options
 * to the test support; the exit code says whether the script's expectations held, and a DUMP step
 * gives JSON for the checks made afterwards in C++. Script steps run in order, so the place of
 * DUMP decides which moment the JSON shows. Launches share a save when they use the same
 * TestFolder, which the quit test depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/InProcessGame.h"

namespace Vexlar {
namespace {

using Launched = Testing::ScriptedLaunch;

Launched Launch(const Testing::TestFolder& folder, const std::string& script, const std::vector<std::string>& extra) {
  return Testing::LaunchScript(folder, script, extra);
}

// Reads the gold out of a prefs object, whose wallet entry may be nested JSON or a string that
// holds JSON and needs a second parse. A wallet without GOLD gives -1, which cannot pass for a
// real balance of 0. The "playercurrencydata" key must be present: a const json object may not be
// indexed by a missing key.
int StoredGold(const nlohmann::json& prefs) {
  const nlohmann::json& wallet = prefs["playercurrencydata"];
  nlohmann::json parsed = wallet.is_string() ? nlohmann::json::parse(wallet.get<std::string>()) : wallet;
  return parsed.value("GOLD", -1);
}

// Starts straight in the lobby, so these scripts need no wait for the splash and its loading bar.
const std::vector<std::string> kInLobby = {"--scene", "LobbyNew"};

// Escape closes what is on top; a script's expectations fail the run (exit 3) when it does not.
TEST(BackKeyRun, EscapeClosesWhatIsOnTopAndNothingElse) {
  struct Case {
    const char* name;
    std::vector<std::string> start;
    const char* script;
  };
  // The short wait after a key lets some frames run before the result is checked. In the loading
  // case the three taps and the key follow each other without a wait, so Escape arrives while the
  // loading screen is still up; the battle is expected a second later. The alert case sends "back"
  // as its second key, so both key names are exercised.
  const std::vector<Case> cases = {
      {"a popup, as its own Close button", kInLobby,
       "wait 0.5\n"
       "tap LobbyCanvas/MainLobby/Settings\n"
       "wait 0.1\n"
       "expect LobbyCanvas/PopupSettings active true\n"
       "key escape\n"
       "wait 0.05\n"
       "expect LobbyCanvas/PopupSettings active false\n"
       "expect LobbyCanvas/HomeScreen active true\n"
       "expect AlertCanvas/Alert active false\n"},
      {"the alert box, as its Cancel", kInLobby,
       "wait 0.5\n"
       "key escape\n"
       "wait 0.05\n"
       "expect AlertCanvas/Alert active true\n"
       "expect AlertCanvas/Alert/Box/Title text \"Thoát trò chơi?\"\n"
       "key back\n"
       "wait 0.05\n"
       "expect AlertCanvas/Alert active false\n"
       "wait 0.5\n"
       "expect LobbyCanvas/HomeScreen active true\n"},
      {"another tab goes home first", kInLobby,
       "wait 0.5\n"
       "tap LobbyCanvas/MainLobby/TabBar/Campaign\n"
       "wait 0.1\n"
       "key escape\n"
       "wait 0.05\n"
       "expect LobbyCanvas/HomeScreen active true\n"
       "expect LobbyCanvas/CampaignPopup active false\n"
       "expect LobbyCanvas/MainLobby/TabBar/Home/Highlight active true\n"
       "expect AlertCanvas/Alert active false\n"},
      {"the battle's booster shop, then nothing", {"--scene", "Scenes/InGameMirel"},
       "wait 3\n"
       "tap BattleCanvas/BoosterBar/Buy\n"
       "wait 0.2\n"
       "expect BattleCanvas/BuyBoosterPopup active true\n"
       "key escape\n"
       "wait 0.05\n"
       "expect BattleCanvas/BuyBoosterPopup active false\n"
       "key escape\n"
       "wait 0.05\n"
       "expect AlertCanvas/Alert active false\n"
       "expect BattleCanvas/BuyBoosterPopup active false\n"},
      {"the battle's loading screen ignores it", kInLobby,
       "wait 0.5\n"
       "tap LobbyCanvas/MainLobby/TabBar/Campaign\n"
       "tap LobbyCanvas/CampaignPopup/ChapterDetail/StageDetail/Fight\n"
       "tap LobbyCanvas/PrepareTeamUI/Panel/Battle\n"
       "key escape\n"
       "wait 0.05\n"
       "expect LobbyCanvas/PrepareTeamUI active true\n"
       "expect AlertCanvas/Alert active false\n"
       "wait 1\n"
       "expect BattleCanvas active true\n"},
      {"the splash ignores it", {},
       "wait 0.5\n"
       "key escape\n"
       "wait 0.05\n"
       "expect Canvas/Title active true\n"
       "wait 7\n"
       "expect AlertCanvas/Alert active false\n"
       "expect LobbyCanvas/HomeScreen active true\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so no save from one run changes how the next one starts.
    Testing::TestFolder folder("vexlar-back-key");
    Launched r = Launch(folder, c.script, c.start);
    // EXPECT and not ASSERT: a failing case is reported under its traced name and the remaining
    // cases still run.
    EXPECT_EQ(r.run.code, 0) << r.run.err;
  }
}

// While a lesson's cover is up only its target gets through, and Escape is not its target.
TEST(BackKeyRun, ALessonKeepsTheScreenUnderItsCover) {
  Testing::TestFolder folder("vexlar-back-lesson");
  // The three seconds leave room for the lesson, which begins about a second after the lobby
  // starts. DUMP stands before the key, so the tutorial state checked below is the one Escape met;
  // without a lesson, Escape on the home screen would open the alert.
  Launched r = Launch(folder,
                      "wait 3\n"
                      "DUMP\n"
                      "key escape\n"
                      "wait 0.05\n"
                      "expect AlertCanvas/Alert active false\n"
                      "expect LobbyCanvas/HomeScreen active true\n",
                      {"--scene", "LobbyNew", "--tutorial", "on"});
  ASSERT_EQ(r.run.code, 0) << r.run.err;
  EXPECT_NE(r.dump["tutorial"]["current"], "NONE") << "the lesson should be running when Escape is pressed";
}

// Quitting from the home screen: OK writes the profile before the game stops, not at the tick
// (which has not come yet) nor only at the launcher's exit; the next launch finds it.
TEST(BackKeyRun, QuittingFromTheHomeScreenSavesFirstThenStops) {
  Testing::TestFolder folder("vexlar-back-quit");
  // Leaves a saved profile in the folder, so the next launch continues from a save and its cheated
  // gold has an older stored value to differ from.
  ASSERT_EQ(Launch(folder, "wait 0.5\n", kInLobby).run.code, 0) << "a first play, saved";

  // The cheat changes the wallet shortly before quitting, and DUMP follows the OK tap directly, so
  // it catches the store at that moment. If the game kept running, the home screen would still be
  // active after the wait and the last expectation would fail the run.
  Launched quit = Launch(folder,
                         "wait 0.5\n"
                         "cheat gold\n"
                         "key escape\n"
                         "wait 0.05\n"
                         "expect AlertCanvas/Alert/Box/OK active true\n"
                         "expect AlertCanvas/Alert/Box/Cancel active true\n"
                         "tap AlertCanvas/Alert/Box/OK\n"
                         "DUMP\n"
                         "wait 1\n"
                         "expect LobbyCanvas/HomeScreen active false\n",  // reached only if the game went on
                         kInLobby);
  ASSERT_EQ(quit.run.code, 0) << quit.run.err;
  ASSERT_TRUE(quit.dump.is_object());
  // Within one dump, "prefs" is what has been stored and "profile" is the live state; equal gold
  // means the cheat's change was already written.
  EXPECT_EQ(StoredGold(quit.dump["prefs"]), quit.dump["profile"]["currency"]["GOLD"].get<int>())
      << "stored the moment OK was pressed";

  // A separate launch on the same save directory prints the prefs as JSON, which shows that the
  // gold outlived the first run and was not just held in its memory.
  Testing::GameRun prefs = Testing::RunGameInProcess(
      {"--dump-prefs", "--save-dir", (folder.path() / "save").string()}, folder.path());
  ASSERT_EQ(prefs.code, 0) << prefs.err;
  EXPECT_EQ(StoredGold(nlohmann::json::parse(prefs.out)), quit.dump["profile"]["currency"]["GOLD"].get<int>());
}

TEST(BackKeyRun, CancellingTheQuitKeepsPlaying) {
  Testing::TestFolder folder("vexlar-back-cancel");
  // The Campaign tap after Cancel shows that input reaches the lobby again, not merely that the
  // alert is gone.
  Launched r = Launch(folder,
                      "wait 0.5\n"
                      "key escape\n"
                      "wait 0.05\n"
                      "tap AlertCanvas/Alert/Box/Cancel\n"
                      "wait 1\n"
                      "expect AlertCanvas/Alert active false\n"
                      "tap LobbyCanvas/MainLobby/TabBar/Campaign\n"
                      "wait 0.1\n"
                      "DUMP\n",
                      kInLobby);
  ASSERT_EQ(r.run.code, 0) << r.run.err;
  // The last entry of "screens" is the screen opened most recently.
  EXPECT_EQ(r.dump["screens"].back(), "campaign") << "the game went on after Cancel";
}

}  // namespace
}  // namespace Vexlar
