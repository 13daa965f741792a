#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "SimOptions.h"
#include "battle/kernels/BoardBits.h"
#include "battle/kernels/SwapSearch.h"

namespace Engine {
class Random;
}

namespace Vexlar::Sim {

// The bots search the board with the battle's own ClearingSwaps and CellsClearedBy, the ones the
// scripted player's `play` uses, so the two players cannot drift apart.

// The bot's pick among `swaps` (non-empty): random draws one uniformly from `random`; greedy takes
// the one whose first clear removes the most cells, the first in the list on a tie.
const SwapAt& ChooseSwap(BotKind bot, const BoardBits& bits, const std::vector<SwapAt>& swaps, Engine::Random& random);

}  // namespace Vexlar::Sim
