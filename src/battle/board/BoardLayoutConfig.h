#pragma once

#include <cstdint>

#include "engine/math/Vec2.h"

namespace Vexlar {

class GameBoard;

// The scene values of a battle board: its size, the size of a cell, and where its centre lies in
// the world. The battle uses 7 x 7 cells of 1 world unit centred at (0, -3): with the camera's
// orthographicSize 8 (9 x 16 units visible) it fills the width with a one-unit margin in the
// lower part of the portrait screen.
struct BoardLayoutConfig {
  int32_t width = 7;
  int32_t height = 7;
  float cellSize = 1;
  Engine::Vec2 centre{0, -3};

  // Sets the board's size and spacing, places its grid at `centre` and centres the cells on it.
  // Call before CreateMap.
  void ApplyTo(GameBoard& board) const;
};

}  // namespace Vexlar
