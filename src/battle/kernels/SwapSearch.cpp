/*
 * Lists the swaps that clear something and scores them by the cells their first clear removes. The
 * board's masks are only read: each score is worked out on a copy with the two gems exchanged.
 */
#include "battle/kernels/SwapSearch.h"

#include <bit>

namespace Vexlar {

std::vector<SwapAt> ClearingSwaps(const BoardBits& bits) {
  std::vector<SwapAt> swaps;
  const SwapMasks masks = FindClearingSwaps(bits);
  // any &= any - 1 drops the lowest set bit, so cells come in rising bit order: 0b1100 visits bit
  // 2, then bit 3.
  for (uint64_t any = masks.right | masks.down; any != 0; any &= any - 1) {
    const int32_t bit = std::countr_zero(any);
    const uint64_t one = uint64_t{1} << bit;
    if ((masks.right & one) != 0) swaps.push_back({bits.XOf(bit), bits.YOf(bit), Vector2Int::Right()});
    if ((masks.down & one) != 0) swaps.push_back({bits.XOf(bit), bits.YOf(bit), Vector2Int::Down()});
  }
  return swaps;
}

int32_t CellsClearedBy(const BoardBits& bits, const SwapAt& swap) {
  BoardBits after = bits;
  const uint64_t a = bits.Bit(swap.x, swap.y);
  const uint64_t b = bits.Bit(swap.x + swap.v.x, swap.y + swap.v.y);
  for (int32_t kind = 0; kind < after.gemKinds; ++kind) {
    uint64_t& mask = after.gems[static_cast<size_t>(kind)];
    const bool hasA = (mask & a) != 0;
    const bool hasB = (mask & b) != 0;
    // Toggling both bits moves the gem only when exactly one is set: 01 becomes 10. If both were
    // set, the xor would erase them.
    if (hasA != hasB) mask ^= a | b;
  }
  // Whether a line may start at a cell goes with its gem (a special gem starts none).
  if (((after.lineStart & a) != 0) != ((after.lineStart & b) != 0)) after.lineStart ^= a | b;
  const LineMasks lines = FindLineMasks(after);
  // Joining the masks first counts a cell where two lines cross once.
  return std::popcount(lines.horCells | lines.verCells);
}

std::optional<size_t> MostClearingSwap(const BoardBits& bits, const std::vector<SwapAt>& swaps) {
  if (swaps.empty()) return std::nullopt;
  size_t best = 0;
  // Starting below zero lets the first swap win even with 0 cells.
  int32_t bestCells = -1;
  for (size_t i = 0; i < swaps.size(); ++i) {
    const int32_t cells = CellsClearedBy(bits, swaps[i]);
    if (cells > bestCells) {
      best = i;
      bestCells = cells;
    }
  }
  return best;
}

}  // namespace Vexlar
