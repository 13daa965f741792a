/*
 * Turns board and bus events into tweens, pooled particles and flying effects for one gem display.
 * Reports travel through a shared VfxActivation: a flight or bolt attack holds it by shared_ptr,
 * so an arrival still gets through once the display is gone, while current_ only points at the
 * newest one. The shock wave subscription follows enable and disable; the special gem's four
 * events are added when a special gem appears. Cell and colour are looked up through the parent
 * chain at the time of use, since the display's parent can change.
 */
#include "battle/effects/VFXTileSlot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/board/BattleGem.h"
#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/effects/BoardEffects.h"
#include "battle/effects/FlyingGemEffect.h"
#include "battle/effects/LightningBolt.h"
#include "battle/effects/PooledParticles.h"
#include "battle/loop/GamePlay.h"
#include "core/EventDispatcher.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

constexpr const char* kApearSpecial = "Apear Special";
constexpr const char* kDrop = "Drop";
// Where the flights go when the battle has not said (boards without a HUD): above the board, where
// the boss stands, and the corners where the bars are.
constexpr Engine::Vec2 kBossAboveBoard{0, 6.4f};
constexpr Engine::Vec2 kHpAboveBoard{-1.5f, 4};
constexpr Engine::Vec2 kManaAboveBoard{-1.5f, 3.4f};

float Distance(Engine::Vec2 a, Engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Prefers the grid object, then the board object, then a default Vec2 when there is no battle or
// board. Callers add the fallback offsets to it: with the grid at (0, -1), the boss point becomes
// (0, 5.4).
Engine::Vec2 BoardCentre() {
  const GamePlay* gamePlay = GamePlay::Instance();
  const GameBoard* board = gamePlay != nullptr ? gamePlay->gameBoard.Get() : nullptr;
  if (board == nullptr) return {};
  const Engine::GameObject* grid = board->gridTile.Get();
  return grid != nullptr ? grid->transform().position() : board->transform().position();
}

// any_cast matches only the exact stored type, so a list sent by value, by const pointer and by
// plain pointer each need their own try. The result points into `param` or at the sender's list,
// so use it during the call and do not keep it.
const TileList* AsTileList(const std::any& param) {
  if (const auto* list = std::any_cast<TileList>(&param)) return list;
  if (const auto* list = std::any_cast<const TileList*>(&param)) return *list;
  if (const auto* list = std::any_cast<TileList*>(&param)) return *list;
  return nullptr;
}

// any_cast does no conversion to a base class: an ExplosionData value or a pointer typed as the
// interface is recognised, but a stored ExplosionData* would give null.
const IVFXExplosionable* AsWave(const std::any& param) {
  if (const auto* wave = std::any_cast<ExplosionData>(&param)) return wave;
  if (const auto* wave = std::any_cast<const IVFXExplosionable*>(&param)) return *wave;
  if (const auto* wave = std::any_cast<IVFXExplosionable*>(&param)) return *wave;
  return nullptr;
}

// Null when no Runtime is current. Callers then skip the animation, and PlayVFXStartGame answers
// its caller at once.
Engine::TweenManager* Tweens() {
  return Engine::Runtime::HasCurrent() ? &Engine::Runtime::Current().tweens() : nullptr;
}

}  // namespace

// --- VfxActivation -----------------------------------------------------------------------------------

void VfxActivation::HitBoss(Engine::Component& sender) {
  if (isHitBoss) return;
  // The flag goes up before the event, so a listener that calls back in here returns at the test
  // above instead of reporting twice. CompleteRegen and Complete keep the same order.
  isHitBoss = true;
  OnHitOnBoss.Invoke();
  EventDispatcherExtension::PostEvent(sender, EventID::BOSS_HURT);
}

void VfxActivation::CompleteRegen() {
  if (isRegenComplete) return;
  isRegenComplete = true;
  OnRegenComplete.Invoke();
}

void VfxActivation::Complete() {
  if (isCompleted) return;
  isCompleted = true;
  OnComplete.Invoke();
}

