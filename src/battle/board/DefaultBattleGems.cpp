/*
 * Turns a fixed table of five gems into equipment and looks up gem pictures in it. The default
 * constructor copies the table into owned gems, while the other constructor takes the caller's
 * list. Pictures come from the table by design id either way, so a gem whose id is not in it gets
 * an empty picture name.
 */
#include "battle/board/DefaultBattleGems.h"

#include <array>

#include "engine/render/SpriteNames.h"

namespace Vexlar {
namespace {

struct GemArt {
  std::string_view gemId;
  GemName gemName;
  bool isSpecialGem;
  std::string_view icon;
  std::string_view iconSkill;
};

// Slot order of the built-in equipment. The special gem has no skill picture of its own.
constexpr std::array<GemArt, 5> kGems{{
    {"gem_physic", GemName::Physic, false, Engine::Sprites::GemRed, Engine::Sprites::GemRedSkill},
    {"gem_magic", GemName::Magic, false, Engine::Sprites::GemBlue, Engine::Sprites::GemBlueSkill},
    {"gem_mana", GemName::Mana, false, Engine::Sprites::GemYellow, Engine::Sprites::GemYellowSkill},
    {"gem_heal", GemName::Heal, false, Engine::Sprites::GemGreen, Engine::Sprites::GemGreenSkill},
    {"gem_special", GemName::None, true, Engine::Sprites::GemSpecial, Engine::Sprites::GemSpecial},
}};

std::vector<BattleGem> BuiltInEquipment() {
  std::vector<BattleGem> gems;
  for (const GemArt& art : kGems) {
    // "gem_physic" -> "ugem_physic": fixed, so every run dumps the same ids.
    gems.push_back({"u" + std::string(art.gemId), std::string(art.gemId), art.gemName, art.isSpecialGem});
  }
  return gems;
}

}  // namespace

DefaultBattleGems::DefaultBattleGems() : equipped_(BuiltInEquipment()) {}

DefaultBattleGems::DefaultBattleGems(std::vector<BattleGem> equipped) : equipped_(std::move(equipped)) {}

// The first special gem in slot order that has an owned id wins; a special slot with an empty id
// is passed over.
std::optional<std::string> DefaultBattleGems::SpecialUGemId() const {
  for (const BattleGem& gem : equipped_) {
    if (gem.isSpecialGem && !gem.uGemId.empty()) return gem.uGemId;
  }
  return std::nullopt;
}

// Any state other than Normal gets the skill picture. An unknown design id gives an empty string,
// not an error.
std::string DefaultBattleGems::GetIconGemSkill(std::string_view gemId, StateTile state) const {
  for (const GemArt& art : kGems) {
    if (art.gemId == gemId) return std::string(state == StateTile::Normal ? art.icon : art.iconSkill);
  }
  return {};
}

// Built on the first call and kept for the rest of the run, so boards without a source share one
// object.
std::shared_ptr<const IBattleGemSource> DefaultBattleGems::Shared() {
  static const auto shared = std::make_shared<const DefaultBattleGems>();
  return shared;
}

}  // namespace Vexlar
