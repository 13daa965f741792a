/*
 * Checks the manager of a player's companions: what the first play gives, how three stored keys
 * are read on later launches, how team, level, fragment and unlock calls answer, and what a save
 * writes. Launch builds a manager over the store as it stands, so a test can fill the store
 * beforehand, or save and launch again. A successful team or level call has to post its event and
 * report one change, while a refused one must leave the saved text as it was. Owned companions
 * have ids of their own, such as u1, apart from the catalogue id in bbId.
 */
#include "data/profile/BabyBossDataManager.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventID.h"
#include "data/DesignRecords.h"
#include "data/StaticData.h"
#include "data/profile/PrefsKey.h"
#include "data/profile/ProfileFixture.h"
#include "data/profile/StoredValues.h"
#include "engine/util/Log.h"

namespace Vexlar {
namespace {

using Testing::ProfileFixture;

// Held as strings so that a test can append to them, as it does for the copy stored under
// ".corrupt".
const std::string kEquip(ProfileKey::BabyBossEquip);
const std::string kAcquire(ProfileKey::BabyBossAcquire);
const std::string kFragment(ProfileKey::BabyBossFragment);

// A profile store, a manager over it and the number of changes it reported.
struct BabyBossFixture {
  ProfileFixture profile;
  std::unique_ptr<BabyBossDataManager> manager;
  int changes = 0;

  const BabyBossData* Record(std::string_view bbId) const { return profile.catalogue().babyBossData.GetData(bbId); }

  // Starts a launch over the store as it is now.
  BabyBossDataManager& Launch(bool isFirstPlay) {
    // The old manager is destroyed first, so two are never alive over the same store and the new
    // one starts from what was stored.
    manager.reset();
    // The callback holds the address of this fixture, so the fixture must not be moved while the
    // manager lives.
    manager = std::make_unique<BabyBossDataManager>(profile.MakeContext(isFirstPlay), [this] { ++changes; });
    return *manager;
  }

  // What a save would write, key and text in write order.
  std::vector<std::pair<std::string, std::string>> Saved() const {
    // Saving fills only this writer. The store stays as it is, so a test can compare saves without
    // affecting a later launch.
    ProfileWriter writer;
    manager->Save(writer);
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& op : writer.batch().Ops()) out.emplace_back(op.entry.key, op.entry.stringValue);
    return out;
  }

  void SaveToStore() {
    ProfileWriter writer;
    manager->Save(writer);
    profile.store.Apply(writer.batch());
  }

