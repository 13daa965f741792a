#pragma once

namespace Vexlar {

// Fixed texts and numbers of the game.
struct StaticValue {
  // Prefix of the text keys made from enum values ("dictkey1").
  static constexpr const char* PREFIX_DICTIONARY_KEY = "dictkey";
  // Fragments that unlocking a companion costs.
  static constexpr int numberUnlockBB = 10;
};

}  // namespace Vexlar
