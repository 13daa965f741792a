#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexlar {

// One star mission of a stage. `missionType` holds the MissionType number until the catalogue
// brings that enumeration.
struct StageMissionData {
  std::string title;
  int32_t missionType = 0;
  int32_t requireValue = 0;
};

// A stage's design record, referred to by its `id`. Loading from content, the rewards (`rewards`,
// `firstRewards`, lists of prices) and the record base come with the design data catalogue.
struct StageData {
  std::string id;
  std::string nameChapter;
  std::string title;
  std::vector<StageMissionData> missions;
  bool isBoss = false;
  std::string levelBot;
  // The boss template to create in battle, by name ("" until the bosses exist).
  std::string enemy;
};

// The stage a battle runs when no stage is selected or the selected one is unknown, until the
// campaign's records exist: a plain 7 x 7 battle on a random layout.
const StageData& DefaultStageData();

}  // namespace Vexlar
