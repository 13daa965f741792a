/*
 * Forwards a cell's press, drag and release to the callbacks currently installed, with
 * isActiveSwipe as the gate: a press raises it, and enters and releases are dropped while it is
 * down.
 */
#include "battle/input/TilePointerHandler.h"

#include "battle/board/TileComponent.h"
#include "battle/loop/GamePlay.h"
#include "engine/object/GameObject.h"

namespace Vexlar {

void TilePointerHandler::OnPointerDown(const Engine::PointerEventData&) {
  GamePlay* gamePlay = GamePlay::Instance();
  TileComponent* tile = gameObject().GetComponent<TileComponent>();
  if (gamePlay == nullptr || tile == nullptr) return;
  if (!tile->IsPressable() && !gamePlay->isActiveItemInteractGem) return;
  GamePlay::HandlerScope scope(*gamePlay);
  gamePlay->isActiveSwipe = true;
  if (auto callback = TileComponent::onInteract) callback(*tile);
}

void TilePointerHandler::OnPointerEnter(const Engine::PointerEventData&) {
  GamePlay* gamePlay = GamePlay::Instance();
  TileComponent* tile = gameObject().GetComponent<TileComponent>();
  if (gamePlay == nullptr || tile == nullptr || !gamePlay->isActiveSwipe) return;
  GamePlay::HandlerScope scope(*gamePlay);
  // Calls a local copy because the swipe state clears the static callbacks from inside its own
  // handler; called directly, the function object would be destroyed while still running. The
  // release below needs the same.
  if (auto callback = TileComponent::onSwipeTile) callback(*tile);
}

void TilePointerHandler::OnPointerUp(const Engine::PointerEventData&) {
  GamePlay* gamePlay = GamePlay::Instance();
  if (gamePlay == nullptr || !gamePlay->isActiveSwipe) return;
  GamePlay::HandlerScope scope(*gamePlay);
  if (auto callback = TileComponent::onFinish) callback();
}

}  // namespace Vexlar
