#pragma once

#include "battle/board/TileComponent.h"

namespace Vexlar {

// One crossing cell of a group: where a horizontal and a vertical line meet.
struct DataCross {
  // `main` is the longer line (the horizontal one when equally long, chosen by the caller);
  // listTilesClear = main's cells in order, then the other's cells not yet present, without the
  // crossing cell.
  DataCross(Engine::Ref<TileComponent> cross, const TileList& main, const TileList& other);

  Engine::Ref<TileComponent> tileCross;
  TileList listMainCross;
  TileList listTilesClear;
};

}  // namespace Vexlar
