#pragma once

namespace Engine {
class Scene;
}

namespace Vexlar {

// The battle scene "Scenes/InGameMirel": camera, the 7 x 7 board of the selected stage, the
// input-blocking overlay, and the one-second LoadingDelayInGame that switches the battle on.
//
//   Camera               orthographicSize 8
//   BattleCanvas         Canvas, GamePlayUI; StageTitle; BlockInteract (full-screen, active while
//                        the loop works)
//   GamePlay (off)       GamePlay, GameConfig; Board: GameBoard, BoardRaycaster; Board/Grid/x_y cells
//   LoadingDelayInGame   switches GamePlay on after 1 s
void BuildBattleScene(Engine::Scene& scene);

}  // namespace Vexlar
