/*
 * Builds a shake once, as a list of points, and then answers for a time by interpolating between
 * the two points around it.
 */
#include "engine/fx/ShakeMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/random/Random.h"

namespace Engine {

ShakeMotion::ShakeMotion(float duration, float strength, int vibrato, float randomness, bool fadeOut,
                         uint64_t seed)
    : duration_(std::max(duration, 0.0f)) {
  // Vibrato 10 over 0.5 s gives 5 points, the last of them the closing zero; with fadeOut and
  // strength 1 the others reach 1, 0.75, 0.5 and 0.25.
  int count = std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration_)));
  Random random(seed);
  float angle = random.Value() * 360;
  for (int i = 0; i + 1 < count; ++i) {
    if (i > 0) angle += 180 + (random.Value() * 2 - 1) * randomness;
    float reach = fadeOut ? strength * (1 - static_cast<float>(i) / static_cast<float>(count - 1)) : strength;
    float rad = angle * 0.017453292519943295f;
    points_.push_back({reach * std::cos(rad), reach * std::sin(rad)});
  }
  points_.push_back({0, 0});
}

Vec2 ShakeMotion::OffsetAt(float time) const {
  if (time <= 0 || time >= duration_ || points_.empty()) return {0, 0};
  float segment = duration_ / static_cast<float>(points_.size());
  // Just before the end the division can round up to the number of points, so the index is held at
  // the last.
  size_t index = std::min(points_.size() - 1, static_cast<size_t>(time / segment));
  float t = (time - segment * static_cast<float>(index)) / segment;
  Vec2 from = index == 0 ? Vec2{0, 0} : points_[index - 1];
  Vec2 to = points_[index];
  return from + (to - from) * t;
}

}  // namespace Engine
