#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/board/BattleGem.h"
#include "battle/board/TileComponent.h"
#include "battle/board/TileStates.h"
#include "battle/board/Vector2Int.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

class ChildTileDisplay;
class IBattleGemSource;

// The battle board: a width x height grid of cells in index order (x + y * width; x the column
// from the left, y the row from the top), their layout (random without ready-made lines, or a
// tutorial map) and the queries the turn loop, clearing, gravity and the move test use.
// Cells are children of `gridTile`, each with a cell background; a cell is `distanceX` x
// `distanceY` world units.
class GameBoard : public Engine::Component {
 public:
  // Tutorial types that choose a tutorial map file (the tutorial's own numbering).
  static constexpr int32_t TutorialGuideSwipe = 3;
  static constexpr int32_t TutorialUseBbSkill = 6;

  // The cells in index order, read from the children of `gridTile`.
  TileList cells;
  // Parent of the cell objects; CreateMap makes a child "Grid" when it is null.
  Engine::Ref<Engine::GameObject> gridTile;
  int32_t width = 5;
  int32_t height = 5;
  // Extra building steps run on each new cell object after its parts exist (the swipe input adds
  // its pointer handler here); element 0 applies to every cell.
  std::vector<std::function<void(TileComponent&)>> tilePrefabCreate;
  // Asset paths of the tutorial map files of the swipe and the companion-skill tutorials.
  std::string dataStartGame = "Data/Tutorial/MapTutorialSwipe.json";
  std::string fileTutorialUseBB = "Data/Tutorial/MapTutorialUseBB.json";
  // The layout being applied, one value per cell in index order (-1 hole, 0-4 slot, 5-8 skill gem
  // of slot value - 4).
  std::vector<int32_t> dataSetup;
  // Local position of cell (0, 0) under `gridTile`, and the spacing of columns and rows.
  float startPosX = -2;
  float startPosY = 2;
  float distanceX = 1;
  float distanceY = 1;
  // The 8 neighbour directions clears use to wear down spoiled cells.
  std::vector<Vector2Int> listVectReduceBadEffect;
  // Index of the next tutorial map to load.
  int32_t stepMapData = 0;
  std::array<int32_t, 2> rowCheck{-2, -1};
  std::array<int32_t, 2> colCheck{-2, -1};

  // Where the gems come from; DefaultBattleGems::Shared() when not set.
  std::shared_ptr<const IBattleGemSource> gemSource;
  // The current tutorial type, or -1 for none (the tutorial controller installs it later).
  std::function<int32_t()> currentTutorial;
  // Invoked with the index of each tutorial map when it is loaded (the tutorial installs it).
  static inline std::function<void(std::string_view)> onCheckTutorialStep;

  void Awake() override;

  // --- Building -------------------------------------------------------------------------------
  // Makes the width x height cells (nothing when width x height <= 0), named "x_y", each with its
  // gem slot and background; runs once per battle.
  void CreateMap();
  // Sets startPosX/Y so the board is centred on `gridTile`'s origin.
  void CentreOrigin();
  // A new layout (tutorial map or random) applied to every cell.
  void SetIndexMap();
  void SetupValueStartGame();
  void AddValueMapData();
  // Applies dataSetup[i] to a cell. Keeps the cell's spoil, hit points, skill and kind, except:
  // a colour gem on a `Special` cell makes it `Normal`; a gem on a cell whose spoil took its gem
  // (Lock, Ulti, Clone, LockNormal2) clears that spoil first. A cell without a display gets one in
  // place; a cell with one shows the new picture on it.
  void SetupDataTile(TileComponent& tile, int32_t i);
  // Applies a whole layout (width x height values, index order) to the live board, as a tutorial
  // map does. False, with `error` set and the board untouched, for a wrong count or a value that
  // names no equipped slot.
  bool ApplyLayout(const std::vector<int32_t>& values, std::string* error);

