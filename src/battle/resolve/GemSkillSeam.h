#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "battle/board/TileComponent.h"
#include "engine/object/Component.h"

namespace Vexlar {

class IBattleUnits;

// One firing of a cleared group's gem skill: which clear of the pass it belongs to, its cells, how
// many times the group fires and which firing this is. The skill fills the four results.
struct DataActiveSkillGem {
  DataActiveSkillGem(int32_t clear, TileList tiles, int32_t total, int32_t time)
      : idClear(clear), listTilesClear(std::move(tiles)), totalTimesActive(total), timeActive(time) {}

  int32_t idClear = 0;         // 1, 2, ... within one Merge visit; 0 for a tapped special gem
  TileList listTilesClear;     // the cleared cells (the tapped special gem alone for a tap)
  int32_t totalTimesActive = 1;
  int32_t timeActive = 1;      // 1 .. totalTimesActive
  int32_t physicDmgDeal = 0;
  int32_t magicDmgDeal = 0;
  int32_t hpRegen = 0;
  int32_t manaRegen = 0;
};

// A gem skill as clearing fires it; the gem skills' issue implements the sixteen kinds.
class BaseSkillGem {
 public:
  virtual ~BaseSkillGem() = default;
  virtual void ActiveGemSkill(IBattleUnits& units, DataActiveSkillGem& dataActive) const = 0;
};

// Which skill a gem fires: its basic skill, or the active skill the player equipped on it (fired
// when the cleared group holds a skill gem). Null for none: the group then fires nothing.
class IBattleGemSkills {
 public:
  virtual ~IBattleGemSkills() = default;
  virtual const BaseSkillGem* GetSkillBasic(std::string_view uGemId) const = 0;
  virtual const BaseSkillGem* GetSkillActive(std::string_view uGemId) const = 0;
};

// Where Merge finds the gem skills: a component on the battle object. Absent, or without a source,
// no gem fires a skill (the clear is still counted and still wears down spoiled neighbours).
class BattleGemSkills : public Engine::Component {
 public:
  std::shared_ptr<const IBattleGemSkills> source;
};

}  // namespace Vexlar
