#include "battle/board/ChildTileDisplay.h"

#include <algorithm>

#include "battle/board/BoardSorting.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/render/WorldDrawable.h"

namespace Vexlar {
namespace {

// A gem a little smaller than its cell, so the cell background frames it.
constexpr float kGemSize = 0.88f;

std::string Numbered(std::string_view base, int hp, int maxHp) {
  return std::string(base) + "_" + std::to_string(std::clamp(hp, 1, maxHp));
}

}  // namespace

ChildTileDisplay& ChildTileDisplay::Create(Engine::GameObject& parent) {
  Engine::GameObject& object = Engine::GameObject::Create("Gem", &parent);
  auto& display = object.AddComponent<ChildTileDisplay>();
  auto& gem = object.AddComponent<Engine::SpriteRenderer>();
  gem.sortingOrder = BoardSortingGem;
  gem.size = {kGemSize, kGemSize};
  gem.SetEnabled(false);
  display.gemRenderer_ = &gem;

  Engine::GameObject& lockObject = Engine::GameObject::Create("Lock", &object);
  auto& lock = lockObject.AddComponent<Engine::SpriteRenderer>();
  lock.sortingOrder = BoardSortingOverlay;
  lock.size = {1, 1};
  lock.SetEnabled(false);
  display.lockRenderer_ = &lock;
  return display;
}

void ChildTileDisplay::ShowIcon(std::string_view icon) {
  icon_ = std::string(icon);
  if (auto* gem = gemRenderer_.Get()) {
    gem->sprite = icon_;
    // An empty name would draw flat colour; a hole shows nothing.
    gem->SetEnabled(!icon_.empty());
  }
}

void ChildTileDisplay::ShowLock(StateLock stateLock, int hp) {
  lockIcon_ = LockSprite(stateLock, hp);
  if (auto* lock = lockRenderer_.Get()) {
    lock->sprite = lockIcon_;
    lock->SetEnabled(!lockIcon_.empty());
    // Ice lets the gem show through; chains cover it.
    lock->color.a = stateLock == StateLock::Freeze ? 0.8f : 1.0f;
  }
  if (stateLock != StateLock::Poison && stateLock != StateLock::LockTarget) spoilAnimation_.clear();
}

void ChildTileDisplay::ShowCooldown(int cooldown, bool pulse) {
  cooldown_ = cooldown;
  if (pulse && cooldown >= 0) ++cooldownPulses_;
}

void ChildTileDisplay::ShowSpoilAnimation(StateLock stateLock) {
  if (stateLock == StateLock::Poison) {
    spoilAnimation_ = "poison";
  } else if (stateLock == StateLock::LockTarget) {
    spoilAnimation_ = "target";
  } else {
    spoilAnimation_.clear();
  }
}

std::string ChildTileDisplay::LockSprite(StateLock stateLock, int hp) {
  switch (stateLock) {
    case StateLock::None: return {};
    case StateLock::Lock: return std::string(Engine::Sprites::TileLock);
    case StateLock::LockNormal2: return std::string(Engine::Sprites::TileLock2);
    case StateLock::Ulti:
    case StateLock::Clone: return Numbered("tile_block", hp, 3);
    case StateLock::Freeze: return Numbered("tile_ice", hp, 3);
    case StateLock::Chain: return Numbered("tile_chain", hp, 2);
    case StateLock::Poison: return std::string(Engine::Sprites::TilePoison);
    case StateLock::LockTarget: return std::string(Engine::Sprites::TileTarget);
  }
  return {};
}

}  // namespace Vexlar
