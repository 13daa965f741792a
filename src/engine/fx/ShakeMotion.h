#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"

namespace Engine {

// The path of one shake: an offset that jumps between random points around zero and is back at
// zero when the time is up. `vibrato` is the number of direction changes per second (at least two
// over the whole shake); each new direction turns from the opposite of the previous one by up to
// `randomness` degrees either way (0: straight back and forth); with `fadeOut` the reach falls
// linearly from `strength` to nothing. A pure function of its parameters and seed.
class ShakeMotion {
 public:
  ShakeMotion() = default;
  ShakeMotion(float duration, float strength, int vibrato, float randomness, bool fadeOut, uint64_t seed);

  float duration() const { return duration_; }
  // Offset `time` seconds into the shake; zero before it starts and from `duration` on.
  Vec2 OffsetAt(float time) const;
  // The points the offset travels through, the last one zero.
  const std::vector<Vec2>& points() const { return points_; }

 private:
  float duration_ = 0;
  std::vector<Vec2> points_;
};

}  // namespace Engine
