/*
 * Expands one 64-bit seed into four state words and maps the generator's output to integer and
 * float ranges. Every draw advances that state, so a replay needs the same seed and also the same
 * draws in the same order.
 */
#include "engine/random/Random.h"

#include <random>

namespace Engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random::Random() { SeedFromEntropy(); }

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  // SplitMix advances x on each call, which gives every word a different value.
  for (auto& s : s_) s = SplitMix(x);
}

void Random::SeedFromEntropy() {
  std::random_device device;
  uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
  Seed(seed);
}

uint64_t Random::NextU64() {
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widening before the subtraction keeps spans that overflow int, such as INT_MIN to INT_MAX.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // The limit is a multiple of span: for a span of 10 it ends in 0, and the six highest 64-bit
  // values are drawn again.
  uint64_t r;
  do {
    r = NextU64();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 random bits over [0, 2^24], both ends reachable.
  uint64_t r = NextU64() >> 39;  // 25 bits: 0 .. 2^25-1
  // The modulus is 2^24 + 1 so that v can reach 2^24, which divides to exactly 1.
  uint64_t v = r % ((1u << 24) + 1);
  return static_cast<float>(v) / static_cast<float>(1u << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace Engine
