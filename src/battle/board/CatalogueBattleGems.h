#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/board/IBattleGemSource.h"

namespace Vexlar {

class GemStaticData;
struct GameSetting;
struct GemData;

// The equipment taken from the design data: the player's equipped gems in slot order (or, with no
// profile, the settings' starting gems `StartListGem` under ids derived from the design id,
// "gem_physic" -> "ugem_physic"), with each gem's kind, special flag and pictures from its record.
// A picture name that is not a known sprite falls back to the picture of the gem's kind.
class CatalogueBattleGems : public IBattleGemSource {
 public:
  // One equipped slot: the owned id and the gem's record.
  using EquippedGem = std::pair<std::string, const GemData*>;

  CatalogueBattleGems(const GameSetting& setting, const GemStaticData& gems);
  CatalogueBattleGems(const std::vector<EquippedGem>& equipped, const GemStaticData& gems);

  const std::vector<BattleGem>& EquippedGems() const override { return equipped_; }
  std::optional<std::string> SpecialUGemId() const override;
  // Answers for every gem of the catalogue, equipped or not.
  std::string GetIconGemSkill(std::string_view gemId, StateTile state) const override;

  // The owned id that stands for a design id until the collection exists.
  static std::string StableUGemId(std::string_view gemId);

 private:
  std::vector<BattleGem> equipped_;
  // Design id -> normal picture, skill picture.
  std::map<std::string, std::pair<std::string, std::string>, std::less<>> pictures_;
};

}  // namespace Vexlar
