/*
 * Turns the design records into two stores, both filled in the constructor: the list of equipped
 * gems and a map from design id to a pair of picture names. The catalogue is read first and the
 * equipped gems second, so for an id found in both, the catalogue's record decides the pictures.
 * The query methods only read these stores, so later changes to the records do not reach them.
 */
#include "battle/board/CatalogueBattleGems.h"

#include "data/DesignRecords.h"
#include "data/GameSetting.h"
#include "data/StaticData.h"
#include "engine/render/SpriteNames.h"

namespace Vexlar {
namespace {

// The picture of a gem's kind, as the built-in equipment draws it.
std::string_view KindSprite(const GemData& gem, StateTile state) {
  // The special flag is tested before kind and state, so a special gem has the same picture in
  // both states.
  if (gem.isSpecialGem) return Engine::Sprites::GemSpecial;
  const bool normal = state == StateTile::Normal;
  switch (gem.gemName) {
    case GemName::Physic: return normal ? Engine::Sprites::GemRed : Engine::Sprites::GemRedSkill;
    case GemName::Magic: return normal ? Engine::Sprites::GemBlue : Engine::Sprites::GemBlueSkill;
    case GemName::Mana: return normal ? Engine::Sprites::GemYellow : Engine::Sprites::GemYellowSkill;
    case GemName::Heal: return normal ? Engine::Sprites::GemGreen : Engine::Sprites::GemGreenSkill;
    default: return Engine::Sprites::GemSpecial;
  }
}

std::string KnownOrKind(const std::string& name, const GemData& gem, StateTile state) {
  if (!name.empty() && Engine::FindSprite(name) != nullptr) return name;
  return std::string(KindSprite(gem, state));
}

}  // namespace

namespace {

std::vector<CatalogueBattleGems::EquippedGem> StartingGems(const GameSetting& setting) {
  std::vector<CatalogueBattleGems::EquippedGem> out;
  for (const GemData* gem : setting.StartListGem)
    if (gem != nullptr) out.emplace_back(CatalogueBattleGems::StableUGemId(gem->id), gem);
  return out;
}

}  // namespace

CatalogueBattleGems::CatalogueBattleGems(const GameSetting& setting, const GemStaticData& gems)
    : CatalogueBattleGems(StartingGems(setting), gems) {}

CatalogueBattleGems::CatalogueBattleGems(const std::vector<EquippedGem>& equipped, const GemStaticData& gems) {
  for (const GemData* gem : gems.Data) {
    if (gem == nullptr) continue;
    // emplace keeps the first entry for an id: a second record with the same id changes nothing.
    pictures_.emplace(gem->id, std::make_pair(KnownOrKind(gem->icon, *gem, StateTile::Normal),
                                              KnownOrKind(gem->iconSkill, *gem, StateTile::Skill)));
  }
  for (const auto& [uGemId, gem] : equipped) {
    if (gem == nullptr) continue;
    equipped_.push_back({uGemId, gem->id, gem->gemName, gem->isSpecialGem});
    // A starting gem the table does not list still gets its pictures.
    pictures_.emplace(gem->id, std::make_pair(KnownOrKind(gem->icon, *gem, StateTile::Normal),
                                              KnownOrKind(gem->iconSkill, *gem, StateTile::Skill)));
  }
}

std::optional<std::string> CatalogueBattleGems::SpecialUGemId() const {
  for (const BattleGem& gem : equipped_) {
    // An equipped special gem with an empty owned id is passed over, since an empty id marks a
    // cell without a gem.
    if (gem.isSpecialGem && !gem.uGemId.empty()) return gem.uGemId;
  }
  return std::nullopt;
}

std::string CatalogueBattleGems::GetIconGemSkill(std::string_view gemId, StateTile state) const {
  auto it = pictures_.find(gemId);
  if (it == pictures_.end()) return {};
  // Any state but Normal, Special included, gets the skill picture.
  return state == StateTile::Normal ? it->second.first : it->second.second;
}

std::string CatalogueBattleGems::StableUGemId(std::string_view gemId) {
  constexpr std::string_view kPrefix = "gem_";
  // The prefix is replaced, not kept: an id without it, such as "fire", simply becomes
  // "ugem_fire".
  if (gemId.substr(0, kPrefix.size()) == kPrefix) return "ugem_" + std::string(gemId.substr(kPrefix.size()));
  return "ugem_" + std::string(gemId);
}

}  // namespace Vexlar
