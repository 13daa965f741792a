#pragma once

#include "combat/buffs/BuffHandler.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "data/progress/PlayerTempData.h"
#include "engine/object/GameObject.h"

namespace Vexlar::Testing {

// The battle's two units, each with its own buff handler, under `parent` (roots when null); the
// player reads its stats from `stats`.
struct TwoUnits {
  Player* player = nullptr;
  Enemy* enemy = nullptr;
};

inline TwoUnits MakeTwoUnits(const PlayerTempData& stats, Engine::GameObject* parent = nullptr) {
  TwoUnits units;
  Engine::GameObject& playerObject = Engine::GameObject::Create("Player", parent);
  units.player = &playerObject.AddComponent<Player>();
  units.player->buffHandler = &playerObject.AddComponent<BuffHandler>();
  units.player->tempData = &stats;
  Engine::GameObject& enemyObject = Engine::GameObject::Create("Enemy", parent);
  units.enemy = &enemyObject.AddComponent<Enemy>();
  units.enemy->buffHandler = &enemyObject.AddComponent<BuffHandler>();
  return units;
}

}  // namespace Vexlar::Testing
