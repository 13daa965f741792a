#include "battle/resolve/MissionManager.h"

#include "battle/board/GameBoard.h"
#include "engine/object/GameObject.h"

namespace Vexlar {

void MissionManager::ResetCounters() {
  totalClearGemPhysic = totalClearGemMagic = totalClearGemHp = totalClearGemMana = 0;
  totalClearSkillGem = totalClearGemSpecial = 0;
  listItemUsedInGame.clear();
}

void MissionManager::HandleClearGemMissions(const GameBoard& board, std::string_view uGemId, int32_t sizeClear,
                                            int32_t countSkillGem) {
  const BattleGem* gem = board.FindGem(uGemId);
  const GemName name = gem != nullptr ? gem->gemName : GemName::None;
  if (name == GemName::None) return;
  if (countSkillGem > 0) totalClearSkillGem += 1;
  const int32_t plain = sizeClear - countSkillGem;
  switch (name) {
    case GemName::Physic: totalClearGemPhysic += plain; break;
    case GemName::Magic: totalClearGemMagic += plain; break;
    case GemName::Mana: totalClearGemMana += plain; break;
    case GemName::Heal: totalClearGemHp += plain; break;
    default: break;  // other colours count only the skill-gem clear
  }
}

MissionManager& MissionManager::Of(Engine::GameObject& battle) {
  if (auto* found = battle.GetComponent<MissionManager>()) return *found;
  return battle.AddComponent<MissionManager>();
}

}  // namespace Vexlar
