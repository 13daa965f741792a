#pragma once

// A profile over the real store in a folder, and what the reliability tests compare: used by the
// store fault and store kill tests.
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/profile/BabyBossDataManager.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/profile/ProfileFixture.h"
#include "data/progress/CampaignDataManager.h"
#include "data/progress/TalentDataManager.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreError.h"
#include "engine/store/StoreTestSupport.h"

namespace Vexlar::Testing {

namespace fs = std::filesystem;
using Entries = std::vector<Engine::StoreEntry>;

inline const std::chrono::system_clock::time_point kNow =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 1} + std::chrono::hours{10};

// A launch of the game's profile over the real store in `folder`, with a fixed clock and ids.
struct DiskProfile {
  explicit DiskProfile(const fs::path& folder) {
    Engine::SqliteStoreOptions options;
    options.notices = &notices;
    store = Engine::SqliteStore::Open(folder, options).store;
    ProfileServices services;
    services.store = store.get();
    services.catalogue = &ShippedGameData().staticData();
    services.setting = &setting;
    services.newId = [this] { return "u" + std::to_string(++ids); };
    services.wallNow = [] { return kNow; };
    services.notices = &notices;
    profile = std::make_unique<PlayerData>(std::move(services));
    profile->HandleData();
  }
  ~DiskProfile() {
    profile.reset();
    store.reset();
  }

  GameSetting setting = ShippedGameData().setting();
  std::ostringstream notices;
  int ids = 0;
  std::unique_ptr<Engine::SqliteStore> store;
  std::unique_ptr<PlayerData> profile;
};

// A change in every part of the profile: wallet, companions, gems, boosters, campaign, talents, home.
inline void ChangeEverything(PlayerData& profile) {
  profile.AddCurrency(Currency::GOLD, 250);
  profile.AddCurrency(Currency::DIAMOND, 7);
  profile.babyBossDataManager->AddFrag("bb_valkyrie", 12);
  profile.babyBossDataManager->Unlock("bb_valkyrie", 1);
  profile.gemDataManager->UnlockSkill("skill_heal_bloom");
  profile.itemDataManager->AddQuantityItem("item_hp_potion", 3);
  bool isNew = false;
  profile.campaignDataManager->RecordFinishStage("stage_1_1", 3, isNew);
  profile.talentDataManager->UpLevelTalent(TalentType::HP_MAX, 2);
  profile.SetHomeBG("bg_ruins");
}

inline std::string Describe(const Entries& entries) {
  std::ostringstream out;
  for (const Engine::StoreEntry& entry : entries) {
    Engine::PrintTo(entry, &out);
    out << "\n";
  }
  return out.str();
}

// What the store in `folder` would hold if the game stopped now and started again: a copy of the
// folder (file and logs) is opened as a launch opens it. `problem` says what went wrong, if anything.
inline Entries ReopenedCopy(const fs::path& folder, const fs::path& copy, std::string& problem) {
  fs::remove_all(copy);
  if (fs::exists(folder)) fs::copy(folder, copy);
  Entries entries;
  try {
    std::ostringstream notices;
    Engine::SqliteStoreOptions options;
    options.notices = &notices;
    Engine::SqliteStoreOpenResult opened = Engine::SqliteStore::Open(copy, options);
    if (opened.movedAsidePath) problem = "the save was moved aside: " + opened.problem;
    entries = opened.store->Entries();
  } catch (const Engine::StoreError& error) {
    problem = std::string("the save did not open: ") + error.what();
    return entries;
  }
  Engine::StoreTest::RawDatabase raw(copy / Engine::SqliteStore::FileName);
  const auto rows = raw.Rows("PRAGMA integrity_check");
  if (rows.size() != 1 || rows[0].size() != 1 || rows[0][0] != "ok") problem += " the integrity check did not answer ok";
  return entries;
}

}  // namespace Vexlar::Testing
