/*
 * Holds the bit-mask kernels against the reference scan and move search on seeded boards, where
 * both must give the same answers. A seed's sample is written to a real board and read back as
 * BoardBits, and both forms go through CompareScan and CompareMoves. The size, seed and picture
 * travel along as `where`, so a failure names the board to replay. A last test takes a board too
 * large for the masks and checks the game's entry points against the reference.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "battle/BoardPicture.h"
#include "battle/kernels/BoardBits.h"
#include "battle/kernels/BoardSamples.h"
#include "battle/match/MatchScan.h"
#include "battle/match/MoveAvailability.h"

namespace Vexlar {
namespace {

using Testing::BoardPicture;

// Seeded boards per size: modest here, the kernels run far more boards in the benches.
constexpr uint64_t kBoardsPerSize = 1500;

struct Size {
  int32_t width;
  int32_t height;
};
// The game's board, the widest and tallest that fit, and small ones where edges dominate.
const Size kSizes[] = {{7, 7}, {7, 8}, {9, 6}, {3, 3}, {5, 4}, {1, 6}};

// One bit per cell makes tile order and repeats irrelevant, so a tile list can be compared
// directly with a kernel mask.
uint64_t CellsOf(const BoardBits& bits, const TileList& tiles) {
  uint64_t mask = 0;
  for (const auto& tile : tiles) mask |= bits.Bit(tile->x, tile->y);
  return mask;
}

// The reference scan's lines of one direction, wherever it put them, as start and cell masks.
struct LinesSeen {
  uint64_t starts = 0;
  uint64_t cells = 0;
};
// Needs a line with at least one tile, since the first one gives the start bit. A line listing
// (0,0), (1,0), (2,0) adds one bit to starts and three to cells.
void Add(LinesSeen& seen, const BoardBits& bits, const DataChainTilesClear& line) {
  const uint64_t cells = CellsOf(bits, line.listTiles);
  EXPECT_EQ(seen.cells & cells, 0U) << "lines of one direction never share a cell";
  seen.cells |= cells;
  seen.starts |= bits.Bit(line.listTiles.front()->x, line.listTiles.front()->y);
}

// The reference splits its lines into stand-alone ones and crossing groups, while the masks hold
// only starts and cells per direction. So lines are collected from both places, and their union
// must equal the masks bit for bit.
void CompareScan(GameBoard& board, const BoardBits& bits, const std::string& where) {
  const MatchResult reference = MatchScan().Run(board);
  const LineMasks fast = FindLineMasks(bits);
  ASSERT_EQ(reference.Found(), AnyLine(bits)) << where;
  ASSERT_EQ(reference.Found(), fast.Any()) << where;

  LinesSeen hor;
  LinesSeen ver;
  // Stand-alone lines cross nothing; grouped lines cross a line of the other direction.
  for (const auto& line : reference.listChainHorizontal) {
    Add(hor, bits, *line);
    EXPECT_EQ(CellsOf(bits, line->listTiles) & fast.verCells, 0U) << where;
  }
  for (const auto& line : reference.listChainVertical) {
    Add(ver, bits, *line);
    EXPECT_EQ(CellsOf(bits, line->listTiles) & fast.horCells, 0U) << where;
  }
  uint64_t crossings = 0;
  LinesSeen groupHor;
  LinesSeen groupVer;
  for (const DataTileCross& group : reference.listTilesCross) {
    for (const DataCross& cross : group.listCross) {
      const uint64_t bit = bits.Bit(cross.tileCross->x, cross.tileCross->y);
      EXPECT_EQ(crossings & bit, 0U) << "one crossing per cell " << where;
      crossings |= bit;
    }
    for (const auto& line : group.listChainHor) {
      EXPECT_NE(CellsOf(bits, line->listTiles) & fast.verCells, 0U) << where;
      // A line may turn up more than once among the groups. It is added only when its start is
      // new, because Add would otherwise report it as overlapping itself.
      if ((groupHor.starts & bits.Bit(line->listTiles.front()->x, line->listTiles.front()->y)) == 0) {
        Add(groupHor, bits, *line);
      }
    }
    for (const auto& line : group.listChainVer) {
      EXPECT_NE(CellsOf(bits, line->listTiles) & fast.horCells, 0U) << where;
      if ((groupVer.starts & bits.Bit(line->listTiles.front()->x, line->listTiles.front()->y)) == 0) {
        Add(groupVer, bits, *line);
      }
    }
  }
  EXPECT_EQ(hor.cells & groupHor.cells, 0U) << "a line is stand-alone or grouped " << where;
  EXPECT_EQ(ver.cells & groupVer.cells, 0U) << where;
  EXPECT_EQ(hor.starts | groupHor.starts, fast.horStarts) << where;
  EXPECT_EQ(hor.cells | groupHor.cells, fast.horCells) << where;
  EXPECT_EQ(ver.starts | groupVer.starts, fast.verStarts) << where;
  EXPECT_EQ(ver.cells | groupVer.cells, fast.verCells) << where;
  EXPECT_EQ(crossings, fast.Crossings()) << where;
}

// Runs the reference twice. With special gems counted, only the yes or no is compared; without
// them the search stops at its first hit, so tileCheck1 and tileCheck2 hold the swap that
// FirstClearingSwap must name.
void CompareMoves(GameBoard& board, const BoardBits& bits, const std::string& where) {
  for (const bool countSpecialGem : {true, false}) {
    MoveAvailability reference(board, countSpecialGem, /*stopAtFirst=*/!countSpecialGem);
    ASSERT_EQ(reference.CheckFullMapCanClear(), HasMove(bits, countSpecialGem)) << where << " special "
                                                                                  << countSpecialGem;
    if (countSpecialGem) continue;
    const std::optional<SwapAt> first = FirstClearingSwap(bits);
    ASSERT_EQ(first.has_value(), static_cast<bool>(reference.tileCheck1)) << where;
    if (!first) continue;
    EXPECT_EQ(reference.tileCheck1->x, first->x) << where;
    EXPECT_EQ(reference.tileCheck1->y, first->y) << where;
    // v is the step from the first cell to its partner: in a row R R G R the swap is (2,0) with v
    // (1,0), so the partner is (3,0).
    EXPECT_EQ(reference.tileCheck2->x, first->x + first->v.x) << where;
    EXPECT_EQ(reference.tileCheck2->y, first->y + first->v.y) << where;
  }
}

