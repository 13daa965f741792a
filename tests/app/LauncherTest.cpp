/*
 * Runs the whole game in-process with command lines and small scripts, then judges it by exit
 * code, captured output, JSON dumps and the save left on disk. The fixture gives the runs of one
 * test the same save folder, so a second run continues from the first, and an assets folder that a
 * test can swap for an editable copy. The free helpers read the shipped content and the save
 * directly, so the battle tests can compare a dump with the data behind it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/SqliteStore.h"
#include "support/InProcessGame.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder per test and a way to run the whole game in-process, capturing its output.
class Launcher : public ::testing::Test {
 protected:
  fs::path Write(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a run reads the file.
    std::ofstream(p) << text;
    return p;
  }

  int Run(std::vector<std::string> args) {
    // These follow the test's own arguments, so an option under test is never the last one. assets
    // is read at call time: UseContentCopy() must come before the Run it is meant for.
    args.insert(args.end(), {"--save-dir", (dir / "save").string(), "--assets", assets.string()});
    Vexlar::Testing::GameRun run = Vexlar::Testing::RunGameInProcess(args, dir);
    out = run.out;
    err = run.err;
    return run.code;
  }

  nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
  }

  // A copy of the shipped content to edit; later runs read it.
  fs::path UseContentCopy() {
    assets = dir / "assets";
    // fs::copy without an overwrite option fails on files that already exist, so the target must
    // be removed before a second copy in the same test.
    fs::copy(VEXLAR_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    return assets;
  }

  Vexlar::Testing::TestFolder folder{"vexlar-launcher"};
  fs::path dir = folder.path();
  fs::path assets = VEXLAR_SOURCE_DIR "/assets";
  std::string out, err;
};

TEST_F(Launcher, ScriptedRunWritesADumpAtTheRightTime) {
  fs::path dump = dir / "out.json";
  fs::path script = Write("s.vxs", "wait 0.5\ndump " + dump.string() + "\n");
  ASSERT_EQ(Run({"--headless", "--script", script.string()}), 0) << err;

  nlohmann::json d = ReadJson(dump);
  // Half a second at 60 frames a second is 30 frames, so the dump belongs to frame 30; the time
  // may differ by one frame, 1/60 s.
  EXPECT_NEAR(d["time"].get<double>(), 0.5, 1.0 / 60);
  EXPECT_EQ(d["frame"], 30);
  EXPECT_EQ(d["scene"], "Splash");
  EXPECT_TRUE(d["battle"].is_null());
  EXPECT_TRUE(d["screens"].is_array());
  EXPECT_TRUE(d["popups"].is_array());
  EXPECT_TRUE(d["prefs"].is_object());
  // Points into d, so d has to outlive it and keep its ui array unchanged. It stays null when no
  // item has the path, and the assertion below then fails before anything is read through it.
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

// A new player's lobby speaks the default language; a change of language shows at once.
TEST_F(Launcher, SplashMovesOnToTheLobby) {
  // The waits add up: Title is checked at about 1 s, Loading at 2.5 s and the lobby at 7 s. A
  // failed expect ends the run with code 3, so the exit code alone covers the five checks.
  fs::path script = Write("s.vxs",
                          "wait 1\nexpect Canvas/Title active true\n"
                          "wait 1.5\nexpect Canvas/Loading active true\n"
                          "wait 4.5\nexpect LobbyCanvas/MainLobby/TabBar/Home/Label text \"Trang chủ\"\n"
                          "language en\nexpect LobbyCanvas/MainLobby/TabBar/Home/Label text \"Home\"\n"
                          "language vn\nexpect LobbyCanvas/MainLobby/TabBar/Home/Label text \"Trang chủ\"\n");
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
  // Code 2 stands for a bad argument or script, 3 for an expectation that did not hold. Since Run
  // appends --save-dir, the bare --seed is followed by another option, which must not be taken as
  // its value.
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
       "vexlar: no stage named 'moon'; known stages: stage_1_1 stage_1_2 stage_1_3 stage_1_4 stage_1_5 ...\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.exitCode) << c.args[1];
    EXPECT_EQ(err, c.message);
  }
}

// The first stage of the shipped campaign: its lowest chapter's first stage.
std::string FirstCampaignStageId() {
  std::ifstream in(VEXLAR_SOURCE_DIR "/assets/Data/Campaign/ModeNormalData.json");
  nlohmann::json mode = nlohmann::json::parse(in);
  const nlohmann::json& keys = mode["dictMode"]["m_keys"];
  // m_keys and m_values are read as parallel arrays, and the keys need not be in order. With keys
  // 3, 1, 2 the search ends at index 1, and the stage comes from m_values[1].
  size_t lowest = 0;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (keys[i].get<int>() < keys[lowest].get<int>()) lowest = i;
  }
  return mode["dictMode"]["m_values"][lowest]["arrStage"][0]["id"].get<std::string>();
}

// Design id -> the gem's record, for every gem file shipped.
std::map<std::string, nlohmann::json> ShippedGems() {
  std::map<std::string, nlohmann::json> gems;
  for (const auto& entry : fs::directory_iterator(VEXLAR_SOURCE_DIR "/assets/Data/Gem")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    nlohmann::json gem = nlohmann::json::parse(in);
    gems[gem["id"].get<std::string>()] = gem;
  }
  return gems;
}

// The player's equipped gems as saved: design id -> owned id.
std::map<std::string, std::string> EquippedGemIds(const fs::path& saveDir) {
  std::map<std::string, std::string> out;
  auto opened = Engine::SqliteStore::Open(saveDir);
  // Slots that hold no gem object are skipped, so the map can have fewer entries than the saved
  // array.
  for (const auto& gem : nlohmann::json::parse(opened.store->GetString("playergemequip")))
    if (gem.is_object()) out[gem["gemId"].get<std::string>()] = gem["id"].get<std::string>();
  return out;
}

TEST_F(Launcher, ABattleOnTheFirstCampaignStagePlaysTheCatalogueGems) {
  const std::string stageId = FirstCampaignStageId();
  fs::path dump = dir / "battle.json";
  fs::path script = Write("s.vxs", "seed 5\nstate Swipe\ndump " + dump.string() + "\n");
  ASSERT_EQ(Run({"--headless", "--scene", "Scenes/InGameMirel", "--stage", stageId, "--script", script.string()}), 0)
      << err;

  nlohmann::json d = ReadJson(dump);
  const nlohmann::json& battle = d["battle"];
  EXPECT_EQ(battle["state"], "Swipe");
  EXPECT_EQ(battle["width"], 7);
  EXPECT_EQ(battle["height"], 7);
  // The player's hit points are the profile's derived stats.
  EXPECT_GT(d["profile"]["stats"]["Hp"].get<int>(), 1);
  EXPECT_EQ(battle["player"]["maxHp"], d["profile"]["stats"]["Hp"]);

  // Every cell holds one of the player's equipped colour gems (a first play: the starting ones),
  // under its owned id.
  std::map<std::string, std::string> owned = EquippedGemIds(dir / "save");
  std::ifstream settingsIn(VEXLAR_SOURCE_DIR "/assets/Data/Settings/GameSetting.json");
  nlohmann::json settings = nlohmann::json::parse(settingsIn);
  std::map<std::string, nlohmann::json> gems = ShippedGems();
  // The expected colours are the starting gems less the special ones. The presence check comes
  // first because gems[...] would add a missing id as null, and reading its isSpecialGem as a bool
  // would throw.
  std::set<std::string> colours;
  for (const auto& id : settings["StartListGem"]) {
    ASSERT_TRUE(gems.count(id.get<std::string>())) << id;
    if (!gems[id.get<std::string>()]["isSpecialGem"].get<bool>()) colours.insert(id.get<std::string>());
  }
  ASSERT_FALSE(colours.empty());
  std::set<std::string> seen;
  // An empty board stops here and is reported as such; the loop would pass over it without a
  // check.
  ASSERT_FALSE(battle["cells"].empty());
  for (const auto& cell : battle["cells"]) {
    const std::string gemId = cell["gemId"].get<std::string>();
    EXPECT_TRUE(colours.count(gemId)) << gemId << " at " << cell["x"] << "," << cell["y"];
    EXPECT_EQ(cell["uGemId"], owned[gemId]) << gemId;
    seen.insert(gemId);
  }
  // A random 7 x 7 board with no line of three uses all four colours.
  EXPECT_EQ(seen, colours);
}

TEST_F(Launcher, AStageTheCampaignDoesNotHaveStopsTheBattle) {
  const std::string known = FirstCampaignStageId();
  // The second name only extends a real id, so a match by prefix would let it through.
  const struct {
    std::string stage;
  } cases[] = {{"moon"}, {known + "_x"}, {"stage_default"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Run({"--headless", "--frames", "3", "--scene", "Scenes/InGameMirel", "--stage", c.stage}), 2) << c.stage;
    // rfind with position 0 tests for a prefix. The next line alone would accept an empty err,
    // where size() - 1 wraps to npos, the same value find answers; the prefix check excludes that.
    EXPECT_EQ(err.rfind("vexlar: no stage named '" + c.stage + "'; known stages: " + known, 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // one line
  }
}

TEST_F(Launcher, TheBoardFollowsTheCatalogueNotTheBuiltInGems) {
  // The magic gem renamed, and the physic gem left out of the starting equipment.
  fs::path content = UseContentCopy();
  {
    std::ifstream in(content / "Data/Gem/02_Magic.json");
    nlohmann::json magic = nlohmann::json::parse(in);
    in.close();
    magic["id"] = "gem_arcane";
    magic["icon"] = "no_such_sprite";
    std::ofstream(content / "Data/Gem/02_Magic.json") << magic.dump(2);
  }
  {
    std::ifstream in(content / "Data/Settings/GameSetting.json");
    nlohmann::json settings = nlohmann::json::parse(in);
    in.close();
    // The braces become a JSON array of four ids; with gem_special taken out below, three colours
    // remain for the board.
    settings["StartListGem"] = {"gem_heal", "gem_arcane", "gem_mana", "gem_special"};
    std::ofstream(content / "Data/Settings/GameSetting.json") << settings.dump(2);
  }
  fs::path dump = dir / "battle.json";
  fs::path script = Write("s.vxs", "seed 5\nstate Swipe\ndump " + dump.string() + "\n");
  ASSERT_EQ(Run({"--headless", "--scene", "Scenes/InGameMirel", "--script", script.string()}), 0) << err;

  const nlohmann::json battle = ReadJson(dump)["battle"];
  EXPECT_EQ(battle["state"], "Swipe");
  std::map<std::string, std::string> expected = EquippedGemIds(dir / "save");
  // The special gem is equipped but must not appear on the board, so it leaves the set of allowed
  // ids; erase answering 1 proves it was equipped.
  ASSERT_EQ(expected.erase("gem_special"), 1u);
  ASSERT_EQ(expected.size(), 3u);
  std::set<std::string> seen;
  ASSERT_FALSE(battle["cells"].empty());
  for (const auto& cell : battle["cells"]) {
    const std::string gemId = cell["gemId"].get<std::string>();
    auto it = expected.find(gemId);
    ASSERT_NE(it, expected.end()) << gemId << " at " << cell["x"] << "," << cell["y"];
    EXPECT_EQ(cell["uGemId"], it->second);
    seen.insert(gemId);
  }
  // Without this a board of only the other two gems would pass, and the rename would go untested.
  EXPECT_TRUE(seen.count("gem_arcane"));
}

TEST_F(Launcher, ContentWithoutGemsOrCampaignStopsWithOneLine) {
  const struct {
    std::string removed;
    std::string says;
  } cases[] = {{"Data/Gem", "no gems"}, {"Data/Campaign/ModeNormalData.json", "no campaign stages"}};
  for (const auto& c : cases) {
    // Clears the copy the previous case cut down. On the first pass there is nothing to delete,
    // which remove_all accepts.
    fs::remove_all(dir / "assets");
    fs::path content = UseContentCopy();
    fs::remove_all(content / c.removed);
    EXPECT_EQ(Run({"--headless", "--frames", "3", "--scene", "Scenes/InGameMirel"}), 1) << c.removed;
    EXPECT_EQ(err.rfind("vexlar: the content in " + content.string() + " has " + c.says, 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // one line
  }
}

TEST_F(Launcher, DumpPrefsPrintsTheStoreSortedByKeyWithSavedJsonAsJson) {
  // The first run creates an empty store.
  ASSERT_EQ(Run({"--dump-prefs"}), 0) << err;
  EXPECT_EQ(nlohmann::json::parse(out), nlohmann::json::object());
  EXPECT_TRUE(fs::exists(dir / "save" / "prefs.sqlite"));

  {
    // Keys go in as b, a, c, so sorted output cannot come from the order of writing. The block
    // ends before the next Run, so this handle on the store is gone when the game opens it.
    auto opened = Engine::SqliteStore::Open(dir / "save");
    opened.store->SetInt("b_moves", 3);
    opened.store->SetString("a_profile", "{\"level\":2}");
    opened.store->SetFloat("c_volume", 0.1f);
  }
  ASSERT_EQ(Run({"--dump-prefs"}), 0) << err;
  // The string value appears as a nested object, not as quoted text, and the float 0.1f in short
  // form, without the extra digits it has as a double.
  EXPECT_EQ(out, "{\n  \"a_profile\": {\n    \"level\": 2\n  },\n  \"b_moves\": 3,\n  \"c_volume\": 0.1\n}\n");
}

// The keys a first play leaves, in the save's own forms.
std::map<std::string, Engine::StoreEntry> StoredKeys(const fs::path& saveDir) {
  std::map<std::string, Engine::StoreEntry> out;
  auto opened = Engine::SqliteStore::Open(saveDir);
  for (const Engine::StoreEntry& e : opened.store->Entries()) out[e.key] = e;
  return out;
}

std::vector<std::string> MemberNames(const nlohmann::ordered_json& object) {
  // ordered_json keeps members as they stand in the text, while plain json sorts them by name; the
  // comparisons therefore also check the saved order.
  std::vector<std::string> names;
  for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
  return names;
}

TEST_F(Launcher, AFirstPlayLeavesTheStartingProfileAndASecondRunOnlyCountsItself) {
  fs::path script = Write("s.vxs", "wait 2\nquit\n");
  ASSERT_EQ(Run({"--headless", "--scene", "LobbyNew", "--script", script.string()}), 0) << err;
  auto first = StoredKeys(dir / "save");
  std::set<std::string> names;
  for (const auto& [key, entry] : first) names.insert(key);
  // The profile's own keys, plus the day of the lobby's daily features (quests, free gold).
  EXPECT_EQ(names, (std::set<std::string>{
                       "check_today", "daily_all_quest", "daily_quest", "player_free_gold_day",
                       "player_get_free_gold", "player_times_get_free",
                       "counteropenapp", "idhomebg", "idhomechar", "playerbabybossacquire", "playerbabybossequip",
                       "playerbabybossfragment", "playercampaignsave", "playerchapterlevel", "playercurrencydata",
                       "playergemacquire", "playergemequip", "playeritemacquire", "playeritemequip",
                       "playerskillacquire", "playerskillequip", "playertalentlevel", "playerunlockavatarboss",
                       "timemineenergy"}));
  EXPECT_EQ(first["counteropenapp"].kind, Engine::StoreKind::Int);
  EXPECT_EQ(first["counteropenapp"].intValue, 1);
  EXPECT_EQ(first["playerchapterlevel"].kind, Engine::StoreKind::Int);
  EXPECT_EQ(first["timemineenergy"].stringValue, "-1");

  using Json = nlohmann::ordered_json;
  const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  Json gems = Json::parse(first["playergemequip"].stringValue);
  Json skills = Json::parse(first["playerskillequip"].stringValue);
  Json owned = Json::parse(first["playergemacquire"].stringValue);
  Json unlocked = Json::parse(first["playerskillacquire"].stringValue);
  ASSERT_EQ(gems.size(), 5u);
  ASSERT_EQ(skills.size(), 5u);
  EXPECT_EQ(owned, gems);
  // Gem i, skill i and the unlocked entry are linked by the gem's owned id: the skill names it as
  // uGemId, and playerskillacquire maps it to an array of just that skill.
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(MemberNames(gems[i]), (std::vector<std::string>{"id", "gemId", "level"}));
    EXPECT_TRUE(std::regex_match(gems[i]["id"].get<std::string>(), guid)) << gems[i];
    EXPECT_EQ(MemberNames(skills[i]), (std::vector<std::string>{"id", "skillId", "uGemId"}));
    EXPECT_EQ(skills[i]["uGemId"], gems[i]["id"]);
    EXPECT_EQ(unlocked[gems[i]["id"].get<std::string>()], Json::array({skills[i]}));
  }
  EXPECT_EQ(gems[4]["gemId"], "gem_special");
  Json wallet = Json::parse(first["playercurrencydata"].stringValue);
  EXPECT_EQ(MemberNames(wallet), (std::vector<std::string>{"GOLD", "DIAMOND", "ENERGY"}));
  Json boosters = Json::parse(first["playeritemacquire"].stringValue);
  EXPECT_FALSE(boosters.empty());
  for (const auto& b : boosters) EXPECT_EQ(MemberNames(b), (std::vector<std::string>{"id", "itemId", "quantity"}));
  // The lobby's first start begins the welcome lesson: it equips the first owned booster in slot 0.
  Json equipped = Json::parse(first["playeritemequip"].stringValue);
  // Asserted first, as the slots are read by index below; an empty slot, such as 1, is saved as
  // null instead of being left out.
  ASSERT_EQ(equipped.size(), 4u);
  EXPECT_EQ(equipped[0]["id"], boosters[0]["id"]);
  EXPECT_EQ(equipped[1], nullptr);
  EXPECT_EQ(Json::parse(first["playerbabybossequip"].stringValue).size(), 3u);

  // The same save folder is used again, so a profile is already there. Once the keys allowed to
  // differ are erased from both maps, the rest must be equal, including the generated gem ids.
  ASSERT_EQ(Run({"--headless", "--scene", "LobbyNew", "--script", script.string()}), 0) << err;
  auto second = StoredKeys(dir / "save");
  EXPECT_EQ(second["counteropenapp"].intValue, 2);
  second.erase("counteropenapp");
  first.erase("counteropenapp");
  // Each lobby start tops up the tutorial's boosters until the companion lesson is done.
  for (const char* key : {"playeritemacquire", "playeritemequip"}) {
    second.erase(key);
    first.erase(key);
  }
  EXPECT_EQ(second, first);

  ASSERT_EQ(Run({"--dump-prefs"}), 0) << err;
  nlohmann::json printed = nlohmann::json::parse(out);
  // Still 2: printing the store does not count as opening the app.
  EXPECT_EQ(printed["counteropenapp"], 2);
  // A value left as a string would have size 1, not 5.
  EXPECT_EQ(printed["playergemequip"].size(), 5u);  // saved JSON shown as JSON
}

TEST_F(Launcher, AGarbledKeyFallsBackToItsDefaultAndIsKeptAside) {
  fs::path script = Write("s.vxs", "wait 2\nquit\n");
  ASSERT_EQ(Run({"--headless", "--scene", "LobbyNew", "--script", script.string()}), 0) << err;
  const std::string gems = StoredKeys(dir / "save")["playergemequip"].stringValue;
  {
    auto opened = Engine::SqliteStore::Open(dir / "save");
    // The hex escape ends at g, which is no hex digit, so the value is byte 1 followed by
    // garbage{, which is not JSON.
    opened.store->SetString("playeritemacquire", "\x01garbage{");
  }
  // The garbled key must not fail the run: code 0 is expected, with both the key and its copy
  // named in err.
  ASSERT_EQ(Run({"--headless", "--scene", "LobbyNew", "--script", script.string()}), 0) << err;
  EXPECT_NE(err.find("'playeritemacquire'"), std::string::npos) << err;
  EXPECT_NE(err.find("'playeritemacquire.corrupt'"), std::string::npos) << err;
  auto keys = StoredKeys(dir / "save");
  EXPECT_EQ(keys["playeritemacquire.corrupt"].stringValue, "\x01garbage{");
  EXPECT_TRUE(nlohmann::json::parse(keys["playeritemacquire"].stringValue).is_array());
  EXPECT_EQ(keys["playergemequip"].stringValue, gems);  // the rest of the profile is untouched
  EXPECT_EQ(keys["counteropenapp"].intValue, 2);
}

TEST_F(Launcher, HelpPrintsUsage) {
  // Usage is expected in out with exit code 0, even with the save and asset options that Run adds.
  ASSERT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out.find("usage: vexlar"), std::string::npos);
}

}  // namespace
