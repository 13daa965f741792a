/*
 * Follows a spoil from landing on a cell, through its hold on the gem and its wear by clears, to
 * the boss skill it may carry. Most tests start a battle, wait for Swipe, put a spoil down at once
 * or through the delayed path, then swipe or tick the skills directly. Recording units take the
 * fighters' place, so a test can count casts and let one kill the player. The script tests run the
 * whole launcher instead and read its dump or its error text. Delays are counted in frames, 60 to
 * the second.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/board/ChildTile.h"
#include "battle/board/ChildTileDisplay.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileGemRecord.h"
#include "battle/effects/BoardEffects.h"
#include "battle/effects/BusyEffects.h"
#include "battle/loop/BattleFixture.h"
#include "battle/loop/GameContext.h"
#include "battle/loop/GamePlay.h"
#include "data/DesignRecords.h"
#include "engine/audio/AudioMixer.h"
#include "battle/BoardPicture.h"
#include "engine/random/Random.h"
#include "engine/util/Log.h"
#include "launcher/Launcher.h"

namespace Vexlar::Testing {
namespace {

using S = GamePlayState;


// Units as records that remember every carried boss skill fired on them; one may kill the player.
class RecordingUnits : public BattleUnitRecords {
 public:
  // Addresses only: a test compares them with its own skill object to see which one was cast, and
  // the list owns nothing.
  std::vector<const BaseSkillBoss*> casts;
  BossSkill boss = BossSkill::Slime1;
  bool skillKillsPlayer = false;

  void ActiveSkillBoss(const BaseSkillBoss& skill) override {
    // Recorded before the kill, so the cast that ends the battle is counted too.
    casts.push_back(&skill);
    if (skillKillsPlayer) player.currentHp = 0;
  }
  BossSkill GetBossNameSet() const override { return boss; }
};

// Builds the data only. The caller chooses when it lands: SetTileLock waits out the delay,
// ApplyTileLock acts at once.
LockTileData Spoil(StateLock state, int32_t hp, const BaseSkillBoss* skill = nullptr, int32_t cooldown = 3) {
  LockTileData data;
  data.stateLock = state;
  data.hpBadTile = hp;
  data.skillActive = skill;
  data.cooldownSkill = cooldown;
  return data;
}

// A 5 x 5 battle on kOpenBoard (or `picture`), waiting for the first move, with recording units.
class SpoilBattle {
 public:
  explicit SpoilBattle(BossSkill boss = BossSkill::Slime1) {
    units->player.maxHp = 100;
    units->enemy.maxHp = 100;
    units->boss = boss;
    // Handed over before Start begins the battle. Test and battle then share one object, so hit
    // points can be changed and casts read while the battle runs.
    f.gamePlay->units = units;
    f.runtime.random().Seed(7);  // the refills, so a cascade cannot vary between runs
    skill.id = "bs_test_carried";
  }
  // False when the battle did not reach its first Swipe.
  bool Start(std::string_view picture = kOpenBoard) {
    f.Begin(picture);
    return f.RunUntil(S::Swipe);
  }
  // The reference stays with the cell, not with the gem: after a swap it shows whatever the other
  // gem brought along.
  ChildTile& At(int x, int y) const { return f.Cell(x, y).Child(); }
  // Ticks the carried skills as the end of a move does, but with no swipe and no clear, so turns
  // can be counted while the gems stay put.
  void Move() { f.gamePlay->context().ActiveBadTiles(); }

  BattleFixture f;
  std::shared_ptr<RecordingUnits> units = std::make_shared<RecordingUnits>();
  BaseSkillBoss skill;
};

// Sees only the voices present now, so it has to be asked soon after the sound starts.
bool Plays(Engine::Runtime& runtime, const std::string& clip) {
  const auto voices = runtime.audio().Voices();
  return std::any_of(voices.begin(), voices.end(), [&](const auto& v) { return v.clip == clip; });
}

// --- Taking a spoil ---------------------------------------------------------------------------------

TEST(SpoilApply, LandsTwoSecondsLaterWithTheBossSound) {
  struct Case {
    BossSkill boss;
    const char* sound;
  };
  for (const Case& c : {Case{BossSkill::Slime1, "Skill_CreateBadTiles"}, Case{BossSkill::Valkyrie, "Valkyrie_BadGem_Create"}}) {
    SCOPED_TRACE(c.sound);
    SpoilBattle b(c.boss);
    ASSERT_TRUE(b.Start());
    ChildTile& cell = b.At(4, 4);
    cell.SetTileLock(Spoil(StateLock::Freeze, 2, &b.skill, 4));
    // 110 frames are 1.83 s, just short of the two seconds.
    b.f.Frames(110);
    EXPECT_EQ(cell.stateLock, StateLock::None) << "the cell keeps its state during the delay";
    // Up to 30 more frames are allowed, so a landing anywhere from frame 111 to 140 is accepted.
    // Stepping one frame at a time lets the sound be checked right as the spoil lands.
    int frames = 0;
    while (cell.stateLock == StateLock::None && frames++ < 30) b.f.Frames(1);
    ASSERT_EQ(cell.stateLock, StateLock::Freeze);
    EXPECT_TRUE(Plays(b.f.runtime, c.sound));
    EXPECT_EQ(cell.hpBadEffect, 2);
    EXPECT_EQ(cell.skillOnActive, &b.skill);
    // No move has been made since the landing, so the count still stands at its full 4.
    EXPECT_EQ(cell.cooldownActive, 4);
    EXPECT_EQ(cell.cooldownLockData, 4);
    EXPECT_EQ(cell.uGemId, "ugem_mana") << "ice keeps its gem";
    EXPECT_EQ(cell.childDisplay->lockIcon(), "tile_ice_2");
    EXPECT_EQ(cell.childDisplay->cooldown(), 4);
  }
}

// What each spoil does to the gem and to a press and drag on it (kOpenBoard: dragging (3,0) onto
// (2,0) lines up R R R across the top).
TEST(SpoilApply, EachSpoilKeepsOrTakesTheGemAndAllowsOrRefusesTheSwap) {
  struct Case {
    StateLock state;
    bool gemKept;
    bool swaps;
  };
  // Lock, Ulti, Clone and LockNormal2 take the gem, which leaves nothing to drag. Of the four that
  // keep it, Freeze and Chain hold it in place, while Poison and LockTarget let it move.
  const Case cases[] = {
      {StateLock::Lock, false, false},       {StateLock::Ulti, false, false},
      {StateLock::Freeze, true, false},      {StateLock::Clone, false, false},
      {StateLock::Poison, true, true},       {StateLock::Chain, true, false},
      {StateLock::LockTarget, true, true},   {StateLock::LockNormal2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(StateLockName(c.state)));
    SpoilBattle b;
    ASSERT_TRUE(b.Start());
    b.At(3, 0).ApplyTileLock(Spoil(c.state, 2));
    EXPECT_EQ(b.At(3, 0).uGemId, c.gemKept ? "ugem_physic" : "");
    // Only states entered after the swipe are searched below, so an earlier Merge cannot pass for
    // the one this swap causes.
    const size_t before = b.f.trace.size();
    b.f.Swipe(3, 0, 2, 0);
    b.f.Frames(30);
    const bool merged = std::find(b.f.trace.begin() + static_cast<long>(before), b.f.trace.end(), S::Merge) != b.f.trace.end();
    EXPECT_EQ(merged, c.swaps);
  }
}

TEST(SpoilApply, ASpoilDueOnAnEmptiedCellIsDroppedWithAWarning) {
  SpoilBattle b;
  ASSERT_TRUE(b.Start());
  ChildTile& cell = b.At(4, 4);
  // The order matters: the spoil is scheduled while the cell still has its gem, then display and
  // id are both taken away during the delay.
  cell.SetTileLock(Spoil(StateLock::Lock, 2, &b.skill));
  cell.RemoveChildTile();  // cleared before the spoil lands, not yet refilled
  cell.uGemId.clear();
  Engine::LogCapture log;
  // 130 frames are 2.17 s, enough to pass the landing time. The log capture is already open by
  // then, so the warning is caught.
  b.f.Frames(130);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Spoil Lock on cell 4_4 dropped: the cell holds no gem"));
  EXPECT_EQ(cell.stateLock, StateLock::None);
  EXPECT_EQ(cell.hpBadEffect, 0);
  EXPECT_EQ(cell.skillOnActive, nullptr);
  EXPECT_FALSE(cell.IsSubscribedToBadTiles());
  EXPECT_TRUE(cell.IsEmpty()) << "no display is made for a dropped spoil";
}

// --- Wearing down by clears -------------------------------------------------------------------------

TEST(SpoilWear, ClearsWearNeighboursAndLinesAsTheSpoilSays) {
  struct Case {
    const char* name;
    std::string_view board;
    int fromX, fromY, toX, toY;  // the move that clears
    StateLock state;
    int hp;
    int x, y;  // the spoiled cell
    // At Merge's entry:
    StateLock stateAfter;
    int hpAfter;
    // Also false for a Lock that holds on: such a cell has no gem id but keeps a display, so it
    // does not count as empty, and gemAfter is then blank.
    bool gemGone;
    const char* gemAfter;  // uGemId when the gem stays
  };
  // Each firing takes one hit point from a neighbour: 2 hp end at 1 beside a line of three and at
  // 0 beside a line of four. An iced or chained gem inside the line loses 1 to the crack, and the
  // count stops at 0, so the rows that start with 0 hp also end with 0.
  const Case cases[] = {
      // (1,1) touches all three cleared cells of the top row, yet loses 1.
      {"Lock 2 hp beside a line of 3 keeps 1", kOpenBoard, 2, 0, 3, 0, StateLock::Lock, 2, 1, 1, StateLock::Lock, 1,
       false, ""},
      {"Lock 2 hp beside a line of 4 (2 firings) is destroyed", kFourAfterSwap, 2, 0, 2, 1, StateLock::Lock, 2, 1, 1,
       StateLock::None, 0, true, ""},
      {"LockNormal2 1 hp beside a line of 3 is destroyed", kOpenBoard, 2, 0, 3, 0, StateLock::LockNormal2, 1, 1, 1,
       StateLock::None, 0, true, ""},
      {"LockTarget 1 hp beside a line of 3 ends, gem kept", kOpenBoard, 2, 0, 3, 0, StateLock::LockTarget, 1, 1, 1,
       StateLock::None, 0, false, "ugem_mana"},
      {"Lock out of reach is untouched", kOpenBoard, 2, 0, 3, 0, StateLock::Lock, 2, 4, 4, StateLock::Lock, 2, false,
       ""},
      {"iced gem 2 hp in a line of 3 keeps 1, iced, in place", kOpenBoard, 2, 0, 3, 0, StateLock::Freeze, 2, 0, 0,
       StateLock::Freeze, 1, false, "ugem_physic"},
      {"chained gem 1 hp in a line of 3 is freed", kOpenBoard, 2, 0, 3, 0, StateLock::Chain, 1, 0, 0, StateLock::None,
       0, false, "ugem_physic"},
      // Ice given no hit points used to survive every crack: the line stayed and re-cleared for ever.
      {"iced gem with 0 hp is freed by one crack", kOpenBoard, 2, 0, 3, 0, StateLock::Freeze, 0, 0, 0,
       StateLock::None, 0, false, "ugem_physic"},
      {"chained gem with 0 hp is freed by one crack", kOpenBoard, 2, 0, 3, 0, StateLock::Chain, 0, 0, 0,
       StateLock::None, 0, false, "ugem_physic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpoilBattle b;
    ASSERT_TRUE(b.Start(c.board));
    ChildTile& cell = b.At(c.x, c.y);
    // Applied at once while the loop waits in Swipe, so the spoil is in force before the move
    // below.
    cell.ApplyTileLock(Spoil(c.state, c.hp));
    b.f.Swipe(c.fromX, c.fromY, c.toX, c.toY);
    // The cell is read at the entry to Merge because a destroyed spoil leaves it empty only until
    // the refill.
    ASSERT_TRUE(b.f.RunUntil(S::Merge, 120));
    EXPECT_EQ(cell.stateLock, c.stateAfter);
    EXPECT_EQ(cell.hpBadEffect, c.hpAfter);
    EXPECT_EQ(cell.IsEmpty(), c.gemGone);
    if (!c.gemGone) {
      EXPECT_EQ(cell.uGemId, c.gemAfter);
    }
    // Every iced or chained row spoils (0,0), one end of the line in the top row, which is why
    // (1,0) and (2,0) are the free gems to look at. A new row with another cell would need other
    // coordinates here.
    const bool iced = c.state == StateLock::Freeze || c.state == StateLock::Chain;
    if (iced) {
      EXPECT_EQ(b.f.gamePlay->context().combo, 0) << "a cracked line fires nothing";
      EXPECT_TRUE(b.At(1, 0).IsEmpty() && b.At(2, 0).IsEmpty()) << "the free gems of the line are cleared";
    }
    // 1800 frames are 30 s, room for cascades. A line that cleared again and again without end
    // would use them up and fail here.
    ASSERT_TRUE(b.f.RunUntil(S::Swipe, 1800)) << "the move settles";
    if (c.gemGone) {
      EXPECT_FALSE(b.At(c.x, c.y).IsEmpty()) << "refilled";
      EXPECT_EQ(b.At(c.x, c.y).stateLock, StateLock::None);
    }
  }
}

TEST(SpoilWear, APoisonedGemSwappedAndMatchedTakesItsPoisonAlong) {
  SpoilBattle b;
  ASSERT_TRUE(b.Start());
  b.At(3, 0).ApplyTileLock(Spoil(StateLock::Poison, 0));
  EXPECT_EQ(b.At(3, 0).childDisplay->spoilAnimation(), "poison");
  b.f.Swipe(3, 0, 2, 0);
  ASSERT_TRUE(b.f.RunUntil(S::Merge, 120));
  EXPECT_TRUE(b.At(2, 0).IsEmpty()) << "the poisoned gem was in the line";
  // The whole board is searched, so the poison may linger neither on (3,0), where it was put, nor
  // on (2,0), where its gem was cleared.
  EXPECT_TRUE(b.f.board->GetTilesByStateLock(StateLock::Poison).empty());
}

// --- Carried skills ---------------------------------------------------------------------------------

TEST(SpoilSkill, CooldownThreeFiresOnTheThirdMoveThenEveryThird) {
  SpoilBattle b;
  ASSERT_TRUE(b.Start());
  ChildTile& cell = b.At(4, 4);
  // With no clears in this test, moves are the only thing that acts on the Lock.
  cell.ApplyTileLock(Spoil(StateLock::Lock, 0, &b.skill, 3));
  int ticks = 0;
  cell.OnCoolDownSkill.Add(cell, [&] { ++ticks; });
  std::string cooldowns, casts;
  for (int move = 1; move <= 7; ++move) {
    b.Move();
    cooldowns += std::to_string(cell.cooldownActive) + " ";
    casts += std::to_string(b.units->casts.size()) + " ";
  }
  // The count goes from 3 to 2 to 1. The third move fires and sets it back to 3 in the same step,
  // so 0 is never seen. The sixth move does the same, which puts the two casts on moves 3 and 6.
  EXPECT_EQ(cooldowns, "2 1 3 2 1 3 2 ");
  EXPECT_EQ(casts, "0 0 1 1 1 2 2 ");
  // The event comes with a firing, not with each step of the countdown: twice in seven moves.
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(b.units->casts.front(), &b.skill);
  EXPECT_EQ(cell.childDisplay->cooldown(), 2);
  // The display pulses once per move, the two firing moves included.
  EXPECT_EQ(cell.childDisplay->cooldownPulses(), 7);
}

// A carried skill with an effect plays it at its cell when it fires: the eye for the boss who
// watches the board, the poison burst for the others; a skill without one plays nothing.
TEST(SpoilSkill, AFiringSkillPlaysItsEffectAtItsCell) {
  struct Case {
    BossSkill boss;
    std::string vfx;
    std::string_view shown;
    std::string_view notShown;
  };
  // The last row names one effect twice: its skill has no effect of its own, so the expected
  // number is 0 and there is no second effect to rule out.
  const Case cases[] = {
      {BossSkill::Yuuko, "poison", BoardEffects::kActivePoison, BoardEffects::kTamunEye},
      {BossSkill::Thoerys, "eye", BoardEffects::kTamunEye, BoardEffects::kActivePoison},
      {BossSkill::Yuuko, "", BoardEffects::kActivePoison, BoardEffects::kActivePoison},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.boss)) + " '" + c.vfx + "'");
    SpoilBattle b(c.boss);
    b.skill.vfxActiveSkill = c.vfx;
    ASSERT_TRUE(b.Start());
    ChildTile& cell = b.At(2, 2);
    // A cooldown of 1 makes the skill fire on the very first move.
    cell.ApplyTileLock(Spoil(StateLock::Poison, 0, &b.skill, 1));
    b.Move();
    ASSERT_EQ(b.units->casts.size(), 1u);
    const auto shown = Testing::BusyEffects(c.shown);
    EXPECT_EQ(shown.size(), c.vfx.empty() ? 0u : 1u);
    if (!shown.empty()) {
      EXPECT_EQ(shown.front()->transform().position(), cell.transform().position());
    }
    if (c.shown != c.notShown) {
      EXPECT_TRUE(Testing::BusyEffects(c.notShown).empty());
    }
  }
}

TEST(SpoilSkill, TheSkillTravelsWithItsGemAndDiesWithIt) {
  SpoilBattle b;
  ASSERT_TRUE(b.Start());
  ChildTile& from = b.At(3, 0);
  ChildTile& to = b.At(3, 1);
  from.ApplyTileLock(Spoil(StateLock::Poison, 0, &b.skill, 1));
  // Exchanges the two gems directly, without a swipe, so the spoil's move can be checked apart
  // from any merge.
  SwapTileGems(b.f.Cell(3, 0), b.f.Cell(3, 1));
  EXPECT_FALSE(from.IsSubscribedToBadTiles());
  EXPECT_TRUE(to.IsSubscribedToBadTiles());
  // At cooldown 1 each cell that is still listening would fire now. A single cast shows that the
  // old cell let go when the new one took over.
  b.Move();
  EXPECT_EQ(b.units->casts.size(), 1u) << "fired once, from the cell it moved to";

  // Removing the gem has to end the subscription as well, or the next move would fire a skill
  // whose gem is gone.
  to.RemoveChildTile();
  b.Move();
  EXPECT_EQ(b.units->casts.size(), 1u) << "a removed gem's skill never fires";
  EXPECT_FALSE(to.IsSubscribedToBadTiles());
}

TEST(SpoilSkill, ALockTargetFiresOnceAndEndsOnTheGemItMarked) {
  struct Case {
    const char* name;
    bool movedBeforeTheEnd;
  };
  for (const Case& c : {Case{"stays", false}, Case{"moved by a swap", true}}) {
    SCOPED_TRACE(c.name);
    SpoilBattle b;
    ASSERT_TRUE(b.Start());
    ChildTile& target = b.At(3, 0);
    target.ApplyTileLock(Spoil(StateLock::LockTarget, 0, &b.skill, 1));
    // This neighbour carries no skill, so it adds no casts. Its poison shows whether the end of
    // the target wrongly reaches the gem that took its place.
    b.At(3, 1).ApplyTileLock(Spoil(StateLock::Poison, 0));
    // The display's address identifies the marked gem, wherever a swap takes it.
    const ChildTileDisplay* marked = target.childDisplay.Get();
    b.Move();
    ASSERT_EQ(b.units->casts.size(), 1u);
    EXPECT_EQ(target.skillOnActive, nullptr) << "cleared at firing";
    EXPECT_EQ(target.stateLock, StateLock::LockTarget) << "the strike plays before the spoil ends";
    b.Move();
    EXPECT_EQ(b.units->casts.size(), 1u) << "a target fires once";
    // The swap falls between the firing and the end of the spoil, so the end has to follow the gem
    // and not the cell it was fired from.
    if (c.movedBeforeTheEnd) SwapTileGems(b.f.Cell(3, 0), b.f.Cell(3, 1));
    // 80 frames are 1.33 s.
    b.f.Frames(80);  // past 1.25 s
    ChildTile& holder = c.movedBeforeTheEnd ? b.At(3, 1) : b.At(3, 0);
    ChildTile& other = c.movedBeforeTheEnd ? b.At(3, 0) : b.At(3, 1);
    EXPECT_EQ(holder.childDisplay.Get(), marked);
    EXPECT_EQ(holder.stateLock, StateLock::None);
    EXPECT_EQ(holder.uGemId, "ugem_physic") << "the marked gem stays, an ordinary gem";
    EXPECT_EQ(other.stateLock, StateLock::Poison) << "the gem that took the target's place keeps its own spoil";
  }
}

// After a real move: the carried skills fire, and only then, 0.7 s later, is the player's death checked.
TEST(SpoilSkill, ActiveBadTilesChecksThePlayerOnlyAfterACarriedSkill) {
  struct Case {
    const char* name;
    bool carries;
    int cooldown;
    bool kills;
    bool playerDeadBefore;  // hit points 0 before the move, not by a skill
    S settled;
    StateEndGame outcome;
    size_t casts;
  };
  // In the first row the player is dead before the move, yet the battle goes on to Swipe, which
  // shows that no check was made. The other rows differ in whether the skill fires and whether it
  // kills.
  const Case cases[] = {
      {"no cell carries a skill: no death check", false, 1, false, true, S::Swipe, StateEndGame::Continue, 0},
      {"a skill counts down, the player lives", true, 3, false, false, S::Swipe, StateEndGame::Continue, 0},
      {"a skill fires and the player lives", true, 1, false, false, S::Swipe, StateEndGame::Continue, 1},
      {"a skill fires and kills the player", true, 1, true, false, S::End, StateEndGame::Lose, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpoilBattle b;
    ASSERT_TRUE(b.Start());
    b.units->skillKillsPlayer = c.kills;
    // (4,4) is out of reach of the line cleared in the top row, so that clear does not wear the
    // Lock before its skill can tick.
    if (c.carries) b.At(4, 4).ApplyTileLock(Spoil(StateLock::Lock, 0, &b.skill, c.cooldown));
    if (c.playerDeadBefore) b.units->player.currentHp = 0;
    b.f.Swipe(2, 0, 3, 0);
    if (!c.carries) {
      // Nothing to fire: the boss check follows within the entry, the dead player unnoticed.
      ASSERT_TRUE(b.f.RunUntil(S::Swipe, 1800));
      // Reaching Swipe alone would not show that the state was passed through, so the trace is
      // searched for it.
      EXPECT_NE(std::find(b.f.trace.begin(), b.f.trace.end(), S::ActiveBadTiles), b.f.trace.end());
      EXPECT_EQ(b.f.gamePlay->context().stateEndGame, c.outcome);
      continue;
    }
    ASSERT_TRUE(b.f.RunUntil(S::ActiveBadTiles, 1800));
    // The skills fire on entering the state, so the casts are already counted here while the
    // outcome is still open.
    EXPECT_EQ(b.units->casts.size(), c.casts);
    b.f.Frames(40);  // 0.67 s: the check is still pending
    EXPECT_EQ(b.f.State(), S::ActiveBadTiles);
    EXPECT_EQ(b.f.gamePlay->context().stateEndGame, StateEndGame::Continue);
    if (!c.kills) {
      // A cooldown of 1 fires and starts again at 1. A cooldown of 3 stands at 2 after one move.
      EXPECT_EQ(b.At(4, 4).cooldownActive, c.cooldown == 1 ? 1 : c.cooldown - 1);
    }
    // Together with the 40 frames above this makes 0.83 s, past the 0.7 s at which the check is
    // due.
    b.f.Frames(10);
    EXPECT_EQ(b.f.gamePlay->context().stateEndGame, c.outcome);
    if (c.settled == S::End) {
      EXPECT_EQ(b.f.State(), S::End);
    } else {
      ASSERT_TRUE(b.f.RunUntil(S::Swipe, 600));
      EXPECT_EQ(b.units->casts.size(), c.casts) << "the re-check before input ticks nothing";
      // The same value as before the wait: only a move counts down, not the way back to Swipe.
      EXPECT_EQ(b.At(4, 4).cooldownActive, c.cooldown == 1 ? 1 : c.cooldown - 1);
    }
  }
}

// --- The script command -----------------------------------------------------------------------------

class SpoilScript : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs side by side out of each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("vexlar-spoil-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Whatever an earlier run left under the same name must go, or an old dump could be read as
    // the new one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs the launcher inside this process, returns its exit code and leaves its error text in err,
  // replacing that of the run before.
  int RunScript(const std::string& text) {
    const std::filesystem::path script = dir / "s.vxs";
    std::ofstream(script) << text;
    const std::vector<std::string> args = {"--headless", "--tutorial", "off", "--scene", "Scenes/InGameMirel",
                                           "--script", script.string(), "--save-dir", (dir / "save").string(),
                                           "--assets", VEXLAR_SOURCE_DIR "/assets"};
    std::ostringstream captured;
    auto* old = std::cerr.rdbuf(captured.rdbuf());
    const int code = LauncherMain(args, dir);
    // Has to happen before captured goes out of scope, or std::cerr would go on writing to a
    // buffer that no longer exists.
    std::cerr.rdbuf(old);
    err = captured.str();
    return code;
  }

  std::filesystem::path dir;
  std::string err;
};

TEST_F(SpoilScript, SpoilLandsAtOnceAndShowsInTheDump) {
  const std::string dump = (dir / "d.json").string();
  // The dump follows with no wait between, so the script's spoils must skip the two-second delay.
  ASSERT_EQ(RunScript("state Swipe\nspoil 0 0 Freeze 2 3\nspoil 1 0 Lock 1\ndump " + dump + "\n"), 0) << err;
  std::ifstream in(dump);
  const nlohmann::json battle = nlohmann::json::parse(in)["battle"];
  EXPECT_EQ(battle["cells"][0]["stateLock"], "Freeze");
  EXPECT_EQ(battle["cells"][0]["hpBadEffect"], 2);
  EXPECT_EQ(battle["cells"][0]["cooldownActive"], 3);
  EXPECT_EQ(battle["cells"][1]["stateLock"], "Lock");
  EXPECT_EQ(battle["cells"][1]["uGemId"], "");
  // The second spoil line gives no COOLDOWN, so its cell carries no skill and the counter stays at
  // 0.
  EXPECT_EQ(battle["cells"][1]["cooldownActive"], 0);
}

TEST_F(SpoilScript, AWrongLineIsRefusedWithItsReason) {
  const std::string usage =
      "usage: spoil X Y STATE HP [COOLDOWN] (X, Y: the cell's column and row from 0; STATE: None, Lock, Ulti, "
      "Freeze, Clone, Poison, Chain, LockTarget or LockNormal2; HP: hit points from 0; COOLDOWN: turns from 1, "
      "the cell then carries the boss's first skill)";
  struct Case {
    std::string script;
    std::string message;
  };
  // The first four lines are refused for their form although no battle is running, so the form is
  // checked first. Only a well-formed line gets as far as the missing cell or the missing battle.
  const Case cases[] = {
      {"spoil 0 0 Ice 2\n", "line 1: " + usage + "; 'Ice' is no STATE\n"},
      {"spoil 0 0 Lock -1\n", "line 1: " + usage + "; '-1' is no HP\n"},
      {"spoil 0 0 Lock 1 0\n", "line 1: " + usage + "; '0' is no COOLDOWN\n"},
      {"spoil 0 0\n", "line 1: " + usage + "\n"},
      {"state Swipe\nspoil 9 9 Lock 1\n", "line 2: spoil: no cell (9, 9) on the 7 x 7 board\n"},
      {"spoil 0 0 Lock 1\n", "line 1: spoil: no battle is running\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The exit code is 2 for a badly formed line and for one that cannot be carried out.
    EXPECT_EQ(RunScript(c.script), 2);
    // Compared whole, so a row also fails if the launcher writes anything else to the error
    // stream.
    EXPECT_EQ(err, c.message);
  }
}

}  // namespace
}  // namespace Vexlar::Testing
