#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/board/TileStates.h"
#include "core/Timer.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/util/Signal.h"

namespace Engine {
class GameObject;
class SpriteRenderer;
}  // namespace Engine

namespace Vexlar {

class GameConfig;
class VFXTileSlot;

// A number shown on the board (the cooldown of a spoiled cell). The world has no text drawing, so
// it is data that tests and the dump read; the badge under it is what the player sees.
class BoardText : public Engine::Component {
 public:
  std::string text;
};

// A looping look of a spoil that keeps its gem (poison bubbling, a target turning): it moves its
// object while it is shown, on its own clock.
class LoopingMotion : public Engine::Component {
 public:
  enum class Kind { Pulse, Spin };
  Kind kind = Kind::Pulse;
  float period = 1.2f;

  void OnEnable() override { time_ = 0; }
  void Update(float dt) override;

 private:
  float time_ = 0;
};

// The live picture of one gem: a world object ("Gem") that travels with its gem (swaps and falls
// re-parent it to the cell it lands in), with the gem picture and its overlays (hit points,
// cooldown, ice, chains, poison, target) under a container that the opening animation moves and a
// layer that shock waves push. It only shows what the model says and never changes a cell.
class ChildTileDisplay : public Engine::Component {
 public:
  // Builds a display object named "Gem" under `parent`, at the parent's origin, showing nothing,
  // with its effect slot.
  static ChildTileDisplay& Create(Engine::GameObject& parent);

  // --- Parts ------------------------------------------------------------------------------------
  Timer timer;                                           // advanced every frame while the display lives
  Engine::Ref<Engine::SpriteRenderer> spriteTile;        // the gem picture
  Engine::Ref<BoardText> textCooldown;                   // hidden at creation
  Engine::Ref<Engine::SpriteRenderer> spriteTurnActive;  // the cooldown badge
  Engine::Ref<Engine::SpriteRenderer> spriteHpTile;      // the hit-point badge
  std::vector<std::string> arrSpriteHp;
  Engine::Ref<Engine::SpriteRenderer> spriteBg;  // ice, chains, locks over the gem
  Engine::Ref<VFXTileSlot> tileVFX;
  Engine::Signal<> OnDropComplete;  // after a fall
  Engine::Signal<> OnChangeType;    // whenever a gem picture is set
  // Pictures per hit point, indexed by hit points - 1.
  std::vector<std::string> arrSpriteBlock;
  std::vector<std::string> arrSpriteFreeze;
  std::vector<std::string> arrSpriteChain;
  std::vector<std::string> arrSpriteLock2;
  Engine::Ref<Engine::GameObject> objPoison;
  Engine::Ref<Engine::GameObject> objLockTarget;

  void Update(float dt) override { timer.Update(dt); }

  // --- Operations -------------------------------------------------------------------------------
  // Sets the picture, then invokes OnChangeType.
  void ShowIconGem(std::string_view icon);
  // Hides the background overlay, the hit-point badge, the cooldown badge and both looping looks.
  void ResetDisplay();
  // Lock: the block picture for `hp` and the cooldown badge; Freeze, Chain, LockNormal2: their
  // background for `hp`; other states: nothing.
  void ShowStateHpBadTile(int hp, StateLock state);
  void ShowHpBadTiles(int hp);
  // The countdown in decimal, with badge; `isReduceCD` pulses it (1.6 over 0.55 s, back over 0.25 s).
  void ShowCooldownSkill(int cdSkill, bool isReduceCD);
  void TurnOffCoolDown();
  // A spoil's picture replacing the gem, landing from 4 times its size (0.8 s, OutBounce).
  void ShowIconBadTile(std::string_view sprite);
  void ShowBgFreezeTile(std::string_view sprite, float alpha);
  void ShowAnimPoison();
  void ShowAnimLockTarget();
  // The picture greyed out (a gem whose healing the boss negates).
  void ChangeStateTileNegate(std::string_view icon);
  // No picture (holes).
  void TurnOffSprite();
  // The fall onto the cell: after the config's delayToDrop + `delay`, local y to 0 over timeToDrop
  // with typeEaseToDrop, then OnDropComplete. A fall still running is replaced from where it is.
  void MoveDrop(float delay, const GameConfig& config);
  // The display goes (hidden now, freed at the end of the frame); a merge takes no flight here.
  void DestroyTile();
  void MoveToTileMerge(const Engine::GameObject& target);

  // --- What the model shows (the board's callers) -------------------------------------------------
  // The gem's picture; "" hides it (a hole has a display without a picture).
  void ShowIcon(std::string_view icon) { ShowIconGem(icon); }
  const std::string& icon() const { return icon_; }
  // The spoil of a lock state with its hit points: the overlay ("tile_ice_2", ...; none for `None`)
  // and the hit-point badge. Leaving `Freeze` breaks the ice.
  void ShowLock(StateLock stateLock, int hp);
  const std::string& lockIcon() const { return lockIcon_; }
  // The countdown of a carried skill (-1 hides it); `pulse` plays the pulse.
  void ShowCooldown(int cooldown, bool pulse);
  int cooldown() const { return cooldown_; }
  int cooldownPulses() const { return cooldownPulses_; }
  // The looping look of a spoil that keeps its gem ("poison", "target"; "" for none).
  void ShowSpoilAnimation(StateLock stateLock);
  const std::string& spoilAnimation() const { return spoilAnimation_; }
  // A carried skill of this gem's cell fired (the spoil visuals react).
  void OnSkillFired(StateLock stateLock);

  Engine::SpriteRenderer* gemRenderer() const { return spriteTile.Get(); }
  Engine::SpriteRenderer* lockRenderer() const { return spriteBg.Get(); }
  bool isNegated() const { return negated_; }

  // The sprite name of a spoil overlay ("" for none).
  static std::string LockSprite(StateLock stateLock, int hp);

 private:
  void SetPicture(std::string_view icon);
  void ShowBackground(const std::string& sprite, float alpha);
  void HideLoops();

  std::string icon_;
  std::string lockIcon_;
  StateLock shownLock_ = StateLock::None;
  int cooldown_ = -1;
  int cooldownPulses_ = 0;
  bool negated_ = false;
  std::string spoilAnimation_;
};

}  // namespace Vexlar
