#pragma once

namespace Engine {
class GameObject;
}

namespace Vexlar {

class GamePlay;
struct StageData;

// Puts the combat into a battle scene being built: the player and the boss (from the stage's boss
// template) with their buff handlers, the units the turn loop talks to, and the gem skills the board
// fires. `battle` is the (switched-off) battle object holding `gamePlay`.
void InstallCombat(Engine::GameObject& battle, GamePlay& gamePlay);

// Makes every battle scene built from now on carry the combat (the launcher calls it once).
void RegisterCombat();

}  // namespace Vexlar
