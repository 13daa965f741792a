/*
 * Picks the bot's next swap and returns it as a reference into the caller's list, which must
 * outlive it.
 */
#include "SimBots.h"

#include "engine/random/Random.h"

namespace Vexlar::Sim {

const SwapAt& ChooseSwap(BotKind bot, const BoardBits& bits, const std::vector<SwapAt>& swaps, Engine::Random& random) {
  if (bot == BotKind::Random) return swaps[static_cast<size_t>(random.Range(0, static_cast<int>(swaps.size())))];
  return swaps[*MostClearingSwap(bits, swaps)];
}

}  // namespace Vexlar::Sim
