#include "battle/loop/GamePlayUI.h"

#include "engine/object/GameObject.h"

namespace Vexlar {

void GamePlayUI::BlockInteract() {
  if (Engine::GameObject* block = blockInteract.Get()) block->SetActive(true);
}

void GamePlayUI::OffBlockInteract() {
  if (Engine::GameObject* block = blockInteract.Get()) block->SetActive(false);
}

bool GamePlayUI::IsBlocked() const {
  const Engine::GameObject* block = blockInteract.Get();
  return block != nullptr && block->activeSelf();
}

}  // namespace Vexlar