// --- Animator ----------------------------------------------------------------------------------------

void VFXTileSlot::Animator::SetTrigger(const std::string& name) {
  if (!HasTrigger(name)) triggers.push_back(name);
}

void VFXTileSlot::Animator::ResetTrigger(const std::string& name) { std::erase(triggers, name); }

bool VFXTileSlot::Animator::HasTrigger(const std::string& name) const {
  return std::find(triggers.begin(), triggers.end(), name) != triggers.end();
}

// --- Lifecycle ---------------------------------------------------------------------------------------

void VFXTileSlot::OnEnable() { ListenBoard(true); }

void VFXTileSlot::OnDisable() {
  ListenBoard(false);
  ListenSpecial(false);
}

void VFXTileSlot::OnDestroy() {
  // Does nothing if OnDisable has already run, because the listening flags are then false.
  ListenBoard(false);
  ListenSpecial(false);
  timer_.Clear();
  // Whoever waits on this display hears of it once, whether or not its effect had finished.
  if (current_ != nullptr) current_->Complete();
  if (startGameDone_) {
    // Moved out and nulled before the call: a moved-from std::function has an unspecified value,
    // and a callback that re-enters this object must find nothing left to run.
    std::function<void()> done = std::move(startGameDone_);
    startGameDone_ = nullptr;
    done();
  }
}

void VFXTileSlot::ListenBoard(bool on) {
  if (on == listeningBoard_) return;
  // With no dispatcher left there is nothing to unregister from, so only the flag is brought into
  // line.
  if (!on && !EventDispatcher::Exists()) {
    listeningBoard_ = false;
    return;
  }
  listeningBoard_ = on;
  EventDispatcher& bus = EventDispatcher::Instance();
  // Removal builds its Listener anew instead of keeping the registered one, so both directions
  // must bind the same object and method.
  const Listener listener = Listener::Bind(this, &VFXTileSlot::OnExplosionOnBoard);
  if (on) {
    bus.RegisterListener(EventID::ON_EXPLOSION_ON_BOARD, listener);
  } else {
    bus.RemoveListener(EventID::ON_EXPLOSION_ON_BOARD, listener);
  }
}

void VFXTileSlot::ListenSpecial(bool on) {
  if (on == listeningSpecial_) return;
  if (!on && !EventDispatcher::Exists()) {
    listeningSpecial_ = false;
    return;
  }
  // An inactive display is refused and the flag stays false. OnDisable is what takes these
  // listeners off again, so they should only be added while it is still to come.
  if (on && !IsActiveAndEnabled()) return;
  listeningSpecial_ = on;
  EventDispatcher& bus = EventDispatcher::Instance();
  // One table serves both directions, so an event added here is registered and removed together
  // with the rest.
  const std::pair<EventID, Listener> listeners[] = {
      {EventID::GEM_SPECIAL_DEAL_DAMAGE, Listener::Bind(this, &VFXTileSlot::OnSpecialDealDamage)},
      {EventID::GEM_SPECIAL_REMOVE_BAD_TILES, Listener::Bind(this, &VFXTileSlot::OnSpecialRemoveBadTiles)},
      {EventID::GEM_SPECIAL_ACTIVE_RANDOM_BB, Listener::Bind(this, &VFXTileSlot::OnSpecialRandomBB)},
      {EventID::GEM_SPECIAL_ACTIVE_CREATE_SKILL_GEM, Listener::Bind(this, &VFXTileSlot::OnSpecialCreateSkillGem)},
  };
  for (const auto& [id, listener] : listeners) {
    if (on) {
      bus.RegisterListener(id, listener);
    } else {
      bus.RemoveListener(id, listener);
    }
  }
}

// --- Where things are --------------------------------------------------------------------------------

