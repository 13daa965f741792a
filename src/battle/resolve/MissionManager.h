#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/Campaign.h"
#include "data/DataEnums.h"
#include "data/DesignRecords.h"
#include "data/GemName.h"
#include "engine/object/Component.h"

namespace Vexlar {

class GameBoard;
struct ItemData;

// What the battle keeps of its end for the screens after it: per stage mission 1 (met) or 0, the
// rewards paid, and whether the win opened a chapter.
struct DataEndGame {
  std::vector<int32_t> listMissionSuccess;
  std::vector<PriceData> listRewards;
  bool isUnlockChaper = false;
};

// A daily-quest figure: how many gems of one kind this battle cleared (None: special gems fired).
struct QuestGemClear {
  GemName typeGem = GemName::None;
  int32_t sizeClear = 0;
};

// The player's figures the missions read at the end (the battle does not see the combat's units).
struct PlayerFigures {
  int32_t currentTurn = 0;  // 1 + the moves made
  int32_t currentHp = 0;
  int32_t maxHp = 0;
};

// The battle's mission counters (one per battle, on the battle object), and at the end the stage's
// missions judged into stars and the stars turned into gold and rewards.
class MissionManager : public Engine::Component {
 public:
  // --- Counters the missions read at the end -----------------------------------------------------
  int32_t totalClearGemPhysic = 0;
  int32_t totalClearGemMagic = 0;
  int32_t totalClearGemHp = 0;
  int32_t totalClearGemMana = 0;
  int32_t totalClearSkillGem = 0;    // cleared groups that held at least one skill gem
  int32_t totalClearGemSpecial = 0;  // special gems fired by a tap
  // Every tap of a booster slot holding a booster, in order (an armed booster cancelled again is
  // listed for both taps).
  std::vector<const ItemData*> listItemUsedInGame;

  // Figures handed to the daily quests; the scene lists the kinds, the end fills the sizes.
  std::vector<QuestGemClear> listQuestGemClear;

  // --- The stage and its result --------------------------------------------------------------------
  const StageData* stageData = nullptr;
  std::vector<int32_t> listMissions;  // per stage mission in order: 1 met, 0 not
  int32_t starsOld = 0;               // the stage's best stars before this battle
  int32_t starsCurStage = 0;          // missions met in this battle
  int32_t amountDiffStars = 0;        // starsCurStage - starsOld
  std::vector<PriceData> listRewards;
  int32_t totalGoldGain = 0;
  float valueDivide = 0.3f;  // share of a star's gold paid again for a star already owned
  bool isUnlockNewChapter = false;

  // Every counter back to 0 and the booster list emptied (a new manager starts so).
  void ResetCounters();

  // A battle of `stage` begins: counters, stars and lists emptied; `bestStars` is the stage's
  // record so far and `rewardSharing` the share paid for stars already owned.
  void StartMissions(const StageData* stage, int32_t bestStars, float rewardSharing);

  // Whether one mission is met at the end of a won battle.
  bool IsMissionMet(const StageMissionData& mission, const PlayerFigures& player) const;
  // Judges the stage's missions in order into listMissions and starsCurStage (a won battle).
  void JudgeMissions(const PlayerFigures& player);

  // The gold of a win: the share of every star owned before, full price for each new star. An entry
  // missing from the stage's rewards pays 0 and is logged.
  int32_t GoldOfWin() const;
  // listRewards of a win: the gold, then on a first clear the stage's first-clear rewards.
  void BuildWinRewards();
  // listRewards of a loss: the consolation gold only.
  void BuildLoseRewards(float valueRewardLose);
  // Sets each listQuestGemClear size to the counter of its gem's kind.
  void FillQuestGemClear();

  DataEndGame MakeDataEndGame() const;

  // One cleared group: nothing for a gem of no colour; otherwise one skill-gem clear when the group
  // held skill gems, and its gems that were not skill gems on the colour's counter.
  void HandleClearGemMissions(const GameBoard& board, std::string_view uGemId, int32_t sizeClear,
                              int32_t countSkillGem);

  // The battle's manager, made on the battle object when the scene gave none.
  static MissionManager& Of(Engine::GameObject& battle);
};

}  // namespace Vexlar
