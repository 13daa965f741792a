#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/SqliteStore.h"
#include "support/InProcessGame.h"

namespace {

namespace fs = std::filesystem;

// The top rows of a 7 x 7 board with no line; swapping (2, 0) right lines up three mana gems (slot 2)
// in the top row.
const std::string kManaLayout =
    "layout 2 2 1 2 0 3 0  1 0 3 1 3 0 3  0 3 0 0 2 1 2  3 1 2 3 1 2 1  2 0 1 2 0 3 0  1 3 0 1 3 0 3"
    "  0 2 3 0 2 1 2\n";

// A player who starts with a companion (made cheap) and two boosters of each kind, and has equipped the
// potion and the hammer: a first play over edited content, then the team written into the save.
class TeamInBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(VEXLAR_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    fs::path settingsFile = assets / "Data/Settings/GameSetting.json";
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(settingsFile));
    settings["StartListOwnerBB"] = {"bb_valkyrie"};
    settings["equipBBCount"] = 1;
    settings["startItemNumb"] = 2;
    std::ofstream(settingsFile) << settings.dump(2);
    // A companion cheap enough for one line of mana gems.
    fs::path skillFile = assets / "Data/SkillBabyBoss" / SkillFileOf("bbskill_valkyrie_pulse_cannon");
    nlohmann::json skill = nlohmann::json::parse(std::ifstream(skillFile));
    skill["arrManaCost"] = {5, 35, 45, 60, 75, 90};
    std::ofstream(skillFile) << skill.dump(2);

    ASSERT_EQ(Run({"--headless", "--scene", "LobbyNew", "--script", Script("lobby", "wait 1\nquit\n")}).code, 0);
    auto opened = Engine::SqliteStore::Open(save);
    nlohmann::json owned = nlohmann::json::parse(opened.store->GetString("playeritemacquire"));
    nlohmann::json equipped = nlohmann::json::array({nullptr, nullptr, nullptr, nullptr});
    for (const auto& item : owned) {
      if (item["itemId"] == "item_hp_potion") equipped[0] = item;
      if (item["itemId"] == "item_hammer") equipped[1] = item;
    }
    ASSERT_TRUE(equipped[0].is_object() && equipped[1].is_object());
    opened.store->SetString("playeritemequip", equipped.dump());
  }

  std::string SkillFileOf(const std::string& id) const {
    for (const auto& entry : fs::directory_iterator(assets / "Data/SkillBabyBoss")) {
      nlohmann::json record = nlohmann::json::parse(std::ifstream(entry.path()));
      if (record["id"] == id) return entry.path().filename().string();
    }
    ADD_FAILURE() << "no companion skill " << id;
    return "missing.json";
  }

  Vexlar::Testing::GameRun Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--save-dir", save.string(), "--assets", assets.string()});
    return Vexlar::Testing::RunGameInProcess(args, folder.path());
  }
  std::string Script(const std::string& name, const std::string& text) {
    fs::path file = folder.path() / (name + ".vxs");
    std::ofstream(file) << text;
    return file.string();
  }
  std::string DumpPath(const std::string& name) const { return (folder.path() / (name + ".json")).string(); }
  nlohmann::json Dump(const std::string& name) const {
    return nlohmann::json::parse(std::ifstream(DumpPath(name)));
  }

  Vexlar::Testing::TestFolder folder{"vexlar-team"};
  fs::path assets = folder.path() / "assets";
  fs::path save = folder.path() / "save";
};

// The interface object at `path` in a dump.
const nlohmann::json* UiItem(const nlohmann::json& dump, const std::string& path) {
  for (const auto& item : dump["ui"])
    if (item["path"] == path) return &item;
  return nullptr;
}

bool Active(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json* item = UiItem(dump, path);
  EXPECT_NE(item, nullptr) << path;
  return item != nullptr && (*item)["active"].get<bool>();
}

