/*
 * Runs a battle on small hand-drawn boards and checks what one merge does: which gems go, which
 * new gem is left, how often skills fire, what the mission counters gain and how long the pause
 * before the drop lasts. Each board gets a fresh fixture, and spoils or skill gems are put down
 * before the loop reaches Merge. Results are read as Merge is entered, before falling gems can
 * hide them. The last test skips the loop and feeds the counters directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ResolveHelpers.h"
#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/loop/GamePlay.h"
#include "battle/resolve/MissionManager.h"
#include "battle/BoardPicture.h"

namespace Vexlar::Testing {
namespace {

using S = GamePlayState;

// Swapping (2,0) with (2,1) lines up five R in the top row.
constexpr std::string_view kFiveAfterSwap =
    "R R B R R\n"
    "G Y R G Y\n"
    "Y G B Y G\n"
    "B Y G B Y\n"
    "G B Y G B\n";
// Swapping (2,0) with (3,0) makes an L of R: the top row's left three and column 2's top three.
constexpr std::string_view kCornerAfterSwap =
    "R R B R Y\n"
    "G Y R G B\n"
    "Y G R Y G\n"
    "B Y G B Y\n"
    "G B Y G B\n";
// Swapping (2,2) with (2,3) makes a T of R: five across row 2 and column 2's top three.
constexpr std::string_view kTeeAfterSwap =
    "G Y R G Y\n"
    "Y G R Y G\n"
    "R R B R R\n"
    "B Y R B Y\n"
    "G B Y G B\n";
// Opening boards whose bottom row already holds a line (cleared before the first move).
constexpr std::string_view kOpeningFive =
    "R B G R B\n"
    "B G R B G\n"
    "G R B G R\n"
    "R B G R B\n"
    "Y Y Y Y Y\n";
// The Y at (0,4) to (2,4) are the only line, so one firing is expected. (3,3) touches (2,4) only
// by a corner, and the case that locks it shows that corners count as neighbours.
constexpr std::string_view kOpeningThree =
    "R B G R B\n"
    "B G R B G\n"
    "G R B G R\n"
    "R B G R B\n"
    "Y Y Y G B\n";
// The fifth cell stays B, so the line is four long and fires twice. With no drag to choose a cell,
// the leftmost one, (0,4), becomes the skill gem.
constexpr std::string_view kOpeningFour =
    "R B G R B\n"
    "B G R B G\n"
    "G R B G R\n"
    "R B G R B\n"
    "Y Y Y Y B\n";
// The lines lie in rows 0 and 4 with no cell in common, so they clear as two groups: one merge
// brings the combo to 2 and the mana count to 6.
constexpr std::string_view kOpeningTwoLines =
    "Y Y Y R B\n"
    "B G R B G\n"
    "G R B G R\n"
    "R B G R B\n"
    "G B Y Y Y\n";

// The pressed cell, then the cell dragged to. Two cases drag the same pair both ways and expect
// the skill gem on (2,0) each time, the one of the two that lies in the line.
struct Swap {
  int x, y, toX, toY;
};

// A case needs either a swap or a line already on the board, or the loop has nothing to merge. The
// delay is in seconds, counted from the entry to Merge, where the other results are compared.
struct MergeCase {
  const char* name;
  std::string_view board;
  std::function<void(BattleFixture&)> arrange;  // after the first frame, before the battle checks
  std::optional<Swap> swap;                      // none: the opening re-check clears the board
  std::string kindsAfterMerge;
  std::vector<std::string> firings;
  int combo;
  std::string missions;
  float delayToDrop;
};

// The shape sets the number of firings: a line of three gives 1, four gives 2, five gives 4, the
// corner gives 3 and the T gives 4, no more than a plain five.
TEST(Merge, ClearsEachShapeAndLeavesTheNamedGem) {
  const MergeCase cases[] = {
      {"a line of four dragged from its cell leaves a skill gem there", kFourAfterSwap, {}, Swap{2, 0, 2, 1},
       "..r.Y\nGYBGY\nYGBYG\nBYGBY\nGBYGB\n",
       {"basic 1/2/1 ugem_physic", "basic 1/2/2 ugem_physic"}, 1, "physic 4 magic 0 hp 0 mana 0 skill 0", 0.3f},
      {"a line of four dragged into leaves the skill gem on the cell dragged to", kFourAfterSwap, {}, Swap{2, 1, 2, 0},
       "..r.Y\nGYBGY\nYGBYG\nBYGBY\nGBYGB\n",
       {"basic 1/2/1 ugem_physic", "basic 1/2/2 ugem_physic"}, 1, "physic 4 magic 0 hp 0 mana 0 skill 0", 0.3f},
      {"a line of five leaves the special gem on the cell dragged to", kFiveAfterSwap, {}, Swap{2, 1, 2, 0},
       "..S..\nGYBGY\nYGBYG\nBYGBY\nGBYGB\n",
       {"basic 1/4/1 ugem_physic", "basic 1/4/2 ugem_physic", "basic 1/4/3 ugem_physic", "basic 1/4/4 ugem_physic"}, 1,
       "physic 5 magic 0 hp 0 mana 0 skill 0", 1.0f},
      {"an L of 3 + 3 fires three times, counts five and leaves a skill gem at the corner", kCornerAfterSwap, {},
       Swap{3, 0, 2, 0}, "..rBY\nGY.GB\nYG.YG\nBYGBY\nGBYGB\n",
       {"basic 1/3/1 ugem_physic", "basic 1/3/2 ugem_physic", "basic 1/3/3 ugem_physic"}, 1,
       "physic 5 magic 0 hp 0 mana 0 skill 0", 0.3f},
      {"a T through a line of five leaves the special gem at the crossing", kTeeAfterSwap, {}, Swap{2, 2, 2, 3},
       "GY.GY\nYG.YG\n..S..\nBYBBY\nGBYGB\n",
       {"basic 1/4/1 ugem_physic", "basic 1/4/2 ugem_physic", "basic 1/4/3 ugem_physic", "basic 1/4/4 ugem_physic"}, 1,
       "physic 6 magic 0 hp 0 mana 0 skill 0", 1.0f},
      {"a cascade line of five turns its leftmost cell into the special gem", kOpeningFive, {}, {},
       "RBGRB\nBGRBG\nGRBGR\nRBGRB\nS....\n",
       {"basic 1/4/1 ugem_mana", "basic 1/4/2 ugem_mana", "basic 1/4/3 ugem_mana", "basic 1/4/4 ugem_mana"}, 1,
       "physic 0 magic 0 hp 0 mana 5 skill 0", 1.0f},
      {"two lines fire in scan order, each with the next clear number and combo step", kOpeningTwoLines, {}, {},
       "...RB\nBGRBG\nGRBGR\nRBGRB\nGB...\n", {"basic 1/1/1 ugem_mana", "basic 2/1/1 ugem_mana"}, 2,
       "physic 0 magic 0 hp 0 mana 6 skill 0", 0.4f},
      {"a group holding a skill gem fires the active skill and counts only the plain gems", kOpeningThree,
       [](BattleFixture& f) { f.Cell(1, 4).Child().stateTile = StateTile::Skill; }, {}, "RBGRB\nBGRBG\nGRBGR\nRBGRB\n...GB\n",
       {"active 1/1/1 ugem_mana"}, 1, "physic 0 magic 0 hp 0 mana 2 skill 1", 0.4f},
      {"a line of three with an iced gem cracks the ice and fires nothing", kOpeningThree,
       [](BattleFixture& f) { Spoil(f, 1, 4, StateLock::Freeze, 2); }, {}, "RBGRB\nBGRBG\nGRBGR\nRBGRB\n.Y.GB\n", {}, 0,
       "physic 0 magic 0 hp 0 mana 0 skill 0", 0.4f},
      {"a line of three destroys a neighbouring Lock with one hit point", kOpeningThree,
       [](BattleFixture& f) { Spoil(f, 3, 3, StateLock::Lock, 1); }, {}, "RBGRB\nBGRBG\nGRBGR\nRBG.B\n...GB\n",
       {"basic 1/1/1 ugem_mana"}, 1, "physic 0 magic 0 hp 0 mana 3 skill 0", 0.4f},
      {"a line of four takes two hit points off a neighbouring Lock", kOpeningFour,
       [](BattleFixture& f) { Spoil(f, 4, 3, StateLock::Lock, 3); }, {}, "RBGRB\nBGRBG\nGRBGR\nRBGR#\ny...B\n",
       {"basic 1/2/1 ugem_mana", "basic 1/2/2 ugem_mana"}, 1, "physic 0 magic 0 hp 0 mana 4 skill 0", 0.3f},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    BattleFixture f;
    f.Begin(c.board);
    // The recorder has to be in place before the loop reaches Merge, or the firings of an opening
    // line would be missed.
    auto skills = RecordGemSkills(f);
    // This too must come before the loop runs on: without a swap the opening line clears next, and
    // a spoil put down later would have no part in it.
    if (c.arrange) c.arrange(f);
    if (c.swap) {
      ASSERT_TRUE(f.RunUntil(S::Swipe));
      f.Swipe(c.swap->x, c.swap->y, c.swap->toX, c.swap->toY);
    }
    ASSERT_TRUE(f.RunUntil(S::Merge));
    EXPECT_EQ(Kinds(f), c.kindsAfterMerge);
    EXPECT_EQ(*skills->firings, c.firings);
    EXPECT_EQ(f.gamePlay->context().combo, c.combo);
    EXPECT_EQ(Missions(f), c.missions);
    int frames = 0;
    // The cap of 600 frames is ten seconds. If Merge never gives way, the state check below fails
    // instead of the test hanging.
    while (f.State() == S::Merge && frames < 600) {
      f.Frames(1);
      ++frames;
    }
    EXPECT_EQ(f.State(), S::Drop);
    // A merge that leaves a skill gem waits 18 frames, one that leaves the special gem 60, and one
    // that leaves neither 24, each within one frame.
    EXPECT_NEAR(frames, c.delayToDrop * 60, 1.0);
  }
}

// The board picture draws a worn Lock and a fresh one alike, as #, so the hit points themselves
// are read here.
TEST(Merge, WearsSpoilsByTheNumberOfFirings) {
  {
    // The ice keeps its gem and its place; one crack per line of three.
    BattleFixture f;
    f.Begin(kOpeningThree);
    Spoil(f, 1, 4, StateLock::Freeze, 2);
    ASSERT_TRUE(f.RunUntil(S::Merge));
    EXPECT_EQ(f.Cell(1, 4).GetStateLock(), StateLock::Freeze);
    EXPECT_EQ(f.Cell(1, 4).HpBadEffect(), 1);
    EXPECT_EQ(f.Cell(1, 4).UGemId(), "ugem_mana");
  }
  {
    // Two cleared cells share the Lock neighbour: one hit point per firing, not per cell.
    BattleFixture f;
    f.Begin(kOpeningFour);
    Spoil(f, 4, 3, StateLock::Lock, 3);
    // This Lock touches three cells of the line, the one at (4,3) only (3,4), by a corner. Both
    // lose 2 for the two firings: 5 - 2 = 3 here and 3 - 2 = 1 there.
    Spoil(f, 1, 3, StateLock::Lock, 5);
    ASSERT_TRUE(f.RunUntil(S::Merge));
    EXPECT_EQ(f.Cell(4, 3).HpBadEffect(), 1);
    EXPECT_EQ(f.Cell(1, 3).HpBadEffect(), 3);
    EXPECT_EQ(f.Cell(1, 3).GetStateLock(), StateLock::Lock);
  }
}

TEST(Merge, CountsClearsByColourLessTheSkillGems) {
  BoardPicture picture(5, 5);
  MissionManager missions;
  // A magic group of five holding two skill gems: three magic gems and one skill-gem clear.
  missions.HandleClearGemMissions(*picture.board, "ugem_magic", 5, 2);
  // The colour counter gains the group size less its skill gems, 5 - 2 = 3. The skill counter
  // gains 1 for the group, not 2.
  EXPECT_EQ(missions.totalClearGemMagic, 3);
  EXPECT_EQ(missions.totalClearSkillGem, 1);
  // The special gem and unknown ids have no colour: nothing is counted.
  missions.HandleClearGemMissions(*picture.board, "ugem_special", 5, 1);
  missions.HandleClearGemMissions(*picture.board, "", 3, 0);
  EXPECT_EQ(missions.totalClearSkillGem, 1);
  missions.HandleClearGemMissions(*picture.board, "ugem_heal", 3, 0);
  missions.HandleClearGemMissions(*picture.board, "ugem_mana", 4, 0);
  missions.HandleClearGemMissions(*picture.board, "ugem_physic", 3, 0);
  EXPECT_EQ(missions.totalClearGemHp, 3);
  EXPECT_EQ(missions.totalClearGemMana, 4);
  EXPECT_EQ(missions.totalClearGemPhysic, 3);
}

}  // namespace
}  // namespace Vexlar::Testing
