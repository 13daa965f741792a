/*
 * Checks how owned gems, equipped slots, unlocked skills and equipped skills stay consistent
 * through first play, later operations, saving and loading. Each test builds a manager with Launch
 * over the fixture's store, where true starts a new profile and false reads what the store holds.
 * SaveToStore writes the manager's state back, so a save followed by Launch(false) is a full round
 * trip. Ids come from a counter in the fixture, which is why tests can name records such as "u1"
 * outright. Much of the checking compares pointers, because a slot must share the owned or
 * unlocked record and not hold an equal copy.
 */
#include "data/profile/GemDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/DesignRecords.h"
#include "data/profile/PrefsKey.h"
#include "data/profile/StoredValues.h"
#include "engine/Runtime.h"
#include "engine/random/Random.h"
#include "engine/util/Log.h"
#include "ProfileFixture.h"

namespace Vexlar {
namespace {

using Testing::ProfileFixture;

// The order matters: the four normal gems come first and the special one last. Tests take the
// first four as the normal gems, and cutting the starting list to four drops the special gem.
const std::vector<std::string> kStartGems = {"gem_physic", "gem_magic", "gem_mana", "gem_heal", "gem_special"};
// Runs parallel to kStartGems: entry i is the free skill that starting gem i gets on first play.
const std::vector<std::string> kFirstSkills = {"skill_physic_heavy_strike", "skill_magic_fire_bolt",
                                               "skill_mana_surge", "skill_heal_bloom",
                                               "skill_special_prism_burst"};
// The four keys that together hold the gem part of a profile; a round trip is compared over all of
// them.
const std::vector<std::string> kGemKeys = {std::string(ProfileKey::GemEquip), std::string(ProfileKey::GemAcquire),
                                           std::string(ProfileKey::SkillEquip),
                                           std::string(ProfileKey::SkillAcquire)};

// A gem manager over the fixture's store, counting the changes it reports.
struct GemDataManagerTest : ProfileFixture, ::testing::Test {
  // Counts calls of the manager's change callback. Tests set it to zero, or take a difference, to
  // see whether one operation reported a change.
  int changes = 0;
  std::unique_ptr<GemDataManager> gems;

  // Destroys the previous manager first, so references from an earlier Launch are dead afterwards.
  // The counters are cleared before construction, so whatever the constructor reports or posts is
  // still there to be checked. The store is left alone, which lets the new manager read what the
  // last one saved.
  GemDataManager& Launch(bool isFirstPlay) {
    gems.reset();
    changes = 0;
    events.clear();
    gems = std::make_unique<GemDataManager>(MakeContext(isFirstPlay), [this] { ++changes; });
    return *gems;
  }

  // Goes through a writer's batch, so the store changes only when the batch is applied. Needs a
  // manager made by Launch.
  void SaveToStore() {
    ProfileWriter writer;
    gems->Save(writer);
    store.Apply(writer.batch());
  }

  // The raw text under each key, so that two saves can be compared character by character.
  std::map<std::string, std::string> StoredKeys() const {
    std::map<std::string, std::string> out;
    for (const std::string& key : kGemKeys) out[key] = store.GetString(key);
    return out;
  }

  // Keeps only the first four starting gems, leaving the last slot free.
  void StartWithFourGems() {
    // Must run before Launch, which hands out the starting gems. The slot count is untouched, so
    // slot 4 of 0 to 4 stays empty.
    setting.StartListGem.resize(4);
  }

  const GemData* Catalogue(const std::string& gemId) const { return catalogue().gemData.dict.at(gemId); }
};

// An empty slot shows as "-", so the position of a gap is compared along with the ids.
std::vector<std::string> GemIds(const std::vector<GemDataManager::GemPtr>& gems) {
  std::vector<std::string> out;
  for (const auto& gem : gems) out.push_back(gem ? gem->gemId : "-");
  return out;
}

std::vector<std::string> SkillIds(const std::vector<GemDataManager::SkillPtr>& skills) {
  std::vector<std::string> out;
  for (const auto& skill : skills) out.push_back(skill ? skill->skillId : "-");
  return out;
}

// Counts lines and not occurrences: a line holding the text twice adds one.
size_t CountLines(const Engine::LogCapture& log, const std::string& text) {
  return static_cast<size_t>(std::count_if(log.lines().begin(), log.lines().end(),
                                           [&](const auto& line) { return line.text.find(text) != std::string::npos; }));
}

// Every equipped skill belongs to the gem of its slot and is the very record of the unlocked list.
void ExpectSkillSlotsMatchGems(const GemDataManager& gems) {
  // A failed ASSERT here leaves only this helper, not the calling test. It guards the loop below,
  // which uses one index for both lists.
  ASSERT_EQ(gems.EquipUserSkill.size(), gems.EquipUserGem.size());
  for (size_t i = 0; i < gems.EquipUserGem.size(); ++i) {
    const auto& gem = gems.EquipUserGem[i];
    const auto& skill = gems.EquipUserSkill[i];
    if (!gem) {
      EXPECT_EQ(skill, nullptr) << "slot " << i;
      continue;
    }
    ASSERT_NE(skill, nullptr) << "slot " << i;
    EXPECT_EQ(skill->uGemId, gem->id) << "slot " << i;
    // Kept in one local so that the begin and end used below belong to the same vector.
    std::vector<GemDataManager::SkillPtr> unlocked = gems.GetUserSkills(gem->id);
    // Compares pointers, so a skill with equal fields but its own record fails.
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), skill), unlocked.end()) << "slot " << i;
  }
}

