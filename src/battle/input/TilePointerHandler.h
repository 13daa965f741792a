#pragma once

#include "engine/input/PointerInput.h"
#include "engine/object/Component.h"

namespace Vexlar {

// The pointer events of one cell, passed to the swipe state through TileComponent's static
// callbacks. Press: only on a cell that may be pressed (or while a booster waits for a gem tap).
// Enter while a gesture is in progress: the drag reached this cell. Release: the engine delivers it
// to the cell where the press began, whatever lies under the pointer. Each event counts as a running
// handler for GamePlay::RequestChangeState.
class TilePointerHandler : public Engine::Component, public Engine::IPointerHandler {
 public:
  void OnPointerDown(const Engine::PointerEventData& data) override;
  void OnPointerEnter(const Engine::PointerEventData& data) override;
  void OnPointerUp(const Engine::PointerEventData& data) override;
};

}  // namespace Vexlar
