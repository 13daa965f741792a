#pragma once

namespace Vexlar {

// Sorting orders of the board's world sprites: cell backgrounds under gems, spoils over them.
// Effects that must show above the board use BoardSortingOverlay + 1 or more.
inline constexpr int BoardSortingCell = 0;
inline constexpr int BoardSortingGem = 10;
inline constexpr int BoardSortingOverlay = 11;

}  // namespace Vexlar
