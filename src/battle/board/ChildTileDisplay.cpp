/*
 * Builds and drives the picture of one gem: sprites for the gem, its spoil, hit points and
 * cooldown, and two looping effects. Create assembles the object tree and connects the type-change
 * and landing signals to a VFXTileSlot. From then on ChildTile pushes its state in through calls
 * such as ShowLock and ShowCooldown, and nothing here reads the model back. References to parts
 * are tested before use. Tweens come from the current runtime; without one, pictures still change
 * but falls, pulses and landings do not play.
 */
#include "battle/board/ChildTileDisplay.h"

#include <algorithm>
#include <cmath>

#include "battle/board/BoardSorting.h"
#include "battle/effects/VFXTileSlot.h"
#include "battle/loop/GameConfig.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/render/WorldDrawable.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace Vexlar {
namespace {

// A gem a little smaller than its cell, so the cell background frames it.
constexpr float kGemSize = 0.88f;
constexpr float kBadgeSize = 0.34f;
// The cooldown pulse and the landing of a spoil's picture.
constexpr float kPulseScale = 1.6f;
// Up and down together make a pulse of 0.55 + 0.25 = 0.8.
constexpr float kPulseUp = 0.55f;
constexpr float kPulseDown = 0.25f;
constexpr float kBadTileFrom = 4;
constexpr float kBadTileTime = 0.8f;
// A gem whose healing is negated is shown dimmed.
constexpr Engine::Color kNegated{0.549f, 0.549f, 0.549f, 0.706f};

std::string Numbered(std::string_view base, int hp, int maxHp) {
  // Out-of-range hit points take the nearest picture: of 3, 5 gives "_3" and 0 gives "_1". maxHp
  // must be at least 1, as std::clamp needs its lower bound not above the upper.
  return std::string(base) + "_" + std::to_string(std::clamp(hp, 1, maxHp));
}

// Pictures for hit points 1..n of a numbered family.
std::vector<std::string> Family(std::string_view base, int n) {
  std::vector<std::string> names;
  // Starts at 1 so that the picture for `hp` sits at index hp - 1, where ByHp looks for it.
  for (int hp = 1; hp <= n; ++hp) names.push_back(Numbered(base, hp, n));
  return names;
}

// arr[hp - 1], the last picture for more hit points than pictures; "" for none.
std::string ByHp(const std::vector<std::string>& arr, int hp) {
  if (arr.empty() || hp <= 0) return {};
  // With three pictures, 2 hit points pick index 1 and 7 pick index 2. Unlike Numbered, zero or
  // less gives no picture at all instead of the first.
  return arr[static_cast<size_t>(std::min<int>(hp, static_cast<int>(arr.size())) - 1)];
}

Engine::SpriteRenderer& AddSprite(Engine::GameObject& object, std::string_view sprite, Engine::Vec2 size, int order) {
  auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
  renderer.sprite = std::string(sprite);
  renderer.size = size;
  renderer.sortingOrder = order;
  // Sprites start hidden and are switched on once there is something to show. The two loops
  // differ: their renderers are on and their objects inactive.
  renderer.SetEnabled(false);
  return renderer;
}

bool HasHpBadge(StateLock s) {
  // These locks have one overlay picture whatever their hit points, so a badge must tell the
  // count. Ulti, Clone, Freeze and Chain show it through numbered overlays.
  return s == StateLock::Lock || s == StateLock::LockTarget || s == StateLock::LockNormal2;
}

Engine::TweenManager* Tweens() {
  return Engine::Runtime::HasCurrent() ? &Engine::Runtime::Current().tweens() : nullptr;
}

}  // namespace

