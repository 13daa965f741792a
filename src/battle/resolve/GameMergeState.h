#pragma once

#include <cstdint>

#include "battle/board/TileComponent.h"
#include "battle/loop/GameStateBase.h"
#include "battle/match/DataChainTilesClear.h"

namespace Vexlar {

class ChildTileDisplay;

// Merge: turns what the last CheckMerge found into effects, all groups within its entry (crossings,
// then horizontal, then vertical lines): each group fires its gem's skill, wears down spoiled
// neighbours, counts for the missions and plays the next combo sound; lines of four leave a skill
// gem, of five or more the special gem, crossings one of them at the crossing cell; iced or chained
// gems crack instead. Then Drop, after a delay chosen by what was created.
class GameMergeState : public GameStateBase {
 public:
  // --- What this visit did ---------------------------------------------------------------------
  TileList listTilesCreate;  // cells turned into a skill or special gem
  bool isCreateTileSpecial = false;
  bool isCreateTileSkill = false;
  int32_t idClear = 0;  // gem activations started; each group takes the next number

  // --- Helpers over a group's cells --------------------------------------------------------------
  // Where a line's new gem goes: the pressed cell if the line holds it, else the cell swapped with,
  // while the player's swap is pending; otherwise the line's first cell.
  TileComponent* SetTileMerge(const TileList& listTiles) const;
  static int32_t CountGemSkill(const TileList& cells);
  static bool CheckHasTileFreeze(const TileList& cells);
  static TileList GetTilesClear(const TileList& cells);

 protected:
  void OnEnter() override;
  void OnExit() override;

 private:
  void ClearListCross();
  void ClearChainLine(const ChainList& lines);
  void ActiveGemClear(int32_t timesActive, const TileList& cells);
  void ClearNormal(const TileList& cells);
  void ClearMoveToTarget(const TileList& listTile, const TileComponent* tileMerge);
  TileList& GetListTilesMove(TileList& cells) const;
  void MakeSkillGem(TileComponent& tile);
  void MakeSpecialGem(TileComponent& tile);
  // Presentation: a gem merging into another flies onto it and is destroyed.
  void FlyToMerge(ChildTileDisplay& display, const TileComponent& tileMerge);

  int32_t clearedCells_ = 0;
};

}  // namespace Vexlar
