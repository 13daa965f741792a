#include "battle/board/BoardLayoutConfig.h"

#include "battle/board/GameBoard.h"
#include "engine/object/GameObject.h"

namespace Vexlar {

void BoardLayoutConfig::ApplyTo(GameBoard& board) const {
  board.width = width;
  board.height = height;
  board.distanceX = cellSize;
  board.distanceY = cellSize;
  if (!board.gridTile) board.gridTile = &Engine::GameObject::Create("Grid", &board.gameObject());
  board.gridTile->transform().localPosition = centre;
  board.CentreOrigin();
}

}  // namespace Vexlar
