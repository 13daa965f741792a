#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/board/IBattleGemSource.h"

namespace Vexlar {

// The built-in equipment: slots 0-3 hold the colour gems "gem_physic" (red), "gem_magic" (blue),
// "gem_mana" (yellow), "gem_heal" (green), slot 4 the special gem "gem_special". Owned ids are fixed
// strings ("ugem_physic", ... "ugem_special") so dumps and scripts read the same on every run.
class DefaultBattleGems : public IBattleGemSource {
 public:
  DefaultBattleGems();
  // Any equipment (another slot order, fewer gems); pictures come from the built-in table by
  // design id.
  explicit DefaultBattleGems(std::vector<BattleGem> equipped);

  const std::vector<BattleGem>& EquippedGems() const override { return equipped_; }
  std::optional<std::string> SpecialUGemId() const override;
  std::string GetIconGemSkill(std::string_view gemId, StateTile state) const override;

  // One shared instance for boards that are given no source.
  static std::shared_ptr<const IBattleGemSource> Shared();

 private:
  std::vector<BattleGem> equipped_;
};

}  // namespace Vexlar
