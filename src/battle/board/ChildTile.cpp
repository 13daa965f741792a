#include "battle/board/ChildTile.h"

#include "battle/board/ChildTileDisplay.h"
#include "battle/board/GameBoard.h"
#include "engine/object/GameObject.h"
#include "services/DebugCustom.h"

namespace Vexlar {

void ChildTile::Update(float dt) { timer.Update(dt); }

bool ChildTile::HasDisplay() const {
  const ChildTileDisplay* display = childDisplay.Get();
  return display != nullptr && display->gameObject().activeSelf() && !display->gameObject().IsDestroyQueued();
}

ChildTileDisplay& ChildTile::MakeDisplay(std::string_view icon, float heightAbove) {
  if (ChildTileDisplay* old = childDisplay.Get()) {
    // A slot shows one gem; a stale display would be drawn and found again.
    old->gameObject().SetActive(false);
    Engine::GameObject::Destroy(&old->gameObject());
  }
  ChildTileDisplay& display = ChildTileDisplay::Create(gameObject());
  display.transform().localPosition = {0, heightAbove};
  display.ShowIcon(icon);
  display.ShowLock(stateLock, hpBadEffect);
  childDisplay = &display;
  return display;
}

void ChildTile::CreateChildTile(std::string_view newUGemId, std::string_view icon) {
  uGemId = std::string(newUGemId);
  MakeDisplay(icon, kDropStartHeight);
}

void ChildTile::CreateChildTileTutorial(std::string_view newUGemId, std::string_view icon) {
  uGemId = std::string(newUGemId);
  MakeDisplay(icon, 0);
}

void ChildTile::RemoveChildTile() {
  ChildTileDisplay* display = childDisplay.Get();
  if (display == nullptr) return;
  OnDestroyTile.Invoke();
  // Hidden now, freed at the end of the frame; the model forgets it at once.
  display->gameObject().SetActive(false);
  Engine::GameObject::Destroy(&display->gameObject());
  childDisplay = nullptr;
  skillOnActive = nullptr;
  stateTile = StateTile::Normal;
  stateLock = StateLock::None;
  hpBadEffect = 0;
  cooldownActive = 0;
}

void ChildTile::ResetStatusTile() {
  skillOnActive = nullptr;
  stateTile = StateTile::Normal;
  stateLock = StateLock::None;
  hpBadEffect = 0;
  cooldownActive = 0;
  RefreshLockDisplay();
}

void ChildTile::ChangeStateTile(StateTile state, std::string_view icon) {
  stateTile = state;
  if (state == StateTile::Special) {
    const GameBoard* owner = board.Get();
    std::optional<std::string> special = owner != nullptr ? owner->SpecialUGemId() : std::nullopt;
    if (special) {
      uGemId = *special;
    } else {
      DebugCustom::LogWarning("ChangeStateTile: no special gem is equipped; the cell keeps gem \"{0}\"", uGemId);
    }
  }
  if (ChildTileDisplay* display = childDisplay.Get()) display->ShowIcon(icon);
}

void ChildTile::RefreshLockDisplay() {
  if (ChildTileDisplay* display = childDisplay.Get()) display->ShowLock(stateLock, hpBadEffect);
}

TileGemRecord ChildTile::CaptureGem() const {
  return {uGemId, stateTile, stateLock, hpBadEffect, childDisplay, skillOnActive, cooldownActive};
}

void ChildTile::ApplyGem(const TileGemRecord& record) {
  uGemId = record.uGemId;
  stateTile = record.stateTile;
  stateLock = record.stateLock;
  hpBadEffect = record.hpBadEffect;
  childDisplay = record.childDisplay;
  skillOnActive = record.skillOnActive;
  cooldownActive = record.cooldownActive;
  if (ChildTileDisplay* display = childDisplay.Get()) {
    Engine::GameObject& object = display->gameObject();
    if (object.parent() != &gameObject()) {
      const Engine::Vec2 world = object.transform().position();
      object.SetParent(&gameObject());
      object.transform().SetPosition(world);
    }
  }
}

}  // namespace Vexlar
