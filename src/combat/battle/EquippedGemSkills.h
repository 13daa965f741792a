#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "battle/resolve/GemSkillSeam.h"

namespace Vexlar {

class GemDataManager;
struct BaseSkillGemData;

// The gem skills the board fires, found through the player's equipped gems: each gem's basic skill,
// or the skill equipped on it. A record's skill is built once, by its kind (combat/gems); a record
// of a kind the game does not know fires nothing, and says so once in the log.
class EquippedGemSkills : public IBattleGemSkills {
 public:
  explicit EquippedGemSkills(const GemDataManager& gems);

  const BaseSkillGem* GetSkillBasic(std::string_view uGemId) const override;
  const BaseSkillGem* GetSkillActive(std::string_view uGemId) const override;

  // The skill object of a record, or null for none or an unknown kind.
  const BaseSkillGem* SkillOf(const BaseSkillGemData* record) const;

 private:
  const GemDataManager& gems_;
  mutable std::map<const BaseSkillGemData*, std::unique_ptr<BaseSkillGem>> skills_;
};

}  // namespace Vexlar
