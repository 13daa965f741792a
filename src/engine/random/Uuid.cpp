/*
 * Formats two 64-bit draws as a random id, from a private Mersenne Twister that is seeded on the
 * first call and kept for later ones.
 */
#include "engine/random/Uuid.h"

#include <random>

namespace Engine {

std::string NewUuid() {
  static std::mt19937_64 generator{[] {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
  }()};
  uint64_t hi = generator();
  uint64_t lo = generator();
  // The 13th digit becomes 4; below, the top two bits of lo become 10, so the 17th digit is 8, 9,
  // a or b.
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 32; ++i) {
    uint64_t word = i < 16 ? hi : lo;
    // Takes the highest four bits of each word first: shift 60 for i = 0, down to 0 for i = 15.
    int shift = 60 - 4 * (i % 16);
    out.push_back(digits[(word >> shift) & 0xF]);
    if (i == 7 || i == 11 || i == 15 || i == 19) out.push_back('-');
  }
  return out;
}

}  // namespace Engine
