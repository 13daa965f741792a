#pragma once

#include <functional>

namespace Engine {
class GameObject;
class Scene;
}

namespace Vexlar {

// The battle scene "Scenes/InGameMirel": camera, the 7 x 7 board of the selected stage, the
// input-blocking overlay, and the one-second LoadingDelayInGame that switches the battle on.
//
//   Camera               orthographicSize 8
//   Music                the battle's music, looping on the music track
//   BattleCanvas         Canvas, GamePlayUI; StageTitle; BlockInteract (full-screen, active while
//                        the loop works)
//   GamePlay (off)       GamePlay, GameConfig; Board: GameBoard, BoardRaycaster; Board/Grid/x_y cells
//   LoadingDelayInGame   switches GamePlay on after 1 s
void BuildBattleScene(Engine::Scene& scene);

class GamePlay;

// What the combat adds to each battle being built (its units, boss and skills), run after the
// battle object exists and before it is switched on; none leaves the plain records. Set once, at
// start-up, by the combat code.
using BattleExtension = std::function<void(Engine::GameObject& battle, GamePlay& gamePlay)>;
void SetBattleExtension(BattleExtension extension);

}  // namespace Vexlar
