#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DataEnums.h"
#include "data/profile/ProfileContext.h"
#include "data/profile/StoredValues.h"
#include "data/profile/UserProfileData.h"

namespace Vexlar {

struct PriceData;
class BabyBossDataManager;
class GemDataManager;
class ItemDataManager;
class CampaignDataManager;
class TalentDataManager;
class EnergyManager;
class PlayerTempData;

// The player's whole persistent state: wallet, launch counter, home choices, energy clock and the
// managers of the collection and of progress. Loaded once; saved by the lobby tick when it changed.
//
// Saving is all or nothing: one Save is one commit of the store, and the profile stays dirty (and is
// retried at the next tick) when that commit fails. A first play is committed, counter and gifts
// together, by HandleData, so an early exit cannot leave a counted launch without its gifts.
class PlayerData {
 public:
  // Loads the profile (see Load) from services.store; `services` must outlive the profile.
  explicit PlayerData(ProfileServices services);
  ~PlayerData();
  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;

  // Makes a fresh energy clock and tutorial record and computes the derived stats; on a first play
  // it then commits the new profile. Call once, right after the constructor.
  void HandleData();

  int32_t CounterOpenApp() const { return counterOpenApp_; }
  bool IsFirstPlay() const { return counterOpenApp_ == 1; }

  int32_t GetCurrency(Currency currency);
  void AddCurrency(Currency currency, int32_t amount);
  void GainArrReward(const std::vector<PriceData>& arrRewards, int32_t multiple);

  const std::string& IdHomeCharacter() const { return idHomeCharacter_; }
  const std::string& IdHomeBG() const { return idHomeBG_; }
  void SetHomeChar(const std::string& id);
  void SetHomeBG(const std::string& id);

  int32_t GetLevelTalent(TalentType type);

  // Writes the whole profile in one commit unless it is clean and more than 3 s have passed since the
  // program started (forced saves always write). Returns false when the commit failed; the profile then
  // stays dirty and the failure is logged.
  bool Save(bool isForceSave);
  // A forced save whose commit also carries `alongside`'s writes, so a change kept outside the profile
  // (a claimed quest, a taken chest) and what it paid are stored together or not at all.
  bool SaveTogether(const ProfileWriter& alongside);

  // The red-dot checks; they do nothing while the profile is loading.
  void CheckDataResourcesUpdateBaby();
  void CheckDataResourcesUnlockBaby();
  void CheckResourcesUpgradeTalent();

  // Recomputes the derived battle stats (also run by companion and talent changes once loaded).
  void CalculateStat();

  // The once-a-second lobby step: energy regeneration, then Save(false).
  void TickEnergyAndSave();

  const StaticData& catalogue() const { return *services_.catalogue; }
  const GameSetting& setting() const { return *services_.setting; }
  // Keys whose stored values could not be read at this load (kept under key + ".corrupt").
  const std::vector<std::string>& quarantinedKeys() const;

  UserProfileData profile;
  // The wallet, in the order entries were made (the save's member order).
  std::vector<std::pair<Currency, int32_t>> dictCurrency;
  bool isDirty = false;

  std::unique_ptr<PlayerTempData> tempData;
  std::unique_ptr<EnergyManager> energyManager;
  std::unique_ptr<TalentDataManager> talentDataManager;
  std::unique_ptr<BabyBossDataManager> babyBossDataManager;
  std::unique_ptr<GemDataManager> gemDataManager;
  std::unique_ptr<ItemDataManager> itemDataManager;
  std::unique_ptr<CampaignDataManager> campaignDataManager;

 private:
  void Load();
  void OnDataUpdate();
  void OnBabyBossChangeData();
  int32_t GetValueStarter(Currency currency) const;
  int32_t* FindCurrency(Currency currency);
  void Post(EventID id, const std::any& payload = {}) const;
  double SecondsSinceStart() const;
  bool Commit(const ProfileWriter* alongside);

  ProfileServices services_;
  std::unique_ptr<ProfileReader> reader_;
  std::unique_ptr<ProfileContext> context_;
  int32_t counterOpenApp_ = 0;
  bool counterStored_ = false;  // the counter's new value has been committed
  std::string idHomeCharacter_;
  std::string idHomeBG_;
  bool isLoading_ = true;
  bool saveFailing_ = false;  // the last commit failed (the notice is said once per failing stretch)
};

}  // namespace Vexlar
