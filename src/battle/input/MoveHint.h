#pragma once

#include <optional>

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class SpriteRenderer;
}

namespace Vexlar {

class GameBoard;
class GamePlay;
class TileComponent;

// One swap that clears, in the move test's own order (cells in index order, right before down), so
// the same board always gives the same swap; none when only a special gem or nothing can move.
// Reads the board only: it never draws from a generator.
struct HintSwap {
  TileComponent* from = nullptr;
  TileComponent* to = nullptr;
};
std::optional<HintSwap> FindHintSwap(GameBoard& board);

// The optional move hint, on the battle object beside GamePlay. While the move-hint option is on
// and the turn loop waits for the player's swipe (input open, no booster waiting for a gem, no
// lesson running), it counts the seconds without a pointer press; after the swipe state's
// `timeToSuggestMove` it rings the two cells of one clearing swap, pulsing gently (steady with
// reduced motion). The next press, or anything that ends the wait, takes it away. It only draws:
// the battle's rules, timers and generator never see it.
class MoveHint : public Engine::Component {
 public:
  float pulsePeriod = 1.2f;

  bool IsShown() const { return shown_; }
  // The swap shown; null while hidden.
  TileComponent* From() const { return shown_ ? from_.Get() : nullptr; }
  TileComponent* To() const { return shown_ ? to_.Get() : nullptr; }
  float idleTime() const { return idle_; }

  void Update(float dt) override;
  void OnDisable() override;

 private:
  bool Waiting(GamePlay& gamePlay) const;
  bool PressedSinceLastFrame();
  void Show(const HintSwap& swap);
  void Hide();
  void EnsureRings();
  void Animate();

  float idle_ = 0;
  float pulse_ = 0;
  bool shown_ = false;
  std::optional<Engine::Vec2> lastPress_;
  Engine::Ref<TileComponent> from_;
  Engine::Ref<TileComponent> to_;
  Engine::Ref<Engine::SpriteRenderer> ringFrom_;
  Engine::Ref<Engine::SpriteRenderer> ringTo_;
};

}  // namespace Vexlar