TileComponent* VFXTileSlot::CurrentTile() {
  // Gem -> ChildTile -> cell; a gem flying to a merge hangs under the grid and has no cell.
  const Engine::GameObject* slot = gameObject().parent();
  TileComponent* tile =
      slot != nullptr && slot->parent() != nullptr ? slot->parent()->GetComponent<TileComponent>() : nullptr;
  // Overwritten even when null, so the public field is only as fresh as the last call. Code that
  // needs the present cell should call this method rather than read the field.
  tileComponent = tile;
  return tile;
}

// The colour comes from the board's gem record, found by the cell's UGemId. A gap at cell, board
// or gem gives None, which FlightName and AppearName turn into an empty name.
GemName VFXTileSlot::Colour() {
  const TileComponent* tile = CurrentTile();
  const GameBoard* board = tile != nullptr ? tile->board.Get() : nullptr;
  const BattleGem* gem = board != nullptr ? board->FindGem(tile->UGemId()) : nullptr;
  return gem != nullptr ? gem->gemName : GemName::None;
}

std::string VFXTileSlot::FlightName(GemName colour, bool skillGem) {
  std::string_view base;
  switch (colour) {
    case GemName::Physic:
      base = BoardEffects::kRedGem;
      break;
    case GemName::Magic:
      base = BoardEffects::kMagicGem;
      break;
    case GemName::Mana:
      base = BoardEffects::kManaGem;
      break;
    case GemName::Heal:
      base = BoardEffects::kHealGem;
      break;
    default:
      return {};
  }
  std::string name(base);
  // A skill gem's template is the plain colour's name plus the suffix, so each flying colour needs
  // both names in the pool.
  if (skillGem) name += BoardEffects::kSpecialSuffix;
  return name;
}

std::string VFXTileSlot::AppearName(GemName colour) {
  switch (colour) {
    case GemName::Physic:
      return std::string(BoardEffects::kSwordSpecialApear);
    case GemName::Magic:
      return std::string(BoardEffects::kMagicSpecialApear);
    case GemName::Mana:
      return std::string(BoardEffects::kManaSpecialApear);
    case GemName::Heal:
      return std::string(BoardEffects::kHealSpecialApear);
    default:
      return {};
  }
}

// --- The gem's flight --------------------------------------------------------------------------------

std::shared_ptr<VfxActivation> VFXTileSlot::ActiveVfx(std::function<void()> onComplete) {
  // Each path returns an activation and makes it current. If the battle, the colour or the pool
  // stops the launch, `launched` stays false and no flight will complete it; `onComplete` then
  // runs only through a call to Complete, or through OnDestroy while this activation is still
  // current.
  auto activation = std::make_shared<VfxActivation>();
  current_ = activation;
  if (onComplete) activation->OnComplete.Add(std::move(onComplete));
  // The activation can outlive the display, so forwarding to the display's own signals goes
  // through a Ref that is tested on each report.
  Engine::Ref<VFXTileSlot> self(this);
  activation->OnHitOnBoss.Add(*this, [self] {
    if (self) self->OnHitOnBoss.Invoke();
  });
  activation->OnRegenComplete.Add(*this, [self] {
    if (self) self->OnRegenComplete.Invoke();
  });

  GamePlay* gamePlay = GamePlay::Instance();
  if (gamePlay == nullptr || !gamePlay->gameObject().activeInHierarchy()) return activation;
  const TileComponent* tile = CurrentTile();
  const bool skillGem = tile != nullptr && tile->GetStateTile() == StateTile::Skill;
  const GemName colour = Colour();
  const std::string name = FlightName(colour, skillGem);
  if (name.empty()) return activation;

  const Engine::Vec2 from = transform().position();
  const Engine::Vec2 centre = BoardCentre();
  Engine::Vec2 to;
  if (colour == GemName::Physic || colour == GemName::Magic) {
    Target = gamePlay->TargetHitEnemy;
    const Engine::GameObject* boss = Target.Get();
    to = boss != nullptr ? boss->transform().position() : centre + kBossAboveBoard;
  } else if (colour == GemName::Mana) {
    to = BoardEffects::PlaceMarker(
             BoardEffects::kManaIconWorld,
             BoardEffects::WorldPointOfCanvasObject(gamePlay->manaIconCanvas.Get(), centre + kManaAboveBoard))
             .transform()
             .position();
  } else {
    // Only Heal gets here: the empty name has already turned away the colours that fly nothing.
    to = BoardEffects::PlaceMarker(
             BoardEffects::kHpIconWorld,
             BoardEffects::WorldPointOfCanvasObject(gamePlay->hpIconCanvas.Get(), centre + kHpAboveBoard))
             .transform()
             .position();
  }

  Engine::GameObject* object = BoardEffects::Take(name, from);
  FlyingGemEffect* flight = object != nullptr ? object->GetComponent<FlyingGemEffect>() : nullptr;
  if (flight == nullptr) return activation;
  // Both fields are filled in before RunVFX, so a report from the flight finds them set.
  activation->launched = true;
  activation->reportsHit = flight->profile.arrival == GemFlightProfile::Arrival::HitBoss;
  Engine::Ref<FlyingGemEffect> flying(flight);
  GemFlightReports reports;
  // The shared_ptr keeps the activation alive for the whole flight, while the Ref only checks that
  // the flight can still act as bus sender. If it cannot, the hit is dropped and the flag stays
  // down.
  reports.onHitBoss = [activation, flying] {
    if (FlyingGemEffect* sender = flying.Get()) activation->HitBoss(*sender);
  };
  reports.onRegenComplete = [activation] { activation->CompleteRegen(); };
  reports.onComplete = [activation] { activation->Complete(); };
  flight->RunVFX(from, to, std::move(reports));
  return activation;
}

