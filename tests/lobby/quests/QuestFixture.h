#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/profile/ProfileFixture.h"
#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PrefsKey.h"
#include "engine/Runtime.h"
#include "engine/random/Random.h"
#include "engine/time/Clock.h"
#include "lobby/quests/LogicQuestDaily.h"

namespace Vexlar::Testing {

// A runtime whose clock is pinned, a fresh profile in memory over the shipped catalogue, a seeded
// generator, and the quests' services over them. `templates` replaces the catalogue's quest
// templates when set (a test's own), before Services() is asked.
struct QuestFixture {
  explicit QuestFixture(const std::string& localTime = "2026-06-15T10:00:00") {
    runtime.clock().Fix(*Engine::Clock::ParseLocal(localTime));
    profile.LoadProfile();
  }

  QuestServices Services() {
    QuestServices services;
    services.store = &profile.store;
    services.catalogue = &catalogue();
    services.templates = templates;
    services.profile = profile.profile.get();
    services.random = &random;
    services.notices = &notices;
    return services;
  }
  LogicQuestDaily Logic() { return LogicQuestDaily(Services()); }

  const StaticData& catalogue() const { return ShippedGameData().staticData(); }
  PlayerData& player() { return *profile.profile; }
  const DataDailyQuest* Template(const std::string& id) const { return catalogue().dailyQuestData.GetData(id); }

  // Today's quests as the store holds them, written directly (a state reached by earlier play).
  void StoreQuests(const std::vector<DataSaveDailyQuest>& quests, const std::string& day) {
    ProfileWriter writer;
    writer.Json(std::string(PrefsKey::DAILY_QUEST), DailyQuestsToJson(quests));
    writer.String(std::string(PrefsKey::CHECK_TODAY), day);
    profile.store.Apply(writer.batch());
  }
  void StoreBig(const DataSaveDailyQuest& big) {
    profile.store.SetString(std::string(PrefsKey::DAILY_ALL_QUEST), DailyQuestToJson(big).dump());
  }
  std::string Stored(std::string_view key) const { return profile.store.GetString(key); }
  std::vector<DataSaveDailyQuest> StoredQuests() const {
    return DailyQuestsFromJson(SaveJson::parse(Stored(PrefsKey::DAILY_QUEST)));
  }
  DataSaveDailyQuest StoredBig() const { return DailyQuestFromJson(SaveJson::parse(Stored(PrefsKey::DAILY_ALL_QUEST))); }

  // An owned booster and a companion, for rewards that are really paid.
  std::string OwnedBooster() { return player().itemDataManager->AcquireItems.front()->itemId; }
  int32_t BoosterCount(const std::string& id) {
    ItemDataManager::ItemPtr item;
    return player().itemDataManager->IsUnlock(id, item) ? item->quantity : -1;
  }
  int32_t Frags(const std::string& id) { return player().babyBossDataManager->GetFragCount(id); }
  int32_t Gold() { return player().GetCurrency(Currency::GOLD); }

  Engine::Runtime runtime;
  MemoryProfile profile;
  Engine::Random random{7};
  std::ostringstream notices;
  std::optional<std::vector<const DataDailyQuest*>> templates;
};

// A stored quest of `index` with the given progress.
inline DataSaveDailyQuest Quest(int32_t index, int32_t progress = 0, bool complete = false, bool claimed = false) {
  DataSaveDailyQuest quest;
  quest.indexQuest = index;
  quest.curProgressQuest = progress;
  quest.isComplete = complete;
  quest.isClaim = claimed;
  quest.goldReceive = 100;
  return quest;
}

}  // namespace Vexlar::Testing