// --- First play ---------------------------------------------------------------------------------

TEST_F(GemDataManagerTest, FirstPlayOwnsEquipsAndArmsEveryStartingGemInOrder) {
  GemDataManager& g = Launch(true);

  EXPECT_EQ(GemIds(g.AcquireUserGem), kStartGems);
  EXPECT_EQ(GemIds(g.EquipUserGem), kStartGems);
  EXPECT_EQ(SkillIds(g.EquipUserSkill), kFirstSkills);
  for (size_t i = 0; i < kStartGems.size(); ++i) {
    const auto& gem = g.AcquireUserGem[i];
    EXPECT_EQ(gem->level, setting.StartGemLevel);
    // Ids are drawn in pairs: slot 0 has gem "u1" and skill "u2", slot 1 has "u3" and "u4", up to
    // gem "u9" and skill "u10" in slot 4. Other tests rely on this numbering.
    EXPECT_EQ(gem->id, "u" + std::to_string(2 * i + 1));  // a gem, then its free skill
    EXPECT_EQ(g.EquipUserGem[i], gem) << "an equipped slot is the owned record itself";
    ASSERT_EQ(g.GetUserSkills(gem->id).size(), 1u);
    EXPECT_EQ(g.EquipUserSkill[i], g.GetUserSkills(gem->id)[0]);
  }
  ExpectSkillSlotsMatchGems(g);

  // All five unlocks come before the first equip; the events are not interleaved gem by gem.
  std::vector<EventID> expected(5, EventID::UNLOCK_GEM_SKILL);
  expected.insert(expected.end(), 5, EventID::CHANGE_GEM_SKILL);
  EXPECT_EQ(EventIds(), expected);
  // The cast throws if the payload is of another type. Event 0 is the unlock for the first
  // starting gem.
  const auto& payload = std::any_cast<const DataUnlockSkill&>(events[0].second);
  EXPECT_EQ(payload.skillId, kFirstSkills[0]);
  EXPECT_EQ(payload.newUserSkill, g.GetUserSkills("u1")[0]);
  EXPECT_GT(changes, 0);
}

TEST_F(GemDataManagerTest, FirstPlayLogsAndSkipsStartingGemsPastTheSlots) {
  // Three slots for five starting gems leaves two over, hence the two log lines expected below.
  // The capture has to exist before Launch, as the logging happens while the manager is built.
  setting.GemMaxSlot = 3;
  Engine::LogCapture log;
  GemDataManager& g = Launch(true);

  // A starting gem without a slot is not merely left unequipped: it is not owned either.
  EXPECT_EQ(GemIds(g.AcquireUserGem), std::vector<std::string>(kStartGems.begin(), kStartGems.begin() + 3));
  EXPECT_EQ(GemIds(g.EquipUserGem), GemIds(g.AcquireUserGem));
  EXPECT_EQ(CountLines(log, "Out of range : max slot gem"), 2u);
}

TEST_F(GemDataManagerTest, FirstPlayStartsFromNothingWhateverTheStoreHeld) {
  // A gem and skill from an earlier profile. With first play set, neither may show up beside the
  // new ones.
  store.SetString(std::string(ProfileKey::GemAcquire), R"([{"id":"old","gemId":"gem_magic","level":9}])");
  store.SetString(std::string(ProfileKey::SkillAcquire),
                  R"({"old":[{"id":"s","skillId":"skill_magic_hex","uGemId":"old"}]})");
  GemDataManager& g = Launch(true);
  EXPECT_EQ(GemIds(g.AcquireUserGem), kStartGems);
  EXPECT_FALSE(g.DictUserSkillData.contains("old"));
}

// --- Operations ---------------------------------------------------------------------------------

