#pragma once

#include <cstdint>

namespace Vexlar {

// One difficulty of the touch mini-game: how many rings a game shows, how long each stays (ms) and
// the pause before each (ms, drawn in [timeMsMinCD, timeMsMaxCD)).
struct GameTouchSetting {
  int32_t level = 1;
  int32_t touchCount = 6;
  int32_t timeShower = 1000;
  int32_t timeMsMinCD = 500;
  int32_t timeMsMaxCD = 500;
};

}  // namespace Vexlar
