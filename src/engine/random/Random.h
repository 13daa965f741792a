#pragma once

#include <cstdint>

namespace Engine {

// The game's shared random generator: unseeded (from the device's entropy) by default, seeded with
// `--seed N` or the `seed` script command so a run can be replayed. Our own generator
// (xoshiro256**) so a seed gives the same sequence with every compiler and library.
class Random {
 public:
  Random();
  explicit Random(uint64_t seed) { Seed(seed); }

  void Seed(uint64_t seed);
  void SeedFromEntropy();

  uint64_t NextU64();
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float Value();

 private:
  uint64_t s_[4] = {};
};

}  // namespace Engine
