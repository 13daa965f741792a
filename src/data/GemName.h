#pragma once

#include <cstdint>

namespace Vexlar {

// What clearing a gem does. The four board colours are 0 to 3; `None` answers for a gem that
// cannot be found; the special gem is authored with `None`.
enum class GemName : int32_t {
  Physic = 0,
  Magic = 1,
  Mana = 2,
  Heal = 3,
  None = 4,
  MaxHP = 5,
  MaxMP = 6,
};

}  // namespace Vexlar
