/*
 * Plays board effects in a real battle fixture and checks them by advancing a fixed number of
 * frames. Tests start an effect by a direct call or by an event, then read the offsets in a gem's
 * VFX slot, the pooled copies still active, or the events caught by the probe. Most expectations
 * are about time, so the frame counts are chosen to fall just before or after a known moment at 60
 * frames a second. Several effects must also outlive the gem that started them.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "battle/board/ChildTile.h"
#include "battle/board/ChildTileDisplay.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/effects/BoardEffects.h"
#include "battle/effects/BusyEffects.h"
#include "battle/effects/FlyingGemEffect.h"
#include "battle/effects/LightningBolt.h"
#include "battle/effects/VFXTileSlot.h"
#include "battle/loop/BattleFixture.h"
#include "battle/loop/GamePlay.h"
#include "core/EventDispatcher.h"
#include "data/DesignRecords.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"
#include "services/pool/Pool.h"
#include "support/EventProbe.h"

namespace Vexlar {
namespace {

using Testing::BattleFixture;

// Row 2 holds two special gems; the rest are colour gems without a line.
constexpr std::string_view kTwoSpecials =
    "R R B R Y\n"
    "B Y G B G\n"
    "S G Y S R\n"
    "G B R G B\n"
    "R Y B R Y\n";

// Goes through the display the cell holds now, so the cell must have a gem, and the reference
// should not be kept once that gem is removed or moved.
VFXTileSlot& SlotAt(const BattleFixture& f, int x, int y) { return *f.Cell(x, y).Child().childDisplay->tileVFX; }
Engine::GameObject& ContainerAt(const BattleFixture& f, int x, int y) { return *SlotAt(f, x, y).container; }
// The opening moves the container while shock waves move this layer, so the two offsets can be
// checked apart from each other.
Engine::Vec2 LayerAt(const BattleFixture& f, int x, int y) {
  return SlotAt(f, x, y).explosionLayer->transform().localPosition;
}

using Testing::BusyEffects;

class BoardEffectsTest : public ::testing::Test {
 protected:
  // Begin also starts the battle's own opening, so a test that needs gems at rest must first let
  // it run out.
  void SetUp() override { f.Begin(Testing::kOpenBoard); }
  BattleFixture f;
  Testing::EventProbe probe;
};

// --- Opening animation ---------------------------------------------------------------------------

TEST_F(BoardEffectsTest, OpeningRaisesEachGemAfterItsDistanceDelayAndCompletesOnce) {
  int completions = 0;
  f.board->PlayVFXStartGame(5, [&completions] { ++completions; });  // its delay argument is unused
  struct Case {
    int x, y;
  };
  // Ordered from near to far because time only runs forward: each gem is then checked at its own
  // landing time.
  const Case cells[] = {{0, 0}, {1, 0}, {2, 2}, {4, 4}};
  // Every container starts 7 units below its place, at scale 0.
  for (const Case& c : cells) {
    EXPECT_FLOAT_EQ(ContainerAt(f, c.x, c.y).transform().localPosition.y, -7) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(ContainerAt(f, c.x, c.y).transform().localScale.x, 0);
  }
  const float frame = BattleFixture::kFrame;
  float now = 0;
  auto runTo = [&](float t) {
    // The small margin absorbs the rounding of the summed frame times, which could otherwise add
    // one frame too many.
    while (now + 1e-4f < t) {
      f.Frames(1);
      now += frame;
    }
  };
  for (const Case& c : cells) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const float delay = 0.07f * std::hypot(static_cast<float>(c.x), static_cast<float>(c.y));
    // Just before its delay the gem has not moved; after delay + 0.75 s it is in place.
    if (delay - 2 * frame > now) {
      runTo(delay - 2 * frame);
      EXPECT_FLOAT_EQ(ContainerAt(f, c.x, c.y).transform().localPosition.y, -7);
    }
    // For (4, 4) the distance is 5.66, so the delay is 0.396 s and the check falls at about 0.396
    // + 0.75 + 0.033 = 1.18 s.
    runTo(delay + 0.75f + 2 * frame);
    EXPECT_FLOAT_EQ(ContainerAt(f, c.x, c.y).transform().localPosition.y, 0);
    EXPECT_FLOAT_EQ(ContainerAt(f, c.x, c.y).transform().localScale.x, 1);
  }
  EXPECT_EQ(completions, 1);
  // One more second shows that the completion is not called again.
  f.Frames(60);
  EXPECT_EQ(completions, 1);
}

TEST_F(BoardEffectsTest, OpeningStillCompletesWhenAGemIsClearedBeforeItLands) {
  int completions = 0;
  f.board->PlayVFXStartGame(0, [&completions] { ++completions; });
  f.Frames(10);
  // After 10 frames, 0.17 s, this gem is still waiting for its 0.4 s delay. It is also the last to
  // land among those checked above, so a completion that hung on its animation would never come.
  f.Cell(4, 4).Child().RemoveChildTile();
  f.Frames(120);
  EXPECT_EQ(completions, 1);
}

// The battle's own opening runs alongside the turn loop, which never waits for it.
TEST(BoardOpening, TheLoopOpensInputWhileTheGemsAreStillRising) {
  BattleFixture f;
  f.Begin(Testing::kOpenBoard);
  ASSERT_TRUE(f.RunUntil(GamePlayState::Swipe, 60));
  // A negative height means the far gem has not reached its place, although the loop already
  // accepts a swipe.
  EXPECT_LT(f.Cell(4, 4).Child().childDisplay->tileVFX->container->transform().localPosition.y, 0);
}

// --- Shock waves ---------------------------------------------------------------------------------

TEST_F(BoardEffectsTest, AShockWavePushesTheNeighboursInRangeButNotTheGemAtItsCentre) {
  f.Frames(120);  // the opening is over
  const Engine::Vec2 centre = f.Cell(2, 2).WorldPosition();
  // The wave reaches 2.5 units around the centre, which takes in (3, 3) at a distance of 1.41.
  EventDispatcher::Instance().PostEvent(EventID::ON_EXPLOSION_ON_BOARD, f.board, ExplosionData(centre, 2.5f, 0.3f));
  f.Frames(18);  // the nearest gems have been pushed out by now (at most 0.2 s delay + 0.1 s)
  EXPECT_FLOAT_EQ(LayerAt(f, 2, 2).x, 0);
  EXPECT_FLOAT_EQ(LayerAt(f, 2, 2).y, 0);
  struct Case {
    int x, y;
    float sx, sy;  // the sign of the push
  };
  // World y points up while row numbers grow downwards, so the gem above the centre, (2, 1), is
  // pushed towards positive y and (2, 3) towards negative y.
  const Case pushed[] = {{3, 2, 1, 0}, {1, 2, -1, 0}, {2, 1, 0, 1}, {2, 3, 0, -1}, {3, 3, 1, -1}};
  for (const Case& c : pushed) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const Engine::Vec2 at = LayerAt(f, c.x, c.y);
    // Checking both signs on each axis also covers the zeros: a gem straight beside the centre
    // must not drift on the other axis by more than 0.0001.
    EXPECT_EQ(at.x > 1e-4f, c.sx > 0);
    EXPECT_EQ(at.x < -1e-4f, c.sx < 0);
    EXPECT_EQ(at.y > 1e-4f, c.sy > 0);
    EXPECT_EQ(at.y < -1e-4f, c.sy < 0);
  }
  // (0, 0) is 2.83 units away: out of range.
  EXPECT_EQ(LayerAt(f, 0, 0), Engine::Vec2{});
  // About 0.97 s after the wave each layer must be back at exactly zero, or repeated waves would
  // slowly shift the gems.
  f.Frames(40);
  for (const Case& c : pushed) EXPECT_EQ(LayerAt(f, c.x, c.y), Engine::Vec2{}) << c.x << "," << c.y;
}

TEST_F(BoardEffectsTest, AShockWaveWithoutItsDescriptionIsReportedAndIgnored) {
  Engine::LogCapture log;
  // Posted without a payload, so the handler has nothing to read a centre or a range from.
  EventDispatcher::Instance().PostEvent(EventID::ON_EXPLOSION_ON_BOARD, f.board);
  f.Frames(30);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "ON_EXPLOSION_ON_BOARD came without a shock wave"));
  EXPECT_EQ(LayerAt(f, 1, 1), Engine::Vec2{});
}

// --- Appearance ----------------------------------------------------------------------------------

TEST_F(BoardEffectsTest, ASkillGemShakesItsNeighboursAtOnceAndTheSpecialGemAfterAMoment) {
  // The reference stays bound to the probe's growing list, so later events show up in it without
  // another call.
  std::vector<std::any>& waves = probe.Listen(EventID::ON_EXPLOSION_ON_BOARD);
  const GameBoard& board = *f.board;
  ChildTile& skill = f.Cell(0, 1).Child();
  skill.ChangeStateTile(StateTile::Skill, board.IconOf(skill.uGemId, StateTile::Skill));
  // No frame has run since the change, so the wave must have been posted inside ChangeStateTile.
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(std::any_cast<ExplosionData>(waves[0]).posExplosion, f.Cell(0, 1).WorldPosition());
  EXPECT_FALSE(SlotAt(f, 0, 1).IsListeningSpecial());
  EXPECT_EQ(BusyEffects(BoardEffects::kMagicSpecialApear).size(), 1u);  // (0, 1) is a blue gem

  f.Cell(3, 3).Child().ChangeStateTile(StateTile::Special, board.IconOf("ugem_special", StateTile::Normal));
  EXPECT_TRUE(SlotAt(f, 3, 3).IsListeningSpecial());
  EXPECT_EQ(BusyEffects(BoardEffects::kDiamondApear).size(), 1u);
  // The special gem's wave must fall between frame 34 and frame 37, that is between 0.57 s and
  // 0.62 s.
  f.Frames(34);  // 0.57 s
  EXPECT_EQ(waves.size(), 1u);
  f.Frames(3);
  ASSERT_EQ(waves.size(), 2u);
  EXPECT_EQ(std::any_cast<ExplosionData>(waves[1]).posExplosion, f.Cell(3, 3).WorldPosition());
  EXPECT_FALSE(SlotAt(f, 3, 3).anim.isDiamond);
  // The resting diamond look starts later than the wave: it is still off at frame 37 and on by
  // frame 62, about 1.03 s.
  f.Frames(25);
  EXPECT_TRUE(SlotAt(f, 3, 3).anim.isDiamond);
  // The particles finish and go back to the pool.
  f.Frames(120);
  EXPECT_TRUE(BusyEffects(BoardEffects::kDiamondApear).empty());
}

// --- The special gem's bolts -------------------------------------------------------------------------

TEST(SpecialGemBolts, OnlyTheTappedSpecialGemShootsAndItsBoltHitsTheBoss) {
  BattleFixture f;
  f.Begin(kTwoSpecials);
  Testing::EventProbe probe;
  std::vector<std::any>& hurts = probe.Listen(EventID::BOSS_HURT);
  ASSERT_TRUE(SlotAt(f, 0, 2).IsListeningSpecial());
  ASSERT_TRUE(SlotAt(f, 3, 2).IsListeningSpecial());

  // Both special gems listen to the same event and the post names no cell, so this pointer is what
  // singles out the one that shoots. It must be set before the event is posted.
  f.gamePlay->tileSpecialUse = &f.Cell(3, 2);
  EventDispatcher::Instance().PostEvent(EventID::GEM_SPECIAL_DEAL_DAMAGE, f.board);
  const std::vector<Engine::GameObject*> attacks = BusyEffects(BoardEffects::kDiamondAttack);
  ASSERT_EQ(attacks.size(), 1u);
  EXPECT_EQ(attacks[0]->transform().position(), f.Cell(3, 2).Child().childDisplay->transform().position());
  // The gem goes as soon as it has fired; its bolt still reaches the boss.
  f.Cell(3, 2).Child().RemoveChildTile();
  EXPECT_EQ(BusyEffects(BoardEffects::kLightningBolt).size(), 1u);
  // Damage comes with the bolt's arrival and not with the shot; 12 frames, 0.2 s, are enough for
  // it to land.
  EXPECT_TRUE(hurts.empty());
  f.Frames(12);
  EXPECT_EQ(hurts.size(), 1u);
  // A long wait proves that the boss is hit once, and that both effects have gone back to the pool
  // although their gem no longer exists.
  f.Frames(120);
  EXPECT_EQ(hurts.size(), 1u);
  EXPECT_TRUE(BusyEffects(BoardEffects::kLightningBolt).empty());
  EXPECT_TRUE(BusyEffects(BoardEffects::kDiamondAttack).empty());
}

TEST(SpecialGemBolts, ListedCellsGetOneBoltEachSpreadOverFourTenthsOfASecond) {
  BattleFixture f;
  f.Begin(kTwoSpecials);
  Testing::EventProbe probe;
  std::vector<std::any>& waves = probe.Listen(EventID::ON_EXPLOSION_ON_BOARD);
  f.Frames(60);  // past the special gems' own appearance waves
  // Drops the waves recorded so far, so that the count below holds bolt impacts alone.
  waves.clear();
  f.gamePlay->tileSpecialUse = &f.Cell(0, 2);
  // The order of this list is the order of the shots. Two cells share 0.4 s, so the second bolt
  // leaves 0.4 / 2 = 0.2 s after the first.
  const TileList cells{&f.Cell(4, 0), &f.Cell(4, 4)};
  EventDispatcher::Instance().PostEvent(EventID::GEM_SPECIAL_REMOVE_BAD_TILES, f.board, cells);
  EXPECT_EQ(BusyEffects(BoardEffects::kLightningBolt).size(), 1u);  // the first leaves at once
  f.Frames(13);                                              // 0.22 s: the second has left
  EXPECT_EQ(BusyEffects(BoardEffects::kLightningBolt).size(), 2u);
  // Now at 33 frames, 0.55 s: the second bolt left at 0.2 s and needs at most about 0.2 s to
  // arrive.
  f.Frames(20);
  // Each bolt's impact is a shock wave at its cell.
  ASSERT_EQ(waves.size(), 2u);
  EXPECT_EQ(std::any_cast<ExplosionData>(waves[0]).posExplosion, f.Cell(4, 0).WorldPosition());
  EXPECT_EQ(std::any_cast<ExplosionData>(waves[1]).posExplosion, f.Cell(4, 4).WorldPosition());
}

// --- Spoil visuals -------------------------------------------------------------------------------

TEST_F(BoardEffectsTest, IceThatEndsBreaksWithItsParticles) {
  ChildTile& cell = f.Cell(2, 2).Child();
  cell.stateLock = StateLock::Freeze;
  // One hit point left, so the single reduction below ends the ice. Showing the ice must not play
  // the breaking particles yet.
  cell.hpBadEffect = 1;
  cell.RefreshLockDisplay();
  EXPECT_TRUE(BusyEffects(BoardEffects::kIceBrake).empty());
  f.board->ReduceHpTilesFreeze({&f.Cell(2, 2)});
  EXPECT_EQ(cell.stateLock, StateLock::None);
  ASSERT_EQ(BusyEffects(BoardEffects::kIceBrake).size(), 1u);
  EXPECT_EQ(BusyEffects(BoardEffects::kIceBrake)[0]->transform().position(), f.Cell(2, 2).WorldPosition());
}

// A locked gem's blade flies at the player on the first firing only, and breaks once when the gem
// goes; a target's firing hands its cell to the boss's strike.
TEST_F(BoardEffectsTest, ALockSendsItsBladeOnceAndBreaksWhenItsGemGoes) {
  // The lock data keeps a plain pointer to this skill, so it has to live as long as the cell may
  // still fire.
  BaseSkillBoss skill;
  LockTileData lock;
  lock.stateLock = StateLock::Lock;
  lock.spriteLock = "tile_block_1";
  lock.hpBadTile = 1;
  lock.skillActive = &skill;
  lock.cooldownSkill = 1;
  ChildTile& cell = f.Cell(1, 3).Child();
  cell.ApplyTileLock(lock);
  // A cooldown of 1 makes each call a firing. No frame runs in between, so no blade can have
  // returned to the pool and a count of one means one launch.
  for (int firing = 0; firing < 3; ++firing) cell.ReduceCooldownSkill(*f.units);
  EXPECT_EQ(BusyEffects(BoardEffects::kCuttingBladeOnUsing).size(), 1u);
  EXPECT_TRUE(BusyEffects(BoardEffects::kCuttingBladeBrake).empty());
  // The lock has one hit point, so this removes the gem as well, and the breaking effect must play
  // without its display.
  cell.ReduceHpBadEffect(1);
  EXPECT_FALSE(cell.HasDisplay());
  EXPECT_EQ(BusyEffects(BoardEffects::kCuttingBladeBrake).size(), 1u);
}

TEST_F(BoardEffectsTest, AFiringTargetHandsItsCellToTheBossStrike) {
  std::vector<const TileComponent*> struck;
  // A static hook that captures a local list, so it is reset before the test ends; otherwise a
  // later strike would write to a dead variable.
  ChildTile::onTargetStrike = [&struck](TileComponent& tile) { struck.push_back(&tile); };
  BaseSkillBoss skill;
  LockTileData target;
  target.stateLock = StateLock::LockTarget;
  target.skillActive = &skill;
  target.cooldownSkill = 1;
  f.Cell(4, 2).Child().ApplyTileLock(target);
  f.Cell(4, 2).Child().ReduceCooldownSkill(*f.units);
  ChildTile::onTargetStrike = nullptr;
  EXPECT_EQ(struck, std::vector<const TileComponent*>{&f.Cell(4, 2)});
}

}  // namespace
}  // namespace Vexlar