  // --- Layout ---------------------------------------------------------------------------------
  // Appends the values of tutorial map `stepMapData` of the file at `assetPath` to dataSetup and
  // advances stepMapData. False, with a diagnostic and dataSetup untouched, when the file is
  // missing, does not parse, holds no maps, or the chosen map is short or malformed.
  bool LoadMapDataTutorial(std::string_view assetPath);
  // The same over a file's text (`source` names it in diagnostics).
  bool LoadMapDataTutorialText(std::string_view text, std::string_view source);
  // A random layout without three like gems in a row or a column, drawn from the shared generator
  // among the equipped non-special gems.
  void AddMapRandom();
  int32_t GetBlockValid(int32_t i);
  // dataSetup at (x, y), or -1 outside the board or not yet laid.
  int32_t GetBlockType(int32_t x, int32_t y) const;

  // --- Gems -----------------------------------------------------------------------------------
  const IBattleGemSource& Gems() const;
  // The equipped gem with that owned id, or null ("" finds nothing).
  const BattleGem* FindGem(std::string_view uGemId) const;
  // Design id of an owned id; "" when not equipped.
  std::string GemIdOf(std::string_view uGemId) const;
  // The picture of the gem with that owned id for a kind ("" when not equipped).
  std::string IconOf(std::string_view uGemId, StateTile state) const;
  std::optional<std::string> SpecialUGemId() const;
  // Slot numbers of the equipped gems that are not the special gem, in slot order.
  std::vector<int32_t> NonSpecialSlots() const;
  // A refill gem: uniformly among the equipped non-special gems; null when there are none.
  const BattleGem* GetRandomGemExceptSpecial() const;

  // --- Queries --------------------------------------------------------------------------------
  // The cell at (x, y), or null outside the board.
  TileComponent* GetTile(int32_t x, int32_t y) const;
  int32_t GetWidth() const { return width; }
  int32_t GetHeight() const { return height; }
  const TileList& GetGameBoard() const { return cells; }
  // Row y left to right; column x top to bottom (empty outside the board).
  TileList GetRow(int32_t y) const;
  TileList GetColumn(int32_t x) const;
  // Cells with no spoil and a Normal gem, in index order (targets of boss skills).
  TileList GetTilesCanLock() const;
  TileList GetTilesByStateLock(StateLock stateLock) const;
  // Per column x (named "Row" in the tables): its cells top to bottom with no spoil, for columns
  // that have at least `numberTilesLock` of them.
  std::map<int32_t, TileList> GetDictRowNormalTiles(int32_t numberTilesLock) const;
  std::vector<int32_t> GetTilesNormalInCol(int32_t numberTilesLock) const;
  void SetListVectCheckBadEffect();
  // The cell whose slot holds `display` now, or null (a gem's display travels with it).
  TileComponent* FindTileByDisplay(const ChildTileDisplay* display) const;

  // --- Wear-down of spoils by clears ----------------------------------------------------------
  // Every Lock, LockTarget or LockNormal2 cell with hit points among the 8 neighbours of the cleared
  // cells loses one, once however many cleared cells it touches. Merge calls it once per firing.
  void ReduceHpTilesLockAround(const TileList& listTileClear);
  // Every Freeze or Chain cell of the line loses one hit point; one already at 0 (a spoil given no
  // hit points) ends at this crack, so no line can keep an iced gem for ever.
  void ReduceHpTilesFreeze(const TileList& listTileClear);
  // Clears both scratch marks of the match search on every cell.
  void ResetMap();

  // --- Positions ------------------------------------------------------------------------------
  // Centre of cell (x, y) under `gridTile`, and in world units.
  Engine::Vec2 CellLocalPosition(int32_t x, int32_t y) const;
  Engine::Vec2 CellWorldPosition(int32_t x, int32_t y) const;
  // The cell whose area contains a world point, or null (for a world-space raycaster).
  TileComponent* TileAtWorld(Engine::Vec2 world) const;
  // The centre of the board in world units.
  Engine::Vec2 WorldCentre() const;

  // --- Presentation ---------------------------------------------------------------------------
  // The opening animation: every gem display rises into place, each delayed by 0.07 s per world
  // unit of its distance from cell (0, 0); `onComplete` runs once after all of them (at once on a
  // board without displays). `delay` is not used. The turn loop never waits for it.
  void PlayVFXStartGame(float delay, std::function<void()> onComplete);
  static constexpr float kStartGameDelayPerUnit = 0.07f;

 private:
  // Reads `cells` from the children of `gridTile` that are cells, in creation order.
  void ReadCells();
  int32_t CurrentTutorial() const;
};

}  // namespace Vexlar
