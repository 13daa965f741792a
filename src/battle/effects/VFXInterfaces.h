#pragma once

#include <functional>
#include <memory>

#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "engine/util/Signal.h"

namespace Engine {
class Component;
}

namespace Vexlar {

// The board's effects only report back; nothing in the turn loop waits for them. These are the
// shapes of what they report and of what they can be asked to do.

// A shock wave across the board: every gem display within `range` of `position` is pushed away from
// it, harder the closer it is. The payload of ON_EXPLOSION_ON_BOARD.
class IVFXExplosionable {
 public:
  virtual ~IVFXExplosionable() = default;
  virtual Engine::Vec2 PosExplosion() const = 0;
  virtual float RangeExplosion() const = 0;
  virtual float StrengthExplosion() const = 0;
};

struct ExplosionData : IVFXExplosionable {
  ExplosionData() = default;
  ExplosionData(Engine::Vec2 position, float range, float strength)
      : posExplosion(position), rangeExplosion(range), strengthExplosion(strength) {}

  Engine::Vec2 posExplosion;
  float rangeExplosion = 2.5f;
  float strengthExplosion = 0.25f;

  Engine::Vec2 PosExplosion() const override { return posExplosion; }
  float RangeExplosion() const override { return rangeExplosion; }
  float StrengthExplosion() const override { return strengthExplosion; }
};

// One activation of a gem's effect: what it reported so far. It outlives the gem display that
// started it, because a cleared gem's display is destroyed while its effect is still flying, and
// the flight's reports must still arrive. Each report fires its event once.
class VfxActivation {
 public:
  Engine::Signal<> OnHitOnBoss;
  Engine::Signal<> OnRegenComplete;
  Engine::Signal<> OnComplete;
  bool isHitBoss = false;
  bool isRegenComplete = false;
  bool isCompleted = false;
  // False when the gem's colour (or a missing pool copy) launched nothing: nothing will report.
  bool launched = false;
  // What the launched flight reports on arrival: a hit on the boss, else a regeneration.
  bool reportsHit = false;

  // The flight reached the boss: the flag, the event, and BOSS_HURT from `sender` (the bus wants a
  // live sender; the display may be gone by now, the effect that arrived is not).
  void HitBoss(Engine::Component& sender);
  void CompleteRegen();
  void Complete();
};

// A gem display's effect controller, as the battle's parts see it.
class IVFXBase {
 public:
  virtual ~IVFXBase() = default;
  // Starts the gem's effect; `onComplete` runs once, when it is done or when the display goes away.
  virtual std::shared_ptr<VfxActivation> ActiveVfx(std::function<void()> onComplete) = 0;
  virtual bool IsCompleted() const = 0;
  virtual void Complete() = 0;
};

class IVFXHitableOnBoss {
 public:
  virtual ~IVFXHitableOnBoss() = default;
  virtual bool IsHitBoss() const = 0;
  virtual void HitBoss() = 0;
};

class IVFXRegen {
 public:
  virtual ~IVFXRegen() = default;
  virtual bool IsRegenComplete() const = 0;
  virtual void CompleteRegen() = 0;
};

class IVFXStartGame {
 public:
  virtual ~IVFXStartGame() = default;
  virtual void PlayVFXStartGame(float delay, std::function<void()> onComplete) = 0;
};

// What a flying effect reports while it flies; each runs at most once, any may be empty.
struct GemFlightReports {
  std::function<void()> onHitBoss;
  std::function<void()> onRegenComplete;
  std::function<void()> onComplete;
};

// A flying gem effect: from a cell to the boss or to one of the player's bars.
class IVFXGem {
 public:
  virtual ~IVFXGem() = default;
  virtual void RunVFX(Engine::Vec2 from, Engine::Vec2 target, GemFlightReports reports) = 0;
};

}  // namespace Vexlar
