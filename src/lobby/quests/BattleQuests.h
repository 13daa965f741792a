#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "combat/result/BattleResult.h"
#include "lobby/quests/LogicQuestDaily.h"

namespace Vexlar {

// The battle's figures handed to the daily quests: the four checks of a won battle run on one pass
// (made at the first check, ended by the stage win), so the skill gems, which store nothing, are
// written with the boosters that follow.
class DailyQuestsFeed : public IBattleQuests {
 public:
  // `services` is asked when a pass begins; the running game's by default.
  explicit DailyQuestsFeed(std::function<QuestServices()> services = QuestServices::FromGame);

  void CheckQuestClearGem(const std::vector<QuestGemClear>& clears) override;
  void CheckQuestClearSkillGem(int32_t count) override;
  void CheckQuestUseItem(const std::vector<const ItemData*>& used) override;
  void CheckQuestWinStage() override;

 private:
  LogicQuestDaily& Pass();

  std::function<QuestServices()> services_;
  std::optional<LogicQuestDaily> pass_;
};

// Every battle built afterwards hands its figures to the daily quests (called once by the launcher).
void InstallDailyQuests();

}  // namespace Vexlar
