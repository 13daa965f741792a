#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/kernels/BoardBits.h"

namespace Vexlar {

// The swap searches the scripted player and the simulator's bots share, on the board's masks.

// Every clearing swap of the board in the order the game's own first-swap search walks them: cells
// in index order, the swap to the right before the one downwards.
std::vector<SwapAt> ClearingSwaps(const BoardBits& bits);

// How many cells the first clear of that swap removes: the two cells' gems exchanged on a copy,
// then the cells of every line the scan finds. Cascades after the refill are not foreseen.
int32_t CellsClearedBy(const BoardBits& bits, const SwapAt& swap);

// The index in `swaps` of the one whose first clear removes the most cells, the first on a tie;
// nullopt for an empty list.
std::optional<size_t> MostClearingSwap(const BoardBits& bits, const std::vector<SwapAt>& swaps);

}  // namespace Vexlar
