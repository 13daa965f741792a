#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Vexlar {

class GameBoard;

// Lets pointer events find the board's cells: while enabled it answers the engine's world-space hit
// test with the cell under the point (through the main camera), so a press on a gem reaches that
// cell's TilePointerHandler. Interface objects (the input-blocking overlay) are hit first.
class BoardRaycaster : public Engine::Component {
 public:
  Engine::Ref<GameBoard> board;

  void OnEnable() override;
  void OnDisable() override;

 private:
  int raycasterId_ = 0;
};

}  // namespace Vexlar
