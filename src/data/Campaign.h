#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/DesignRecords.h"

namespace Vexlar {

// One star mission of a stage.
struct StageMissionData {
  std::string title;
  MissionType missionType = MissionType::NONE;
  int32_t requireValue = 0;
};

// A stage, referred to by its `id`; `enemy` names its boss template.
struct StageData : BaseDesignRecord {
  std::string nameChapter;
  std::string title;
  std::vector<PriceData> rewards;
  std::vector<PriceData> firstRewards;
  std::vector<StageMissionData> missions;
  bool isBoss = false;
  std::string levelBot;
  std::string enemy;
  const EnemyTemplateData* enemyData = nullptr;
};

// A chapter: its stages in play order and the total stars that unlock it.
struct DataChap {
  std::string title;
  int32_t requireStarToUnlock = 0;
  std::string iconBgChapter;  // sprite name
  std::vector<StageData> arrStage;
  std::vector<std::string> arrSuggestSkillIds;
  std::vector<std::string> arrSuggestBoosterIds;

  int32_t GetStarToUnlock() const { return requireStarToUnlock; }
  bool GetStateLock() const { return false; }
};

// The game modes and their chapter maps.
enum class ModeGame : int32_t {
  Normal = 0,
  Boss = 1,
};

// Chapter level -> chapter, authored as parallel arrays.
using MapDataDictionary = SerializableDictionary<int32_t, DataChap>;

// The chapters of one mode ("Data/Campaign/ModeNormalData").
struct ModeGameData : BaseDesignRecord {
  MapDataDictionary dictMode;
};

using ModeGameDictionary = SerializableDictionary<ModeGame, ModeGameData>;

}  // namespace Vexlar