TEST_F(GemDataManagerTest, UnlockGemGivesOneRecordPerDesignId) {
  GemDataManager& g = Launch(true);
  changes = 0;
  // "u3" is the gem_magic given on first play. Asking again returns the id it already has, and the
  // requested level 7 is ignored.
  EXPECT_EQ(g.UnlockGem("gem_magic", 7), "u3");
  EXPECT_EQ(g.UnlockGem("gem_removed", 1), "");
  EXPECT_EQ(g.AcquireUserGem.size(), 5u);
  EXPECT_EQ(g.GetData("u3")->level, 1) << "unlocking an owned gem changes nothing";
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(g.GetData("nope"), nullptr);
}

TEST_F(GemDataManagerTest, SelectGemFillsTheFirstFreeSlotUntilFull) {
  StartWithFourGems();
  GemDataManager& g = Launch(true);
  // Unlocking only makes the gem owned; it takes a slot when SelectGem puts it there.
  const std::string special = g.UnlockGem("gem_special", 1);

  struct Case {
    std::string uGemId;
    bool ok;
    std::string message;
  };
  const std::vector<Case> steps = {
      {"nope", false, "Select Unit Fail : not available or full slot"},
      {special, true, "Update Success"},
      {special, false, "Select Unit Fail : not available or full slot"},  // every slot is now taken
  };
  for (const Case& step : steps) {
    SCOPED_TRACE(step.uGemId);
    // The difference per step shows that a success reports exactly one change and a refusal none.
    const int before = changes;
    const auto slotsBefore = g.EquipUserGem;
    std::string message;
    EXPECT_EQ(g.SelectGem(step.uGemId, message), step.ok);
    EXPECT_EQ(message, step.message);
    EXPECT_EQ(changes - before, step.ok ? 1 : 0);
    if (!step.ok) {
      EXPECT_EQ(g.EquipUserGem, slotsBefore);
    }
  }
  EXPECT_EQ(g.EquipUserGem[4], g.GetData(special));
  // Starts at 0 so that the -1 below proves the call writes its output even when it finds no free
  // slot.
  int32_t slot = 0;
  EXPECT_FALSE(g.CheckEquipGemSlotEmpty(slot));
  EXPECT_EQ(slot, -1);
}

TEST_F(GemDataManagerTest, SelectGemDoesNotRefuseAGemAlreadyEquipped) {
  StartWithFourGems();
  GemDataManager& g = Launch(true);
  int32_t slot = -1;
  ASSERT_TRUE(g.CheckEquipGemSlotEmpty(slot));
  EXPECT_EQ(slot, 4);
  std::string message;
  // "u1" already sits in slot 0. Selecting it again puts the same record into slot 4 as well, so
  // code that walks the slots can meet one gem twice.
  EXPECT_TRUE(g.SelectGem("u1", message));
  EXPECT_EQ(g.EquipUserGem[4], g.EquipUserGem[0]);
}

TEST_F(GemDataManagerTest, EquipSkillAnswersForEachReason) {
  StartWithFourGems();
  GemDataManager& g = Launch(true);
  const std::string special = g.UnlockGem("gem_special", 1);  // owned, not equipped
  ASSERT_TRUE(g.UnlockSkill(special, "skill_special_purge"));
  ASSERT_TRUE(g.UnlockSkill("u1", "skill_physic_sunder"));
  // Index 0 is the free skill from first play, so the one just unlocked is at index 1.
  const std::string sunder = g.GetUserSkills("u1")[1]->id;
  const std::string specialSkill = g.GetUserSkills(special)[0]->id;

  struct Case {
    std::string uSkillId, uGemId;
    bool ok;
    std::string message;
  };
  // The two messages tell the causes apart. "Slot not available" means that no slot holds the gem;
  // the other means the gem is in a slot but the skill is not among its unlocked ones. "u4" is the
  // free skill of gem "u3".
  const std::vector<Case> cases = {
      {sunder, "u1", true, "Update Success"},
      {"u4", "u1", false, "Select Unit Fail : not available or full slot"},  // another gem's skill
      {"nope", "u1", false, "Select Unit Fail : not available or full slot"},
      {sunder, "nope", false, "Slot not available"},
      {specialSkill, special, false, "Slot not available"},  // owned but in no slot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uSkillId + " on " + c.uGemId);
    events.clear();
    const auto skillsBefore = g.EquipUserSkill;
    std::string message;
    EXPECT_EQ(g.EquipSkill(c.uSkillId, c.uGemId, message), c.ok);
    EXPECT_EQ(message, c.message);
    if (c.ok) {
      EXPECT_EQ(EventIds(), std::vector<EventID>{EventID::CHANGE_GEM_SKILL});
    } else {
      EXPECT_TRUE(events.empty());
      // A refusal must leave every skill slot pointing at the record it had before.
      EXPECT_EQ(g.EquipUserSkill, skillsBefore);
    }
  }
  EXPECT_EQ(g.EquipUserSkill[0]->skillId, "skill_physic_sunder");
  EXPECT_TRUE(g.IsSkillEquipped(sunder));
  EXPECT_FALSE(g.IsSkillEquipped("u2"));
  // Two kinds of id meet here: IsSkillEquipped takes the id of the player's record, while
  // GetSkillActive returns the catalogue's skill, whose id is the design id.
  EXPECT_EQ(g.GetSkillActive("u1")->id, "skill_physic_sunder");
  // The gem has an unlocked skill, but without a slot it has no active one.
  EXPECT_EQ(g.GetSkillActive(special), nullptr);
}