void VFXTileSlot::Complete() {
  if (current_ != nullptr) current_->Complete();
}

void VFXTileSlot::HitBoss() {
  // A hit without an earlier launch gets a fresh activation to hold its flag. On an activation
  // that a flight shares, the flag set here makes the flight's own later hit a no-op.
  if (current_ == nullptr) current_ = std::make_shared<VfxActivation>();
  if (!current_->isHitBoss) {
    // Not through the activation's forwarding, which is for reports that arrive from a flight.
    current_->isHitBoss = true;
    current_->OnHitOnBoss.Invoke();
    EventDispatcherExtension::PostEvent(*this, EventID::BOSS_HURT);
  }
}

void VFXTileSlot::CompleteRegen() {
  if (current_ == nullptr) current_ = std::make_shared<VfxActivation>();
  current_->CompleteRegen();
}

// --- Opening animation -------------------------------------------------------------------------------

void VFXTileSlot::PlayVFXStartGame(float delay, std::function<void()> onComplete) {
  // startGameDone_ holds a single callback, so an opening started over an unfinished one answers
  // the earlier caller first.
  if (startGameDone_) {
    std::function<void()> previous = std::move(startGameDone_);
    startGameDone_ = nullptr;
    previous();
  }
  Engine::GameObject* box = container.Get();
  Engine::TweenManager* tweens = Tweens();
  // Nothing can be animated here, but the caller may be waiting, so it is answered at once.
  if (box == nullptr || tweens == nullptr) {
    if (onComplete) onComplete();
    return;
  }
  startGameDone_ = std::move(onComplete);
  // Running tweens on the container are killed before the start pose is set, or they could go on
  // writing its position and scale. The pose applies now, not after the delay, so the container
  // stays at scale 0 while it waits.
  tweens->KillAll(*box);
  box->transform().localPosition = {0, -kStartGameDepth};
  box->transform().localScale = {0, 0};
  Engine::Ref<VFXTileSlot> self(this);
  // Move and scale run side by side, so a delay of 0.5 s ends the opening at 1.25 s. A negative
  // delay counts as 0.
  Engine::Sequence opening = tweens->CreateSequence();
  opening.Append(Engine::Tweens::MoveLocal(*box, {0, 0}, kStartGameTime).SetEase(curverVFXStartGame))
      .Join(Engine::Tweens::Scale(*box, 1, kStartGameTime).SetEase(curverVFXStartGame))
      .SetDelay(std::max(0.0f, delay))
      .SetTarget(box)
      .OnComplete([self] {
        VFXTileSlot* slot = self.Get();
        if (slot == nullptr || !slot->startGameDone_) return;
        std::function<void()> done = std::move(slot->startGameDone_);
        slot->startGameDone_ = nullptr;
        done();
      });
}

