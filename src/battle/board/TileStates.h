#pragma once

#include <cstdint>
#include <string_view>

namespace Vexlar {

// The kind of gem a cell holds.
enum class StateTile : int32_t {
  Normal = 0,
  Special = 1,  // the special gem: never matches, fired by a tap
  Skill = 2,    // fires its gem's equipped skill when cleared
};

// The spoil state of a cell (bad tiles put them there).
enum class StateLock : int32_t {
  None = 0,
  Lock = 1,
  Ulti = 2,
  Freeze = 3,
  Clone = 4,
  Poison = 5,
  Chain = 6,
  LockTarget = 7,
  LockNormal2 = 8,
};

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
