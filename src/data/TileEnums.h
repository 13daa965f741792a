#pragma once

#include <cstdint>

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

}  // namespace Vexlar
