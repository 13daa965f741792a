#pragma once

#include <cstdint>

namespace Engine {

// Frame time and game time of the running frame loop. Game time starts at 0 and grows by each
// frame's delta at the start of that frame, so during the n-th frame of 1/60 s it reads n/60.
class Time {
 public:
  static float deltaTime();
  static double time();
  static int64_t frameCount();
};

}  // namespace Engine
