/*
 * Lets the gems of each column fall, refills the gaps and chooses the next state. OnEnter moves
 * the existing gems at once through DropTile, which also queues one refill per column with gaps on
 * the state's timer. After a further wait the Ulti blocks on the bottom row are removed, and
 * changeCheckMergeState tells CheckChangeState whether CheckMerge or another Drop comes next.
 */
#include "battle/resolve/GameDropState.h"

#include <algorithm>
#include <limits>

#include "battle/board/BattleGem.h"
#include "battle/board/ChildTile.h"
#include "battle/board/ChildTileDisplay.h"
#include "battle/board/GameBoard.h"
#include "battle/loop/GameConfig.h"
#include "battle/loop/GamePlay.h"
#include "engine/object/GameObject.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// Fixed by the fall's timing rule, not by the board's height.
constexpr float kStaggerRows = 6;
constexpr float kStaggerStep = 0.02f;

// Rows count downwards, so the smallest y returned here is the topmost of the cells. A list
// without a live cell gives the largest int32_t; the refill then skips its cells too and never
// uses the number.
int32_t LowestRowIndex(const TileList& cells) {
  int32_t smallest = std::numeric_limits<int32_t>::max();
  for (const Engine::Ref<TileComponent>& t : cells) {
    if (t) smallest = std::min(smallest, t->y);
  }
  return smallest;
}

}  // namespace

void GameDropState::ChangeStatusOfTile(TileComponent& to, TileComponent& from) {
  ChildTile& source = from.Child();
  // The gem must be captured before the lines below wipe the source.
  to.Child().ApplyGem(source.CaptureGem());
  source.childDisplay = nullptr;  // before the reset, which would restyle the display that left
  source.ResetStatusTile();
  source.uGemId.clear();
}

void GameDropState::OnEnter() {
  NewTimer();
  // A pass that removed a block leaves this false, so each visit has to set it again.
  changeCheckMergeState = true;
  DropTile();
  timer.After(context->config().dropCheckNextState, [this] {
    RemoveTileBlockUlti();
    CheckChangeState();
  });
}

void GameDropState::DropTile() {
  GameBoard& board = context->board();
  for (int32_t x = 0; x < board.width; ++x) {
    TileList empty;  // the column's empty cells, lowest first
    // Going from the bottom up keeps `empty` ordered and settles a column in one pass. Say rows 4
    // and 2 are empty and 3, 1 and 0 hold gems: 3 falls to 4, 1 falls to 3, 0 falls to 2, and rows
    // 1 and 0 are left for the refill.
    for (int32_t y = board.height - 1; y >= 0; --y) {
      TileComponent* tile = board.GetTile(x, y);
      if (tile == nullptr) continue;
      if (tile->Child().IsEmpty()) {
        empty.emplace_back(tile);
      } else if (!empty.empty()) {
        HandleDropTileInCol(*tile, empty);
      }
    }
    if (!empty.empty()) HandleNewCreatTileCol(empty);
  }
}

void GameDropState::HandleDropTileInCol(TileComponent& tile, TileList& empty) {
  TileComponent& target = *empty.front().Get();
  // Measured before the list changes below, so the target cell itself still counts.
  const int32_t a = LowestRowIndex(empty);
  ChangeStatusOfTile(target, tile);
  if (ChildTileDisplay* display = target.Child().childDisplay.Get()) {
    // The delay uses the row the gem came from, so upper gems start later. In a column where row 1
    // falls while `a` is 2, the delay is (6 - 1 - 2) * 0.02 = 0.06; row 0 then falls with `a` at 1
    // and gets 0.10.
    MoveDrop(*display, (kStaggerRows - static_cast<float>(tile.y) - static_cast<float>(a)) * kStaggerStep);
  }
  empty.erase(empty.begin());
  // The vacated cell lies above the others in the list, so appending it keeps the lowest cell in
  // front.
  empty.emplace_back(&tile);
}

void GameDropState::HandleNewCreatTileCol(const TileList& empty) {
  // On this state's timer: leaving Drop early abandons the refill with the visit.
  timer.After(context->config().dropCreatNewTiles, [this, empty] {
    // The callback works on its own copy of `empty`, since the list in DropTile is gone by the
    // time it runs.
    GameBoard& board = context->board();
    const int32_t a = LowestRowIndex(empty);
    for (const Engine::Ref<TileComponent>& ref : empty) {
      TileComponent* cell = ref.Get();
      // A cell filled meanwhile (a layout, a booster) keeps what it got.
      if (cell == nullptr || !cell->Child().IsEmpty()) continue;
      const BattleGem* gem = board.GetRandomGemExceptSpecial();
      if (gem == nullptr) {
        DebugCustom::LogError("Drop: no colour gem is equipped; cell {0}_{1} stays empty", cell->x, cell->y);
        continue;
      }
      cell->Child().CreateChildTile(gem->uGemId, board.IconOf(gem->uGemId, StateTile::Normal));
      if (ChildTileDisplay* display = cell->Child().childDisplay.Get()) {
        MoveDrop(*display, (kStaggerRows - static_cast<float>(cell->y) - static_cast<float>(a)) * kStaggerStep);
      }
    }
  });
}

void GameDropState::MoveDrop(ChildTileDisplay& display, float delay) { display.MoveDrop(delay, context->config()); }

void GameDropState::RemoveTileBlockUlti() {
  GameBoard& board = context->board();
  for (const Engine::Ref<TileComponent>& tile : board.GetTilesByStateLock(StateLock::Ulti)) {
    // Blocks higher up stay, and can be removed by a later pass once they have sunk to the last
    // row.
    if (!tile || tile->y != board.height - 1) continue;
    changeCheckMergeState = false;
    tile->Child().RemoveChildTile();
    tile->Child().uGemId.clear();
  }
}

void GameDropState::CheckChangeState() {
  const GameConfig& config = context->config();
  // This wait comes on top of dropCheckNextState. The refill must fall due before both have
  // passed, because the state change would abandon it.
  if (changeCheckMergeState) {
    timer.After(config.dropToCheckMergeState, [this] { context->ChangeState(GamePlayState::CheckMerge); });
  } else {
    timer.After(config.dropToDropState, [this] { context->ChangeState(GamePlayState::Drop); });
  }
}

}  // namespace Vexlar