TEST_F(TeamInBattle, ManaLightsTheCompanionTheBoostersWorkAndTheDumpShowsIt) {
  const std::string script =
      "seed 4\nstate Swipe\n" + kManaLayout + "dump " + DumpPath("start") + "\n" +
      "swipe 2 0 right\nstate CheckMerge\nstate Swipe\ndump " + DumpPath("mana") + "\n" +
      "tap BattleCanvas/CompanionBar/Slot0\nwait 0.2\ndump " + DumpPath("cast") + "\nstate Swipe\n" +
      "tap BattleCanvas/BoosterBar/Slot0\nwait 0.2\ndump " + DumpPath("potion") + "\n" +
      "tap BattleCanvas/BoosterBar/Slot1\nwait 0.2\ndump " + DumpPath("armed") + "\n" +
      "tapcell 3 3\nstate Drop\nstate Swipe\ndump " + DumpPath("hammered") + "\n";
  Vexlar::Testing::GameRun run =
      Run({"--headless", "--scene", "Scenes/InGameMirel", "--stage", "stage_1_1", "--script", Script("battle", script)});
  ASSERT_EQ(run.code, 0) << run.err;

  // Before any mana the companion's slot is veiled.
  const nlohmann::json start = Dump("start");
  EXPECT_EQ(start["battle"]["player"]["currentMana"], 0);
  EXPECT_FALSE(Active(start, "BattleCanvas/CompanionBar/Slot0/Highlight"));

  // Three mana gems fill enough mana for the companion: its slot lights.
  const nlohmann::json mana = Dump("mana");
  const int manaAfterClear = mana["battle"]["player"]["currentMana"];
  EXPECT_GT(manaAfterClear, 0);
  EXPECT_TRUE(Active(mana, "BattleCanvas/CompanionBar/Slot0/Highlight"));

  // The tap casts: the boss is hit and the mana is spent.
  const nlohmann::json cast = Dump("cast");
  EXPECT_LT(cast["battle"]["player"]["currentMana"].get<int>(), manaAfterClear);
  EXPECT_LT(cast["battle"]["enemy"]["currentHp"].get<int>(), mana["battle"]["enemy"]["currentHp"].get<int>());

  // The potion is used at once: one fewer in the inventory.
  const nlohmann::json potion = Dump("potion");
  EXPECT_EQ(potion["profile"]["boosters"]["item_hp_potion"], 1);

  // The hammer waits for a gem...
  const nlohmann::json armed = Dump("armed");
  EXPECT_TRUE(armed["battle"]["isActiveItemInteractGem"].get<bool>());
  EXPECT_EQ(armed["profile"]["boosters"]["item_hammer"], 2);
  // ...and the tapped gem is gone; the board settled and the hammer was counted.
  const nlohmann::json hammered = Dump("hammered");
  EXPECT_FALSE(hammered["battle"]["isActiveItemInteractGem"].get<bool>());
  EXPECT_EQ(hammered["profile"]["boosters"]["item_hammer"], 1);
  EXPECT_EQ(hammered["battle"]["state"], "Swipe");
}

TEST_F(TeamInBattle, TheGreedyPlayerCastsALitCompanionBeforeItsSwapAndTheFirstPlayerDoesNot) {
  struct Case {
    const char* mode;
    bool casts;
  };
  const Case cases[] = {{"", false}, {" greedy", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("play 1") + c.mode);
    const std::string script = "seed 4\nstate Swipe\n" + kManaLayout +
                               "swipe 2 0 right\nstate CheckMerge\nstate Swipe\ndump " + DumpPath("lit") + "\n" +
                               "play 1" + c.mode + "\nstate CheckMerge\ndump " + DumpPath("played") + "\n";
    const std::string file = Script("play", script);
    Vexlar::Testing::GameRun run =
        Run({"--headless", "--scene", "Scenes/InGameMirel", "--stage", "stage_1_1", "--script", file});
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json lit = Dump("lit");
    ASSERT_TRUE(Active(lit, "BattleCanvas/CompanionBar/Slot0/Highlight"));
    // A cast spends the mana and veils the bar for its pause; the swap was still made after it.
    const nlohmann::json played = Dump("played");
    EXPECT_EQ(Active(played, "BattleCanvas/CompanionBar/Slot0/Veil"), c.casts);
    const nlohmann::json& before = lit["battle"]["player"];
    const nlohmann::json& after = played["battle"]["player"];
    EXPECT_EQ(after["currentMana"].get<int>() < before["currentMana"].get<int>(), c.casts);
    EXPECT_EQ(after["currentTurn"].get<int>(), before["currentTurn"].get<int>() + 1);
  }
}

}  // namespace
