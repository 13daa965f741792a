#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "battle/loop/BattleFixture.h"
#include "combat/TwoUnits.h"
#include "combat/battle/CombatUnits.h"
#include "combat/hud/BattleHud.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "data/progress/PlayerTempData.h"
#include "engine/random/Random.h"

namespace Vexlar::Testing {

// A live 5 x 5 battle with real units (player 1000 hp and 200 mana, boss 3000 hp without armour)
// and the HUD installed on its canvas, as the battle scene has it; both units have had their start.
class HudBattleTest : public ::testing::Test {
 protected:
  explicit HudBattleTest(uint64_t seed) : random(seed) {
    battle.Begin(kOpenBoard);
    stats.unitStat.Hp = 1000;
    stats.unitStat.Mp = 200;
    const TwoUnits two = MakeTwoUnits(stats);
    player = two.player;
    enemy = two.enemy;
    enemy->maxHp = 3000;
    units = std::make_unique<CombatUnits>(player, enemy, battle.board, random);
    InstallBattleHud(battle.ui->gameObject(), *battle.gamePlay, *units);
    battle.Frames(1);
    player->SetDataPlayerStart();
    enemy->SetDataEnemyStart();
  }
  ~HudBattleTest() override {
    Player::ClearCallbacks();
    Enemy::ClearCallbacks();
  }

  BattleFixture battle;
  Engine::Random random;
  PlayerTempData stats;
  Player* player = nullptr;
  Enemy* enemy = nullptr;
  std::unique_ptr<CombatUnits> units;
};

}  // namespace Vexlar::Testing
