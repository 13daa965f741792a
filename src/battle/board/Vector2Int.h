#pragma once

#include <cstdint>

namespace Vexlar {

// A cell offset (dx, dy) on the board: x is the column, y the row, (0, -1) the cell above.
struct Vector2Int {
  int32_t x = 0;
  int32_t y = 0;

  constexpr bool operator==(const Vector2Int&) const = default;

  static constexpr Vector2Int Up() { return {0, -1}; }
  static constexpr Vector2Int Down() { return {0, 1}; }
  static constexpr Vector2Int Left() { return {-1, 0}; }
  static constexpr Vector2Int Right() { return {1, 0}; }
};

}  // namespace Vexlar