// --- Appearance, drops and shock waves ---------------------------------------------------------------

void VFXTileSlot::OnChangeTypeTile() {
  // A new picture starts the look afresh: what the last gem reported is not this one's.
  current_ = nullptr;
  anim.ResetTrigger(kApearSpecial);
  // These timers belong to the previous picture. Left in place, a special gem replaced within 0.6
  // s would still send its wave, and one replaced within 1 s would still raise isDiamond.
  timer_.Remove("diamondWave");
  timer_.Remove("diamondFlag");
  TileComponent* tile = CurrentTile();
  const StateTile kind = tile != nullptr ? tile->GetStateTile() : StateTile::Normal;
  if (kind == StateTile::Special) {
    PlayOnPicture(std::string(BoardEffects::kDiamondApear));
    anim.SetTrigger(kApearSpecial);
    Engine::Ref<VFXTileSlot> self(this);
    // Wave settings and position are read when the timer fires, so a display that has moved
    // meanwhile sends the wave from its new place. The copy keeps the configured settings
    // unchanged.
    timer_.After(
        kDiamondWaveDelay,
        [self] {
          VFXTileSlot* slot = self.Get();
          if (slot == nullptr) return;
          ExplosionData wave = slot->explosionWhenDiamondApear;
          wave.posExplosion = slot->transform().position();
          EventDispatcherExtension::PostEvent(*slot, EventID::ON_EXPLOSION_ON_BOARD, wave);
        },
        false, "diamondWave");
    timer_.After(
        kDiamondFlagDelay,
        [self] {
          if (self) self->anim.isDiamond = true;
        },
        false, "diamondFlag");
    ListenSpecial(true);
    return;
  }
  // Reached by each kind except Special, so a display whose special gem has been replaced stops
  // listening for bolts even if the new gem is a plain one.
  anim.isDiamond = false;
  ListenSpecial(false);
  if (kind != StateTile::Skill) return;
  const std::string particles = AppearName(Colour());
  if (!particles.empty()) PlayOnPicture(particles);
  anim.SetTrigger(kApearSpecial);
  // A skill gem sends its wave at once, without the special gem's delay. This display listens to
  // the same event, but at distance 0 the push has no length, so only its neighbours move.
  ExplosionData wave = explosionWhenApearSetting;
  wave.posExplosion = transform().position();
  EventDispatcherExtension::PostEvent(*this, EventID::ON_EXPLOSION_ON_BOARD, wave);
}

// Follow comes after Take because enabling a PooledParticles clears its target. Without a picture
// the burst starts at the display and Follow(nullptr) leaves it there.
void VFXTileSlot::PlayOnPicture(const std::string& particles) {
  Engine::GameObject* picture = gemImage.Get();
  const Engine::Vec2 at = picture != nullptr ? picture->transform().position() : transform().position();
  Engine::GameObject* object = BoardEffects::Take(particles, at);
  if (PooledParticles* burst = object != nullptr ? object->GetComponent<PooledParticles>() : nullptr)
    burst->Follow(picture);
}

void VFXTileSlot::PlayVFXDrop() {
  anim.SetTrigger(kDrop);
  Engine::GameObject* picture = gemImage.Get();
  Engine::TweenManager* tweens = Tweens();
  if (picture == nullptr || tweens == nullptr) return;
  // A small squash as the gem lands; its own id, so a spoil's landing on the picture is not cut.
  const void* id = &anim;
  // The address of `anim` is unique to this display, so the kill ends only its own squash. The
  // scale is then put back to 1, since a squash cut halfway would leave the picture distorted.
  tweens->Kill(id);
  picture->transform().localScale = {1, 1};
  // The picture goes to 1.08 wide and 0.92 high in 0.06 s, then back to 1 in 0.1 s.
  Engine::Sequence squash = tweens->CreateSequence();
  squash.Append(Engine::Tweens::Scale(*picture, Engine::Vec2{1.08f, 0.92f}, 0.06f))
      .Append(Engine::Tweens::Scale(*picture, 1, 0.1f))
      .SetId(id)
      .SetTarget(picture);
}

