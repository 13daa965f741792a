/*
 * Draws small boards as text, scans them with FindMatches and compares the result, turned into one
 * line by Describe, with the expected text. A parameterised test runs the table of shapes. The
 * single tests look closer at the order of the cells to clear, at a line shared by two groups and
 * at the removal of grouped lines from the plain lists. The last one scans the same board twice,
 * because a scan must leave nothing behind that changes the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BoardPicture.h"
#include "battle/board/ChildTile.h"
#include "battle/match/MatchScan.h"

namespace Vexlar {
namespace {

using Testing::BoardPicture;
using Testing::Describe;

struct ScanCase {
  const char* name;
  const char* picture;
  const char* spoils;  // "" for none
  // Horizontal lines come first, then vertical ones, then groups; a line is written as its first
  // cell and its length. Lines that cross appear under G and not under H or V. The clear count
  // leaves out the crossing cell, so lines of 5 and 3 give 4 + 2 = 6.
  const char* found;   // Describe() of the scan
};

// Lines, crossings and where runs may start, on small boards.
const ScanCase kScanCases[] = {
    {"ThreeInARowIsOneLine", "RRRB\nBGYG\nGBYB", "", "H (0,0)+3; V; G"},
    {"NoLineFindsNothing", "RRBR\nBGRG\nGBYB", "", "H; V; G"},
    {"FiveInARowIsOneLineOfFive", "RRRRR\nBGYGB", "", "H (0,0)+5; V; G"},
    {"TwoLinesOfOneGemInOneRow", "RRRBRRR\nBGYGBGY", "", "H (0,0)+3 (4,0)+3; V; G"},
    {"VerticalLineTopToBottom", "RB\nRG\nRB\nBY", "", "H; V (0,0)+3; G"},
    {"LinesOrderedByTheirFirstCell", "BRRRB\nGBYGB\nYGBYB\nRRRGY", "",
     "H (1,0)+3 (0,3)+3; V (4,0)+3; G"},
    {"LCornerIsOneGroupWithOneCrossing", "RRR\nRBG\nRGB", "", "H; V; G {h (0,0)+3 v (0,0)+3 x (0,0) main h clear 4}"},
    {"TKeepsTheLongerLineAsMain", "RRRRR\nBGRGB\nGBRBG", "",
     "H; V; G {h (0,0)+5 v (2,0)+3 x (2,0) main h clear 6}"},
    {"PlusCrossesAtTheCentre", "BRG\nRRR\nGRB", "", "H; V; G {h (0,1)+3 v (1,0)+3 x (1,1) main h clear 4}"},
    {"LongerVerticalIsMain", "RRRB\nRBGY\nRGBG\nRBYB", "", "H; V; G {h (0,0)+3 v (0,0)+4 x (0,0) main v clear 5}"},
    // Spoils: ice, chains, poison and targets keep their gem and match; taking spoils break lines.
    {"FreezeCellCompletesALine", "RRRB\nBGYG", ".F..\n....", "H (0,0)+3; V; G"},
    {"FreezeCellMayStartALine", "RRRB\nBGYG", "F...\n....", "H (0,0)+3; V; G"},
    {"ChainPoisonTargetMatch", "RRRB\nBGYG", "CPT.\n....", "H (0,0)+3; V; G"},
    {"LockInTheMiddleBreaksTheLine", "RRRB\nBGYG", ".L..\n....", "H; V; G"},
    {"LockedFirstCellDoesNotStart", "RRRRB\nBGYGY", "L....\n.....", "H (1,0)+3; V; G"},
    {"UltiCloneLockNormal2NeverMatch", "RRRR\nBGYG", "UKN.\n....", "H; V; G"},
    // The special gem and holes never form or extend a line.
    {"SpecialGemsInARowAreNoLine", "SSSB\nBGYG", "", "H; V; G"},
    {"SpecialBreaksAColourLine", "RRSRR\nBGYGB", "", "H; V; G"},
    {"HolesInARowAreNoLine", "...B\nBGYG", "", "H; V; G"},
    {"HoleBreaksALine", "RR.RR\nBGYGB", "", "H; V; G"},
    // Skill gems keep their colour.
    {"SkillGemMatchesItsColour", "RrRB\nBGYG", "", "H (0,0)+3; V; G"},
};

// GoogleTest finds this through the namespace of ScanCase, so it must stay there; without it a
// failure would print the raw bytes of the struct.
void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

class MatchScanCases : public ::testing::TestWithParam<ScanCase> {};

TEST_P(MatchScanCases, FindsExactlyTheseLinesAndGroups) {
  const ScanCase& c = GetParam();
  BoardPicture picture(c.picture, c.spoils);
  EXPECT_EQ(Describe(FindMatches(*picture.board)), c.found) << c.picture;
}

INSTANTIATE_TEST_SUITE_P(Board, MatchScanCases, ::testing::ValuesIn(kScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MatchScan, CrossingClearsTheMainLineFirstThenTheOtherWithoutTheCrossingCell) {
  BoardPicture picture(
      "RRRRR\n"
      "BGRGB\n"
      "GBRBG");
  const MatchResult result = FindMatches(*picture.board);
  ASSERT_EQ(result.listTilesCross.size(), 1u);
  const DataCross& cross = result.listTilesCross[0].listCross.at(0);
  std::string cells;
  for (const auto& t : cross.listTilesClear) cells += std::to_string(t->x) + std::to_string(t->y) + " ";
  // The row of five is the main line, so its cells come first without (2,0), then (2,1) and (2,2)
  // from the column. listMainCross still holds all five cells, the crossing one included.
  EXPECT_EQ(cells, "00 10 30 40 21 22 ");
  EXPECT_EQ(cross.listMainCross.size(), 5u);
}

// H1 meets V1 (group A), H2 meets V2 (group B); H3 then meets V1 and V2. H3 joins A through V1
// and pulls V2 into A as well; B is not merged and keeps V2.
TEST(MatchScan, GroupsAreNeverMergedALineMaySitInTwoGroups) {
  BoardPicture picture(
      "RRRBGBG\n"
      "RBGBRRR\n"
      "RGBYBGR\n"
      "RRRRRRR\n"
      "RBGYBGR\n"
      "BGYBGYR\n"
      "GYBGYBG");
  const MatchResult result = FindMatches(*picture.board);
  EXPECT_EQ(Describe(result),
            "H; V; G"
            " {h (0,0)+3 (0,3)+7 v (0,0)+5 (6,1)+5 x (0,0) main v clear 6 x (0,3) main h clear 10"
            " x (6,3) main h clear 10}"
            " {h (4,1)+3 v (6,1)+5 x (6,1) main v clear 6}");
  ASSERT_EQ(result.listTilesCross.size(), 2u);
  // Compares the line objects themselves, not their cells: both groups must hold the very same V2.
  EXPECT_EQ(result.listTilesCross[0].listChainVer[1], result.listTilesCross[1].listChainVer[0]);
}

TEST(MatchScan, RemoveChainInListCrossKeepsTheOrderOfTheLinesLeft) {
  BoardPicture picture("RRRB\nBGYG");
  // Each call makes a new line over the same single cell, so the lines differ by identity alone
  // and a removal by content would take too many.
  auto line = [&] { return std::make_shared<DataChainTilesClear>(TileList{&picture.At(0, 0)}, "x"); };
  MatchScan scan;
  const auto a = line(), b = line(), c = line(), d = line(), e = line();
  scan.listChainHorizontal = {a, b, c};
  scan.listChainVertical = {d, e};
  scan.listChainHorDuplicate = {b};
  // Listed in the opposite order to listChainVertical, so a removal that walks both lists in step
  // would fail.
  scan.listChainVerDuplicate = {e, d};
  scan.RemoveChainInListCross();
  EXPECT_EQ(scan.listChainHorizontal, (ChainList{a, c}));
  EXPECT_TRUE(scan.listChainVertical.empty());
}

TEST(MatchScan, ScanMarksDoNotLeakIntoTheNextScan) {
  BoardPicture picture("RRRB\nBGYG\nGBYB");
  const std::string first = Describe(FindMatches(*picture.board));
  EXPECT_EQ(Describe(FindMatches(*picture.board)), first);
  // Two equally wrong scans would pass the check above, so the text is also held against the known
  // result.
  EXPECT_EQ(first, "H (0,0)+3; V; G");
}

}  // namespace
}  // namespace Vexlar
