#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/board/BattleGem.h"
#include "battle/board/TileStates.h"

namespace Vexlar {

// Everything the board takes from the player's collection and the design data, and nothing more.
// The owned-gem and catalogue issues implement it over the real collection; until then
// DefaultBattleGems answers.
class IBattleGemSource {
 public:
  virtual ~IBattleGemSource() = default;

  // The equipped gems in slot order (normally five: four colours and the special gem).
  virtual const std::vector<BattleGem>& EquippedGems() const = 0;
  // The owned id of the equipped special gem; empty when none is equipped. Never "".
  virtual std::optional<std::string> SpecialUGemId() const = 0;
  // The picture of a gem by its design id: its normal picture for `Normal`, else its skill picture.
  // "" for an unknown id.
  virtual std::string GetIconGemSkill(std::string_view gemId, StateTile state) const = 0;
};

}  // namespace Vexlar
