/*
 * Plays whole launches of the game in process, each a script followed by a dump, and checks the
 * cheats and the wipe through exit codes and dumped state. Launches that share a folder share a
 * save, so a second launch shows what the first one left on disk. The exit code is checked before
 * the dump where a failed run would make the dump meaningless.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/InProcessGame.h"

namespace Vexlar {
namespace {

using Launched = Testing::ScriptedLaunch;

// One launch of the whole game on the folder's save, starting in the lobby, running `script` and
// then dumping.
Launched Launch(const Testing::TestFolder& folder, const std::string& script, std::vector<std::string> extra = {}) {
  // The fixed arguments go in front of the caller's extras. The fixed clock keeps each launch at
  // the same date and time.
  extra.insert(extra.begin(), {"--scene", "LobbyNew", "--clock", "2026-12-18T10:00:00"});
  // DUMP is appended directly, so the script passed in must end with a line break.
  return Testing::LaunchScript(folder, script + "DUMP\n", extra);
}

TEST(DebugRun, ACheatFromAScriptNeedsNoDebugSwitchAndIsSavedAsTheGameSaves) {
  Testing::TestFolder folder("vexlar-cheat-run");
  // The script has no save command; the wait after the cheats leaves the game time to save by
  // itself.
  Launched first = Launch(folder, "wait 1\ncheat gold\ncheat unlockstage\nwait 1.5\n");
  ASSERT_EQ(first.run.code, 0) << first.run.err;
  EXPECT_EQ(first.dump["cheats"]["debug"], false);
  EXPECT_EQ(first.dump["profile"]["currency"]["GOLD"], 21000);
  // The quotes are part of the search, so only the exact name Panel matches, not a longer name
  // that contains it.
  EXPECT_EQ(first.dump["ui"].dump().find("\"Panel\""), std::string::npos) << "no panel for a player";

  Launched next = Launch(folder, "wait 0.5\n");
  ASSERT_EQ(next.run.code, 0) << next.run.err;
  EXPECT_EQ(next.dump["profile"]["currency"]["GOLD"], 21000);
  EXPECT_FALSE(next.dump["prefs"]["playercampaignsave"].get<std::string>().empty());
}

TEST(DebugRun, AWipedSaveStaysWipedThroughTheQuitAndTheNextLaunch) {
  Testing::TestFolder folder("vexlar-wipe-run");
  // Gold goes from 1000 to 21000, back to 1000 with the wipe, and to 21000 again with the second
  // cheat. Had the wipe kept the old gold, the total would be 41000.
  Launched wiped = Launch(folder,
                     "wait 1\n"
                     "cheat gold\n"
                     "cheat unlockstage\n"
                     "wait 1.5\n"
                     "tap LobbyCanvas/HomeScreen/Cheats/Panel/WipeSave\n"
                     "wait 0.2\n"
                     "expect AlertCanvas/Alert/Box/Title text \"Wipe save\"\n"
                     "tap AlertCanvas/Alert/Box/OK\n"
                     "wait 1\n"
                     "expect LobbyCanvas/HomeScreen active true\n"
                     "expect LobbyCanvas/MainLobby/Header/Gold/Amount text 1K\n"
                     // The gold the next quit saves is the new profile's.
                     "cheat gold\n",
                     {"--debug"});
  ASSERT_EQ(wiped.run.code, 0) << wiped.run.err;
  EXPECT_EQ(wiped.dump["scene"], "LobbyNew");
  // The gold alone equals the amount before the wipe; the counter back at 1 shows that this is a
  // new profile.
  EXPECT_EQ(wiped.dump["profile"]["counterOpenApp"], 1);
  EXPECT_EQ(wiped.dump["profile"]["currency"]["GOLD"], 21000);

  Launched next = Launch(folder, "wait 0.5\n");
  ASSERT_EQ(next.run.code, 0) << next.run.err;
  EXPECT_EQ(next.dump["profile"]["counterOpenApp"], 2);
  EXPECT_EQ(next.dump["profile"]["currency"]["GOLD"], 21000) << "one cheat after the wipe, none from before";
  // The stars unlocked before the wipe did not return with the quit's save.
  EXPECT_EQ(next.dump["prefs"]["playercampaignsave"], "{}");
}

TEST(DebugRun, NoLaunchStartsInTheWipesSceneAndNothingButAConfirmedWipeEmptiesTheStore) {
  Testing::TestFolder folder("vexlar-wipe-scene");
  Launched first = Launch(folder, "wait 1\ncheat gold\nwait 1.5\n", {"--debug"});
  ASSERT_EQ(first.run.code, 0) << first.run.err;
  // Runs the game directly, because the Launch helper would add the lobby as the starting scene.
  Testing::GameRun run = Testing::RunGameInProcess(
      {"--headless", "--frames", "5", "--scene", "StoreWipe", "--debug", "--save-dir", (folder.path() / "save").string(),
       "--assets", VEXLAR_SOURCE_DIR "/assets"},
      folder.path());
  // The scene is refused even with the debug switch on, and the run ends with code 2 instead of
  // falling back to another scene.
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("no scene named 'StoreWipe'"), std::string::npos) << run.err;
  Launched next = Launch(folder, "wait 0.5\n");
  // The gold from the first launch is still there, so the refused run did not empty the store.
  EXPECT_EQ(next.dump["profile"]["currency"]["GOLD"], 21000);
}

}  // namespace
}  // namespace Vexlar
