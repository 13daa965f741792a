#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/GemName.h"
#include "data/profile/ProfileContext.h"
#include "data/profile/UserRecords.h"

namespace Vexlar {

struct GemData;
struct BaseSkillGemData;
class ProfileWriter;

// The gems the player owns, the gems equipped in the gem slots (the board's colours; the special gem
// in the last slot), the skills unlocked per owned gem and the skill equipped per gem slot.
// Equipped slots share the owned record, so a saved copy is always current.
class GemDataManager {
 public:
  using GemPtr = std::shared_ptr<UserGemData>;
  using SkillPtr = std::shared_ptr<UserSkillData>;

  // Loads the four keys, mends short slot arrays and applies the first-play gifts.
  GemDataManager(const ProfileContext& context, std::function<void()> onChangeData);

  GemPtr GetData(std::string_view uGemId) const;
  std::string UnlockGem(const std::string& gId, int32_t level);
  bool SelectGem(std::string_view uGemId, std::string& message);
  bool CheckEquipGemSlotEmpty(int32_t& slotEmpty) const;
  void ResetLevelGem();
  std::vector<GemPtr> GetListNormalGem() const;
  // Draws from the game's shared generator; null when no normal gem is equipped.
  GemPtr GetRandomExcepSpecial() const;
  std::optional<std::string> GetUGemIdSpecial() const;
  const GemData* GetGemSpecial() const;
  std::string GetIconGemSpecial() const;
  GemName GetGemNameByUGemId(std::string_view uGemId) const;
  bool UnlockSkill(const std::string& uGemId, const std::string& skillId);
  bool UnlockSkill(const std::string& skillId);
  bool IsUnlockSkill(std::string_view skillId, SkillPtr& uSData) const;
  std::vector<SkillPtr> GetUserSkills(std::string_view uGemId) const;
  bool EquipSkill(std::string_view uSkillId, std::string_view uGemId, std::string& mess);
  bool IsSkillEquipped(std::string_view userSkillId) const;
  const BaseSkillGemData* GetSkillActive(std::string_view uGemId) const;
  const BaseSkillGemData* GetSkillBasic(std::string_view uGemId) const;

  // Writes "playergemequip", "playergemacquire", "playerskillequip", "playerskillacquire".
  void Save(ProfileWriter& writer) const;

  // The record of an owned gem, null when the catalogue no longer has it (such gems are kept and skipped).
  const GemData* RecordOf(const UserGemData& gem) const;

  std::vector<SkillPtr> EquipUserSkill;                              // GemMaxSlot long
  std::map<std::string, std::vector<SkillPtr>, std::less<>> DictUserSkillData;  // by user gem id
  std::vector<GemPtr> AcquireUserGem;                                // acquisition order
  std::vector<GemPtr> EquipUserGem;                                  // GemMaxSlot long
  std::function<void()> OnChangeData;

 private:
  void Load();
  // Pads or trims a loaded slot array to GemMaxSlot; true when it had to be mended.
  template <typename T>
  bool FitSlots(std::vector<std::shared_ptr<T>>& slots) const;
  // A profile from a release with fewer slots (or a lost slot key): keep what is owned and unlocked,
  // fill the free slots and give each filled slot a skill. True when a slot changed.
  bool RefillEmptySlots();
  void GiveStartingGems();
  void Changed() const;
  const BaseSkillGemData* SkillRecordOf(const UserSkillData& skill) const;
  SkillPtr FindUnlockedSkill(std::string_view uSkillId) const;
  // The skill lists in the order they were made or loaded (the order they are saved in).
  std::vector<std::string> SkillGemOrder() const;

  const ProfileContext& context_;
  std::vector<std::string> skillOrder_;  // user gem ids, as DictUserSkillData gained them
  mutable std::set<std::string, std::less<>> reportedMissing_;  // design ids already logged as gone
};

}  // namespace Vexlar
