/*
 * Checks how game content is read, how its records are looked up and which problems loading
 * reports. Many tests write a small content tree into a temporary folder, build a GameData over it
 * and compare lookups with the list of problems. Bad input is expected to be reported while the
 * rest still loads, so both sides are checked together. Others test authored maps, dynamic values
 * and the language table without files, or read the shipped assets. Problem and log texts are
 * matched literally, so rewording one in the loader fails a test here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/ContentCheck.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/StaticValue.h"
#include "engine/util/Log.h"
#include "services/Extentions.h"
#include "data/ContentFolder.h"

namespace Vexlar {
namespace {

using Testing::ContentFolder;

// Looks for a part of the problem's text, so a test can give just the beginning when the rest does
// not matter.
bool HasProblem(const std::vector<ContentProblem>& problems, const std::string& text) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const ContentProblem& p) { return p.Text().find(text) != std::string::npos; });
}
// Gives the number of matches, because a plain search would not notice the same problem being
// reported twice.
size_t CountProblems(const std::vector<ContentProblem>& problems, const std::string& text) {
  return static_cast<size_t>(std::count_if(problems.begin(), problems.end(), [&](const ContentProblem& p) {
    return p.Text().find(text) != std::string::npos;
  }));
}

// Two gems sharing a skill id in arrSkills, a currency, a campaign of one chapter.
void WriteSmallCatalogue(const ContentFolder& folder) {
  folder.Write("Data/SkillGem/basic.json", R"({"id": "basic", "kind": "PhysicOnly"})");
  folder.Write("Data/SkillGem/shared.json", R"({"id": "shared", "kind": "MagicStunEnemy", "numberTurnDelay": 2})");
  folder.Write("Data/SkillGem/own.json", R"({"id": "own", "kind": "HealOnly"})");
  // The skill index test expects gem_a to own "shared", which depends on 01_a being read before
  // 02_b. Renaming these files can change the owner.
  folder.Write("Data/Gem/01_a.json",
               R"({"id": "gem_a", "gemName": "Physic", "icon": "ia", "iconSkill": "isa", "normalSkill": "basic",
                   "arrSkills": ["shared"]})");
  folder.Write("Data/Gem/02_b.json",
               R"({"id": "gem_b", "gemName": "Magic", "normalSkill": "basic", "arrSkills": ["own", "shared"]})");
  folder.Write("Data/Currency/gold.json", R"({"id": "cur_gold", "type": "GOLD", "icon": "coin"})");
  folder.Write("Data/Enemy/slime.json", R"({"id": "boss_slime", "bossNameSet": "Slime1"})");
  // The two arrays run in parallel, so key 1 belongs to the chapter titled c1. Its stage names the
  // enemy by id, and loading turns that id into the enemyData record the lookup test reads.
  folder.Write("Data/Campaign/ModeNormalData.json", R"({"id": "ModeNormalData", "dictMode": {"m_keys": [1],
      "m_values": [{"title": "c1", "arrStage": [{"id": "s1", "enemy": "boss_slime",
                     "missions": [{"missionType": "KILL_ENEMY", "requireValue": 1}]}]}]}})");
}

TEST(CatalogueLookups, FindsRecordsAndLogsTheExactTextsOfMisses) {
  ContentFolder folder;
  WriteSmallCatalogue(folder);
  GameData data(folder.Assets());
  const StaticData& s = data.staticData();
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(data.problems().empty()) << data.problems().front().Text();

  ASSERT_NE(s.gemData.GetData("gem_a"), nullptr);
  // The tile state picks between the gem's two icons: Normal gives "ia", Skill gives "isa".
  EXPECT_EQ(s.gemData.GetIconGemSkill("gem_a", StateTile::Normal), "ia");
  EXPECT_EQ(s.gemData.GetIconGemSkill("gem_a", StateTile::Skill), "isa");
  EXPECT_EQ(s.currencyStaticData.GetData(Currency::GOLD)->id, "cur_gold");
  EXPECT_EQ(s.campaignData.GetStageData("s1")->enemyData->id, "boss_slime");
  EXPECT_EQ(s.campaignData.GetChapterData(1)->title, "c1");
  EXPECT_EQ(s.skillGemData.GetData("shared")->Number("numberTurnDelay"), 2);
  // basic.json does not name scaleValue, so 1 is the default of the record.
  EXPECT_EQ(s.skillGemData.GetData("basic")->scaleValue, 1.0f);

  struct Miss {
    std::function<bool()> lookup;  // true when the lookup gave none
    std::string logged;
  };
  const std::vector<Miss> misses = {
      {[&] { return !s.gemData.GetData("nope"); }, "GemData null or empty :nope"},
      {[&] { return !s.gemData.GetSkill("nope"); }, "Skill Data null or empty :nope"},
      {[&] { return !s.campaignData.GetStageData("s9"); }, "Not available level Data :s9"},
      {[&] { return !s.campaignData.GetChapterData(7); }, "Not available Chapter Data :7"},
  };
  for (const Miss& miss : misses) {
    // A new capture for each miss, so that the message of one lookup cannot satisfy the check of
    // another.
    Engine::LogCapture log;
    EXPECT_TRUE(miss.lookup()) << miss.logged;
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, miss.logged)) << miss.logged;
  }

  // The generic tables miss silently.
  Engine::LogCapture log;
  EXPECT_EQ(s.currencyStaticData.GetData(Currency::DIAMOND), nullptr);
  EXPECT_EQ(s.itemData.GetData("nope"), nullptr);
  EXPECT_TRUE(log.lines().empty());
}

TEST(CatalogueLookups, GemSkillIndexAndSkillToGem) {
  ContentFolder folder;
  WriteSmallCatalogue(folder);
  GameData data(folder.Assets());
  // The two gems make five references to skills: basic and shared twice each, own once. They come
  // down to the three records counted below.
  const GemStaticData& gems = data.staticData().gemData;
  // A skill in the arrSkills of two gems is one record, indexed once; the first gem owns it.
  EXPECT_EQ(gems.dictSkill.size(), 3u);
  EXPECT_EQ(gems.GetDataBySkill("shared")->id, "gem_a");
  EXPECT_EQ(gems.GetDataBySkill("own")->id, "gem_b");
  // A normal skill does not count.
  EXPECT_EQ(gems.GetDataBySkill("basic"), nullptr);
  EXPECT_EQ(gems.GetData("gem_a")->arrSkills[0], gems.GetData("gem_b")->arrSkills[1]);
}

TEST(CatalogueLookups, EmptyGemFolderAnswersNoneAndSaysSo) {
  ContentFolder folder;
  GameData data(folder.Assets());
  // The capture starts after loading, so the error it finds must come from the lookup.
  Engine::LogCapture log;
  EXPECT_FALSE(data.staticData().gemData.isLoadDataSuccess);
  EXPECT_EQ(data.staticData().gemData.GetData("gem_a"), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Gem null or empty"));
}

TEST(CatalogueLookups, EnumKeysAreDictkeyAndTheNumber) {
  EXPECT_EQ(Extentions::ToDictionaryKey(1), std::string(StaticValue::PREFIX_DICTIONARY_KEY) + "1");
  EXPECT_EQ(Extentions::ToDictionaryKey(0), "dictkey0");
  EXPECT_EQ(StaticValue::numberUnlockBB, 10);
  // The name of a constant is also its text in the content files, so renaming one changes which
  // files can be read.
  EXPECT_EQ(EnumName(MissionType::TOTAL_GEM_SPEICAL), "TOTAL_GEM_SPEICAL");
  EXPECT_EQ(EnumFromName<NameBuff>("BABY_ARMALA_BUFF_PHYSIC_DMG"), NameBuff::BABY_ARMALA_BUFF_PHYSIC_DMG);
  // Upper and lower case matter: the constant is GOLD, so "gold" finds nothing.
  EXPECT_EQ(EnumFromName<Currency>("gold"), std::nullopt);
}

TEST(AuthoredMap, RebuildsFromParallelArraysOrLeavesTheMap) {
  struct Case {
    const char* name;
    std::optional<std::vector<int>> keys;
    std::optional<std::vector<int>> values;
    std::map<int, int> expected;
    bool rebuilt;
  };
  const std::vector<Case> cases = {
      {"equal lengths", std::vector<int>{1, 2}, std::vector<int>{10, 20}, {{1, 10}, {2, 20}}, true},
      {"repeated key keeps the last", std::vector<int>{1, 1}, std::vector<int>{10, 11}, {{1, 11}}, true},
      {"different lengths leave the map", std::vector<int>{1, 2}, std::vector<int>{10}, {{9, 9}}, false},
      {"missing values leave the map", std::vector<int>{1}, std::nullopt, {{9, 9}}, false},
  };
  for (const Case& c : cases) {
    SerializableDictionary<int, int> map;
    // An entry that no row supplies shows what Rebuild did: it has to be gone after a rebuild and
    // still there after a refusal.
    map.map()[9] = 9;
    map.m_keys = c.keys;
    map.m_values = c.values;
    EXPECT_EQ(map.Rebuild(), c.rebuilt) << c.name;
    EXPECT_EQ(map.map(), c.expected) << c.name;
    if (c.rebuilt) {
      // A successful rebuild also has to drop the two arrays, so the map is left as the one copy
      // of the data.
      EXPECT_FALSE(map.m_keys || map.m_values) << c.name;
    }
  }
}

TEST(AuthoredMap, ContentWithDifferingLengthsReadsEmptyAndIsReported) {
  ContentFolder folder;
  folder.Write("Data/Buff/b.json",
               R"({"id": "b", "nameBuff": "BOSS_BUFF_ARMOUR", "dataBuff": {"m_keys": ["IncArmour", "IncRes"],
                   "m_values": [-20]}})");
  folder.Write("Data/Buff/c.json",
               R"({"id": "c", "nameBuff": "BuffArmour", "dataBuff": {"m_keys": ["IncArmour", "IncArmour"],
                   "m_values": [-10, -15]}})");
  GameData data(folder.Assets());
  // There are two keys but one value. The record itself still loads, and its map stays as it
  // began, which is empty.
  EXPECT_TRUE(data.staticData().buffData.GetData("b")->dataBuff.empty());
  EXPECT_TRUE(HasProblem(data.problems(), "Data/Buff/b.json: b: dataBuff: m_keys and m_values differ in length"));
  // Inside a map the last value of a repeated key wins, here -15 over -10. Records with a
  // duplicate id go the other way and keep the first.
  EXPECT_EQ(*data.staticData().buffData.GetData("c")->dataBuff.Find(TypeBuff::IncArmour), -15);
}

TEST(SettingsOverlay, DefaultsThenTheOverlayReplacesOnlyWhatItNames) {
  const GameSetting defaults;
  EXPECT_EQ(defaults.GemMaxSlot, 4);
  EXPECT_EQ(defaults.MaxEnergy, 30);
  EXPECT_FLOAT_EQ(defaults.valueRewardSharing, 0.3f);
  EXPECT_EQ(defaults.idBabyLobbySetFirst, "1");

  ContentFolder folder;
  WriteSmallCatalogue(folder);
  folder.Write("Data/Settings/GameSetting.json",
               R"({"GemMaxSlot": 5, "StartGold": 250, "StartListGem": ["gem_b", "gem_a", "gem_zz"]})");
  GameData data(folder.Assets());
  const GameSetting& s = data.setting();
  EXPECT_EQ(s.GemMaxSlot, 5);
  EXPECT_EQ(s.StartGold, 250);
  EXPECT_EQ(s.MaxEnergy, 30);
  // The unknown gem_zz is reported and left out, so the list has two entries and no gap. The order
  // is that of the settings file, with gem_b first, not that of the gem files.
  ASSERT_EQ(s.StartListGem.size(), 2u);
  EXPECT_EQ(s.StartListGem[0]->id, "gem_b");
  EXPECT_TRUE(HasProblem(data.problems(), "Data/Settings/GameSetting.json: GameSetting: StartListGem: no record \"gem_zz\""));
}

TEST(SettingsOverlay, ShippedSettingsEquipFiveGemsSpecialLast) {
  // Reads the shipped assets, so an edit to the starting gems or the slot count there has to be
  // matched here.
  GameData data(Engine::AssetSource(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"));
  const GameSetting& s = data.setting();
  EXPECT_EQ(s.GemMaxSlot, 5);
  ASSERT_EQ(s.StartListGem.size(), 5u);
  std::set<GemName> colours;
  for (size_t i = 0; i < 4; ++i) colours.insert(s.StartListGem[i]->gemName);
  // Comparing sets also rules out a repeated colour: the first four gems can make up these four
  // names only if each has a different one.
  EXPECT_EQ(colours, (std::set<GemName>{GemName::Physic, GemName::Magic, GemName::Mana, GemName::Heal}));
  EXPECT_TRUE(s.StartListGem[4]->isSpecialGem);
}

TEST(ContentErrors, DuplicatesAreReportedOnceAndTheFirstIsKept) {
  ContentFolder folder;
  folder.Write("Data/Item/01_first.json", R"({"id": "potion", "title": "first"})");
  folder.Write("Data/Item/02_second.json", R"({"id": "potion", "title": "second"})");
  folder.Write("Data/Currency/a.json", R"({"id": "a", "type": "GOLD", "icon": "one"})");
  folder.Write("Data/Currency/b.json", R"({"id": "b", "type": "GOLD", "icon": "two"})");
  folder.Write("Data/Campaign/ModeNormalData.json", R"({"dictMode": {"m_keys": [1, 2],
      "m_values": [{"arrStage": [{"id": "s1", "title": "one"}]}, {"arrStage": [{"id": "s1", "title": "two"}]}]}})");
  GameData data(folder.Assets());
  const StaticData& s = data.staticData();
  EXPECT_EQ(s.itemData.GetData("potion")->title, "first");
  EXPECT_EQ(s.itemData.Data.size(), 1u);
  EXPECT_EQ(CountProblems(data.problems(), "Data/Item/02_second.json: potion: duplicate id (first in Data/Item/01_first.json)"), 1u);
  EXPECT_EQ(s.currencyStaticData.GetData(Currency::GOLD)->icon, "one");
  // These two files have different ids but the same type, so the clash is on the key made from the
  // type. The id check alone would let both through.
  EXPECT_EQ(CountProblems(data.problems(), "Data/Currency/b.json: b: duplicate key dictkey1 (first in Data/Currency/a.json)"), 1u);
  EXPECT_EQ(s.campaignData.GetStageData("s1")->title, "one");
  EXPECT_EQ(CountProblems(data.problems(), "ModeNormalData.json: s1: duplicate stage id"), 1u);
  // One problem for each of the three clashes, so none is reported again under another text.
  EXPECT_EQ(data.problems().size(), 3u);
}

TEST(ContentErrors, DanglingReferencesBadFilesAndBadMembersAreReportedAndLoadingGoesOn) {
  ContentFolder folder;
  folder.Write("Data/Gem/01_g.json", R"({"id": "g", "normalSkill": "ghost", "arrSkills": ["ghost2"], "gemName": "Purple",
                                        "baseValue": "ten", "colour": 3})");
  folder.Write("Data/Gem/02_broken.json", "{\"id\": \"broken\",\n  \"icon\": }");
  folder.Write("Data/Gem/03_ok.json", R"({"id": "ok", "gemName": "Heal", "baseValue": 7})");
  folder.Write("Data/SkillGem/weird.json", R"({"id": "weird", "kind": "Teleport"})");
  GameData data(folder.Assets());
  const StaticData& s = data.staticData();
  const auto& p = data.problems();
  EXPECT_TRUE(HasProblem(p, "Data/Gem/01_g.json: g: normalSkill: no gem skill \"ghost\""));
  EXPECT_TRUE(HasProblem(p, "Data/Gem/01_g.json: g: arrSkills: no gem skill \"ghost2\""));
  EXPECT_TRUE(HasProblem(p, "Data/Gem/01_g.json: g: gemName: unknown value \"Purple\""));
  EXPECT_TRUE(HasProblem(p, "Data/Gem/01_g.json: g: baseValue: expected an integer"));
  EXPECT_TRUE(HasProblem(p, "Data/Gem/01_g.json: g: colour: not a member of this record"));
  // The file cannot be parsed, so there is no id to report and the place between the colons stays
  // empty. The message after them is not checked.
  EXPECT_TRUE(HasProblem(p, "Data/Gem/02_broken.json: : "));
  EXPECT_TRUE(HasProblem(p, "Data/SkillGem/weird.json: weird: kind: unknown kind \"Teleport\""));
  // What could be read is there; bad members keep their defaults; dangling references read as none.
  EXPECT_EQ(s.gemData.GetData("g")->normalSkill, nullptr);
  EXPECT_EQ(s.gemData.GetData("g")->gemName, GemName::Physic);
  EXPECT_EQ(s.gemData.GetData("ok")->baseValue, 7);
  // The records are g and ok. A file that cannot be parsed adds no record at all, while one with
  // bad members still does.
  EXPECT_EQ(s.gemData.Data.size(), 2u);
}

TEST(DesignRecords, RequireLevelUnlockStarRepeatsItsLastEntry) {
  BabyBossData baby;
  EXPECT_EQ(baby.RequireLevelUnlockStar(4), 25);
  // The index counts from 0, so 2 is the last entry, and 3 and 4 lie past the end and give 9
  // again.
  baby.requireLevelUnlockStar = {3, 6, 9};
  EXPECT_EQ(baby.RequireLevelUnlockStar(2), 9);
  EXPECT_EQ(baby.RequireLevelUnlockStar(3), 9);
  EXPECT_EQ(baby.RequireLevelUnlockStar(4), 9);
}

TEST(DynamicValueTest, ChapterWritesOutsideTheRangeAreIgnoredAndNegativeResets) {
  // These values are static and outlive a test, so this one begins from a known state.
  DynamicValue::Reset();
  GameSetting settings;  // chapters 1..3
  DynamicValue::settings = &settings;
  // Supplies the chapter while none is selected. That is why a negative write and a Reset both
  // bring the selection back to 2.
  DynamicValue::currentChapterLevel = [] { return 2; };
  EXPECT_EQ(DynamicValue::SelectedChapterLevel(), 2);
  DynamicValue::SetSelectedChapterLevel(3);
  for (int ignored : {0, 4}) {
    DynamicValue::SetSelectedChapterLevel(ignored);
    EXPECT_EQ(DynamicValue::SelectedChapterLevel(), 3) << ignored;
  }
  DynamicValue::SetSelectedChapterLevel(-1);
  EXPECT_EQ(DynamicValue::SelectedChapterLevel(), 2);

  DynamicValue::SelectedStageId = "s1";
  DynamicValue::SlotIndex = 2;
  DynamicValue::SetSelectedChapterLevel(1);
  DynamicValue::Reset();
  EXPECT_EQ(DynamicValue::SelectedStageId, "");
  EXPECT_EQ(DynamicValue::SlotIndex, -1);
  EXPECT_EQ(DynamicValue::SelectedChapterLevel(), 2);
  // The settings object is local to this test, and its address would dangle for later ones. Reset
  // leaves currentChapterLevel in place, as the 2 above shows, so both are cleared by hand.
  DynamicValue::settings = nullptr;
  DynamicValue::currentChapterLevel = nullptr;
}

TEST(LanguageTable, ParsesQuotedCellsAndStopsAtAnEmptyLine) {
  // One input covers many rules: a byte order mark, spaces around names and keys, both kinds of
  // line end, a comma and doubled quotes inside a quoted cell, and text after the closing quote,
  // which is dropped. Row b has an empty vn cell, which reads as empty text. The blank line ends
  // the table before c.
  LanguageTable t = ParseLanguageCsv("\xEF\xBB\xBFkey, vn ,en\r\n a ,\"x, \"\"y\"\"\"junk,plain\nb,,B\n\nc,C,C\n");
  EXPECT_EQ(t["a"]["vn"], "x, \"y\"");
  EXPECT_EQ(t["a"]["en"], "plain");
  EXPECT_EQ(t["b"]["vn"], "");
  EXPECT_EQ(t.count("c"), 0u);
}

// The checks read the table as the game does: the first text of a key and the first column of a
// language code win.
TEST(LanguageTable, KeepsTheFirstTextOfARepeatedKeyOrLanguage) {
  LanguageTable t = ParseLanguageCsv("key,vn,en,vn\na,first,A,later column\na,second,B\n");
  EXPECT_EQ(t["a"]["vn"], "first");
  EXPECT_EQ(t["a"]["en"], "A");
}

TEST(ShippedContent, LoadsAndPassesEveryRule) {
  const Engine::AssetSource assets(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets");
  std::vector<ContentProblem> problems = CheckContent(assets);
  // Adds one failure for each problem and carries on, so a single run lists them all.
  for (const ContentProblem& p : problems) ADD_FAILURE() << p.Text();
  // A clean report must come from content that was read, not from empty tables.
  GameData data(assets);
  const StaticData& s = data.staticData();
  EXPECT_FALSE(s.gemData.Data.empty());
  EXPECT_FALSE(s.babyBossData.Data.empty());
  EXPECT_FALSE(s.itemData.Data.empty());
  EXPECT_FALSE(s.campaignData.GetDictStage().empty());
  EXPECT_FALSE(s.enemyData.Data.empty());
  EXPECT_FALSE(s.skillBossData.Data.empty());
  // Every stage needs an enemy that was found; an id without a matching record would leave null
  // here.
  for (const auto& [id, stage] : s.campaignData.GetDictStage()) EXPECT_NE(stage->enemyData, nullptr) << id;
}

}  // namespace
}  // namespace Vexlar
