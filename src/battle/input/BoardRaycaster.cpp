/*
 * Registers a hit test with the pointer input on enable and removes it by its id on disable.
 */
#include "battle/input/BoardRaycaster.h"

#include "battle/board/GameBoard.h"
#include "engine/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

namespace Vexlar {

void BoardRaycaster::OnEnable() {
  // The lambda holds a copy of the Ref, so a `board` assigned later counts only from the next
  // enable.
  Engine::Ref<GameBoard> target = board;
  raycasterId_ = Engine::Runtime::Current().input().AddRaycaster([target](Engine::Vec2 canvas) -> Engine::GameObject* {
    GameBoard* live = target.Get();
    Engine::Camera* camera = Engine::Camera::Main();
    if (live == nullptr || camera == nullptr || !live->gameObject().activeInHierarchy()) return nullptr;
    TileComponent* tile = live->TileAtWorld(camera->CanvasToWorld(canvas));
    return tile != nullptr ? &tile->gameObject() : nullptr;
  });
}

void BoardRaycaster::OnDisable() {
  // Zero means not registered, so a repeated disable removes nothing.
  if (raycasterId_ != 0 && Engine::Runtime::HasCurrent()) Engine::Runtime::Current().input().RemoveRaycaster(raycasterId_);
  raycasterId_ = 0;
}

}  // namespace Vexlar