void LoopingMotion::Update(float dt) {
  time_ += dt;
  // Counts whole cycles; a period of zero or less holds the phase at 0, so the object stands
  // still.
  const float phase = period > 0 ? time_ / period : 0;
  if (kind == Kind::Spin) {
    // A quarter of the period gives -90 degrees, a full period -360.
    transform().localRotation = -360 * phase;
  } else {
    // The scale swings between 0.92 and 1.08, with the peak a quarter into the cycle. It is
    // written on each update, so a scale tween on the same object would be overwritten.
    const float s = 1 + 0.08f * std::sin(phase * 2 * 3.14159265f);
    transform().localScale = {s, s};
  }
}

ChildTileDisplay& ChildTileDisplay::Create(Engine::GameObject& parent) {
  using Engine::GameObject;
  // MoveDrop moves this outer object, and the container, layer, sprites and badges below it travel
  // along.
  GameObject& object = GameObject::Create("Gem", &parent);
  auto& display = object.AddComponent<ChildTileDisplay>();
  GameObject& container = GameObject::Create("Container", &object);
  GameObject& layer = GameObject::Create("Explosion", &container);

  GameObject& picture = GameObject::Create("Picture", &layer);
  display.spriteTile = &AddSprite(picture, "", {kGemSize, kGemSize}, BoardSortingGem);
  GameObject& background = GameObject::Create("Lock", &layer);
  display.spriteBg = &AddSprite(background, "", {1, 1}, BoardSortingOverlay);

  GameObject& hp = GameObject::Create("HpBadge", &layer);
  // The badges sit in opposite corners because a cell can show hit points and a cooldown together.
  hp.transform().localPosition = {-0.3f, -0.3f};
  display.spriteHpTile = &AddSprite(hp, Engine::Sprites::BadgeHp1, {kBadgeSize, kBadgeSize}, BoardSortingBadge);
  display.arrSpriteHp = {std::string(Engine::Sprites::BadgeHp1), std::string(Engine::Sprites::BadgeHp2),
                         std::string(Engine::Sprites::BadgeHp3)};

  GameObject& badge = GameObject::Create("Cooldown", &layer);
  badge.transform().localPosition = {0.3f, 0.3f};
  display.spriteTurnActive =
      &AddSprite(badge, Engine::Sprites::BadgeCooldown, {kBadgeSize, kBadgeSize}, BoardSortingBadge);
  GameObject& text = GameObject::Create("Text", &badge);
  display.textCooldown = &text.AddComponent<BoardText>();
  // The text is an object of its own under the badge. Disabling the badge's renderer does not hide
  // it, so the two are switched separately.
  text.SetActive(false);

  GameObject& poison = GameObject::Create("Poison", &layer);
  // Over the spoil's own overlay: a glow that breathes, a ring that turns.
  Engine::SpriteRenderer& bubble = AddSprite(poison, Engine::Sprites::FxGlow, {1, 1}, BoardSortingOverlay);
  bubble.color = {0.45f, 1, 0.35f, 0.45f};
  bubble.SetEnabled(true);
  poison.AddComponent<LoopingMotion>().kind = LoopingMotion::Kind::Pulse;
  poison.SetActive(false);
  display.objPoison = &poison;
  GameObject& target = GameObject::Create("Target", &layer);
  Engine::SpriteRenderer& ring = AddSprite(target, Engine::Sprites::FxRing, {1.05f, 1.05f}, BoardSortingOverlay);
  ring.color = {1, 0.3f, 0.25f, 0.8f};
  ring.SetEnabled(true);
  target.AddComponent<LoopingMotion>().kind = LoopingMotion::Kind::Spin;
  target.SetActive(false);
  display.objLockTarget = &target;

  // The counts must agree with the limits LockSprite gives to Numbered (3, 3 and 2), or the same
  // hit points could lead to different pictures.
  display.arrSpriteBlock = Family("tile_block", 3);
  display.arrSpriteFreeze = Family("tile_ice", 3);
  display.arrSpriteChain = Family("tile_chain", 2);
  display.arrSpriteLock2 = {std::string(Engine::Sprites::TileLock2)};

  VFXTileSlot& slot = object.AddComponent<VFXTileSlot>();
  slot.container = &container;
  slot.explosionLayer = &layer;
  slot.gemImage = &picture;
  display.tileVFX = &slot;
  // The handlers hold a checked reference, so a signal raised after the slot is gone does nothing.
  Engine::Ref<VFXTileSlot> slotRef(&slot);
  display.OnChangeType.Add(slot, [slotRef] {
    if (slotRef) slotRef->OnChangeTypeTile();
  });
  display.OnDropComplete.Add(slot, [slotRef] {
    if (slotRef) slotRef->PlayVFXDrop();
  });
  return display;
}

