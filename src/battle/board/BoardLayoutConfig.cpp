#include "battle/board/BoardLayoutConfig.h"

#include "battle/board/GameBoard.h"
#include "engine/object/GameObject.h"
#include "engine/render/WorldRectMask.h"

namespace Vexlar {

void BoardLayoutConfig::ApplyTo(GameBoard& board) const {
  board.width = width;
  board.height = height;
  board.distanceX = cellSize;
  board.distanceY = cellSize;
  if (!board.gridTile) board.gridTile = &Engine::GameObject::Create("Grid", &board.gameObject());
  board.gridTile->transform().localPosition = centre;
  // New gems fall in from above the board: show them only once they are inside its frame.
  auto* mask = board.gridTile->GetComponent<Engine::WorldRectMask>();
  if (mask == nullptr) mask = &board.gridTile->AddComponent<Engine::WorldRectMask>();
  mask->size = {static_cast<float>(width) * cellSize, static_cast<float>(height) * cellSize};
  board.CentreOrigin();
}

}  // namespace Vexlar
