#pragma once

namespace Vexlar {

// Sorting orders of the board's world sprites: cell backgrounds under gems, spoils over them.
// Effects that must show above the board use BoardSortingOverlay + 1 or more.
inline constexpr int BoardSortingCell = 0;
inline constexpr int BoardSortingGem = 10;
inline constexpr int BoardSortingOverlay = 11;
// Badges (hit points, cooldowns) over the overlays; the board's effects above everything of it.
inline constexpr int BoardSortingBadge = 12;
inline constexpr int BoardSortingEffect = 20;

}  // namespace Vexlar