// --- Operations ------------------------------------------------------------------------------------

void ChildTileDisplay::SetPicture(std::string_view icon) {
  icon_ = std::string(icon);
  // A new picture ends the negated look. ChangeStateTileNegate therefore dims the gem only after
  // calling this.
  negated_ = false;
  if (Engine::SpriteRenderer* gem = spriteTile.Get()) {
    gem->sprite = icon_;
    gem->color = Engine::Color::White();
    // An empty name would draw flat colour; a hole shows nothing.
    gem->SetEnabled(!icon_.empty());
  }
}

void ChildTileDisplay::ShowIconGem(std::string_view icon) {
  SetPicture(icon);
  // Raised after the picture has changed, so the slot's effect plays over the new gem.
  OnChangeType.Invoke();
}

void ChildTileDisplay::ResetDisplay() {
  if (Engine::SpriteRenderer* bg = spriteBg.Get()) bg->SetEnabled(false);
  if (Engine::SpriteRenderer* hp = spriteHpTile.Get()) hp->SetEnabled(false);
  if (Engine::SpriteRenderer* badge = spriteTurnActive.Get()) badge->SetEnabled(false);
  HideLoops();
}

void ChildTileDisplay::ShowStateHpBadTile(int hp, StateLock state) {
  switch (state) {
    case StateLock::Lock:
      // A Lock is drawn in place of the gem; the other states here are drawn over it and leave its
      // picture alone.
      SetPicture(ByHp(arrSpriteBlock, hp));
      if (Engine::SpriteRenderer* badge = spriteTurnActive.Get()) badge->SetEnabled(true);
      break;
    case StateLock::Freeze:
      ShowBackground(ByHp(arrSpriteFreeze, hp), 1);
      break;
    case StateLock::Chain:
      ShowBackground(ByHp(arrSpriteChain, hp), 1);
      break;
    case StateLock::LockNormal2:
      ShowBackground(ByHp(arrSpriteLock2, hp), 1);
      break;
    default:
      break;
  }
}

void ChildTileDisplay::ShowHpBadTiles(int hp) {
  Engine::SpriteRenderer* badge = spriteHpTile.Get();
  if (badge == nullptr) return;
  const std::string sprite = ByHp(arrSpriteHp, hp);
  badge->sprite = sprite;
  // Zero hit points give an empty name, which hides the badge; more than 3 keep the third one.
  badge->SetEnabled(!sprite.empty());
}

void ChildTileDisplay::ShowCooldownSkill(int cdSkill, bool isReduceCD) {
  BoardText* text = textCooldown.Get();
  if (text == nullptr) return;
  text->text = std::to_string(cdSkill);
  Engine::GameObject& object = text->gameObject();
  object.SetActive(true);
  if (Engine::SpriteRenderer* badge = spriteTurnActive.Get()) badge->SetEnabled(true);
  if (!isReduceCD) return;
  if (Engine::TweenManager* tweens = Tweens()) {
    // A tick can come while the last pulse still runs. Stopping it and restoring scale 1 keeps the
    // number from staying enlarged or growing from a size in between.
    tweens->KillAll(object);
    object.transform().localScale = {1, 1};
    Engine::Sequence pulse = tweens->CreateSequence();
    pulse.Append(Engine::Tweens::Scale(object, kPulseScale, kPulseUp))
        .Append(Engine::Tweens::Scale(object, 1, kPulseDown));
    // Ties the sequence to the text object, so that the KillAll of the next tick finds it.
    pulse.SetTarget(&object);
  }
}

