#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "battle/board/TileStates.h"
#include "battle/board/Vector2Int.h"

namespace Vexlar {

class GameBoard;

// A board as bit masks, one bit per cell at x + y * stride with stride = width + 1: the spare
// column stays empty, so shifting a mask by one never carries a cell into the next row. Holds what
// the line scan and the move test read: which cells share a gem id, and the lock sets as masks.
struct BoardBits {
  static constexpr int32_t kMaxGemKinds = 16;

  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
  int32_t gemKinds = 0;
  std::array<uint64_t, kMaxGemKinds> gems{};  // per distinct non-empty gem id: the cells holding it
  uint64_t lockNone = 0;                      // lock state None with a gem: the cells the move test pairs
  uint64_t lineStart = 0;                     // cells where the scan may start a line
  uint64_t specialMove = 0;                   // special gems that count as a move (pressable, special id)

  // True when a width x height board fits the 64 bits.
  static constexpr bool Fits(int32_t w, int32_t h) { return w > 0 && h > 0 && (w + 1) * h <= 64; }
  // An empty board of that size; Fits(w, h) must hold.
  static BoardBits Empty(int32_t w, int32_t h);

  uint64_t Bit(int32_t x, int32_t y) const { return uint64_t{1} << (x + y * stride); }
  int32_t XOf(int32_t bit) const { return bit % stride; }
  int32_t YOf(int32_t bit) const { return bit / stride; }

  // What one cell holds, as the two tests see it; gemKind -1 for no gem (a hole, a taken gem).
  struct Cell {
    int32_t gemKind = -1;
    StateLock stateLock = StateLock::None;
    StateTile stateTile = StateTile::Normal;
    bool isTileTutorial = false;
    bool holdsSpecialId = false;
  };
  // Sets one cell that was empty; gemKind must be below kMaxGemKinds.
  void SetCell(int32_t x, int32_t y, const Cell& cell);
};

// Reads the live board: nullopt when it does not fit the masks or holds more than kMaxGemKinds
// distinct ids (callers then use the reference).
std::optional<BoardBits> ReadBoardBits(const GameBoard& board);

// --- The line scan -----------------------------------------------------------------------------
// The cells the reference scan puts in lines: a line starts at the first cell of a run of one id
// where a line may start, and takes the run to its end when that makes three or more.
struct LineMasks {
  uint64_t horStarts = 0;
  uint64_t horCells = 0;
  uint64_t verStarts = 0;
  uint64_t verCells = 0;

  bool Any() const { return (horCells | verCells) != 0; }
  // Cells where a horizontal and a vertical line meet: the groups' crossing cells.
  uint64_t Crossings() const { return horCells & verCells; }
};
// Whether the scan would find anything (CheckMerge's decision).
bool AnyLine(const BoardBits& bits);
LineMasks FindLineMasks(const BoardBits& bits);

// --- The move test -----------------------------------------------------------------------------
// Bit p of `right` (`down`): swapping cell p with its right (lower) neighbour, both in lock state
// None, makes a horizontal or vertical line of three or more through a swapped cell.
struct SwapMasks {
  uint64_t right = 0;
  uint64_t down = 0;
};
SwapMasks FindClearingSwaps(const BoardBits& bits);
// FindClearingSwaps(bits) non-empty, stopping at the first gem id that gives one.
bool HasClearingSwap(const BoardBits& bits);
// The move test of the loop: a clearing swap, or (when counted) a special gem that may be fired.
bool HasMove(const BoardBits& bits, bool countSpecialGem);

// The first clearing swap in the reference's order (cells in index order, right before down).
struct SwapAt {
  int32_t x = 0;
  int32_t y = 0;
  Vector2Int v;
};
std::optional<SwapAt> FirstClearingSwap(const BoardBits& bits);

}  // namespace Vexlar