void VFXTileSlot::OnExplosionOnBoard(const std::any& param) {
  const IVFXExplosionable* wave = AsWave(param);
  if (wave == nullptr) {
    DebugCustom::LogError("ON_EXPLOSION_ON_BOARD came without a shock wave; ignored");
    return;
  }
  TakeEffectExplosion(wave->PosExplosion(), wave->RangeExplosion(), wave->StrengthExplosion());
}

void VFXTileSlot::TakeEffectExplosion(Engine::Vec2 position, float range, float strength) {
  Engine::GameObject* layer = explosionLayer.Get();
  Engine::TweenManager* tweens = Tweens();
  // A range of 0 would divide by zero below, and a negative one would clamp every distance to full
  // strength.
  if (layer == nullptr || tweens == nullptr || range <= 0) return;
  const Engine::Vec2 here = transform().position();
  // With range 2.5, strength 0.25 and a gem 1 away, f is 0.6, OutQuad makes c 0.84, the push is
  // 0.21 long and the delay 0.032 s. At distance 2, c is 0.36, the push 0.18 and the delay 0.128
  // s, so the wave reaches farther gems later.
  const float f = std::clamp(1 - Distance(position, here) / range, 0.0f, 1.0f);
  const float c = Engine::EvaluateEase(curverNormalStrength, f);
  if (c <= 0) return;
  const Engine::Vec2 push = (here - position) * (c * strength);
  const void* id = &explosionLayer;
  // A newer wave replaces the running one. Each sequence ends at local zero, so cutting one short
  // leaves no lasting offset once its successor has finished.
  tweens->Kill(id);
  Engine::Sequence wave = tweens->CreateSequence();
  wave.Append(Engine::Tweens::MoveLocal(*layer, push, kWaveOut).SetEase(Engine::Ease::OutQuad))
      .Append(Engine::Tweens::MoveLocal(*layer, {0, 0}, kWaveBack).SetEase(Engine::Ease::OutQuad))
      .SetDelay((1 - c) * kWaveMaxDelay)
      .SetId(id)
      .SetTarget(layer);
}

// --- The special gem's bolts -------------------------------------------------------------------------

bool VFXTileSlot::IsSpecialInUse() {
  // The events go to each listening special gem, so each compares its own cell with tileSpecialUse
  // and only the matching one fires.
  const GamePlay* gamePlay = GamePlay::Instance();
  const TileComponent* tile = CurrentTile();
  return gamePlay != nullptr && tile != nullptr && gamePlay->tileSpecialUse.Get() == tile;
}

void VFXTileSlot::OnSpecialDealDamage() {
  if (IsSpecialInUse()) FireBolts({}, true, false);
}

void VFXTileSlot::OnSpecialRemoveBadTiles(const std::any& param) {
  if (!IsSpecialInUse()) return;
  std::vector<Engine::Vec2> cells;
  // Positions are copied out now, so the bolts do not depend on the cells afterwards. Empty refs
  // are skipped, and a payload that is not a tile list leaves no targets.
  if (const TileList* list = AsTileList(param)) {
    for (const Engine::Ref<TileComponent>& tile : *list) {
      if (tile) cells.push_back(tile->WorldPosition());
    }
  }
  FireBolts(std::move(cells), false, false);
}

void VFXTileSlot::OnSpecialRandomBB() {
  if (IsSpecialInUse()) FireBolts({}, false, true);
}

// This event carries the same kind of tile list, so its bolts go to the listed cells in the same
// way.
void VFXTileSlot::OnSpecialCreateSkillGem(const std::any& param) { OnSpecialRemoveBadTiles(param); }