TEST_F(GemDataManagerTest, UnlockSkillOncePerGemAndSkill) {
  GemDataManager& g = Launch(true);
  // Drops the first-play events and changes, so only the cases below are counted.
  events.clear();
  changes = 0;

  struct Case {
    std::string uGemId, skillId;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"u1", "skill_physic_sunder", true},
      {"u1", "skill_physic_sunder", false},   // already unlocked
      {"u1", "skill_physic_heavy_strike", false},
      {"nope", "skill_physic_sunder", false},  // not an owned gem
      {"u1", "skill_unknown", false},          // not in the catalogue
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uGemId + " " + c.skillId);
    EXPECT_EQ(g.UnlockSkill(c.uGemId, c.skillId), c.ok);
  }
  // One success among five calls gives one event and one change; the refusals are silent.
  EXPECT_EQ(EventIds(), std::vector<EventID>{EventID::UNLOCK_GEM_SKILL});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(SkillIds(g.GetUserSkills("u1")),
            (std::vector<std::string>{"skill_physic_heavy_strike", "skill_physic_sunder"}));
  // A refused unlock must not leave an empty list behind under the unknown gem's id.
  EXPECT_FALSE(g.DictUserSkillData.contains("nope"));
}

TEST_F(GemDataManagerTest, UnlockSkillByIdGoesToTheEquippedGemOfferingIt) {
  GemDataManager& g = Launch(true);
  events.clear();
  // This overload names no gem: the manager finds the equipped gem whose catalogue list has the
  // skill, here gem_mana, which is "u5".
  EXPECT_TRUE(g.UnlockSkill("skill_mana_focus"));
  EXPECT_EQ(g.GetUserSkills("u5").back()->skillId, "skill_mana_focus");
  EXPECT_FALSE(g.UnlockSkill("skill_mana_focus"));
  EXPECT_FALSE(g.UnlockSkill("skill_mana_basic")) << "a normal skill is not in any gem's list";
  // Only the first call posts; the repeat and the normal skill add nothing.
  ASSERT_EQ(events.size(), 1u);
  const auto& payload = std::any_cast<const DataUnlockSkill&>(events[0].second);
  EXPECT_EQ(payload.skillId, "skill_mana_focus");
  EXPECT_EQ(payload.newUserSkill->uGemId, "u5");

  GemDataManager::SkillPtr found;
  EXPECT_TRUE(g.IsUnlockSkill("skill_mana_focus", found));
  EXPECT_EQ(found, payload.newUserSkill);
  // The output still holds the skill found above, so the null checked next shows that a miss
  // clears it.
  EXPECT_FALSE(g.IsUnlockSkill("skill_mana_friend_call", found));
  EXPECT_EQ(found, nullptr);
}

TEST_F(GemDataManagerTest, GetUserSkillsOfAGemWithoutSkillsStoresNothing) {
  // Nothing is stored and this is not a first play, so no gem "u1" exists.
  GemDataManager& g = Launch(false);
  EXPECT_TRUE(g.GetUserSkills("u1").empty());
  // Looking up a missing gem must not insert an entry, or a mere read would alter the unlocked
  // lists.
  EXPECT_TRUE(g.DictUserSkillData.empty());
}

TEST_F(GemDataManagerTest, LooksUpTheSpecialAndTheNormalGems) {
  GemDataManager& g = Launch(true);
  // The fifth starting gem, 2 * 4 + 1 = 9. This is the player's record id, whereas GetGemSpecial
  // below returns the catalogue entry with its design id.
  EXPECT_EQ(g.GetUGemIdSpecial(), "u9");
  ASSERT_NE(g.GetGemSpecial(), nullptr);
  EXPECT_EQ(g.GetGemSpecial()->id, "gem_special");
  EXPECT_EQ(g.GetIconGemSpecial(), "gem_special");
  EXPECT_EQ(GemIds(g.GetListNormalGem()), std::vector<std::string>(kStartGems.begin(), kStartGems.begin() + 4));
  EXPECT_EQ(g.GetGemNameByUGemId("u3"), GemName::Magic);
  EXPECT_EQ(g.GetGemNameByUGemId("nope"), GemName::None);
  EXPECT_EQ(g.GetSkillBasic("u1"), Catalogue("gem_physic")->normalSkill);
  EXPECT_EQ(g.GetSkillBasic("nope"), nullptr);
}

