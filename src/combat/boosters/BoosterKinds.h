#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "data/DataEnums.h"

namespace Vexlar {

class CombatUnits;
class GamePlay;
class TileComponent;
struct BaseSkillItem;

// What a booster acts on: the battle's units (with the skill toolbox and the board) and the battle
// itself (state requests, gem-targeting mode).
struct BoosterTargets {
  CombatUnits& units;
  GamePlay& gamePlay;
};

// Whether a booster kind waits for a gem tap. Decided by the kind alone: the item's isInstantUse
// flag is a display hint of the data and is not trusted for the rule.
bool IsGemTargetingKind(std::string_view kind);

// The effect of one booster record (its `kind`), made once per slot. ActiveItem runs the kind's
// effect, then the record's optional buffs; a use is complete when the kind raises
// onUseItemSuccess, at once for instant kinds, after the gem tap for the gem-targeting ones.
class BoosterKind {
 public:
  explicit BoosterKind(const BaseSkillItem& record);
  virtual ~BoosterKind();
  BoosterKind(const BoosterKind&) = delete;
  BoosterKind& operator=(const BoosterKind&) = delete;

  // The booster bar assigns itself; cleared with it.
  static inline std::function<void(BoosterName)> onUseItemSuccess;

  void ActiveItem(BoosterTargets targets);
  void UseItemSuccess() const;
  const BaseSkillItem& record() const { return record_; }
  bool IsGemTargeting() const;

 protected:
  virtual void OnActiveItem(BoosterTargets targets) = 0;
  // The gem-targeting kinds' shared first step: a tap while the mode is on cancels it (false);
  // otherwise the mode starts with `onTile` as the cell-press handler (true). The handler is only
  // called while the mode is on.
  bool Arm(GamePlay& gamePlay, std::function<void(TileComponent&)> onTile);

  // Expires with the kind, so delayed work can tell it is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 private:
  const BaseSkillItem& record_;
};

// The kind named by the record; null (logged) for a kind this build does not know.
std::unique_ptr<BoosterKind> MakeBoosterKind(const BaseSkillItem& record);

}  // namespace Vexlar
