#pragma once

#include <string>

#include "data/GemName.h"

namespace Vexlar {

// One equipped gem as the board sees it: the owned id that cells hold, the design id it points at,
// what clearing it does, and whether it is the special gem.
struct BattleGem {
  std::string uGemId;
  std::string gemId;
  GemName gemName = GemName::None;
  bool isSpecialGem = false;
};

}  // namespace Vexlar
