/*
 * Exercises the booster part of a player profile: which boosters are owned, how many units each
 * has, and which slots hold them. A test seeds the fixture's store where it needs to, builds a
 * manager through Launch, then compares the manager's lists, the recorded events, the change
 * counter or the stored text with what it expects. The round trip goes through SaveToStore and a
 * second Launch(false), because a new manager knows of earlier play only through the store.
 */
#include "data/profile/ItemDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/DesignRecords.h"
#include "data/profile/PrefsKey.h"
#include "data/profile/StoredValues.h"
#include "engine/util/Log.h"
#include "ProfileFixture.h"

namespace Vexlar {
namespace {

using Testing::ProfileFixture;

const std::string kAcquireKey(ProfileKey::ItemAcquire);
const std::string kEquipKey(ProfileKey::ItemEquip);

// A booster manager over the fixture's store, counting the changes it reports.
struct ItemDataManagerTest : ProfileFixture, ::testing::Test {
  int changes = 0;
  std::unique_ptr<ItemDataManager> items;

  // The old manager goes first, then the counter and events are cleared, and only then is the new
  // one built. What they hold afterwards therefore comes from the new load alone. A reference from
  // an earlier call is dead after the next one.
  ItemDataManager& Launch(bool isFirstPlay) {
    items.reset();
    changes = 0;
    events.clear();
    items = std::make_unique<ItemDataManager>(MakeContext(isFirstPlay), [this] { ++changes; });
    return *items;
  }

  // Save only fills the writer's batch; the store changes when that batch is applied. Call Launch
  // first, as items is null until then.
  void SaveToStore() {
    ProfileWriter writer;
    items->Save(writer);
    store.Apply(writer.batch());
  }

  std::vector<std::string> CatalogueIds() const {
    std::vector<std::string> out;
    for (const ItemData* item : catalogue().itemData.Data) out.push_back(item->id);
    return out;
  }

