#pragma once

namespace Vexlar {

// Fixed texts and numbers of the game. For now only what the helpers need.
struct StaticValue {
  // Prefix of the text keys made from enum values ("dictkey1").
  static constexpr const char* PREFIX_DICTIONARY_KEY = "dictkey";
};

}  // namespace Vexlar
