/*
 * Adapts the battle's checks to LogicQuestDaily. The first check creates the pass, which reads the
 * stored quests once, and the later checks step that same copy.
 */
#include "lobby/quests/BattleQuests.h"

#include <memory>
#include <utility>

namespace Vexlar {

DailyQuestsFeed::DailyQuestsFeed(std::function<QuestServices()> services) : services_(std::move(services)) {}

LogicQuestDaily& DailyQuestsFeed::Pass() {
  if (!pass_) pass_.emplace(services_ ? services_() : QuestServices::FromGame());
  return *pass_;
}

void DailyQuestsFeed::CheckQuestClearGem(const std::vector<QuestGemClear>& clears) { Pass().CheckQuestClearGem(clears); }

void DailyQuestsFeed::CheckQuestClearSkillGem(int32_t count) { Pass().QuestActiveSkillGem(count); }

void DailyQuestsFeed::CheckQuestUseItem(const std::vector<const ItemData*>& used) {
  Pass().CheckQuestUseItemInGame(used);
}

void DailyQuestsFeed::CheckQuestWinStage() {
  Pass().CheckQuestWinStage();
  // Dropped only after the win is stored, so a later check would read the quests from the store
  // again.
  pass_.reset();
}

void InstallDailyQuests() {
  BattleResult::MakeQuests = [] { return std::make_shared<DailyQuestsFeed>(); };
}

}  // namespace Vexlar
