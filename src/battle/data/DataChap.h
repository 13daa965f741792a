#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/data/StageData.h"

namespace Vexlar {

// A chapter: its stages in play order and the total stars that unlock it. Suggested skills and
// boosters (display objects) come with the lobby screens.
struct DataChap {
  std::string title;
  int32_t requireStarToUnlock = 0;
  std::string iconBgChapter;  // sprite name
  std::vector<StageData> arrStage;

  int32_t GetStarToUnlock() const { return requireStarToUnlock; }
  bool GetStateLock() const { return false; }
};

}  // namespace Vexlar
