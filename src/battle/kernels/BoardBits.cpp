#include "battle/kernels/BoardBits.h"

#include <bit>
#include <string>

#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"

namespace Vexlar {
namespace {

// The game's 7 x 7 board has stride 8; a constant stride lets the compiler fold every shift.
constexpr int32_t kGameStride = 8;

// Run-time or compile-time stride: kStride 0 reads it from the board.
template <int32_t kStride>
int32_t StrideOf(const BoardBits& bits) {
  if constexpr (kStride == 0) {
    return bits.stride;
  } else {
    return kStride;
  }
}

// Bit p of the result: the gem kind g, swapped with its right (down) neighbour, clears. `one` is
// the step along the swap, `across` the step across it. After the swap p holds id(p + one) and
// p + one holds id(p); every other cell keeps its gem.
inline uint64_t ClearingPairs(uint64_t g, int32_t one, int32_t across) {
  const uint64_t back1 = g << one;
  const uint64_t back2 = g << (2 * one);
  const uint64_t next1 = g >> one;
  const uint64_t next2 = g >> (2 * one);
  const uint64_t next3 = g >> (3 * one);
  // g placed at p lines up with p's two neighbours across the swap (above and below, for a
  // horizontal swap); that line does not involve the other swapped cell.
  const uint64_t acrossLine = ((g << across) & (g << (2 * across))) | ((g << across) & (g >> across)) |
                              ((g >> across) & (g >> (2 * across)));
  // p takes g from p + one: a line behind p, or across p.
  const uint64_t first = next1 & ((back1 & back2) | acrossLine);
  // p + one takes g from p: a line ahead of p + one, or across p + one.
  const uint64_t second = g & ((next2 & next3) | (acrossLine >> one));
  // Both hold g: the board does not change, so a line needs one more g beside the pair.
  const uint64_t same = g & next1 & (back1 | next2);
  return first | second | same;
}

template <int32_t kStride>
SwapMasks ClearingSwaps(const BoardBits& bits) {
  const int32_t s = StrideOf<kStride>(bits);
  SwapMasks result;
  for (int32_t k = 0; k < bits.gemKinds; ++k) {
    result.right |= ClearingPairs(bits.gems[static_cast<size_t>(k)], 1, s);
    result.down |= ClearingPairs(bits.gems[static_cast<size_t>(k)], s, 1);
  }
  result.right &= bits.lockNone & (bits.lockNone >> 1);
  result.down &= bits.lockNone & (bits.lockNone >> s);
  return result;
}

template <int32_t kStride>
bool AnyClearingSwap(const BoardBits& bits) {
  const int32_t s = StrideOf<kStride>(bits);
  const uint64_t pairsRight = bits.lockNone & (bits.lockNone >> 1);
  const uint64_t pairsDown = bits.lockNone & (bits.lockNone >> s);
  for (int32_t k = 0; k < bits.gemKinds; ++k) {
    const uint64_t g = bits.gems[static_cast<size_t>(k)];
    if (((ClearingPairs(g, 1, s) & pairsRight) | (ClearingPairs(g, s, 1) & pairsDown)) != 0) return true;
  }
  return false;
}

template <int32_t kStride>
bool AnyLineIn(const BoardBits& bits) {
  const int32_t s = StrideOf<kStride>(bits);
  uint64_t starts = 0;
  for (int32_t k = 0; k < bits.gemKinds; ++k) {
    const uint64_t g = bits.gems[static_cast<size_t>(k)];
    starts |= (g & (g >> 1) & (g >> 2)) | (g & (g >> s) & (g >> (2 * s)));
  }
  return (starts & bits.lineStart) != 0;
}

// Extends `seeds` along `step` while the cells hold g; at most `length` - 1 steps.
uint64_t Extend(uint64_t seeds, uint64_t g, int32_t step, int32_t length) {
  uint64_t cells = seeds;
  for (int32_t i = 1; i < length; ++i) cells |= (cells << step) & g;
  return cells;
}

}  // namespace

BoardBits BoardBits::Empty(int32_t w, int32_t h) {
  BoardBits bits;
  bits.width = w;
  bits.height = h;
  bits.stride = w + 1;
  return bits;
}

void BoardBits::SetCell(int32_t x, int32_t y, const Cell& cell) {
  const uint64_t bit = Bit(x, y);
  const bool hasGem = cell.gemKind >= 0;
  if (hasGem) {
    gems[static_cast<size_t>(cell.gemKind)] |= bit;
    if (cell.gemKind >= gemKinds) gemKinds = cell.gemKind + 1;
  }
  if (hasGem && cell.stateLock == StateLock::None) lockNone |= bit;
  if (hasGem && IsMatchableLock(cell.stateLock) && cell.stateTile != StateTile::Special && !cell.isTileTutorial) {
    lineStart |= bit;
  }
  // A special gem fires only from a pressable cell that still holds its id.
  if (hasGem && cell.stateTile == StateTile::Special && IsSwappableLock(cell.stateLock) && cell.holdsSpecialId) {
    specialMove |= bit;
  }
}

std::optional<BoardBits> ReadBoardBits(const GameBoard& board) {
  const int32_t w = board.GetWidth();
  const int32_t h = board.GetHeight();
  const TileList& cells = board.GetGameBoard();
  if (!BoardBits::Fits(w, h) || cells.size() != static_cast<size_t>(w * h)) return std::nullopt;
  BoardBits bits = BoardBits::Empty(w, h);
  const std::optional<std::string> special = board.SpecialUGemId();
  std::array<const std::string*, BoardBits::kMaxGemKinds> ids{};
  int32_t kinds = 0;
  for (int32_t i = 0; i < w * h; ++i) {
    const TileComponent* tile = cells[static_cast<size_t>(i)].Get();
    if (tile == nullptr) continue;
    const std::string& id = tile->UGemId();
    BoardBits::Cell cell;
    if (!id.empty()) {
      int32_t kind = 0;
      while (kind < kinds && *ids[static_cast<size_t>(kind)] != id) ++kind;
      if (kind == kinds) {
        if (kinds == BoardBits::kMaxGemKinds) return std::nullopt;
        ids[static_cast<size_t>(kinds++)] = &id;
      }
      cell.gemKind = kind;
    }
    cell.stateLock = tile->GetStateLock();
    cell.stateTile = tile->GetStateTile();
    cell.isTileTutorial = tile->IsTileTutorial();
    cell.holdsSpecialId = special.has_value() && id == *special;
    bits.SetCell(i % w, i / w, cell);
  }
  return bits;
}

bool AnyLine(const BoardBits& bits) {
  return bits.stride == kGameStride ? AnyLineIn<kGameStride>(bits) : AnyLineIn<0>(bits);
}

LineMasks FindLineMasks(const BoardBits& bits) {
  const int32_t s = bits.stride;
  LineMasks lines;
  for (int32_t k = 0; k < bits.gemKinds; ++k) {
    const uint64_t g = bits.gems[static_cast<size_t>(k)];
    // A run's line starts at its first cell that may start one with two like gems after it.
    const uint64_t horSeeds = g & (g >> 1) & (g >> 2) & bits.lineStart;
    const uint64_t verSeeds = g & (g >> s) & (g >> (2 * s)) & bits.lineStart;
    const uint64_t hor = Extend(horSeeds, g, 1, bits.width);
    const uint64_t ver = Extend(verSeeds, g, s, bits.height);
    lines.horCells |= hor;
    lines.verCells |= ver;
    lines.horStarts |= horSeeds & ~(hor << 1);
    lines.verStarts |= verSeeds & ~(ver << s);
  }
  return lines;
}

SwapMasks FindClearingSwaps(const BoardBits& bits) {
  return bits.stride == kGameStride ? ClearingSwaps<kGameStride>(bits) : ClearingSwaps<0>(bits);
}

bool HasClearingSwap(const BoardBits& bits) {
  return bits.stride == kGameStride ? AnyClearingSwap<kGameStride>(bits) : AnyClearingSwap<0>(bits);
}

bool HasMove(const BoardBits& bits, bool countSpecialGem) {
  return (countSpecialGem && bits.specialMove != 0) || HasClearingSwap(bits);
}

std::optional<SwapAt> FirstClearingSwap(const BoardBits& bits) {
  const SwapMasks swaps = FindClearingSwaps(bits);
  const uint64_t any = swaps.right | swaps.down;
  if (any == 0) return std::nullopt;
  const int32_t bit = std::countr_zero(any);
  const bool right = ((swaps.right >> bit) & 1) != 0;
  return SwapAt{bits.XOf(bit), bits.YOf(bit), right ? Vector2Int::Right() : Vector2Int::Down()};
}

}  // namespace Vexlar