void ChildTileDisplay::TurnOffCoolDown() {
  if (BoardText* text = textCooldown.Get()) text->gameObject().SetActive(false);
}

void ChildTileDisplay::ShowIconBadTile(std::string_view sprite) {
  SetPicture(sprite);
  Engine::SpriteRenderer* gem = spriteTile.Get();
  Engine::TweenManager* tweens = Tweens();
  if (gem == nullptr || tweens == nullptr) return;
  // Only the inner picture is scaled and has its tweens stopped. The fall runs on the outer
  // object, so a spoil that lands on a falling gem does not halt it.
  Engine::GameObject& picture = gem->gameObject();
  tweens->KillAll(picture);
  picture.transform().localScale = {kBadTileFrom, kBadTileFrom};
  Engine::Tweens::Scale(picture, 1, kBadTileTime).SetEase(Engine::Ease::OutBounce);
}

void ChildTileDisplay::ShowBgFreezeTile(std::string_view sprite, float alpha) {
  ShowBackground(std::string(sprite), alpha);
}

void ChildTileDisplay::ShowBackground(const std::string& sprite, float alpha) {
  Engine::SpriteRenderer* bg = spriteBg.Get();
  if (bg == nullptr) return;
  bg->sprite = sprite;
  bg->color = {1, 1, 1, alpha};
  // An empty name hides the overlay; ShowLock relies on this for StateLock::None.
  bg->SetEnabled(!sprite.empty());
}

void ChildTileDisplay::ShowAnimPoison() {
  spoilAnimation_ = "poison";
  if (Engine::GameObject* loop = objPoison.Get()) loop->SetActive(true);
}

void ChildTileDisplay::ShowAnimLockTarget() {
  spoilAnimation_ = "target";
  if (Engine::GameObject* loop = objLockTarget.Get()) loop->SetActive(true);
}

void ChildTileDisplay::HideLoops() {
  spoilAnimation_.clear();
  if (Engine::GameObject* loop = objPoison.Get()) loop->SetActive(false);
  if (Engine::GameObject* loop = objLockTarget.Get()) loop->SetActive(false);
}

void ChildTileDisplay::ChangeStateTileNegate(std::string_view icon) {
  SetPicture(icon);
  negated_ = true;
  if (Engine::SpriteRenderer* gem = spriteTile.Get()) gem->color = kNegated;
}

void ChildTileDisplay::TurnOffSprite() { SetPicture(""); }

// Lets the gem fall to its cell's centre from its present height: 3.5 for a new gem, or whatever
// ApplyGem left after moving it to another cell. With config.delayToDrop 0.2 and `delay` 0.1 the
// fall starts after 0.3; a negative sum starts it at once.
void ChildTileDisplay::MoveDrop(float delay, const GameConfig& config) {
  Engine::TweenManager* tweens = Tweens();
  if (tweens == nullptr) return;
  Engine::GameObject& object = gameObject();
  // A gem still falling from an earlier pass starts its new fall from where it is.
  tweens->KillAll(object);
  // The gem may be cleared in mid-fall, so the completion handler tests a reference instead of
  // using `this`.
  Engine::Ref<ChildTileDisplay> self(this);
  // The tween's own delay keeps the fall on the frame the turn loop's timings assume.
  Engine::Tweens::MoveLocalY(object, 0, config.timeToDrop)
      .SetDelay(std::max(0.0f, config.delayToDrop + delay))
      .SetEase(config.typeEaseToDrop)
      .OnComplete([self] {
        if (self) self->OnDropComplete.Invoke();
      });
}

void ChildTileDisplay::DestroyTile() {
  // The slot is told first, while the gem is still active and in its place.
  if (VFXTileSlot* slot = tileVFX.Get()) slot->OnGemDestroyed();
  Engine::GameObject& object = gameObject();
  // Destruction waits for the end of the frame; switching the object off makes
  // ChildTile::HasDisplay answer false immediately.
  object.SetActive(false);
  Engine::GameObject::Destroy(&object);
}

