#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/profile/StoredValues.h"

namespace Engine {
class Random;
}

namespace Vexlar {

class StaticData;

// One quest of today as the store keeps it ("daily_quest" holds five, "daily_all_quest" the big one).
// The booster and the companion it pays are drawn once, when the quest is made, so a rebuild of the
// panel always shows the same rewards.
struct DataSaveDailyQuest {
  static constexpr int32_t kBigQuestIndex = -100;

  int32_t indexQuest = 0;
  bool isComplete = false;  // the goal was reached (or the quest was claimed)
  bool isClaim = false;
  int32_t curProgressQuest = 0;  // never above the goal
  int32_t sizeItemGain = 0;
  std::string itemIdGain;
  int32_t sizeFragGain = 0;
  std::string fragBabyIdGain;
  int32_t goldReceive = 0;

  bool operator==(const DataSaveDailyQuest&) const = default;
};

// A fresh quest: nothing done, nothing claimed, its booster drawn from all boosters of the catalogue
// and its companion from all companions (none when the catalogue has none).
DataSaveDailyQuest MakeDataSaveDailyQuest(int32_t index, int32_t amountItem, int32_t amountFrag, int32_t goldGain,
                                          const StaticData* catalogue, Engine::Random& random);

// The stored JSON, members in the save format's order, and back. The readers throw ShapeError on a
// member of the wrong type; a missing member reads as its default.
SaveJson DailyQuestToJson(const DataSaveDailyQuest& quest);
DataSaveDailyQuest DailyQuestFromJson(const SaveJson& json);
SaveJson DailyQuestsToJson(const std::vector<DataSaveDailyQuest>& quests);
std::vector<DataSaveDailyQuest> DailyQuestsFromJson(const SaveJson& json);

}  // namespace Vexlar
