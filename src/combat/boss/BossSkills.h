#pragma once

#include <vector>

#include "engine/object/Ref.h"

namespace Engine {
class Random;
}

namespace Vexlar {

class Enemy;
class GameBoard;
class IBattleUnits;
class Player;
class TileComponent;
struct BaseSkillBoss;
struct LockTileData;

// What a boss skill acts on.
struct BossSkillTargets {
  Player& player;
  Enemy& enemy;
  GameBoard* board = nullptr;     // null: board skills spoil nothing
  IBattleUnits* units = nullptr;  // what a cell's carried skill fires through
  Engine::Random& random;         // the game's shared generator
};

// Runs the effect of a boss skill record, chosen by its kind (the 19 kinds); an unknown kind does
// nothing and is logged.
void ActiveSkillBoss(const BaseSkillBoss& skill, BossSkillTargets& targets);

// The tile pickers. Each calls ChildTile::SetTileLock on the cells it picks (the spoil lands 2 s
// later) and returns them in the order picked (a cell may appear twice in a random pick).
std::vector<TileComponent*> LockTilesRandom(GameBoard& board, const LockTileData& lockData, Engine::Random& random);
std::vector<TileComponent*> LockTilesColumn(GameBoard& board, const LockTileData& lockData, Engine::Random& random);
// By lockData.typeFreeze: Column, Row (nothing) or random.
std::vector<TileComponent*> LockTileNormal(GameBoard& board, const LockTileData& lockData, Engine::Random& random);
// One cell of the top row; or, when the board already holds Ulti cells and the spoil does not
// stack, each of those counts its cooldown down instead.
std::vector<TileComponent*> LockTileUlti(GameBoard& board, const LockTileData& lockData, IBattleUnits* units,
                                         Engine::Random& random);

}  // namespace Vexlar