// The target is not used: the gem vanishes where it stands.
void ChildTileDisplay::MoveToTileMerge(const Engine::GameObject& /*target*/) { DestroyTile(); }

// --- What the model shows ----------------------------------------------------------------------------

void ChildTileDisplay::ShowLock(StateLock stateLock, int hp) {
  // Kept before it is overwritten, because the ice break below depends on which lock was shown
  // until now.
  const StateLock previous = shownLock_;
  shownLock_ = stateLock;
  lockIcon_ = LockSprite(stateLock, hp);
  // Ice lets the gem show through; chains cover it.
  ShowBackground(lockIcon_, stateLock == StateLock::Freeze ? 0.8f : 1.0f);
  if (HasHpBadge(stateLock) && hp > 0) {
    ShowHpBadTiles(hp);
  } else if (Engine::SpriteRenderer* badge = spriteHpTile.Get()) {
    badge->SetEnabled(false);
  }
  if (stateLock == StateLock::None) ResetDisplay();
  // Poison and LockTarget keep a running loop, so a redraw after a hit does not stop it. This
  // method never starts one; ShowSpoilAnimation does.
  if (stateLock != StateLock::Poison && stateLock != StateLock::LockTarget) HideLoops();
  // Ice worn from 3 to 2 hit points is still Freeze and does not break. Any other lock in its
  // place, or none, plays the break once.
  if (previous == StateLock::Freeze && stateLock != StateLock::Freeze) {
    if (VFXTileSlot* slot = tileVFX.Get()) slot->PlayIceBrake();
  }
}

void ChildTileDisplay::ShowCooldown(int cooldown, bool pulse) {
  cooldown_ = cooldown;
  // Below zero means no countdown, and both number and badge go. Zero is still drawn as "0".
  if (cooldown < 0) {
    TurnOffCoolDown();
    if (Engine::SpriteRenderer* badge = spriteTurnActive.Get()) badge->SetEnabled(false);
    return;
  }
  if (pulse) ++cooldownPulses_;
  ShowCooldownSkill(cooldown, pulse);
}

void ChildTileDisplay::ShowSpoilAnimation(StateLock stateLock) {
  if (stateLock == StateLock::Poison) {
    // HideLoops must come first: it clears spoilAnimation_ and switches off both loops, including
    // the one started next.
    HideLoops();
    ShowAnimPoison();
  } else if (stateLock == StateLock::LockTarget) {
    HideLoops();
    ShowAnimLockTarget();
  } else {
    HideLoops();
  }
}

void ChildTileDisplay::OnSkillFired(StateLock stateLock) {
  if (VFXTileSlot* slot = tileVFX.Get()) slot->OnSkillFired(stateLock);
}

// Chooses the overlay for a lock. Where the lock has numbered pictures the hit points are clamped:
// Ulti with 5 gives "tile_block_3" and Chain with 0 gives "tile_chain_1".
std::string ChildTileDisplay::LockSprite(StateLock stateLock, int hp) {
  switch (stateLock) {
    case StateLock::None:
      return {};
    case StateLock::Lock:
      return std::string(Engine::Sprites::TileLock);
    case StateLock::LockNormal2:
      return std::string(Engine::Sprites::TileLock2);
    case StateLock::Ulti:
    case StateLock::Clone:
      return Numbered("tile_block", hp, 3);
    case StateLock::Freeze:
      return Numbered("tile_ice", hp, 3);
    case StateLock::Chain:
      return Numbered("tile_chain", hp, 2);
    case StateLock::Poison:
      return std::string(Engine::Sprites::TilePoison);
    case StateLock::LockTarget:
      return std::string(Engine::Sprites::TileTarget);
  }
  // Reached only by a value outside the listed states, which gets no overlay.
  return {};
}

}  // namespace Vexlar