  // Clears the events, the change count and both check counters. Call it after the preparing
  // steps, so that only the call under test is counted.
  void ForgetEvents() {
    profile.events.clear();
    changes = 0;
    profile.upgradeBabyChecks = 0;
    profile.unlockBabyChecks = 0;
  }
};

// Owns valkyrie ("u1", level 1) and thoerys ("u2", level 1), nothing equipped.
struct TwoOwned : BabyBossFixture {
  // The settings have to be complete before the launch, because the first play turns them into
  // owned companions. The ids u1 and u2 follow the order of the starting list.
  explicit TwoOwned(int32_t maxLevel = 25) {
    profile.setting.StartListOwnerBB = {Record("bb_valkyrie"), Record("bb_thoerys")};
    profile.setting.equipBBCount = 0;
    profile.setting.MaxLevelBabyBoss = maxLevel;
    Launch(true);
    ForgetEvents();
  }
};

std::vector<std::string> CatalogueIds(const StaticData& catalogue) {
  std::vector<std::string> ids;
  for (const BabyBossData* record : catalogue.babyBossData.Data) ids.push_back(record->id);
  return ids;
}

// Keeps the dictionary's own order, which the tests compare. With bb_kiana and bb_valkyrie stored,
// bb_eri has to come after them, so a container sorted by id would not do.
std::vector<std::string> FragIds(const BabyBossDataManager& manager) {
  std::vector<std::string> ids;
  for (const auto& [bbId, count] : manager.FragBabyBossDict) ids.push_back(bbId);
  return ids;
}

// An empty slot gives "", the same mark ArrayIdEquipped uses, so both arrays can be compared with
// one expected list.
std::vector<std::string> SlotIds(const BabyBossDataManager& manager) {
  std::vector<std::string> ids;
  for (const auto& baby : manager.EquipUserBabyBoss) ids.push_back(baby ? baby->id : "");
  return ids;
}

TEST(BabyBossFirstPlay, GivesStartingFragmentsCompanionsAndTeam) {
  struct Case {
    const char* name;
    int32_t startFragment;
    int32_t equipCount;
    int32_t expectFragment;
    std::vector<std::string> expectSlots;
  };
  const std::vector<Case> cases = {
      {"one equipped", 3, 1, 3, {"u1", "", ""}},
      {"negative starting fragments read as none", -4, 2, 0, {"u1", "u2", ""}},
      {"more to equip than owned", 0, 5, 0, {"u1", "u2", ""}},
      {"none equipped", 0, 0, 0, {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BabyBossFixture f;
    f.profile.setting.StartBBFragment = c.startFragment;
    f.profile.setting.equipBBCount = c.equipCount;
    f.profile.setting.StartListOwnerBB = {f.Record("bb_valkyrie"), f.Record("bb_thoerys")};
    BabyBossDataManager& m = f.Launch(true);

    // Each companion in the catalogue gets a fragment entry, owned or not.
    EXPECT_EQ(FragIds(m), CatalogueIds(f.profile.catalogue()));
    for (const auto& [bbId, count] : m.FragBabyBossDict) EXPECT_EQ(count, c.expectFragment) << bbId;
    ASSERT_EQ(m.AcquireUserBabyBoss.size(), 2u);
    EXPECT_EQ(m.AcquireUserBabyBoss[0]->bbId, "bb_valkyrie");
    EXPECT_EQ(m.AcquireUserBabyBoss[1]->bbId, "bb_thoerys");
    for (const auto& baby : m.AcquireUserBabyBoss) EXPECT_EQ(baby->level, 1);
    // The team has three slots, filled from the front in the order of ownership. Asking for five
    // with two owned fills two and leaves the last empty.
    EXPECT_EQ(SlotIds(m), c.expectSlots);
    EXPECT_EQ(m.ArrayIdEquipped, c.expectSlots);
  }
}

TEST(BabyBossFirstPlay, ReplacesWhatTheStoreHeld) {
  BabyBossFixture f;
  f.profile.store.SetString(kAcquire, R"([{"id":"old","bbId":"bb_kiana","level":9}])");
  f.profile.store.SetString(kEquip, R"(["old","old","old"])");
  f.profile.store.SetString(kFragment, R"({"bb_kiana":40})");
  f.profile.setting.StartListOwnerBB = {f.Record("bb_valkyrie")};
  f.profile.setting.equipBBCount = 1;
  // The stored texts above are readable, so it is the first-play flag alone that makes the manager
  // drop them.
  BabyBossDataManager& m = f.Launch(true);

  ASSERT_EQ(m.AcquireUserBabyBoss.size(), 1u);
  EXPECT_EQ(m.AcquireUserBabyBoss[0]->id, "u1");
  // The old team referred to companions that are no longer owned.
  EXPECT_EQ(m.ArrayIdEquipped, (std::vector<std::string>{"u1", "", ""}));
  EXPECT_EQ(m.GetFragCount("bb_kiana"), 0);
}

TEST(BabyBossLoad, EmptyStoreIsAnEmptyCollectionWithStartingFragments) {
  BabyBossFixture f;
  f.profile.setting.StartBBFragment = 2;
  f.profile.setting.StartListOwnerBB = {f.Record("bb_valkyrie")};  // a gift only on the first play
  BabyBossDataManager& m = f.Launch(false);

  EXPECT_TRUE(m.AcquireUserBabyBoss.empty());
  EXPECT_EQ(m.ArrayIdEquipped, (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(SlotIds(m), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(FragIds(m), CatalogueIds(f.profile.catalogue()));
  EXPECT_EQ(m.GetFragCount("bb_armala"), 2);
  // A missing key is a normal state and raises no notice, unlike one that cannot be read.
  EXPECT_TRUE(f.profile.notices.str().empty());
}

TEST(BabyBossLoad, StoredFragmentsKeepTheirOrderAndNewCompanionsAreAddedAfter) {
  BabyBossFixture f;
  f.profile.setting.StartBBFragment = 1;
  f.profile.store.SetString(kFragment, R"({"bb_kiana":-3,"bb_valkyrie":12})");
  BabyBossDataManager& m = f.Launch(false);

  // The expected order is the stored ids as stored, then the rest of the catalogue in its own
  // order.
  std::vector<std::string> expect = {"bb_kiana", "bb_valkyrie"};
  for (const std::string& id : CatalogueIds(f.profile.catalogue()))
    if (id != "bb_kiana" && id != "bb_valkyrie") expect.push_back(id);
  EXPECT_EQ(FragIds(m), expect);
  EXPECT_EQ(m.GetFragCount("bb_kiana"), -3);  // as stored
  EXPECT_EQ(m.GetFragCount("bb_valkyrie"), 12);
  // Not in the stored text, so it gets the starting count of 1.
  EXPECT_EQ(m.GetFragCount("bb_eri"), 1);
}

TEST(BabyBossLoad, EquippedListIsFittedToTheSlots) {
  const std::string owned =
      R"([{"id":"a","bbId":"bb_valkyrie","level":1},{"id":"b","bbId":"bb_thoerys","level":1}])";
  struct Case {
    const char* name;
    const char* stored;  // null: key missing
    std::vector<std::string> expect;
  };
  const std::vector<Case> cases = {
      {"missing", nullptr, {"", "", ""}},
      {"exact, with null and blank", R"(["b",null," "])", {"b", "", ""}},
      {"longer: extras ignored", R"(["a","b","","a"])", {"a", "b", ""}},
      {"shorter: kept and padded", R"(["b"])", {"b", "", ""}},
      {"id of no owned companion", R"(["ghost","a",""])", {"", "a", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BabyBossFixture f;
    f.profile.store.SetString(kAcquire, owned);
    // A null row leaves the key out altogether, which is a different case from storing an empty
    // list.
    if (c.stored != nullptr) f.profile.store.SetString(kEquip, c.stored);
    BabyBossDataManager& m = f.Launch(false);

    // Three slots come out of each list. The long row loses its fourth entry, ["b"] is padded with
    // two blanks, and "ghost" is blanked in place, so that "a" stays in slot 1 and does not move
    // up.
    EXPECT_EQ(m.ArrayIdEquipped, c.expect);
    EXPECT_EQ(SlotIds(m), c.expect);
    // Slots point at the owned records themselves, so a level-up shows in the team.
    for (const auto& baby : m.EquipUserBabyBoss)
      if (baby) {
        EXPECT_EQ(baby, m.GetUserBabyBossData(baby->bbId));
      }
    EXPECT_TRUE(f.profile.notices.str().empty());
  }
}

TEST(BabyBossLoad, LevelsReadAsStoredButNeverBelowOne) {
  BabyBossFixture f;
  f.profile.store.SetString(
      kAcquire,
      R"([{"id":"a","bbId":"bb_valkyrie","level":0},{"id":"b","bbId":"bb_thoerys","level":-7},{"id":"c","bbId":"bb_kiana","level":40}])");
  Engine::LogCapture log;
  BabyBossDataManager& m = f.Launch(false);

  ASSERT_EQ(m.AcquireUserBabyBoss.size(), 3u);
  EXPECT_EQ(m.AcquireUserBabyBoss[0]->level, 1);
  EXPECT_EQ(m.AcquireUserBabyBoss[1]->level, 1);
  // Loading raises levels below 1 but does not cut high ones: 40 is kept, although Levelup stops
  // at 25.
  EXPECT_EQ(m.AcquireUserBabyBoss[2]->level, 40);
  EXPECT_TRUE(log.Contains("level -7"));
}

TEST(BabyBossLoad, CompanionMissingFromTheCatalogueIsKeptButNotLevelled) {
  BabyBossFixture f;
  f.profile.store.SetString(
      kAcquire, R"([{"id":"a","bbId":"bb_retired","level":4},{"id":"b","bbId":"bb_valkyrie","level":2}])");
  f.profile.store.SetString(kEquip, R"(["a","b",""])");
  f.profile.store.SetString(kFragment, R"({"bb_retired":6})");
  Engine::LogCapture log;
  BabyBossDataManager& m = f.Launch(false);

  ASSERT_EQ(m.AcquireUserBabyBoss.size(), 2u);
  // An owned companion can lack a catalogue record, so callers of RecordOf have to expect null.
  EXPECT_EQ(m.RecordOf(*m.AcquireUserBabyBoss[0]), nullptr);
  EXPECT_EQ(m.RecordOf(*m.AcquireUserBabyBoss[1]), f.Record("bb_valkyrie"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "bb_retired"));
  EXPECT_EQ(m.ArrayIdEquipped, (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(m.GetFragCount("bb_retired"), 6);

  std::string message;
  EXPECT_FALSE(m.Levelup("a", message));
  // The id follows the text without a space, so "a" makes "ida".
  EXPECT_EQ(message, "Not available Unit ida");
  EXPECT_EQ(m.AcquireUserBabyBoss[0]->level, 4);

  const auto saved = f.Saved();
  // Entry 1 is the owned list and entry 2 the fragments, in write order. Both have to keep the
  // unknown companion, or one launch with a smaller catalogue would cost the player what they own.
  EXPECT_NE(saved[1].second.find(R"({"id":"a","bbId":"bb_retired","level":4})"), std::string::npos);
  EXPECT_NE(saved[2].second.find(R"("bb_retired":6)"), std::string::npos);
}

TEST(BabyBossLoad, UnreadableKeyIsSetAsideAndStartsEmpty) {
  struct Case {
    const char* name;
    std::string key;
    const char* stored;
  };
  const std::vector<Case> cases = {
      {"equip not JSON", kEquip, "[\"a\","},
      {"equip an object", kEquip, R"({"0":"a"})"},
      {"equip holds a number", kEquip, R"(["a",7])"},
      {"owned with a null entry", kAcquire, R"([null])"},
      {"owned an object", kAcquire, R"({"id":"a"})"},
      {"owned level is text", kAcquire, R"([{"id":"a","bbId":"bb_valkyrie","level":"high"}])"},
      {"fragments an array", kFragment, R"([1,2])"},
      {"fragment count fractional", kFragment, R"({"bb_valkyrie":1.5})"},
      {"fragment count text", kFragment, R"({"bb_valkyrie":"9"})"},
  };
  // Good texts for all three keys. Each row then spoils one of them, so the checks below can show
  // that damage to the fragments or the team leaves the owned companions readable.
  const std::string goodOwned = R"([{"id":"a","bbId":"bb_valkyrie","level":3}])";
  const std::string goodEquip = R"(["a","",""])";
  const std::string goodFragment = R"({"bb_valkyrie":8})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BabyBossFixture f;
    f.profile.store.SetString(kAcquire, goodOwned);
    f.profile.store.SetString(kEquip, goodEquip);
    f.profile.store.SetString(kFragment, goodFragment);
    f.profile.store.SetString(c.key, c.stored);
    BabyBossDataManager& m = f.Launch(false);

    // The unreadable text is kept word for word under a second key, so it is not lost when the
    // next save overwrites the first.
    EXPECT_EQ(f.profile.store.GetString(c.key + ".corrupt"), c.stored);
    EXPECT_NE(f.profile.notices.str().find("'" + c.key + "'"), std::string::npos) << f.profile.notices.str();
    if (c.key == kAcquire) {
      EXPECT_TRUE(m.AcquireUserBabyBoss.empty());
      EXPECT_EQ(m.ArrayIdEquipped, (std::vector<std::string>{"", "", ""}));  // nothing left to point at
    } else {
      ASSERT_EQ(m.AcquireUserBabyBoss.size(), 1u);
      EXPECT_EQ(m.AcquireUserBabyBoss[0]->level, 3);
    }
    if (c.key == kEquip) {
      EXPECT_EQ(m.GetEquipCount(), 0);
    }
    if (c.key != kEquip && c.key != kAcquire) {
      EXPECT_EQ(m.ArrayIdEquipped[0], "a");
    }
    // 8 is the count in the good text. When that key is set aside, the count falls back to the
    // starting one, which is 0 here.
    EXPECT_EQ(m.GetFragCount("bb_valkyrie"), c.key == kFragment ? 0 : 8);
    // Whatever was stored, loading ends with an entry for each companion in the catalogue.
    EXPECT_EQ(FragIds(m).size(), CatalogueIds(f.profile.catalogue()).size());
  }
}

TEST(BabyBossLoad, NumberWhereJsonBelongsIsSetAside) {
  BabyBossFixture f;
  // The key holds a number where text is expected. It is set aside as a number too, which is why
  // the copy is read back with GetInt.
  f.profile.store.SetInt(kFragment, 5);
  BabyBossDataManager& m = f.Launch(false);

  EXPECT_EQ(f.profile.store.GetInt(kFragment + ".corrupt"), 5);
  EXPECT_NE(f.profile.notices.str().find(kFragment), std::string::npos);
  EXPECT_EQ(m.GetFragCount("bb_valkyrie"), 0);
}

// One answer of the team and level operations, given a TwoOwned profile (MaxLevelBabyBoss 25).
struct OperationCase {
  const char* name;
  std::function<void(BabyBossDataManager&)> setup;  // before the call; its events are not counted
  std::function<bool(BabyBossDataManager&, std::string&)> call;
  bool ok;
  std::string message;
  std::vector<EventID> events;
};

TEST(BabyBossOperations, AnswerAsTheTableSays) {
  // Puts u1, u2 and u1 into slots 0 to 2. The team is then full, and it shows that one companion
  // may hold two slots.
  auto fill = [](BabyBossDataManager& m) {
    std::string ignored;
    for (int32_t slot = 0; slot < 3; ++slot) m.Select(slot % 2 == 0 ? "u1" : "u2", slot, ignored);
  };
  // Where two refusals apply, the row fixes which one is given: "ghost" in slot 9 is answered as
  // not owned, so ownership has to be checked before the slot.
  const std::vector<OperationCase> cases = {
      {"select into the first empty slot", nullptr, [](auto& m, auto& msg) { return m.Select("u2", msg); }, true,
       "Update Success", {EventID::CHANGE_TEAM_BABY_BOSS}},
      {"select one not owned", nullptr, [](auto& m, auto& msg) { return m.Select("ghost", msg); }, false,
       "Select Unit Fail : not available or full slot", {}},
      {"select with every slot full", fill, [](auto& m, auto& msg) { return m.Select("u1", msg); }, false,
       "Select Unit Fail : not available or full slot", {}},
      {"select the empty-slot mark", nullptr, [](auto& m, auto& msg) { return m.Select("", msg); }, false,
       "Select Unit Fail : not available or full slot", {}},
      {"select by slot", nullptr, [](auto& m, auto& msg) { return m.Select("u1", 2, msg); }, true, "Update Success",
       {EventID::CHANGE_TEAM_BABY_BOSS}},
      {"select by slot replaces", fill, [](auto& m, auto& msg) { return m.Select("u2", 0, msg); }, true,
       "Update Success", {EventID::CHANGE_TEAM_BABY_BOSS}},
      {"select by slot, not owned", nullptr, [](auto& m, auto& msg) { return m.Select("ghost", 0, msg); }, false,
       "Unit is'nt acquire", {}},
      {"select by slot, not owned and bad slot", nullptr, [](auto& m, auto& msg) { return m.Select("ghost", 9, msg); },
       false, "Unit is'nt acquire", {}},
      {"select by slot past the last", nullptr, [](auto& m, auto& msg) { return m.Select("u1", 3, msg); }, false,
       "Slot not available", {}},
      {"select by negative slot", nullptr, [](auto& m, auto& msg) { return m.Select("u1", -1, msg); }, false,
       "Slot not available", {}},
      {"level up", nullptr, [](auto& m, auto& msg) { return m.Levelup("u1", msg); }, true, "Levelup success!",
       {EventID::BABY_BOSS_LEVELUP}},
      {"level up one not owned", nullptr, [](auto& m, auto& msg) { return m.Levelup("ghost", msg); }, false,
       "Not available Unit idghost", {}},
      {"level up at the cap", [](auto& m) { m.AcquireUserBabyBoss[0]->level = 25; },
       [](auto& m, auto& msg) { return m.Levelup("u1", msg); }, false, "Unit max Level", {}},
  };
  for (const OperationCase& c : cases) {
    SCOPED_TRACE(c.name);
    TwoOwned f;
    if (c.setup) c.setup(*f.manager);
    // The setup posts events and counts changes as well, so they are cleared, and the saved text
    // is taken, only after it has run.
    f.ForgetEvents();
    const auto before = f.Saved();
    // No row expects this text, so each call has to write the message, whether it succeeds or
    // refuses.
    std::string message = "untouched";

    EXPECT_EQ(c.call(*f.manager, message), c.ok);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(f.profile.EventIds(), c.events);
    EXPECT_EQ(f.changes, c.ok ? 1 : 0);
    if (!c.ok) {
      EXPECT_EQ(f.Saved(), before);  // a refusal changes nothing
    }
  }
}

TEST(BabyBossOperations, SelectPutsTheOwnedRecordInBothArrays) {
  TwoOwned f;
  BabyBossDataManager& m = *f.manager;
  std::string message;
  ASSERT_TRUE(m.Select("u2", 1, message));
  ASSERT_TRUE(m.Select("u1", message));  // first empty slot is 0

  EXPECT_EQ(m.ArrayIdEquipped, (std::vector<std::string>{"u1", "u2", ""}));
  EXPECT_EQ(m.EquipUserBabyBoss[1], m.AcquireUserBabyBoss[1]);
  EXPECT_TRUE(m.IsEquipped("u2"));
  // The empty id marks a free slot. It must not count as equipped, even though slot 2 holds it at
  // this point.
  EXPECT_FALSE(m.IsEquipped(""));
  EXPECT_EQ(m.GetEquipCount(), 2);
  // Starts at a value that is not the answer, so the 2 below must have been written by the call.
  int32_t slot = 0;
  EXPECT_TRUE(m.CheckEquipSlotEmpty(slot));
  EXPECT_EQ(slot, 2);

  // Choosing a slot does not take the companion out of its earlier one, so u1 ends up in slots 0
  // and 1.
  ASSERT_TRUE(m.Select("u1", 1, message));  // replaces u2
  EXPECT_FALSE(m.IsEquipped("u2"));
  EXPECT_EQ(m.ArrayIdEquipped, (std::vector<std::string>{"u1", "u1", ""}));
}

TEST(BabyBossOperations, UnSelectEmptiesTheFirstSlotInBothArrays) {
  TwoOwned f;
  BabyBossDataManager& m = *f.manager;
  std::string message;
  m.Select("u1", 0, message);
  m.Select("u2", 1, message);
  m.Select("u1", 2, message);
  f.ForgetEvents();

  // u1 sits in slots 0 and 2, and one call frees only the first of them. It takes the second call
  // further down to remove it from the team.
  EXPECT_TRUE(m.UnSelect("u1"));
  EXPECT_EQ(m.ArrayIdEquipped, (std::vector<std::string>{"", "u2", "u1"}));
  EXPECT_EQ(SlotIds(m), (std::vector<std::string>{"", "u2", "u1"}));
  EXPECT_EQ(m.GetEquipCount(), 2);
  int32_t slot = -1;
  EXPECT_TRUE(m.CheckEquipSlotEmpty(slot));
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(f.profile.EventIds(), (std::vector<EventID>{EventID::CHANGE_TEAM_BABY_BOSS}));
  EXPECT_EQ(f.changes, 1);
  // The emptied slot takes the next selection.
  ASSERT_TRUE(m.Select("u2", message));
  EXPECT_EQ(m.ArrayIdEquipped[0], "u2");

  EXPECT_TRUE(m.UnSelect("u1"));
  f.ForgetEvents();
  EXPECT_FALSE(m.UnSelect("u1"));  // owned, no longer equipped
  EXPECT_FALSE(m.UnSelect("ghost"));
  EXPECT_FALSE(m.UnSelect(""));
  EXPECT_TRUE(f.profile.events.empty());
  EXPECT_EQ(f.changes, 0);
}

TEST(BabyBossOperations, LevelCapIsTheSettingButNeverPastTwentyFive) {
  struct Case {
    int32_t maxLevel;
    int32_t level;
    bool ok;
  };
  const std::vector<Case> cases = {
      {25, 24, true}, {25, 25, false}, {100, 25, false}, {100, 24, true}, {10, 9, true}, {10, 10, false}, {10, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("max " + std::to_string(c.maxLevel) + ", level " + std::to_string(c.level));
    TwoOwned f(c.maxLevel);
    BabyBossDataManager& m = *f.manager;
    // Written straight into the record, so a level above the cap can be tried as well. Level 30
    // with a cap of 10 is refused and stays at 30; it is not lowered.
    m.AcquireUserBabyBoss[0]->level = c.level;
    std::string message;

    // The lower of the setting and 25: a setting of 100 gives 25, a setting of 10 gives 10.
    EXPECT_EQ(m.EffectiveMaxLevel(), std::min(c.maxLevel, 25));
    EXPECT_EQ(m.Levelup("u1", message), c.ok);
    EXPECT_EQ(message, c.ok ? "Levelup success!" : "Unit max Level");
    EXPECT_EQ(m.AcquireUserBabyBoss[0]->level, c.ok ? c.level + 1 : c.level);
  }
}

TEST(BabyBossFragments, AddFragChangesOnlyExistingEntries) {
  struct Case {
    const char* name;
    std::string bbId;
    int32_t number;
    int32_t expect;
    bool posts;
  };
  const std::vector<Case> cases = {
      {"adds", "bb_kiana", 7, 7, true},
      {"spends below zero", "bb_kiana", -10, -10, true},
      {"no entry", "bb_unknown", 7, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoOwned f;
    BabyBossDataManager& m = *f.manager;
    // Taken beforehand because neither adding to an unknown id nor asking for its count may create
    // an entry.
    const size_t entries = m.FragBabyBossDict.size();
    m.AddFrag(c.bbId, c.number);

    EXPECT_EQ(m.GetFragCount(c.bbId), c.expect);
    EXPECT_EQ(m.FragBabyBossDict.size(), entries);
    EXPECT_EQ(f.profile.EventIds(), c.posts ? std::vector<EventID>{EventID::CHANGE_FRAG} : std::vector<EventID>{});
    EXPECT_EQ(f.changes, c.posts ? 1 : 0);
    EXPECT_EQ(f.profile.unlockBabyChecks, c.posts ? 1 : 0);
    EXPECT_EQ(f.profile.upgradeBabyChecks, c.posts ? 1 : 0);
  }
}

TEST(BabyBossFragments, CountStaysInRange) {
  TwoOwned f;
  BabyBossDataManager& m = *f.manager;
  // Two of these make 4,000,000,000, more than the int32_t limit of 2,147,483,647. The count has
  // to stop at that limit, since plain signed addition would overflow.
  m.AddFrag("bb_kiana", 2'000'000'000);
  m.AddFrag("bb_kiana", 2'000'000'000);
  EXPECT_EQ(m.GetFragCount("bb_kiana"), std::numeric_limits<int32_t>::max());
}

TEST(BabyBossUnlock, NewCompanionIsOwnedAndOwnedOneGivesFragments) {
  TwoOwned f;
  BabyBossDataManager& m = *f.manager;
  // The number of fragments that a companion the player already owns turns into when it is
  // unlocked again.
  f.profile.setting.BBtoFrag = 5;

  m.Unlock("bb_kiana", 1);
  BabyBossDataManager::BabyPtr kiana;
  ASSERT_TRUE(m.IsUnlock("bb_kiana", kiana));
  // u1 and u2 went to the two starting companions, so the next id is u3.
  EXPECT_EQ(kiana->id, "u3");
  EXPECT_EQ(kiana->level, 1);
  EXPECT_EQ(m.GetFragCount("bb_kiana"), 0);
  EXPECT_EQ(f.profile.EventIds(), (std::vector<EventID>{EventID::UNLOCK_NEW_BABY_BOSS}));
  EXPECT_EQ(f.profile.upgradeBabyChecks, 1);
  EXPECT_EQ(f.changes, 1);

  f.ForgetEvents();
  m.Unlock("bb_kiana", 1);
  EXPECT_EQ(m.AcquireUserBabyBoss.size(), 3u);
  EXPECT_EQ(m.GetFragCount("bb_kiana"), 5);
  // The second unlock adds no companion but still posts its own event, after the one for the
  // fragments.
  EXPECT_EQ(f.profile.EventIds(), (std::vector<EventID>{EventID::CHANGE_FRAG, EventID::UNLOCK_NEW_BABY_BOSS}));
  EXPECT_EQ(f.profile.unlockBabyChecks, 1);
  // The counts fit one check of each kind for the added fragments, as AddFrag makes, and one more
  // upgrade check for the unlock itself.
  EXPECT_EQ(f.profile.upgradeBabyChecks, 2);

  f.ForgetEvents();
  BabyBossDataManager::BabyPtr none;
  // Loading keeps an owned companion that the catalogue lacks, but Unlock does not create one:
  // nothing is posted and nothing changes.
  m.Unlock("bb_not_in_catalogue", 1);
  EXPECT_FALSE(m.IsUnlock("bb_not_in_catalogue", none));
  EXPECT_EQ(none, nullptr);
  EXPECT_TRUE(f.profile.events.empty());
  EXPECT_EQ(f.changes, 0);
}

TEST(BabyBossUnlock, WorksWithoutTheProfileHooks) {
  BabyBossFixture f;
  // Called for the context it leaves in the profile, from which the test removes the hooks before
  // a manager is built on it.
  f.profile.MakeContext(false);
  f.profile.context->checkDataResourcesUpdateBaby = nullptr;
  f.profile.context->checkDataResourcesUnlockBaby = nullptr;
  f.profile.context->newId = nullptr;
  // The change callback is missing too, so the manager has to check each function before it calls
  // it.
  BabyBossDataManager m(*f.profile.context, nullptr);

  m.Unlock("bb_valkyrie", 1);
  m.Unlock("bb_valkyrie", 1);
  ASSERT_EQ(m.AcquireUserBabyBoss.size(), 1u);
  // Without newId the manager makes an id itself: 32 characters in five groups and 4 dashes make
  // 36.
  EXPECT_EQ(m.AcquireUserBabyBoss[0]->id.size(), 36u);  // a generated 8-4-4-4-12 id
  EXPECT_EQ(m.GetFragCount("bb_valkyrie"), f.profile.setting.BBtoFrag);
}

TEST(BabyBossSave, WritesTheThreeKeysInTheirShapes) {
  TwoOwned f;
  BabyBossDataManager& m = *f.manager;
  std::string message;
  m.Select("u2", 1, message);
  m.Levelup("u2", message);
  m.AddFrag("bb_valkyrie", 4);

  const auto saved = f.Saved();
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0].first, kEquip);
  // Free slots are written as empty text, so the array has three entries however many are
  // equipped.
  EXPECT_EQ(saved[0].second, R"(["","u2",""])");
  EXPECT_EQ(saved[1].first, kAcquire);
  EXPECT_EQ(saved[1].second,
            R"([{"id":"u1","bbId":"bb_valkyrie","level":1},{"id":"u2","bbId":"bb_thoerys","level":2}])");
  EXPECT_EQ(saved[2].first, kFragment);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // The entries of the other companions follow it and are not compared.
  EXPECT_EQ(saved[2].second.rfind(R"({"bb_valkyrie":4,)", 0), 0u) << saved[2].second;
}

TEST(BabyBossSave, NextLaunchReadsTheSameStateAndSavesTheSameText) {
  TwoOwned f;
  BabyBossDataManager& first = *f.manager;
  std::string message;
  first.Select("u2", 2, message);
  first.Select("u1", message);
  first.Levelup("u1", message);
  first.AddFrag("bb_eri", 9);
  first.AddFrag("bb_thoerys", -2);
  const auto firstSave = f.Saved();
  // Copies, because the next Launch destroys the manager that "first" refers to. The records are
  // read after that, so the copied pointers have to keep them alive.
  const auto owned = first.AcquireUserBabyBoss;
  const auto slots = first.ArrayIdEquipped;
  const auto fragments = first.FragBabyBossDict;
  f.SaveToStore();

  BabyBossDataManager& next = f.Launch(false);
  ASSERT_EQ(next.AcquireUserBabyBoss.size(), owned.size());
  for (size_t i = 0; i < owned.size(); ++i) {
    EXPECT_EQ(next.AcquireUserBabyBoss[i]->id, owned[i]->id);
    EXPECT_EQ(next.AcquireUserBabyBoss[i]->bbId, owned[i]->bbId);
    EXPECT_EQ(next.AcquireUserBabyBoss[i]->level, owned[i]->level);
  }
  EXPECT_EQ(next.ArrayIdEquipped, slots);
  EXPECT_EQ(SlotIds(next), slots);
  EXPECT_EQ(next.FragBabyBossDict, fragments);
  // The text has to be identical, so loading may not reorder entries or change a value that the
  // next save writes.
  EXPECT_EQ(f.Saved(), firstSave);
  EXPECT_TRUE(f.profile.notices.str().empty());
}

}  // namespace
}  // namespace Vexlar