  // The stored owned list: every catalogue booster but the last, with the given quantity each.
  void StoreAllButLast(int quantity) {
    SaveJson owned = SaveJson::array();
    const std::vector<std::string> ids = CatalogueIds();
    // Written as i + 1 < size because size - 1 would wrap round for an empty catalogue. Four
    // boosters would give the records s0, s1 and s2.
    for (size_t i = 0; i + 1 < ids.size(); ++i)
      owned.push_back(ToJson(UserItemData{"s" + std::to_string(i), ids[i], quantity}));
    store.SetString(kAcquireKey, owned.dump());
  }
};

// An empty slot becomes "-", so slot lists can be compared position by position without touching a
// null pointer.
std::vector<std::string> ItemIds(const std::vector<ItemDataManager::ItemPtr>& items) {
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(item ? item->itemId : "-");
  return out;
}

TEST_F(ItemDataManagerTest, FirstPlayOwnsEveryCatalogueBoosterWithTheStartingUnits) {
  ItemDataManager& m = Launch(true);
  ASSERT_FALSE(CatalogueIds().empty());
  EXPECT_EQ(ItemIds(m.AcquireItems), CatalogueIds());
  for (const auto& item : m.AcquireItems) EXPECT_EQ(item->quantity, setting.startItemNumb);
  // New user ids follow catalogue order, u1 for the first booster, u2 for the second. Later tests
  // pick boosters by these ids.
  EXPECT_EQ(m.AcquireItems[0]->id, "u1");
  // A vector built from a size alone holds null pointers, so this expects the full number of
  // slots, each of them empty.
  EXPECT_EQ(m.EquipItems, std::vector<ItemDataManager::ItemPtr>(static_cast<size_t>(setting.ItemMaxSlot)));
  EXPECT_EQ(EventIds(), std::vector<EventID>(CatalogueIds().size(), EventID::UNLOCK_ITEM));
  EXPECT_GT(changes, 0);
}

TEST_F(ItemDataManagerTest, FirstPlayReplacesWhateverTheStoreHeld) {
  // Had the old record survived the first play, its 40 units and its slot would show up below.
  StoreAllButLast(40);
  store.SetString(kEquipKey, R"([{"id":"s0","itemId":"item_hp_potion","quantity":40},null,null,null])");
  ItemDataManager& m = Launch(true);
  EXPECT_EQ(ItemIds(m.AcquireItems), CatalogueIds());
  EXPECT_EQ(m.AcquireItems[0]->quantity, setting.startItemNumb);
  EXPECT_EQ(ItemIds(m.EquipItems), std::vector<std::string>(4, "-"));
}

// Boosters added to the catalogue after the profile was made arrive at the next launch.
TEST_F(ItemDataManagerTest, ALaterLoadUnlocksBoostersNewToTheCatalogue) {
  StoreAllButLast(7);
  ItemDataManager& m = Launch(false);
  EXPECT_EQ(ItemIds(m.AcquireItems), CatalogueIds());
  EXPECT_EQ(m.AcquireItems.front()->quantity, 7) << "owned boosters keep their units";
  EXPECT_EQ(m.AcquireItems.back()->quantity, setting.startItemNumb);
  // The stored records carry "s" ids, so the one booster missing from them takes the first id
  // handed out in this run.
  EXPECT_EQ(m.AcquireItems.back()->id, "u1");
  EXPECT_EQ(EventIds(), std::vector<EventID>{EventID::UNLOCK_ITEM});
  EXPECT_GT(changes, 0);
}

TEST_F(ItemDataManagerTest, UnlockRefusesOwnedAndUnknownBoosters) {
  ItemDataManager& m = Launch(true);
  // The first play has just raised its own unlock events and changes. Clearing them leaves only
  // what the refused calls might add.
  events.clear();
  changes = 0;
  EXPECT_FALSE(m.Unlock(CatalogueIds()[0]));
  EXPECT_FALSE(m.Unlock("item_removed"));
  EXPECT_EQ(m.AcquireItems.size(), CatalogueIds().size());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(changes, 0);
}

TEST_F(ItemDataManagerTest, SelectAnswersForEachSlotAndBooster) {
  ItemDataManager& m = Launch(true);
  const int32_t slots = setting.ItemMaxSlot;
  struct Case {
    std::string uItemId;
    int32_t slot;
    bool ok;
  };
  // The cases share one manager and run in order: u1 takes slot 0, then u3 pushes it out, which
  // the two checks after the loop rely on. Valid slots run from 0 to slots - 1, so -1 and slots
  // are the nearest values outside.
  const std::vector<Case> cases = {
      {"u1", 0, true},
      {"u2", slots - 1, true},
      {"u3", 0, true},  // replaces what the slot held
      {"u1", -1, false},
      {"u1", slots, false},
      {"nope", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uItemId + " in " + std::to_string(c.slot));
    events.clear();
    changes = 0;
    // A copy of the pointers, so a refused call is shown to leave the very same records in the
    // same slots.
    const auto before = m.EquipItems;
    std::string mess;
    EXPECT_EQ(m.Select(c.uItemId, c.slot, mess), c.ok);
    EXPECT_EQ(mess, c.ok ? "Update Success" : "Select Unit Fail : not available or full slot");
    if (c.ok) {
      EXPECT_EQ(m.EquipItems[static_cast<size_t>(c.slot)]->id, c.uItemId);
      EXPECT_EQ(EventIds(), std::vector<EventID>{EventID::CHANGE_ITEM});
      EXPECT_EQ(changes, 1);
    } else {
      EXPECT_EQ(m.EquipItems, before);
      EXPECT_TRUE(events.empty());
      EXPECT_EQ(changes, 0);
    }
  }
  EXPECT_TRUE(m.IsEquipped("u3"));
  EXPECT_FALSE(m.IsEquipped("u1"));
}

TEST_F(ItemDataManagerTest, UnSelectTakesTheDesignIdNotTheUserId) {
  ItemDataManager& m = Launch(true);
  std::string mess;
  ASSERT_TRUE(m.Select("u1", 2, mess));
  const std::string itemId = m.AcquireItems[0]->itemId;
  changes = 0;
  EXPECT_FALSE(m.UnSelect("u1"));
  EXPECT_TRUE(m.UnSelect(itemId));
  EXPECT_EQ(m.EquipItems[2], nullptr);
  EXPECT_FALSE(m.UnSelect(itemId)) << "nothing left to take out";
  // Three UnSelect calls were made but only the one that emptied a slot counts as a change.
  EXPECT_EQ(changes, 1);
}

TEST_F(ItemDataManagerTest, AddQuantityItemIsFlooredAtZero) {
  struct Case {
    int32_t start, add, expected;
  };
  // Both ends are held: 2 - 5 gives 0 instead of -3, and 2147483000 + 1000 would be 2147484000,
  // past the int32_t limit, so it stops at 2147483647. Adding 0 to 0 still reports one change.
  const std::vector<Case> cases = {{2, -5, 0}, {2, -2, 0}, {1, 3, 4}, {0, 0, 0}, {2147483000, 1000, 2147483647}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
    store.DeleteAll();
    ItemDataManager& m = Launch(true);
    m.AcquireItems[0]->quantity = c.start;
    changes = 0;
    m.AddQuantityItem(m.AcquireItems[0]->itemId, c.add);
    EXPECT_EQ(m.AcquireItems[0]->quantity, c.expected);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(m.isEnoughQuantity(m.AcquireItems[0]->itemId), c.expected > 0);
  }
}

TEST_F(ItemDataManagerTest, BoostersNotOwnedAreNeitherCountedNorChanged) {
  ItemDataManager& m = Launch(false);
  // The load has already unlocked the catalogue's boosters, so the list is emptied by hand to get
  // a player who owns none.
  m.AcquireItems.clear();
  changes = 0;
  m.AddQuantityItem("item_hp_potion", 5);
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(m.isEnoughQuantity("item_hp_potion"));
  // Starts as a real record so that the null checked below can only come from IsUnlock resetting
  // it.
  ItemDataManager::ItemPtr found = std::make_shared<UserItemData>();
  EXPECT_FALSE(m.IsUnlock("item_hp_potion", found));
  EXPECT_EQ(found, nullptr);
}

TEST_F(ItemDataManagerTest, SaveAndLoadGiveTheSameProfileAndTheSameText) {
  ItemDataManager& first = Launch(true);
  std::string mess;
  // Slots 1 and 3 are filled and slot 0 is left empty, which is why the stored array has to begin
  // with null: gaps keep their place in the text.
  ASSERT_TRUE(first.Select("u4", 1, mess));
  ASSERT_TRUE(first.Select("u2", 3, mess));
  first.AddQuantityItem(first.AcquireItems[3]->itemId, 5);
  SaveToStore();
  const std::string owned = store.GetString(kAcquireKey);
  const std::string equipped = store.GetString(kEquipKey);
  EXPECT_EQ(equipped.substr(0, 5), "[null");

  ItemDataManager& second = Launch(false);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ItemIds(second.AcquireItems), CatalogueIds());
  // Pointer equality, not equal contents: units added to the owned record are seen through the
  // slot as well.
  EXPECT_EQ(second.EquipItems[1], second.AcquireItems[3]) << "a slot is the owned record itself";
  EXPECT_EQ(second.EquipItems[1]->quantity, setting.startItemNumb + 5);
  EXPECT_EQ(second.EquipItems[3], second.AcquireItems[1]);
  SaveToStore();
  EXPECT_EQ(store.GetString(kAcquireKey), owned);
  EXPECT_EQ(store.GetString(kEquipKey), equipped);
}

TEST_F(ItemDataManagerTest, SlotArraysOfAnotherLengthKeepTheBoostersThatStillFit) {
  struct Case {
    std::string stored;
    std::vector<std::string> expected;
  };
  const std::string potion = R"({"id":"s0","itemId":"item_mana_potion","quantity":3})";
  // One entry is padded to four slots. In the second case six entries are stored, and the potion
  // at index 5 is dropped because the slots end at index 3.
  const std::vector<Case> cases = {
      {"[" + potion + "]", {"item_mana_potion", "-", "-", "-"}},
      {"[null," + potion + ",null,null,null," + potion + "]", {"-", "item_mana_potion", "-", "-"}},
      {"[]", {"-", "-", "-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    StoreAllButLast(3);
    store.SetString(kEquipKey, c.stored);
    ItemDataManager& m = Launch(false);
    EXPECT_EQ(ItemIds(m.EquipItems), c.expected);
    for (const auto& slot : m.EquipItems) {
      if (slot) {
        EXPECT_EQ(slot, m.AcquireItems[0]);
      }
    }
    EXPECT_GT(changes, 0);
  }
}

TEST_F(ItemDataManagerTest, StoredQuantitiesBelowZeroReadAsZero) {
  StoreAllButLast(-4);
  ItemDataManager& m = Launch(false);
  // The stored -4 is raised to 0, and the booster stays in the owned list.
  EXPECT_EQ(m.AcquireItems[0]->quantity, 0);
  EXPECT_FALSE(m.isEnoughQuantity(m.AcquireItems[0]->itemId));
}

TEST_F(ItemDataManagerTest, AnUnreadableKeyIsKeptAsideAndTheRestLoads) {
  struct Case {
    std::string key, text;
  };
  // The bad texts fail at different depths: broken JSON, an object where an array belongs, array
  // elements that are not records, and a field of the wrong type.
  const std::vector<Case> cases = {
      {kAcquireKey, "not json"},
      {kAcquireKey, R"({"id":"s0"})"},
      {kAcquireKey, R"([null])"},
      {kAcquireKey, R"([{"id":"s0","itemId":"item_hp_potion","quantity":"lots"}])"},
      {kEquipKey, "[{"},
      {kEquipKey, R"([1,2,3,4])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " = " + c.text);
    store.DeleteAll();
    notices.str("");
    StoreAllButLast(6);
    store.SetString(kEquipKey, R"([null,null,null,null])");
    // Both keys hold good data before one is overwritten, so a loss in the other key would show as
    // a fault spreading.
    store.SetString(c.key, c.text);

    ItemDataManager& m = Launch(false);
    EXPECT_EQ(store.GetString(c.key + ".corrupt"), c.text);
    EXPECT_NE(notices.str().find(c.key), std::string::npos);
    EXPECT_EQ(ItemIds(m.AcquireItems), CatalogueIds()) << "every booster is owned again";
    EXPECT_EQ(m.EquipItems.size(), 4u);
    if (c.key == kEquipKey) {
      EXPECT_EQ(m.AcquireItems[0]->quantity, 6) << "the owned list was not touched";
    }
  }
}

TEST_F(ItemDataManagerTest, BoostersMissingFromTheCatalogueAreKeptButNotEquipped) {
  const std::string removed = R"({"id":"r","itemId":"item_removed","quantity":2})";
  store.SetString(kAcquireKey, "[" + removed + "]");
  // Has to exist before Launch and outlive both Select calls, since the count of 1 below covers
  // the load and the two refusals together.
  Engine::LogCapture log;
  ItemDataManager& m = Launch(false);
  std::string mess;
  EXPECT_FALSE(m.Select("r", 0, mess));
  EXPECT_FALSE(m.Select("r", 1, mess));
  EXPECT_EQ(mess, "Select Unit Fail : not available or full slot");
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const auto& line) { return line.text.find("item_removed") != std::string::npos; }),
            1);
  EXPECT_TRUE(m.isEnoughQuantity("item_removed"));
  SaveToStore();
  // rfind with position 0 tests for a prefix. The unknown record must come back unchanged and
  // first, and the comma shows that the boosters unlocked by the load follow it.
  EXPECT_EQ(store.GetString(kAcquireKey).rfind("[" + removed + ",", 0), 0u);
}

}  // namespace
}  // namespace Vexlar
