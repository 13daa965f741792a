#pragma once

#include <cstdint>
#include <string_view>

#include "data/TileEnums.h"

namespace Vexlar {

// The two lock sets every rule leans on, and the spoils that take the cell's gem (uGemId "").
// Swappable: a cell may be pressed or swapped. Matchable: a run of like gems may start there.
constexpr bool IsSwappableLock(StateLock s) {
  return s == StateLock::None || s == StateLock::Poison || s == StateLock::LockTarget;
}
constexpr bool IsMatchableLock(StateLock s) {
  return s == StateLock::None || s == StateLock::Freeze || s == StateLock::Poison || s == StateLock::Chain ||
         s == StateLock::LockTarget;
}
constexpr bool IsGemTakingLock(StateLock s) {
  return s == StateLock::Lock || s == StateLock::Ulti || s == StateLock::Clone || s == StateLock::LockNormal2;
}

// Names as the tables spell them, for dumps and diagnostics ("Normal", "LockTarget", ...).
std::string_view StateTileName(StateTile s);
std::string_view StateLockName(StateLock s);

}  // namespace Vexlar
