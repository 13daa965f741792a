/*
 * Turns the records of the player's equipped gems into skill objects: both getters fetch a record
 * from the gem data and pass it to SkillOf, which builds the object on first use and caches it by
 * the record's address.
 */
#include "combat/battle/EquippedGemSkills.h"

#include <utility>

#include "combat/gems/GemSkillKinds.h"
#include "data/DesignRecords.h"
#include "data/profile/GemDataManager.h"
#include "services/DebugCustom.h"

namespace Vexlar {

EquippedGemSkills::EquippedGemSkills(const GemDataManager& gems) : gems_(gems) {}

const BaseSkillGem* EquippedGemSkills::SkillOf(const BaseSkillGemData* record) const {
  if (record == nullptr) return nullptr;
  auto found = skills_.find(record);
  if (found != skills_.end()) return found->second.get();
  // An unknown kind is kept as null too, so it is reported once and not looked up again.
  std::unique_ptr<BaseSkillGem> skill = MakeGemSkill(*record);
  if (!skill) DebugCustom::Log("battle: gem skill '{0}' has unknown kind {1}; it fires nothing", record->id, record->kind);
  // The cache keeps ownership, so the returned pointer stays valid while this object lives, even
  // as further skills are added.
  return skills_.emplace(record, std::move(skill)).first->second.get();
}

const BaseSkillGem* EquippedGemSkills::GetSkillBasic(std::string_view uGemId) const {
  return SkillOf(gems_.GetSkillBasic(uGemId));
}

const BaseSkillGem* EquippedGemSkills::GetSkillActive(std::string_view uGemId) const {
  return SkillOf(gems_.GetSkillActive(uGemId));
}

}  // namespace Vexlar