void VFXTileSlot::FireBolts(std::vector<Engine::Vec2> cells, bool atBoss, bool atSelf) {
  const Engine::Vec2 from = transform().position();
  // The order of this list is the order of launch: boss, then self, then cells as given.
  // DiamondAttack spreads the launches over 0.4 s, so four targets are 0.1 s apart.
  std::vector<DiamondAttack::Target> targets;
  if (atBoss) {
    const GamePlay* gamePlay = GamePlay::Instance();
    Target = gamePlay != nullptr ? gamePlay->TargetHitEnemy : Engine::Ref<Engine::GameObject>();
    const Engine::GameObject* boss = Target.Get();
    targets.push_back({boss != nullptr ? boss->transform().position() : BoardCentre() + kBossAboveBoard, true});
  }
  // The bolt starts and ends at the gem's own position.
  if (atSelf) targets.push_back({from, false});
  for (Engine::Vec2 cell : cells) targets.push_back({cell, false});

  // The gem is removed right after it fires: its bolts report through an activation of their own.
  auto activation = std::make_shared<VfxActivation>();
  activation->launched = true;
  current_ = activation;
  Engine::GameObject* object = BoardEffects::Take(BoardEffects::kDiamondAttack, from);
  DiamondAttack* attack = object != nullptr ? object->GetComponent<DiamondAttack>() : nullptr;
  if (attack == nullptr) return;
  Engine::Ref<DiamondAttack> sender(attack);
  // The callback owns the activation, so a boss hit is recorded after the gem is gone. The attack
  // object acts as bus sender, and the hit is dropped if it no longer exists.
  attack->Fire(from, std::move(targets), [activation, sender] {
    if (DiamondAttack* live = sender.Get()) activation->HitBoss(*live);
  });
}

// --- Spoil visuals -----------------------------------------------------------------------------------

void VFXTileSlot::Rearm() {
  const TileComponent* tile = CurrentTile();
  const ChildTile* cell = tile != nullptr ? &tile->Child() : nullptr;
  if (cell == armedCell_) return;
  armedCell_ = cell;
  bladeUsed_ = false;
  bladeBroken_ = false;
}

void VFXTileSlot::PlayIceBrake() { BoardEffects::Take(BoardEffects::kIceBrake, transform().position()); }

void VFXTileSlot::OnSkillFired(StateLock stateLock) {
  Rearm();
  if (stateLock != StateLock::Lock || bladeUsed_) return;
  // Set before the pool is asked, so the cell's one use is spent even when no blade can be taken.
  bladeUsed_ = true;
  const GamePlay* gamePlay = GamePlay::Instance();
  const Engine::Vec2 from = transform().position();
  const Engine::Vec2 to = BoardEffects::PlaceMarker(BoardEffects::kHpIconWorld,
                                                    BoardEffects::WorldPointOfCanvasObject(
                                                        gamePlay != nullptr ? gamePlay->hpIconCanvas.Get() : nullptr,
                                                        BoardCentre() + kHpAboveBoard))
                              .transform()
                              .position();
  Engine::GameObject* object = BoardEffects::Take(BoardEffects::kCuttingBladeOnUsing, from);
  if (FlyingGemEffect* blade = object != nullptr ? object->GetComponent<FlyingGemEffect>() : nullptr) {
    // Empty reports: the blade is only for show, and nothing here waits for its arrival.
    blade->RunVFX(from, to, {});
  }
}

void VFXTileSlot::OnGemDestroyed() {
  // Rearm runs first, so a flag left from another cell cannot suppress this break. The lock is
  // read from the cell, so this must be called while the display still hangs under it and the Lock
  // state is still set.
  Rearm();
  const TileComponent* tile = CurrentTile();
  if (tile == nullptr || tile->GetStateLock() != StateLock::Lock || bladeBroken_) return;
  bladeBroken_ = true;
  BoardEffects::Take(BoardEffects::kCuttingBladeBrake, transform().position());
}

}  // namespace Vexlar
