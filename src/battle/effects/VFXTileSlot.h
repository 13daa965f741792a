#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/board/TileStates.h"
#include "battle/effects/VFXInterfaces.h"
#include "core/Timer.h"
#include "data/GemName.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/util/Signal.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

class ChildTile;
class TileComponent;

// The effect controller on every gem display: the gem's flight when its group fires, the
// appearance of skill gems and the special gem (with a shock wave that jostles the neighbours),
// the push of shock waves, the special gem's bolts, the spoils' visuals and the opening animation.
// Everything here is presentation: it reads the board and reports through events, and never
// changes a cell or waits the turn loop.
class VFXTileSlot : public Engine::Component,
                    public IVFXBase,
                    public IVFXHitableOnBoss,
                    public IVFXRegen,
                    public IVFXStartGame {
 public:
  // What the animator would be told; the looks themselves are tweens and particles.
  struct Animator {
    std::vector<std::string> triggers;
    bool isDiamond = false;
    // A trigger is a flag until it is reset: setting it twice keeps one.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasTrigger(const std::string& name) const;
  };
  Animator anim;

  // Parts of the display.
  Engine::Ref<Engine::GameObject> container;       // moved by the opening animation
  Engine::Ref<Engine::GameObject> gemImage;        // the gem picture's object
  Engine::Ref<Engine::GameObject> explosionLayer;  // pushed by shock waves
  // Shock waves: the falloff over the share of the range still to go, and the two waves this
  // display sends itself.
  Engine::Ease curverNormalStrength = Engine::Ease::OutQuad;
  ExplosionData explosionWhenApearSetting{{}, 2.2f, 0.22f};
  ExplosionData explosionWhenDiamondApear{{}, 3.5f, 0.35f};
  Engine::Ease curverVFXStartGame = Engine::Ease::OutBack;
  // The cell holding this display now (refreshed whenever it is asked for), and the boss's hit point.
  Engine::Ref<TileComponent> tileComponent;
  Engine::Ref<Engine::GameObject> Target;

  Engine::Signal<> OnHitOnBoss;
  Engine::Signal<> OnRegenComplete;

  static constexpr float kStartGameDepth = 7;
  static constexpr float kStartGameTime = 0.75f;
  static constexpr float kDiamondWaveDelay = 0.6f;
  static constexpr float kDiamondFlagDelay = 1;
  static constexpr float kWaveMaxDelay = 0.2f;
  static constexpr float kWaveOut = 0.1f;
  static constexpr float kWaveBack = 0.5f;

  // --- IVFXBase, IVFXHitableOnBoss, IVFXRegen ---------------------------------------------------
  // Takes the pooled flight of the cell's colour (" Special" for a skill gem; none for a colour
  // that flies nothing) towards the boss, the mana icon or the HP icon. The activation reports the
  // arrival even after this display is gone.
  std::shared_ptr<VfxActivation> ActiveVfx(std::function<void()> onComplete) override;
  bool IsCompleted() const override { return current_ != nullptr && current_->isCompleted; }
  void Complete() override;
  bool IsHitBoss() const override { return current_ != nullptr && current_->isHitBoss; }
  void HitBoss() override;
  bool IsRegenComplete() const override { return current_ != nullptr && current_->isRegenComplete; }
  void CompleteRegen() override;

  // --- IVFXStartGame --------------------------------------------------------------------------------
  // The container starts kStartGameDepth below its place at scale 0 and, after `delay`, rises and
  // grows to its place over kStartGameTime; then `onComplete` (also when the display goes first).
  void PlayVFXStartGame(float delay, std::function<void()> onComplete) override;

  // --- The display's events ---------------------------------------------------------------------
  // A gem picture was set: the appearance of a special or skill gem.
  void OnChangeTypeTile();
  void PlayVFXDrop();
  // Pushes the explosion layer away from `position` (nothing out of range or at the centre).
  void TakeEffectExplosion(Engine::Vec2 position, float range, float strength);

  // --- The spoils' visuals ------------------------------------------------------------------------
  void PlayIceBrake();
  // The cell's carried skill fired; a Lock sends its blade at the player, once per cell.
  void OnSkillFired(StateLock stateLock);
  // The display is being destroyed by its cell; a Lock breaks, once per cell.
  void OnGemDestroyed();

  // --- Bus handlers -------------------------------------------------------------------------------
  void OnExplosionOnBoard(const std::any& param);
  void OnSpecialDealDamage();
  void OnSpecialRemoveBadTiles(const std::any& param);
  void OnSpecialRandomBB();
  void OnSpecialCreateSkillGem(const std::any& param);

  bool IsListeningSpecial() const { return listeningSpecial_; }
  TileComponent* CurrentTile();
  // The flight's template for a colour; "" for one that flies nothing.
  static std::string FlightName(GemName colour, bool skillGem);
  static std::string AppearName(GemName colour);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update(float dt) override { timer_.Update(dt); }

 private:
  void ListenSpecial(bool on);
  void ListenBoard(bool on);
  // The colour of the gem this display shows (None without a cell or gem).
  GemName Colour();
  // Particles at the gem picture, kept on it until they finish.
  void PlayOnPicture(const std::string& particles);
  // True when this display's cell is the special gem the player fired.
  bool IsSpecialInUse();
  void FireBolts(std::vector<Engine::Vec2> cells, bool atBoss, bool atSelf);
  void Rearm();

  std::shared_ptr<VfxActivation> current_;
  std::function<void()> startGameDone_;
  Timer timer_;
  bool listeningBoard_ = false;
  bool listeningSpecial_ = false;
  const ChildTile* armedCell_ = nullptr;
  bool bladeUsed_ = false;
  bool bladeBroken_ = false;
};

}  // namespace Vexlar