TEST_F(GemDataManagerTest, NoSpecialGemEquippedAnswersNone) {
  StartWithFourGems();
  GemDataManager& g = Launch(true);
  EXPECT_EQ(g.GetUGemIdSpecial(), std::nullopt);
  EXPECT_EQ(g.GetGemSpecial(), nullptr);
  EXPECT_EQ(g.GetIconGemSpecial(), "");
}

TEST_F(GemDataManagerTest, RandomGemIsANormalGemFromTheSharedGenerator) {
  GemDataManager& g = Launch(true);
  EXPECT_EQ(g.GetRandomExcepSpecial(), g.EquipUserGem[0]) << "without a runtime: the first slot";

  // Creating the runtime is enough for the manager to draw from its generator; nothing is passed
  // in. The fixed seed makes the draws the same in each run.
  Engine::Runtime runtime;
  runtime.random().Seed(11);
  std::set<std::string> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(g.GetRandomExcepSpecial()->gemId);
  // Comparing the whole set checks both sides at once: each of the four normal gems turns up in
  // 200 draws, and the special one does not.
  EXPECT_EQ(drawn, (std::set<std::string>(kStartGems.begin(), kStartGems.begin() + 4)));
}

TEST_F(GemDataManagerTest, AnEmptyStoreLoadsAsEmptySlotsWithoutAChange) {
  GemDataManager& g = Launch(false);
  EXPECT_EQ(g.EquipUserGem, std::vector<GemDataManager::GemPtr>(5));
  EXPECT_EQ(g.EquipUserSkill, std::vector<GemDataManager::SkillPtr>(5));
  EXPECT_EQ(changes, 0);
}

TEST_F(GemDataManagerTest, RandomGemWithNoNormalGemIsNull) {
  GemDataManager& g = Launch(false);
  // With no equipped gem to choose from the answer is null, so callers have to check it.
  EXPECT_EQ(g.GetRandomExcepSpecial(), nullptr);
}

TEST_F(GemDataManagerTest, ResetLevelGemReportsOnlyARealChange) {
  GemDataManager& g = Launch(true);
  changes = 0;
  g.ResetLevelGem();
  EXPECT_EQ(changes, 0);
  // Raised through the owned list but read below through the slot. Both are the same record, so
  // one reset serves both.
  g.AcquireUserGem[2]->level = 12;
  g.ResetLevelGem();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(g.EquipUserGem[2]->level, setting.StartGemLevel);
}

// --- Store ---------------------------------------------------------------------------------------

TEST_F(GemDataManagerTest, SaveAndLoadGiveTheSameProfileAndTheSameText) {
  // Leaves a free slot so that the special gem can be unlocked later, out of step with first play.
  // Its id is then "u10", since the eight starting ids and the extra skill "u9" come first.
  StartWithFourGems();
  GemDataManager& first = Launch(true);
  std::string message;
  ASSERT_TRUE(first.UnlockSkill("u1", "skill_physic_sunder"));
  ASSERT_TRUE(first.EquipSkill(first.GetUserSkills("u1")[1]->id, "u1", message));
  const std::string special = first.UnlockGem("gem_special", 3);  // "u10": sorts before "u3"
  ASSERT_TRUE(first.UnlockSkill(special, "skill_special_purge"));
  ASSERT_TRUE(first.SelectGem(special, message));
  ASSERT_TRUE(first.EquipSkill(first.GetUserSkills(special)[0]->id, special, message));
  // Owned index 1 is gem "u3". The level has to survive the round trip, which is checked further
  // down.
  first.AcquireUserGem[1]->level = 4;
  SaveToStore();
  const auto savedText = StoredKeys();

  // Copied as plain strings because the next Launch destroys the manager that `first` refers to.
  const std::vector<std::string> owned = GemIds(first.AcquireUserGem);
  const std::vector<std::string> equipped = GemIds(first.EquipUserGem);
  const std::vector<std::string> skills = SkillIds(first.EquipUserSkill);

  GemDataManager& second = Launch(false);
  EXPECT_EQ(changes, 0) << "a sound profile loads without a change";
  EXPECT_EQ(GemIds(second.AcquireUserGem), owned);
  EXPECT_EQ(GemIds(second.EquipUserGem), equipped);
  EXPECT_EQ(SkillIds(second.EquipUserSkill), skills);
  EXPECT_EQ(second.GetData("u3")->level, 4);
  EXPECT_EQ(second.GetData(special)->level, 3);
  for (size_t i = 0; i < second.EquipUserGem.size(); ++i) {
    // An equipped gem is saved in full in two keys. Loading must join the two again by id, or a
    // later level change would reach only one of them.
    EXPECT_EQ(second.EquipUserGem[i], second.GetData(second.EquipUserGem[i]->id)) << "slot " << i;
  }
  ExpectSkillSlotsMatchGems(second);

  SaveToStore();
  EXPECT_EQ(StoredKeys(), savedText);

  // The unlocked lists keep the order they were made in, not the order of their keys.
  SaveJson unlocked = SaveJson::parse(savedText.at(std::string(ProfileKey::SkillAcquire)));
  std::vector<std::string> order;
  for (auto it = unlocked.begin(); it != unlocked.end(); ++it) order.push_back(it.key());
  // Sorted as text, "u10" would come directly after "u1"; here it stays last, where it was made.
  EXPECT_EQ(order, (std::vector<std::string>{"u1", "u3", "u5", "u7", special}));
}

