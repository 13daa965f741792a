#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "battle/resolve/GemSkillSeam.h"

namespace Vexlar {

class GemDataManager;
struct BaseSkillGemData;

// The gem skills the board fires, found through the player's equipped gems: each gem's basic skill,
// or the skill equipped on it. The four single-effect kinds (a physical hit, a magic hit, a heal, a
// mana gain) act here; a record of another kind fires nothing until the gem skills are built, and
// says so once in the log.
class BasicGemSkills : public IBattleGemSkills {
 public:
  explicit BasicGemSkills(const GemDataManager& gems);

  const BaseSkillGem* GetSkillBasic(std::string_view uGemId) const override;
  const BaseSkillGem* GetSkillActive(std::string_view uGemId) const override;

  // The skill object of a record, or null for a kind not built yet.
  const BaseSkillGem* SkillOf(const BaseSkillGemData* record) const;

 private:
  const GemDataManager& gems_;
  mutable std::map<const BaseSkillGemData*, std::unique_ptr<BaseSkillGem>> skills_;
};

}  // namespace Vexlar
