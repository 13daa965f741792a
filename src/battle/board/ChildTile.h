#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "battle/board/TileGemRecord.h"
#include "battle/board/TileStates.h"
#include "core/Timer.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/util/Signal.h"

namespace Vexlar {

struct BaseSkillBoss;
struct LockTileData;
class ChildTileDisplay;
class GameBoard;
class IBattleUnits;
class TileComponent;

// The gem slot of one cell (a child object "ChildTile" of the cell): which gem it holds, its kind,
// its spoil, and the gem's display. The model fields are the truth; the display follows them.
class ChildTile : public Engine::Component {
 public:
  // Advanced every frame; delayed effects of spoiled cells run on it.
  Timer timer;

  // The live gem picture; null (or inactive) while the cell is empty after a clear.
  Engine::Ref<ChildTileDisplay> childDisplay;
  // Owned-gem id of the gem here; "" for a hole and for a cell whose gem a spoil has taken.
  std::string uGemId;
  StateTile stateTile = StateTile::Normal;
  StateLock stateLock = StateLock::None;
  int32_t hpBadEffect = 0;
  // The boss skill a spoiled cell carries, a record of the catalogue; null if none.
  const BaseSkillBoss* skillOnActive = nullptr;
  int32_t cooldownLockData = 3;
  int32_t cooldownActive = 0;
  Engine::Signal<> OnCoolDownSkill;
  // Invoked when the gem is removed by RemoveChildTile.
  Engine::Signal<> OnDestroyTile;
  // The boss's target strike at a cell whose LockTarget fires; the combat's presentation installs
  // it for the battle (null: the strike is only logged).
  static inline std::function<void(TileComponent&)> onTargetStrike;
  // True for a hole (layout value -1).
  bool isTileTutorial = false;

  // The board this cell belongs to (for the special gem's id); set when the cell is created.
  Engine::Ref<GameBoard> board;

  void Update(float dt) override;
  void OnDestroy() override;

  // True while the cell shows a gem (or a hole's empty display): a live, active display.
  bool HasDisplay() const;
  // Empty for the fall: no display, or an inactive one.
  bool IsEmpty() const { return !HasDisplay(); }

  // A new display 3.5 world units above the cell (it falls in), showing `icon`.
  void CreateChildTile(std::string_view uGemId, std::string_view icon);
  // A new display exactly on the cell, showing `icon` ("" for none).
  void CreateChildTileTutorial(std::string_view uGemId, std::string_view icon);
  // Removes the gem: OnDestroyTile, the display destroyed, the gem state reset; uGemId stays until
  // the cell is refilled. Nothing happens without a display.
  void RemoveChildTile();
  // Clears the spoil and the kind (no skill, Normal, None, 0 hit points, 0 cooldown); the gem stays.
  void ResetStatusTile();
  // A new kind with its picture; `Special` also takes the special gem's owned id (when one is
  // equipped). The display, if any, shows `icon`.
  void ChangeStateTile(StateTile state, std::string_view icon);
  // Shows the spoil of the model on the display (after a lock state or its hit points change).
  void RefreshLockDisplay();

  // --- Spoils ---------------------------------------------------------------------------------
  // Schedules `lockData` on this cell's timer, applied kLockDelay seconds later; until then the
  // cell keeps what it has. The spoil lands on whatever gem the cell holds by then.
  void SetTileLock(const LockTileData& lockData);
  // Applies a spoil now: the look, the lock state, hit points, the carried skill with its
  // countdown, and the creation sound. A cell without a display (emptied by a clear, not yet
  // refilled) takes nothing: the spoil is dropped with a warning.
  void ApplyTileLock(const LockTileData& lockData);
  // Takes hit points off the spoil. At 0 a Lock or LockNormal2 cell loses its gem (refilled by the
  // next Drop, its gem id cleared so it cannot match meanwhile); any other spoil ends, gem kept.
  void ReduceHpBadEffect(int32_t hpReduce);
  // Ends the spoil and keeps the gem: no skill, Normal, None, 0 hit points, 0 cooldown.
  void EndSpoil();
  // Called through GameContext::activeSkillBadTile once per move: counts down a carried skill.
  void ActiveSkill(IBattleUnits& units);
  // One tick of the carried skill's countdown; at 0 the skill fires on the units. A LockTarget
  // fires once: its skill is gone at once and its spoil ends kTargetEndDelay seconds later.
  void ReduceCooldownSkill(IBattleUnits& units);
  // True while this cell listens to activeSkillBadTile (it carries a skill).
  bool IsSubscribedToBadTiles() const { return skillSubscription_ != nullptr; }

  // The swap record of this slot, and taking one (the display is re-parented under this slot,
  // keeping its world position).
  TileGemRecord CaptureGem() const;
  void ApplyGem(const TileGemRecord& record);

  // The vertical distance a new gem starts above its cell.
  static constexpr float kDropStartHeight = 3.5f;
  // Seconds between a boss choosing the cell and the spoil landing.
  static constexpr float kLockDelay = 2.0f;
  // Seconds between a target firing and its spoil ending (the strike plays meanwhile).
  static constexpr float kTargetEndDelay = 1.25f;

 private:
  ChildTileDisplay& MakeDisplay(std::string_view icon, float heightAbove);
  // Listens to activeSkillBadTile exactly while skillOnActive is set.
  void SyncSkillSubscription();
  void PlayActivationEffect(const IBattleUnits& units);
  // Ends the target's spoil on whichever cell holds `display` by then (the gem may have moved).
  void EndTargetAfterStrike(ChildTileDisplay* display);
  // "x_y" of the cell, for diagnostics.
  std::string CellName() const;

  // Owns the activeSkillBadTile subscription: dropping it unsubscribes (the signal skips and
  // prunes callbacks whose owner is gone).
  std::unique_ptr<Engine::Object> skillSubscription_;
};

}  // namespace Vexlar
