#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "SimOptions.h"
#include "battle/kernels/BoardBits.h"

namespace Engine {
class Random;
}

namespace Vexlar::Sim {

// Every clearing swap of the board in the order the game's own first-swap search walks them: cells
// in index order, the swap to the right before the one downwards.
std::vector<SwapAt> ClearingSwaps(const BoardBits& bits);

// How many cells the first clear of that swap removes: the two cells' gems exchanged on a copy,
// then the cells of every line the scan finds. Cascades after the refill are not foreseen.
int32_t CellsClearedBy(const BoardBits& bits, const SwapAt& swap);

// The bot's pick among `swaps` (non-empty): random draws one uniformly from `random`; greedy takes
// the one whose first clear removes the most cells, the first in the list on a tie.
const SwapAt& ChooseSwap(BotKind bot, const BoardBits& bits, const std::vector<SwapAt>& swaps, Engine::Random& random);

}  // namespace Vexlar::Sim
