#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/BoardPicture.h"
#include "battle/board/ChildTile.h"
#include "battle/kernels/BoardBits.h"
#include "battle/match/MoveAvailability.h"

namespace Vexlar {
namespace {

using Testing::BoardPicture;

struct MoveCase {
  const char* name;
  const char* picture;
  const char* spoils;       // "" for none
  bool withSpecial;         // what the loop's test answers (a special gem counts)
  bool withoutSpecial;      // what CheckMap answers (it does not)
  const char* firstSwap;    // "x,y>x,y" of the first clearing swap, "" for none
};

// The mended rule: only a horizontal or vertical line of three through a swapped cell counts, only
// pairs of cells in lock state None are tried, and a special gem counts only while it can be fired.
const MoveCase kMoveCases[] = {
    {"SwapMakingARowIsAMove", "RRGR", "", true, true, "2,0>3,0"},
    {"SwapMakingAColumnIsAMove", "R\nR\nG\nR", "", true, true, "0,2>0,3"},
    {"GemMovedIntoTheMiddleIsAMove", "RGR\nYRY", "", true, true, "1,0>1,1"},
    // One like gem beside, one below: CheckMerge would clear nothing, so it is no move.
    {"LOfThreeIsNoMove", ".R.\nRG.\n.R.", "...\nP..\n.P.", false, false, ""},
    {"LineThroughPoisonAndFreezeCellsCounts", "RRGR", "PF..", true, true, "2,0>3,0"},
    {"PairWithAPoisonGemIsNotTried", "RRGR", "...P", false, false, ""},
    {"PairWithALockTargetGemIsNotTried", "RRGR", "..T.", false, false, ""},
    {"HoleIsNeverSwapped", "RR.R", "", false, false, ""},
    {"LikeGemsAlreadyInALineCount", "RRR", "", true, true, "0,0>1,0"},
    {"NoFreeNeighboursIsNoMove", "RRGR\nBYBY", "P.P.\n.P.P", false, false, ""},
    // The special gem: fired by a tap only from a pressable cell that still holds its id.
    {"SpecialGemIsAMoveForTheLoopOnly", "SRGY", "", true, false, ""},
    {"SpecialGemOnPoisonCounts", "SRGY", "P...", true, false, ""},
    {"FrozenSpecialGemIsNoMove", "SRGY", "F...", false, false, ""},
    {"SpecialGemTakenByASpoilIsNoMove", "SRGY", "L...", false, false, ""},
};

class MoveAvailabilityTest : public testing::TestWithParam<MoveCase> {};

std::string SwapText(const Engine::Ref<TileComponent>& a, const Engine::Ref<TileComponent>& b) {
  if (!a || !b) return "";
  return std::to_string(a->x) + "," + std::to_string(a->y) + ">" + std::to_string(b->x) + "," + std::to_string(b->y);
}

TEST_P(MoveAvailabilityTest, ReferenceAndKernelAgreeWithTheRule) {
  const MoveCase& c = GetParam();
  BoardPicture picture(c.picture, c.spoils);
  const std::string before = picture.Picture();

  MoveAvailability loopTest(*picture.board, /*countSpecialGem=*/true, /*stopAtFirst=*/false);
  EXPECT_EQ(loopTest.CheckFullMapCanClear(), c.withSpecial);
  MoveAvailability checkMapTest(*picture.board, /*countSpecialGem=*/false, /*stopAtFirst=*/true);
  EXPECT_EQ(checkMapTest.CheckFullMapCanClear(), c.withoutSpecial);
  EXPECT_EQ(SwapText(checkMapTest.tileCheck1, checkMapTest.tileCheck2), c.firstSwap);
  EXPECT_EQ(picture.Picture(), before) << "the trial swaps must be undone";

  const std::optional<BoardBits> bits = ReadBoardBits(*picture.board);
  ASSERT_TRUE(bits.has_value());
  EXPECT_EQ(HasMove(*bits, true), c.withSpecial);
  EXPECT_EQ(HasMove(*bits, false), c.withoutSpecial);
  EXPECT_EQ(BoardHasMove(*picture.board, true), c.withSpecial);
  const std::optional<SwapAt> first = FirstClearingSwap(*bits);
  const std::string fastSwap =
      first ? std::to_string(first->x) + "," + std::to_string(first->y) + ">" + std::to_string(first->x + first->v.x) +
                  "," + std::to_string(first->y + first->v.y)
            : "";
  EXPECT_EQ(fastSwap, c.firstSwap);
}

INSTANTIATE_TEST_SUITE_P(Rules, MoveAvailabilityTest, testing::ValuesIn(kMoveCases),
                         [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// A Special cell whose gem a spoil replaced keeps its kind; without the special id it is no move.
TEST(MoveAvailabilitySpecialGem, SpecialKindWithoutTheSpecialIdIsNoMove) {
  BoardPicture picture("SBGY");
  picture.At(0, 0).Child().uGemId = picture.At(1, 0).UGemId();
  picture.At(1, 0).Child().uGemId = picture.At(2, 0).UGemId();  // B G G Y: still no line to make
  ASSERT_EQ(picture.At(0, 0).GetStateTile(), StateTile::Special);
  EXPECT_FALSE(ReferenceBoardHasMove(*picture.board, true));
  EXPECT_FALSE(BoardHasMove(*picture.board, true));
}

// The context's single steps keep their contract: AddToListResult adds each cell once, and nothing
// for a null list.
TEST(MoveAvailabilitySteps, AddToListResultAddsEachCellOnce) {
  BoardPicture picture("RRRB");
  TileList result{&picture.At(1, 0)};
  const TileList run = picture.At(0, 0).GetTilesByVector(Vector2Int::Right());
  MoveAvailability::AddToListResult(&run, result);
  MoveAvailability::AddToListResult(nullptr, result);
  ASSERT_EQ(result.size(), 3U);
  EXPECT_EQ(result[0]->x, 1);
  EXPECT_EQ(result[1]->x, 0);
  EXPECT_EQ(result[2]->x, 2);
}

}  // namespace
}  // namespace Vexlar
