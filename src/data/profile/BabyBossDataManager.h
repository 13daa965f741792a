#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/profile/ProfileContext.h"
#include "data/profile/UserRecords.h"

namespace Vexlar {

struct BabyBossData;
class ProfileWriter;

// The companions the player owns with their levels, those equipped in the team's companion slots, and
// the fragments collected per companion.
class BabyBossDataManager {
 public:
  using BabyPtr = std::shared_ptr<UserBabyBoss>;

  // Loads the three keys, mends short slot arrays, applies the first-play gifts and gives catalogue
  // companions without a fragment entry their starting fragments.
  BabyBossDataManager(const ProfileContext& context, std::function<void()> onChangeData);

  bool IsUnlock(std::string_view bbId, BabyPtr& uBB) const;
  BabyPtr GetUserBabyBossData(std::string_view bbId) const;
  void Unlock(const std::string& bbId, int32_t level);
  int32_t GetFragCount(std::string_view bbId) const;
  void AddFrag(std::string_view bbId, int32_t number);
  bool Select(std::string_view uBabyBossId, std::string& message);
  bool Select(std::string_view uBabyBossId, int32_t slotTarget, std::string& message);
  bool UnSelect(std::string_view uBabyBossId);
  bool IsEquipped(std::string_view uId) const;
  int32_t GetEquipCount() const;
  bool CheckEquipSlotEmpty(int32_t& slotEmpty) const;
  bool Levelup(std::string_view uBabyBossId, std::string& message);
  // The highest level Levelup reaches: MaxLevelBabyBoss, but never past the last level the upgrade
  // formulas define (25).
  int32_t EffectiveMaxLevel() const;

  // Writes "playerbabybossequip", "playerbabybossacquire", "playerbabybossfragment".
  void Save(ProfileWriter& writer) const;

  // The record of an owned companion, null when the catalogue no longer has it.
  const BabyBossData* RecordOf(const UserBabyBoss& baby) const;

  std::vector<BabyPtr> AcquireUserBabyBoss;
  std::vector<BabyPtr> EquipUserBabyBoss;  // BBMaxSlot long
  std::vector<std::string> ArrayIdEquipped;  // BBMaxSlot long; "" is an empty slot
  // Fragments per companion design id, kept in the order entries were made (the save's order).
  std::vector<std::pair<std::string, int32_t>> FragBabyBossDict;
  std::function<void()> OnChangeData;

 private:
  void Load();
  void Changed() const;
  std::pair<std::string, int32_t>* FindFrag(std::string_view bbId);
  const std::pair<std::string, int32_t>* FindFrag(std::string_view bbId) const;
  // The owned companion with that user id; null for "" (an empty slot's mark) or one not owned.
  BabyPtr FindOwned(std::string_view uBabyBossId) const;
  // Equips `baby` in `slot` in both slot arrays, then reports the change.
  void PutInSlot(size_t slot, const BabyPtr& baby);

  const ProfileContext& context_;
};

}  // namespace Vexlar
