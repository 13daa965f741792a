/*
 * Plays the whole game twice over one save folder: a first scripted run changes the sound
 * switches, and a second run over the same folder must come up with them. What the game did is
 * read back from JSON dumps written by the script's dump command, so the checks cover the store,
 * the switches and the mixer tracks together. Script errors are checked through the exit code and
 * the error text.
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
class SoundStartup : public ::testing::Test {
 protected:
  // Writes the script to the same s.vxs on each call, while the save argument picks the folder
  // that lives on between calls. Two calls with the same name are therefore a game and its
  // restart.
  Vexlar::Testing::GameRun Run(const std::string& save, const std::string& script,
                               const std::vector<std::string>& extra = {}) {
    const fs::path file = folder.path() / "s.vxs";
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // game opens it.
    std::ofstream(file) << script;
    std::vector<std::string> args = {"--headless", "--script", file.string(), "--save-dir",
                                     (folder.path() / save).string(), "--assets", VEXLAR_SOURCE_DIR "/assets"};
    args.insert(args.end(), extra.begin(), extra.end());
    return Vexlar::Testing::RunGameInProcess(args, folder.path());
  }
  std::string DumpPath(const std::string& name) const { return (folder.path() / (name + ".json")).string(); }
  nlohmann::json Dump(const std::string& name) const { return nlohmann::json::parse(std::ifstream(DumpPath(name))); }

  Vexlar::Testing::TestFolder folder{"vexlar-sound"};
};

// The dump has to hold the track, since operator[] on a const json does not add a missing key.
bool Muted(const nlohmann::json& dump, const char* track) { return dump["sound"]["tracks"][track]["muted"]; }

TEST_F(SoundStartup, SwitchesHoldAcrossARestartAndMuteTheirTracksFromTheStart) {
  struct Case {
    const char* name;
    const char* commands;  // run in the first game
    bool music;            // the switches the second game reads
    bool effects;
    int storedMusic;  // what the store holds under the music switch; -1 nothing
  };
  const Case cases[] = {
      {"nothing stored", "", true, true, -1},
      {"music off", "sound music off\n", false, true, 0},
      {"effects off", "sound effects off\n", true, false, -1},
      {"both off", "sound music off\nsound effects off\n", false, false, 0},
      {"off and on again", "sound music off\nsound effects off\nsound music on\n", true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A save folder per case keeps one case's stored switches out of the next.
    const std::string save = std::string("save-") + c.name;
    ASSERT_EQ(Run(save, std::string(c.commands) + "wait 0.1\nquit\n").code, 0);
    // Dumped before the restarted game's first frame: the stored switches already hold.
    const auto run = Run(save, "dump " + DumpPath("restart") + "\nwait 0.1\ndump " + DumpPath("later") + "\n");
    ASSERT_EQ(run.code, 0) << run.err;
    for (const char* moment : {"restart", "later"}) {
      SCOPED_TRACE(moment);
      const nlohmann::json d = Dump(moment);
      EXPECT_EQ(d["sound"]["music"], c.music);
      EXPECT_EQ(d["sound"]["effects"], c.effects);
      EXPECT_EQ(Muted(d, "Music"), !c.music);
      EXPECT_EQ(Muted(d, "Effects"), !c.effects);
      // There is no switch of its own for the interface track; it follows the effects switch.
      EXPECT_EQ(Muted(d, "Interface"), !c.effects);
    }
    // The switches are the store's, as integers: 0 muted, 1 on, nothing until first changed.
    const nlohmann::json prefs = Dump("later")["prefs"];
    // Changing effects must not write the music key: "effects off" leaves it absent, while "off
    // and on again" leaves it at 1.
    if (c.storedMusic < 0) {
      EXPECT_FALSE(prefs.contains("BGM_Mute_Key"));
    } else {
      EXPECT_EQ(prefs["BGM_Mute_Key"], c.storedMusic);
    }
  }
}

TEST_F(SoundStartup, TheBattlePlaysItsMusicLoopingOnTheMusicTrackEvenWhileMuted) {
  for (const bool musicOn : {true, false}) {
    SCOPED_TRACE(musicOn ? "music on" : "music off");
    const std::string save = musicOn ? "save-on" : "save-off";
    // The first run stores the switch, so the battle below starts with it already in force.
    ASSERT_EQ(Run(save, std::string("sound music ") + (musicOn ? "on" : "off") + "\nquit\n").code, 0);
    ASSERT_EQ(Run(save, "wait 0.2\ndump " + DumpPath("battle") + "\n", {"--scene", "Scenes/InGameMirel"}).code, 0);
    const nlohmann::json d = Dump("battle");
    std::vector<std::string> music;
    for (const auto& voice : d["sound"]["playing"]) {
      if (voice["track"] == "Music") {
        music.push_back(voice["clip"]);
        EXPECT_TRUE(voice["loop"].get<bool>());
      }
    }
    // Comparing the whole list demands exactly one voice on the track; a muted track must still
    // hold it.
    EXPECT_EQ(music, std::vector<std::string>{"Music_Battle"});
    EXPECT_EQ(Muted(d, "Music"), !musicOn);
  }
}

TEST_F(SoundStartup, AWrongSoundLineIsRefusedWithItsUsage) {
  // In turn: a missing value, an unknown switch, an unknown value and a word too many.
  for (const char* line : {"sound music", "sound loud on", "sound effects maybe", "sound music off now"}) {
    SCOPED_TRACE(line);
    const auto run = Run("save", std::string(line) + "\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "line 1: usage: sound music|effects on|off\n");
  }
}

}  // namespace