TEST_F(GemDataManagerTest, SavesTheDocumentedShapes) {
  // Two slots and one gem, so the saved text also shows that an empty slot is written as null. The
  // strings are compared whole, which fixes the order of the fields too.
  setting.GemMaxSlot = 2;
  setting.StartListGem = {Catalogue("gem_physic")};
  Launch(true);
  SaveToStore();
  EXPECT_EQ(store.GetString(std::string(ProfileKey::GemEquip)), R"([{"id":"u1","gemId":"gem_physic","level":1},null])");
  EXPECT_EQ(store.GetString(std::string(ProfileKey::GemAcquire)), R"([{"id":"u1","gemId":"gem_physic","level":1}])");
  EXPECT_EQ(store.GetString(std::string(ProfileKey::SkillEquip)),
            R"([{"id":"u2","skillId":"skill_physic_heavy_strike","uGemId":"u1"},null])");
  EXPECT_EQ(store.GetString(std::string(ProfileKey::SkillAcquire)),
            R"({"u1":[{"id":"u2","skillId":"skill_physic_heavy_strike","uGemId":"u1"}]})");
}

// A profile saved with fewer gem or skill slots than this release has (or with one slot key lost)
// keeps its unlocked skills and has its free slots filled again.
TEST_F(GemDataManagerTest, ShortSlotArraysAreFilledAgainWithoutLosingSkills) {
  struct Case {
    std::string name;
    // Edits the two parsed slot arrays in place. Setting one to null stands for a lost key, and
    // the loop below then deletes it from the store.
    std::function<void(SaveJson& gemEquip, SaveJson& skillEquip)> damage;
    bool keepsChosenSkill;  // whether u1's chosen skill (not its first) survives
  };
  auto truncate = [](SaveJson& array, size_t n) {
    SaveJson out = SaveJson::array();
    for (size_t i = 0; i < n; ++i) out.push_back(array[i]);
    array = out;
  };
  // A choice of skill is kept only in the skill slots, so it is lost just where that key is gone,
  // and the gem falls back to its first unlocked skill. In the case with another order, gem_mana
  // alone is left in slot 0 while the skill slots keep their old order. The chosen skill of "u1"
  // must still follow its gem, so skills cannot be matched by position.
  const std::vector<Case> cases = {
      {"gem slots missing", [](SaveJson& g, SaveJson&) { g = nullptr; }, true},
      {"gem slots short", [&](SaveJson& g, SaveJson&) { truncate(g, 3); }, true},
      {"gem slots hold another order", [&](SaveJson& g, SaveJson&) { g = SaveJson::array({g[2]}); }, true},
      {"skill slots missing", [](SaveJson&, SaveJson& s) { s = nullptr; }, false},
      {"skill slots short", [&](SaveJson&, SaveJson& s) { truncate(s, 2); }, true},
      {"both missing", [](SaveJson& g, SaveJson& s) { g = s = nullptr; }, false},
      {"gem slots longer", [](SaveJson& g, SaveJson&) { g.push_back(g[0]); g.push_back(nullptr); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.DeleteAll();
    // Restarts the ids, so that the first gem is "u1" in every case.
    idCounter = 0;
    Launch(true);
    ASSERT_TRUE(gems->UnlockSkill("u1", "skill_physic_sunder"));
    std::string message;
    ASSERT_TRUE(gems->EquipSkill(gems->GetUserSkills("u1")[1]->id, "u1", message));
    SaveToStore();

    SaveJson gemEquip = SaveJson::parse(store.GetString(std::string(ProfileKey::GemEquip)));
    SaveJson skillEquip = SaveJson::parse(store.GetString(std::string(ProfileKey::SkillEquip)));
    c.damage(gemEquip, skillEquip);
    for (auto [key, value] : {std::pair{ProfileKey::GemEquip, &gemEquip}, std::pair{ProfileKey::SkillEquip, &skillEquip}}) {
      if (value->is_null()) store.DeleteKey(std::string(key));
      else store.SetString(std::string(key), value->dump());
    }

    GemDataManager& g = Launch(false);
    // Mending the slots counts as a change to the profile, unlike loading a sound one.
    EXPECT_GT(changes, 0);
    EXPECT_EQ(g.EquipUserGem.size(), 5u);
    std::set<std::string> equippedKinds;
    for (const auto& gem : g.EquipUserGem) {
      ASSERT_NE(gem, nullptr);
      EXPECT_EQ(gem, g.GetData(gem->id));
      equippedKinds.insert(gem->gemId);
    }
    // Five slots holding five different kinds means that no gem was filled in twice. The longer
    // array, which repeats slot 0, is cut back to the five slots.
    EXPECT_EQ(equippedKinds, std::set<std::string>(kStartGems.begin(), kStartGems.end()));
    EXPECT_EQ(g.DictUserSkillData.size(), 5u);
    EXPECT_EQ(g.GetUserSkills("u1").size(), 2u);
    ExpectSkillSlotsMatchGems(g);
    EXPECT_EQ(g.GetSkillActive("u1")->id, c.keepsChosenSkill ? "skill_physic_sunder" : "skill_physic_heavy_strike");
    EXPECT_TRUE(events.empty()) << "mending a profile at load posts nothing";
  }
}

TEST_F(GemDataManagerTest, FillingSlotsTakesOwnedGemsInAcquisitionOrder) {
  store.SetString(std::string(ProfileKey::GemAcquire),
                  R"([{"id":"a","gemId":"gem_mana","level":1},{"id":"b","gemId":"gem_physic","level":1},)"
                  R"({"id":"c","gemId":"gem_magic","level":1}])");
  // Only "b" has a slot. It keeps slot 0, then the owned list is walked in order: "a" goes to slot
  // 1, "b" is passed over as already equipped, and "c" goes to slot 2. Slots 3 and 4 have no gem
  // left to take.
  store.SetString(std::string(ProfileKey::GemEquip), R"([{"id":"b","gemId":"gem_physic","level":1}])");
  GemDataManager& g = Launch(false);
  EXPECT_EQ(GemIds(g.EquipUserGem), (std::vector<std::string>{"gem_physic", "gem_mana", "gem_magic", "-", "-"}));
  EXPECT_EQ(g.EquipUserSkill, std::vector<GemDataManager::SkillPtr>(5)) << "no skills unlocked, none equipped";
}

TEST_F(GemDataManagerTest, AnUnreadableKeyIsKeptAsideAndTheRestLoads) {
  struct Case {
    std::string key;
    std::string text;
  };
  // Covers text that does not parse as well as valid JSON of the wrong shape: an object for a
  // list, a list for an object, a word for a level, and null or numbers where records belong.
  const std::vector<Case> cases = {
      {std::string(ProfileKey::GemEquip), "[{\"id\":"},
      {std::string(ProfileKey::GemEquip), R"({"id":"u1"})"},
      {std::string(ProfileKey::GemAcquire), "garbage"},
      {std::string(ProfileKey::GemAcquire), R"([{"id":"u1","gemId":"gem_physic","level":"high"}])"},
      {std::string(ProfileKey::GemAcquire), R"([null])"},
      {std::string(ProfileKey::SkillEquip), R"([1,2,3,4,5])"},
      {std::string(ProfileKey::SkillAcquire), R"([{"id":"u2"}])"},
      {std::string(ProfileKey::SkillAcquire), R"({"u1":{"id":"u2"}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " = " + c.text);
    store.DeleteAll();
    notices.str("");
    idCounter = 0;
    Launch(true);
    SaveToStore();
    // Spoils one key of an otherwise sound profile, so whatever else goes missing was lost through
    // that key.
    store.SetString(c.key, c.text);

    GemDataManager& g = Launch(false);
    EXPECT_EQ(store.GetString(c.key + ".corrupt"), c.text);
    EXPECT_NE(notices.str().find(c.key), std::string::npos);
    EXPECT_EQ(g.EquipUserGem.size(), 5u);
    EXPECT_EQ(g.EquipUserSkill.size(), 5u);
    // Owned gems come from their own key, so damage to another key must not cost the player a gem.
    if (c.key != ProfileKey::GemAcquire) {
      EXPECT_EQ(GemIds(g.AcquireUserGem), kStartGems);
    }
    if (c.key != ProfileKey::SkillAcquire) {
      EXPECT_EQ(g.DictUserSkillData.size(), 5u);
    }
    SaveToStore();
    EXPECT_EQ(store.GetString(c.key + ".corrupt"), c.text) << "a save leaves the kept copy alone";
  }
}

// Content removed from the catalogue: the player's record stays in the profile, the game leaves it out.
TEST_F(GemDataManagerTest, GemsMissingFromTheCatalogueAreKeptButLeftOut) {
  // Also searched for in the saved text at the end, so it has to match the saved form exactly,
  // field order included.
  const std::string removed = R"({"id":"r","gemId":"gem_removed","level":2})";
  store.SetString(std::string(ProfileKey::GemAcquire),
                  "[" + removed + R"(,{"id":"p","gemId":"gem_physic","level":1},)" +
                      R"({"id":"s","gemId":"gem_special","level":1},{"id":"m","gemId":"gem_magic","level":1}])");
  // The array has its full length, so its nulls are slots left empty and are not refilled,
  // although "m" is owned and free. Compare the short arrays above, which are filled up.
  store.SetString(std::string(ProfileKey::GemEquip),
                  "[" + removed + R"(,{"id":"p","gemId":"gem_physic","level":1},null,null,)" +
                      R"({"id":"s","gemId":"gem_special","level":1}])");
  store.SetString(std::string(ProfileKey::SkillEquip),
                  R"([{"id":"k","skillId":"skill_gone","uGemId":"r"},null,null,null,null])");
  store.SetString(std::string(ProfileKey::SkillAcquire), R"({"r":[{"id":"k","skillId":"skill_gone","uGemId":"r"}]})");
  Engine::LogCapture log;
  GemDataManager& g = Launch(false);

  EXPECT_EQ(g.RecordOf(*g.GetData("r")), nullptr);
  // Leaves out "r" as unknown to the catalogue, "s" as the special gem and "m" because it is in no
  // slot.
  EXPECT_EQ(GemIds(g.GetListNormalGem()), std::vector<std::string>{"gem_physic"});
  // Only one candidate remains, so the result does not depend on the draw.
  EXPECT_EQ(g.GetRandomExcepSpecial()->id, "p");
  EXPECT_EQ(g.GetUGemIdSpecial(), "s");
  EXPECT_EQ(g.GetGemNameByUGemId("r"), GemName::None);
  EXPECT_EQ(g.GetSkillBasic("r"), nullptr);
  EXPECT_EQ(g.GetSkillActive("r"), nullptr);
  // Repeats a look-up that meets the removed gem, to show that it adds no further log lines.
  for (int i = 0; i < 3; ++i) g.GetListNormalGem();
  EXPECT_EQ(CountLines(log, "gem_removed"), 1u) << "logged once, not at every look-up";
  EXPECT_EQ(CountLines(log, "skill_gone"), 1u);

  SaveToStore();
  EXPECT_NE(store.GetString(std::string(ProfileKey::GemAcquire)).find(removed), std::string::npos);
  EXPECT_NE(store.GetString(std::string(ProfileKey::GemEquip)).find(removed), std::string::npos);
  EXPECT_NE(store.GetString(std::string(ProfileKey::SkillAcquire)).find("skill_gone"), std::string::npos);
}

TEST_F(GemDataManagerTest, RefillingSlotsPassesOverGemsMissingFromTheCatalogue) {
  // No slots are stored, so they are filled from the owned gems. "r" is skipped without using up a
  // slot, and "p" lands in slot 0.
  store.SetString(std::string(ProfileKey::GemAcquire),
                  R"([{"id":"r","gemId":"gem_removed","level":1},{"id":"p","gemId":"gem_physic","level":1}])");
  GemDataManager& g = Launch(false);
  EXPECT_EQ(GemIds(g.EquipUserGem), (std::vector<std::string>{"gem_physic", "-", "-", "-", "-"}));
  // Being passed over does not remove the gem from the owned list.
  EXPECT_EQ(g.AcquireUserGem.size(), 2u);
}

TEST_F(GemDataManagerTest, AnEquippedCopyWithoutAnOwnedRecordStaysAsItWas) {
  store.SetString(std::string(ProfileKey::GemEquip),
                  R"([{"id":"x","gemId":"gem_heal","level":6},null,null,null,null])");
  store.SetString(std::string(ProfileKey::SkillEquip), R"([null,null,null,null,null])");
  GemDataManager& g = Launch(false);
  ASSERT_NE(g.EquipUserGem[0], nullptr);
  // With no owned record to join to, the stored copy is used with its own level.
  EXPECT_EQ(g.EquipUserGem[0]->level, 6);
  // The equipped copy is not added to the owned gems, so looking it up by id finds nothing.
  EXPECT_EQ(g.GetData("x"), nullptr);
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace Vexlar