TEST(KernelDifferential, FastKernelsGiveTheReferenceAnswersOnSeededBoards) {
  for (const Size size : kSizes) {
    BoardPicture picture(size.width, size.height);
    int64_t withLine = 0;
    int64_t withoutMove = 0;
    for (uint64_t seed = 1; seed <= kBoardsPerSize; ++seed) {
      const BoardSample sample = MakeBoardSample(seed, size.width, size.height, MakeBoardSampleMix(seed));
      WriteBoardSample(sample, *picture.board);
      const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height) + " seed " +
                                std::to_string(seed) + "\n" + picture.Picture();
      const std::optional<BoardBits> bits = ReadBoardBits(*picture.board);
      ASSERT_TRUE(bits.has_value()) << where;
      CompareScan(*picture.board, *bits, where);
      CompareMoves(*picture.board, *bits, where);
      withLine += AnyLine(*bits) ? 1 : 0;
      // Special gems count here, so a board is added only if it has neither a clearing swap nor a
      // special gem that makes a move.
      withoutMove += HasMove(*bits, true) ? 0 : 1;
      // A failed ASSERT in a helper ends only that helper, so this is what stops the run at the
      // first failing board.
      if (HasFailure()) return;
    }
    // The sample must reach both answers of both tests, or agreement would prove little.
    EXPECT_GT(withLine, 0) << size.width << "x" << size.height;
    EXPECT_LT(withLine, static_cast<int64_t>(kBoardsPerSize)) << size.width << "x" << size.height;
    EXPECT_GT(withoutMove, 0) << size.width << "x" << size.height;
    EXPECT_LT(withoutMove, static_cast<int64_t>(kBoardsPerSize)) << size.width << "x" << size.height;
  }
}

// Boards the masks cannot hold go to the reference: the game's entry points still answer.
TEST(KernelDifferential, BoardsTooLargeForTheMasksUseTheReference) {
  // 10 x 7 is 70 cells, more than the 64 bits of a mask. The top row starts R R G R, so swapping
  // its third and fourth gems makes a line and a move exists.
  BoardPicture picture("RRGRBYGBYG\nBYBYGBYGBY\nYGYGBYGBYB\nGBGBYGBYGB\nBYBYGBYGBY\nYGYGBYGBYB\nRGBYGBYGBY");
  EXPECT_FALSE(ReadBoardBits(*picture.board).has_value());
  EXPECT_EQ(BoardHasMove(*picture.board, true), ReferenceBoardHasMove(*picture.board, true));
  EXPECT_EQ(BoardHasLine(*picture.board), MatchScan().Run(*picture.board).Found());
}

}  // namespace
}  // namespace Vexlar
