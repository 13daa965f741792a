/*
 * Counts what a battle clears, then turns those counters and the player's closing figures into
 * stars, gold and rewards. StartMissions comes first, as it sets the stage, the old star record
 * and the share that later steps read; HandleClearGemMissions then adds to the counters as groups
 * clear. After a win, JudgeMissions has to run before BuildWinRewards, because the gold depends on
 * starsCurStage; a loss goes to BuildLoseRewards instead. MakeDataEndGame packs whatever those
 * steps left.
 */
#include "battle/resolve/MissionManager.h"

#include <algorithm>
#include <cmath>

#include "battle/board/GameBoard.h"
#include "engine/object/GameObject.h"
#include "services/DebugCustom.h"

namespace Vexlar {

void MissionManager::ResetCounters() {
  totalClearGemPhysic = totalClearGemMagic = totalClearGemHp = totalClearGemMana = 0;
  totalClearSkillGem = totalClearGemSpecial = 0;
  listItemUsedInGame.clear();
}

// A group of 5 with 1 skill gem adds 1 to totalClearSkillGem and 4 to its colour; with 3 skill
// gems it still adds 1, but 2 to the colour. An id the board cannot find ends as GemName::None and
// counts nothing.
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

void MissionManager::StartMissions(const StageData* stage, int32_t bestStars, float rewardSharing) {
  ResetCounters();
  // The quest kinds stay listed; just their sizes restart.
  for (QuestGemClear& quest : listQuestGemClear) quest.sizeClear = 0;
  stageData = stage;
  listMissions.clear();
  listRewards.clear();
  starsOld = bestStars;
  starsCurStage = amountDiffStars = totalGoldGain = 0;
  valueDivide = rewardSharing;
  isUnlockNewChapter = false;
}

bool MissionManager::IsMissionMet(const StageMissionData& mission, const PlayerFigures& player) const {
  const int32_t need = mission.requireValue;
  switch (mission.missionType) {
    case MissionType::NONE: return false;
    case MissionType::KILL_ENEMY: return true;  // judged only when the battle was won
    case MissionType::REMAIN_TURN_MOVE: return player.currentTurn < need;
    case MissionType::REMAIN_HP:
      // A unit without hit points cannot have kept any share of them.
      if (player.maxHp <= 0) return false;
      // Compared as fractions: with need 50, 30 of 60 hit points give 0.5 and pass, while 29 do
      // not. Without the casts, integer division would turn a share below 1 into 0.
      return static_cast<float>(player.currentHp) / static_cast<float>(player.maxHp) >= static_cast<float>(need) / 100.0f;
    // The totals must exceed the requirement: with need 20, 20 gems fail and 21 pass.
    case MissionType::TOTAL_GEM_PHYSIC: return totalClearGemPhysic > need;
    case MissionType::TOTAL_GEM_MAGIC: return totalClearGemMagic > need;
    case MissionType::TOTAL_GEM_HP: return totalClearGemHp > need;
    case MissionType::TOTAL_GEM_MANA: return totalClearGemMana > need;
    case MissionType::TOTAL_GEM_SPEICAL: return totalClearGemSpecial > need;
  }
  return false;  // a value outside the table, from bad content
}

void MissionManager::JudgeMissions(const PlayerFigures& player) {
  listMissions.clear();
  starsCurStage = 0;
  if (stageData == nullptr) return;
  for (const StageMissionData& mission : stageData->missions) {
    const bool met = IsMissionMet(mission, player);
    // One entry per mission, met or not, keeps the indices in step with stageData->missions.
    listMissions.push_back(met ? 1 : 0);
    if (met) ++starsCurStage;
  }
  // Negative when the battle did worse than the record: 2 met against 3 gives -1.
  amountDiffStars = starsCurStage - starsOld;
}

// With prices 100, 200, 300, a share of 0.5, starsOld 1 and starsCurStage 3, the win pays 50 for
// the owned star plus 200 and 300 for the new ones, 550 in all.
int32_t MissionManager::GoldOfWin() const {
  if (stageData == nullptr) return 0;
  const std::vector<PriceData>& rewards = stageData->rewards;
  auto priceOf = [&](int32_t star) -> int32_t {
    if (star >= 0 && static_cast<size_t>(star) < rewards.size()) return rewards[static_cast<size_t>(star)].price;
    DebugCustom::LogError("missions: stage '{0}' has no reward for star {1} ({2} listed); it pays 0", stageData->id,
                          star + 1, rewards.size());
    return 0;
  };
  int32_t gold = 0;
  const int32_t owned = std::min(starsOld, 3);
  // Truncation happens per star: two owned stars at 25 with a share of 0.5 pay 12 + 12 = 24, not
  // 25.
  for (int32_t k = 0; k < owned; ++k)
    gold += static_cast<int32_t>(std::trunc(valueDivide * static_cast<float>(priceOf(k))));
  if (starsCurStage > starsOld && starsOld < 3) {
    for (int32_t k = std::max(starsOld, 0); k < std::min(starsCurStage, 3); ++k) gold += priceOf(k);
  }
  return gold;
}

void MissionManager::BuildWinRewards() {
  listRewards.clear();
  totalGoldGain = GoldOfWin();
  // The gold entry is listed even when it is 0, so it stays first in listRewards.
  listRewards.emplace_back(totalGoldGain, Currency::GOLD);
  if (starsOld <= 0 && stageData != nullptr)
    listRewards.insert(listRewards.end(), stageData->firstRewards.begin(), stageData->firstRewards.end());
}

void MissionManager::BuildLoseRewards(float valueRewardLose) {
  listRewards.clear();
  listMissions.clear();
  totalGoldGain = static_cast<int32_t>(std::trunc(valueRewardLose));
  listRewards.emplace_back(totalGoldGain, Currency::GOLD);
}

void MissionManager::FillQuestGemClear() {
  // Sizes are assigned, not added, so a second call changes nothing. A kind without a counter
  // keeps its size.
  for (QuestGemClear& quest : listQuestGemClear) {
    switch (quest.typeGem) {
      case GemName::Physic: quest.sizeClear = totalClearGemPhysic; break;
      case GemName::Magic: quest.sizeClear = totalClearGemMagic; break;
      case GemName::Mana: quest.sizeClear = totalClearGemMana; break;
      case GemName::Heal: quest.sizeClear = totalClearGemHp; break;
      case GemName::None: quest.sizeClear = totalClearGemSpecial; break;
      default: break;
    }
  }
}

DataEndGame MissionManager::MakeDataEndGame() const {
  return DataEndGame{listMissions, listRewards, isUnlockNewChapter};
}

MissionManager& MissionManager::Of(Engine::GameObject& battle) {
  if (auto* found = battle.GetComponent<MissionManager>()) return *found;
  return battle.AddComponent<MissionManager>();
}

}  // namespace Vexlar
