/*
 * Runs the battle cheats against a live board: the report of locked cells, and the test buttons
 * that raise a boss phase event and lay the board out again. The fixture begins a battle and runs
 * it to the Swipe state, so a test can write tile fields with the board at rest. One test has only
 * a bare runtime, where the report has no board to read.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/ChildTile.h"
#include "battle/board/TileComponent.h"
#include "battle/loop/BattleFixture.h"
#include "battle/loop/GamePlay.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"
#include "lobby/LobbyProbe.h"
#include "lobby/debug/CheatManager.h"
#include "lobby/debug/TestFunc.h"
#include "support/EventProbe.h"

namespace Vexlar {
namespace {

using Lines = std::vector<std::string>;

class BattleCheats : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Begin(Testing::kOpenBoard);
    ASSERT_TRUE(f.RunUntil(GamePlayState::Swipe));
  }
  // Writes the tile's fields directly instead of playing a move that would lock it. The first test
  // later resets stateLock alone and the count falls to 0, so the report depends on that field and
  // not on hpBadEffect.
  void Spoil(int x, int y, StateLock lock) {
    f.Cell(x, y).Child().stateLock = lock;
    f.Cell(x, y).Child().hpBadEffect = 1;
  }
  Testing::BattleFixture f;
};

TEST_F(BattleCheats, TheLockedCellsAreReportedInCellOrderThenCounted) {
  Spoil(3, 0, StateLock::Lock);
  Spoil(1, 2, StateLock::Freeze);
  Spoil(4, 4, StateLock::Poison);
  Engine::LogCapture log;
  // Cells print as x:y and are ordered by y first, so 3:0 comes before 1:2 although its x is
  // larger.
  const Lines expected = {"O khoa = 3:0", "O khoa = 1:2", "O khoa = 4:4", "So o khoa: 3"};
  EXPECT_EQ(Cheats::TilesLockReport(), expected);
  Lines logged;
  for (const auto& line : log.lines()) logged.push_back(line.text);
  EXPECT_EQ(logged, expected) << "each line goes to the diagnostics channel";

  for (auto [x, y] : {std::pair{3, 0}, std::pair{1, 2}, std::pair{4, 4}}) f.Cell(x, y).Child().stateLock = StateLock::None;
  EXPECT_EQ(Cheats::TilesLockReport(), Lines{"So o khoa: 0"});
}

TEST(BattleCheatsWithoutABattle, TheLockReportSaysThereIsNoBoard) {
  Engine::Runtime runtime;
  Engine::LogCapture log;
  EXPECT_TRUE(Cheats::TilesLockReport().empty());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no battle board"));
}

TEST_F(BattleCheats, TheTestButtonsStartPhaseOneAndLayTheBoardOutAgain) {
  Testing::EventProbe probe;
  // Listening starts before the press, and the vector is held by reference so that it shows events
  // arriving later.
  std::vector<std::any>& phases = probe.Listen(EventID::BOSS_CHANGE_PHASE);
  BuildBattleTestButtons(*Engine::GameObject::Find("BattleCanvas"));
  f.Frames(1);

  Testing::PressAndRelease(f.runtime, "BattleCanvas/DebugTest/Phase");
  ASSERT_EQ(phases.size(), 1u);
  // The pointer form of any_cast gives null for another type, while the value form below would
  // throw.
  ASSERT_NE(std::any_cast<int32_t>(&phases[0]), nullptr) << "the phase is an int32_t, as the mini-game reads it";
  EXPECT_EQ(std::any_cast<int32_t>(phases[0]), 1);

  Spoil(2, 2, StateLock::Lock);
  // The trace already ends in Swipe after SetUp, so the last check proves a replay only together
  // with this growth in size.
  const size_t changes = f.trace.size();
  Testing::PressAndRelease(f.runtime, "BattleCanvas/DebugTest/Replay");
  f.Frames(2);
  EXPECT_EQ(f.Cell(2, 2).GetStateLock(), StateLock::None) << "a fresh layout";
  ASSERT_GT(f.trace.size(), changes);
  EXPECT_EQ(f.trace.back(), GamePlayState::Swipe);
}

}  // namespace
}  // namespace Vexlar
