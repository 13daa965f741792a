#pragma once

#include <string>
#include <string_view>

#include "battle/board/TileStates.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class SpriteRenderer;
}

namespace Vexlar {

// The live picture of one gem: a world object with the gem's SpriteRenderer and a child overlay
// for the spoil. It only shows what the model says; moving it (swaps, falls) is presentation and
// never changes a cell. It travels with its gem: swaps and falls re-parent it to the cell it lands in.
class ChildTileDisplay : public Engine::Component {
 public:
  // Builds a display object named "Gem" under `parent`, at the parent's origin, showing nothing.
  static ChildTileDisplay& Create(Engine::GameObject& parent);

  // The gem's picture; "" hides the gem sprite (a hole has a display without a picture).
  void ShowIcon(std::string_view icon);
  const std::string& icon() const { return icon_; }
  // The spoil overlay for a lock state and its hit points ("tile_ice_2", ...); none for `None`.
  void ShowLock(StateLock stateLock, int hp);
  const std::string& lockIcon() const { return lockIcon_; }
  // The countdown of a carried skill (-1 hides it); `pulse` plays a short pulse (presentation).
  void ShowCooldown(int cooldown, bool pulse);
  int cooldown() const { return cooldown_; }
  int cooldownPulses() const { return cooldownPulses_; }
  // The looping look of a spoil that keeps its gem ("poison", "target"; "" for none).
  void ShowSpoilAnimation(StateLock stateLock);
  const std::string& spoilAnimation() const { return spoilAnimation_; }

  Engine::SpriteRenderer* gemRenderer() const { return gemRenderer_.Get(); }
  Engine::SpriteRenderer* lockRenderer() const { return lockRenderer_.Get(); }

  // The sprite name of a spoil overlay ("" for none).
  static std::string LockSprite(StateLock stateLock, int hp);

 private:
  std::string icon_;
  std::string lockIcon_;
  int cooldown_ = -1;
  int cooldownPulses_ = 0;
  std::string spoilAnimation_;
  Engine::Ref<Engine::SpriteRenderer> gemRenderer_;
  Engine::Ref<Engine::SpriteRenderer> lockRenderer_;
};

}  // namespace Vexlar
