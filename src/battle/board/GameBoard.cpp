/*
 * Builds the grid of cells, fills it with gems from a tutorial map or a random layout, and finds
 * cells by coordinate, state or world position. Layout values are collected in dataSetup, row by
 * row, and SetupDataTile then turns each value into a gem or a hole. The cells must exist under
 * the grid object before a layout can reach them. Their list is re-read from the grid's children,
 * so child order ties index i to column i % width and row i / width. The two ReduceHp methods wear
 * down spoils on or around cleared cells.
 */
#include "battle/board/GameBoard.h"

#include <algorithm>
#include <cmath>

#include "battle/board/BoardSorting.h"
#include "battle/board/ChildTile.h"
#include "battle/board/ChildTileDisplay.h"
#include "battle/board/DefaultBattleGems.h"
#include "battle/board/TutorialMaps.h"
#include "battle/effects/VFXTileSlot.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteNames.h"
#include "engine/render/WorldDrawable.h"
#include "services/DebugCustom.h"

namespace Vexlar {
namespace {

constexpr int32_t kHole = -1;
constexpr int32_t kLastNormalValue = 4;
// Values 0-4 name a slot directly and 5-8 name slots 1-4 as skill gems, so 5 is slot 1 and 8 is
// slot 4.
constexpr int32_t kLastValue = 8;
// Lies outside the slot numbers, so comparing a candidate with it never rules that candidate out.
constexpr int32_t kNotExcluded = -999;

// The equipped slot a layout value names, and whether it asks for the skill picture.
int32_t SlotOfValue(int32_t value) { return value <= kLastNormalValue ? value : value - 4; }
// Value 3 asks for the normal picture of slot 3, value 7 for the skill picture of the same slot.
StateTile PictureOfValue(int32_t value) { return value <= kLastNormalValue ? StateTile::Normal : StateTile::Skill; }

}  // namespace

void GameBoard::Awake() { SetListVectCheckBadEffect(); }

// --- Building ---------------------------------------------------------------------------------

void GameBoard::CreateMap() {
  if (width <= 0 || height <= 0) return;
  if (!gridTile) gridTile = &Engine::GameObject::Create("Grid", &gameObject());
  // Finds cells that already hang under an existing grid, so a second call stops below instead of
  // doubling the board.
  ReadCells();
  if (!cells.empty()) {
    DebugCustom::LogWarning("CreateMap: the board already has {0} cells; nothing made", cells.size());
    return;
  }
  Engine::GameObject& grid = *gridTile;
  // Cells are made row by row because GetTile later indexes them as x + y * width. With a width of
  // 7, i = 9 becomes column 2, row 1.
  for (int32_t i = 0; i < width * height; ++i) {
    const int32_t x = i % width;
    const int32_t y = i / width;
    Engine::GameObject& cell = Engine::GameObject::Create(std::to_string(x) + "_" + std::to_string(y), &grid);
    // Uses the origin as it is now; calling CentreOrigin afterwards does not move cells that are
    // already placed.
    cell.transform().localPosition = CellLocalPosition(x, y);

    auto& back = cell.AddComponent<Engine::SpriteRenderer>();
    back.sprite = std::string((x + y) % 2 == 0 ? Engine::Sprites::CellLight : Engine::Sprites::CellDark);
    back.size = {distanceX, distanceY};
    back.sortingOrder = BoardSortingCell;

    auto& tile = cell.AddComponent<TileComponent>();
    tile.x = x;
    tile.y = y;
    tile.board = this;
    auto& child = Engine::GameObject::Create("ChildTile", &cell).AddComponent<ChildTile>();
    child.board = this;
    tile.childTile = &child;
    // The hook runs once the tile, its child and the board are linked, so it can follow those
    // links.
    if (!tilePrefabCreate.empty() && tilePrefabCreate[0]) tilePrefabCreate[0](tile);
  }
  // The list was empty up to here; this second read is what puts the new cells into it.
  ReadCells();
}

// Puts the middle of the cell block at the grid's own origin. With 7 columns spaced 1 apart,
// startPosX is -3 and the last column lands at +3. The y origin is positive because rows are laid
// out downwards from it.
void GameBoard::CentreOrigin() {
  startPosX = -static_cast<float>(width - 1) * distanceX / 2;
  startPosY = static_cast<float>(height - 1) * distanceY / 2;
}

// Chooses the whole layout first and touches the cells only afterwards, so each cell finds its
// value ready under its own index.
void GameBoard::SetIndexMap() {
  dataSetup.clear();
  SetupValueStartGame();
  ReadCells();
  for (size_t i = 0; i < cells.size(); ++i) {
    if (TileComponent* tile = cells[i].Get()) SetupDataTile(*tile, static_cast<int32_t>(i));
  }
}

void GameBoard::SetupValueStartGame() {
  dataSetup.clear();
  AddValueMapData();
}

// Appends to dataSetup, which must be empty on entry because the random layout reads earlier
// values by absolute index. A tutorial load that fails appends nothing, so the random layout can
// still start from index 0.
void GameBoard::AddValueMapData() {
  const int32_t tutorial = CurrentTutorial();
  bool laid = false;
  if (tutorial == TutorialGuideSwipe) {
    laid = LoadMapDataTutorial(dataStartGame);
  } else if (tutorial == TutorialUseBbSkill) {
    laid = LoadMapDataTutorial(fileTutorialUseBB);
  }
  // A broken tutorial map still gives a playable board.
  if (!laid) AddMapRandom();
}

// Applies one layout value to one cell. It works both for a first layout and for a board in play:
// a cell with a display is updated, and one without gets a new display. A value that names no
// equipped gem is logged and treated as a hole.
void GameBoard::SetupDataTile(TileComponent& tile, int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= dataSetup.size() || width <= 0) {
    DebugCustom::LogError("SetupDataTile: no layout value for cell {0} ({1} values)", i, dataSetup.size());
    return;
  }
  ChildTile& child = tile.Child();
  tile.x = i % width;
  tile.y = i / width;
  child.isTileTutorial = false;

  const int32_t value = dataSetup[static_cast<size_t>(i)];
  const std::vector<BattleGem>& gems = Gems().EquippedGems();
  const int32_t slot = SlotOfValue(value);
  // The hole is accepted before the slot comparison, since -1 cast to size_t becomes huge and
  // would look like a missing slot.
  const bool known = value >= kHole && value <= kLastValue && (value == kHole || static_cast<size_t>(slot) < gems.size());
  if (!known) DebugCustom::LogError("SetupDataTile: value {0} of cell {1} names no equipped gem; a hole", value, i);

  if (value == kHole || !known) {
    child.uGemId.clear();
    // Within this method the flag ends up true only for holes; it was set to false above for every
    // cell.
    child.isTileTutorial = true;
    tile.AddListVectorAround();
    if (child.HasDisplay()) {
      child.childDisplay->ShowIcon("");
    } else {
      child.CreateChildTileTutorial("", "");
    }
    return;
  }

  const BattleGem& gem = gems[static_cast<size_t>(slot)];
  // A spoil that took the cell's gem would leave a real gem unpressable and unmatchable.
  if (IsGemTakingLock(child.stateLock)) child.ResetStatusTile();
  child.uGemId = gem.uGemId;
  if (gem.isSpecialGem) {
    child.stateTile = StateTile::Special;
  } else if (child.stateTile == StateTile::Special) {
    // A colour gem left marked Special would never match and would fire as the special gem.
    child.stateTile = StateTile::Normal;
  }
  const std::string icon = Gems().GetIconGemSkill(gem.gemId, PictureOfValue(value));
  tile.AddListVectorAround();
  // Decided by the display, not by "first layout": cleared cells of a board in play have none.
  if (child.HasDisplay()) {
    child.childDisplay->ShowIcon(icon);
    // A lock that does not take the gem survives the new layout, so its overlay is refreshed after
    // the picture is set.
    child.RefreshLockDisplay();
  } else {
    child.CreateChildTileTutorial(gem.uGemId, icon);
  }
}

// Replaces the layout with the given values, or refuses it as a whole. All checks come before
// dataSetup is written, so a refused layout leaves the values and gems as they were. The reason
// goes to `error`, which may be null.
bool GameBoard::ApplyLayout(const std::vector<int32_t>& values, std::string* error) {
  auto fail = [&](std::string why) {
    if (error != nullptr) *error = std::move(why);
    return false;
  };
  ReadCells();
  // Widened to 64 bits before multiplying, so large dimensions cannot overflow.
  const int64_t count = static_cast<int64_t>(width) * height;
  if (cells.empty() || static_cast<int64_t>(cells.size()) != count) return fail("the board has no cells yet");
  if (static_cast<int64_t>(values.size()) != count) {
    return fail("a " + std::to_string(width) + " x " + std::to_string(height) + " board takes " +
                std::to_string(count) + " values, got " + std::to_string(values.size()));
  }
  const size_t slots = Gems().EquippedGems().size();
  for (size_t i = 0; i < values.size(); ++i) {
    const int32_t v = values[i];
    // Value 6 means slot 2, so it is accepted only when at least three slots are equipped.
    if (v < kHole || v > kLastValue || (v != kHole && static_cast<size_t>(SlotOfValue(v)) >= slots)) {
      return fail("value " + std::to_string(i + 1) + " (" + std::to_string(v) + ") names no equipped gem: -1 is a hole, " +
                  "0-4 slot N, 5-8 slot N-4 as a skill gem, and " + std::to_string(slots) + " slots are equipped");
    }
  }
  dataSetup = values;
  // The cells were read again at the top of this call, so each reference can be dereferenced here
  // without a check.
  for (size_t i = 0; i < cells.size(); ++i) SetupDataTile(*cells[i], static_cast<int32_t>(i));
  return true;
}

// --- Layout -----------------------------------------------------------------------------------

bool GameBoard::LoadMapDataTutorial(std::string_view assetPath) {
  if (!Engine::Runtime::HasCurrent()) return false;
  const Engine::AssetSource& assets = Engine::Runtime::Current().assets();
  std::string text;
  try {
    // A missing file and a read that throws end the same way: an error is logged and false tells
    // AddValueMapData to lay a random board.
    if (!assets.Valid() || !assets.Exists(assetPath)) {
      DebugCustom::LogError("Tutorial map file \"{0}\" is missing; using a random layout", assetPath);
      return false;
    }
    text = assets.ReadText(assetPath);
  } catch (const Engine::AssetError& e) {
    DebugCustom::LogError("Tutorial map file \"{0}\": {1}; using a random layout", assetPath, e.what());
    return false;
  }
  return LoadMapDataTutorialText(text, assetPath);
}

// Takes the map at stepMapData and appends its values to dataSetup. It returns true only when the
// whole map fits this board and the equipped gems; otherwise dataSetup is unchanged.
bool GameBoard::LoadMapDataTutorialText(std::string_view text, std::string_view source) {
  const TutorialMapFile file = ParseTutorialMaps(text);
  if (!file.Parsed()) {
    DebugCustom::LogError("Tutorial map file \"{0}\": {1}; using a random layout", source, file.error);
    return false;
  }
  const auto count = static_cast<int32_t>(file.maps.size());
  DebugCustom::Log("Tutorial map file \"{0}\": {1} maps", source, count);
  if (count == 0) {
    DebugCustom::LogError("Tutorial map file \"{0}\" holds no maps; using a random layout", source);
    return false;
  }
  if (stepMapData < 0) stepMapData = 0;
  // Past the end, the last map is repeated. With 3 maps and a step of 5, map 2 is used and the
  // step becomes 3, which is clamped again next time.
  if (stepMapData >= count) {
    stepMapData = count - 1;
    DebugCustom::Log("Tutorial Map : out of range");
  }
  const int32_t step = stepMapData;
  DebugCustom::Log("Load tutorial Map :" + std::to_string(step));
  // The hook hears the step before the map is checked, so it is also called for a map that turns
  // out to be broken.
  if (onCheckTutorialStep) onCheckTutorialStep(std::to_string(step));
  // The lesson moves on even when its map is broken; only the board falls back.
  stepMapData += 1;

  std::string problem = file.problems[static_cast<size_t>(step)];
  std::optional<std::vector<int32_t>> values;
  // Layout runs only when parsing reported no problem for this map, and writes its own reason into
  // `problem` if the map does not suit the board size.
  if (problem.empty()) values = file.maps[static_cast<size_t>(step)].Layout(width, height, &problem);
  if (values) {
    const size_t slots = Gems().EquippedGems().size();
    for (int32_t v : *values) {
      // With three gems equipped, value 7 (slot 3) rejects the map. Numbers below -1 are rejected
      // too, because the cast makes them huge.
      if (v != kHole && static_cast<size_t>(SlotOfValue(v)) >= slots) {
        problem = "value " + std::to_string(v) + " names no equipped gem";
        values.reset();
        break;
      }
    }
  }
  if (!values) {
    DebugCustom::LogError("Tutorial map file \"{0}\", map {1}: {2}; using a random layout", source, step, problem);
    return false;
  }
  dataSetup.insert(dataSetup.end(), values->begin(), values->end());
  return true;
}

// Values are stored one at a time and in index order, because each draw looks back at the ones
// already placed.
void GameBoard::AddMapRandom() {
  for (int32_t i = 0; i < width * height; ++i) dataSetup.push_back(GetBlockValid(i));
}

// Draws a colour slot that does not complete a line of three with the values already laid. If the
// pair to the left is 2, 2 and the pair above is 0, 0, then neither 2 nor 0 may be drawn.
int32_t GameBoard::GetBlockValid(int32_t i) {
  const int32_t x = i % width;
  const int32_t y = i / width;
  std::array<int32_t, 2> excluded{kNotExcluded, kNotExcluded};

  // Two equal values just left of (or above) the cell would make three with a third.
  auto equalPair = [&](const std::array<int32_t, 2>& offsets, bool alongRow) {
    int32_t read[2];
    int count = 0;
    for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) {
      const int32_t v = alongRow ? GetBlockType(x + *it, y) : GetBlockType(x, y + *it);
      // GetBlockType also reports a hole for positions off the board, so cells near the left or
      // top edge have no pair and exclude nothing.
      if (v == kHole) break;
      read[count++] = v;
    }
    return count == 2 && read[0] == read[1] ? read[0] : kNotExcluded;
  };
  excluded[0] = equalPair(colCheck, true);
  excluded[1] = equalPair(rowCheck, false);

  const std::vector<int32_t> candidates = NonSpecialSlots();
  if (candidates.empty()) {
    DebugCustom::LogError("Random layout: no colour gem is equipped; cell {0} is a hole", i);
    return kHole;
  }
  bool anyAllowed = false;
  // Finds out beforehand whether any colour is left, since the drawing loop below has no other way
  // to stop.
  for (int32_t c : candidates) anyAllowed = anyAllowed || (c != excluded[0] && c != excluded[1]);
  Engine::Random& random = Engine::Runtime::Current().random();
  if (!anyAllowed) {
    // With fewer than three colours a line cannot always be avoided; drawing forever is worse.
    DebugCustom::LogWarning("Random layout: only {0} colour gems; cell {1} may complete a line", candidates.size(), i);
    return candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  }
  // Redraws until an allowed colour comes up; the check above has shown that there is at least
  // one.
  while (true) {
    const int32_t v = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    if (v != excluded[0] && v != excluded[1]) return v;
  }
}

// Reads the layout being built, not the gems on the board. Values not laid yet count as holes,
// which also covers rows below the board. A column past the right edge must be refused here, or
// its index would wrap to the start of the next row.
int32_t GameBoard::GetBlockType(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width) return kHole;
  const auto index = static_cast<size_t>(x + y * width);
  return index < dataSetup.size() ? dataSetup[index] : kHole;
}

// --- Gems -------------------------------------------------------------------------------------

const IBattleGemSource& GameBoard::Gems() const {
  // A source set on the board takes precedence; otherwise the shared built-in equipment is used.
  if (gemSource) return *gemSource;
  static const std::shared_ptr<const IBattleGemSource> fallback = DefaultBattleGems::Shared();
  return *fallback;
}

const BattleGem* GameBoard::FindGem(std::string_view uGemId) const {
  // Holes carry an empty id, which must not match an equipped slot whose id is empty as well.
  if (uGemId.empty()) return nullptr;
  for (const BattleGem& gem : Gems().EquippedGems()) {
    if (gem.uGemId == uGemId) return &gem;
  }
  return nullptr;
}

std::string GameBoard::GemIdOf(std::string_view uGemId) const {
  const BattleGem* gem = FindGem(uGemId);
  return gem != nullptr ? gem->gemId : std::string();
}

// Goes from owned id to design id and from there to the picture; an id that is not equipped gives
// an empty name.
std::string GameBoard::IconOf(std::string_view uGemId, StateTile state) const {
  const BattleGem* gem = FindGem(uGemId);
  return gem != nullptr ? Gems().GetIconGemSkill(gem->gemId, state) : std::string();
}

std::optional<std::string> GameBoard::SpecialUGemId() const { return Gems().SpecialUGemId(); }

// Returns slot indexes, not gems, because GetBlockValid stores them directly as layout values.
std::vector<int32_t> GameBoard::NonSpecialSlots() const {
  std::vector<int32_t> slots;
  const std::vector<BattleGem>& gems = Gems().EquippedGems();
  for (size_t i = 0; i < gems.size(); ++i) {
    if (!gems[i].isSpecialGem && !gems[i].uGemId.empty()) slots.push_back(static_cast<int32_t>(i));
  }
  return slots;
}

// Returns null when no colour gem is equipped. The pointer leads into the source's own list, so it
// must not outlive that list.
const BattleGem* GameBoard::GetRandomGemExceptSpecial() const {
  const std::vector<int32_t> slots = NonSpecialSlots();
  if (slots.empty()) return nullptr;
  const int r = Engine::Runtime::Current().random().Range(0, static_cast<int>(slots.size()));
  return &Gems().EquippedGems()[static_cast<size_t>(slots[static_cast<size_t>(r)])];
}

// --- Queries ----------------------------------------------------------------------------------

TileComponent* GameBoard::GetTile(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x > width - 1 || y > height - 1) return nullptr;
  const auto index = static_cast<size_t>(x + y * width);
  return index < cells.size() ? cells[index].Get() : nullptr;
}

// Missing cells are skipped, so the list can be shorter than the width and a position in it is not
// always the column number.
TileList GameBoard::GetRow(int32_t y) const {
  TileList row;
  for (int32_t x = 0; x < width; ++x) {
    if (TileComponent* tile = GetTile(x, y)) row.emplace_back(tile);
  }
  return row;
}

TileList GameBoard::GetColumn(int32_t x) const {
  TileList column;
  for (int32_t y = 0; y < height; ++y) {
    if (TileComponent* tile = GetTile(x, y)) column.emplace_back(tile);
  }
  return column;
}

// Special and skill gems are left out, as are cells that already carry a lock.
TileList GameBoard::GetTilesCanLock() const {
  TileList result;
  for (const auto& tile : cells) {
    if (tile && tile->GetStateLock() == StateLock::None && tile->GetStateTile() == StateTile::Normal) {
      result.push_back(tile);
    }
  }
  return result;
}

TileList GameBoard::GetTilesByStateLock(StateLock stateLock) const {
  TileList result;
  for (const auto& tile : cells) {
    if (tile && tile->GetStateLock() == stateLock) result.push_back(tile);
  }
  return result;
}

// The map is keyed by column x and holds that column's unlocked cells from row 0 downwards.
// Columns with fewer than numberTilesLock of them are left out: for 3, a column with two unlocked
// cells does not appear.
std::map<int32_t, TileList> GameBoard::GetDictRowNormalTiles(int32_t numberTilesLock) const {
  std::map<int32_t, TileList> result;
  for (int32_t x = 0; x < width; ++x) {
    TileList column;
    for (int32_t y = 0; y < height; ++y) {
      TileComponent* tile = GetTile(x, y);
      if (tile != nullptr && tile->GetStateLock() == StateLock::None) column.emplace_back(tile);
    }
    if (static_cast<int32_t>(column.size()) >= numberTilesLock) result.emplace(x, std::move(column));
  }
  return result;
}

std::vector<int32_t> GameBoard::GetTilesNormalInCol(int32_t /*numberTilesLock*/) const { return {}; }

void GameBoard::SetListVectCheckBadEffect() {
  // The four straight neighbours come first, then the four diagonal ones.
  listVectReduceBadEffect = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
}

// The display is only compared by address and never read.
TileComponent* GameBoard::FindTileByDisplay(const ChildTileDisplay* display) const {
  if (display == nullptr) return nullptr;
  for (const Engine::Ref<TileComponent>& tile : cells) {
    if (tile && tile->Child().childDisplay.Get() == display) return tile.Get();
  }
  return nullptr;
}

namespace {

// Keeps a cell from being worn more than once in a single clear, however many times it is found.
void AddOnce(TileList& list, TileComponent* tile) {
  if (std::none_of(list.begin(), list.end(), [&](const Engine::Ref<TileComponent>& t) { return t.Get() == tile; })) {
    list.emplace_back(tile);
  }
}

// These locks wear down when a cell beside them clears. Freeze and Chain are handled by
// ReduceHpTilesFreeze, from their own cell.
bool WornByNeighbours(StateLock s) {
  return s == StateLock::Lock || s == StateLock::LockTarget || s == StateLock::LockNormal2;
}

}  // namespace

// Wears each lock around the cleared cells by one point per call, diagonals included. A lock with
// 3 hit points that touches two cleared cells goes to 2, not 1.
void GameBoard::ReduceHpTilesLockAround(const TileList& listTileClear) {
  if (listVectReduceBadEffect.empty()) SetListVectCheckBadEffect();
  TileList worn;
  for (const Engine::Ref<TileComponent>& ref : listTileClear) {
    const TileComponent* tile = ref.Get();
    if (tile == nullptr) continue;
    for (Vector2Int v : listVectReduceBadEffect) {
      TileComponent* near = GetTile(tile->x + v.x, tile->y + v.y);
      if (near != nullptr && WornByNeighbours(near->GetStateLock()) && near->HpBadEffect() > 0) AddOnce(worn, near);
    }
  }
  // The hits land after the search has finished, so a lock that changes state cannot affect which
  // neighbours are found.
  for (const Engine::Ref<TileComponent>& tile : worn) tile->Child().ReduceHpBadEffect(1);
}

// Works on the cleared cells themselves, not on their neighbours, and hits each listed cell once.
void GameBoard::ReduceHpTilesFreeze(const TileList& listTileClear) {
  TileList worn;
  for (const Engine::Ref<TileComponent>& ref : listTileClear) {
    TileComponent* tile = ref.Get();
    if (tile == nullptr) continue;
    const StateLock s = tile->GetStateLock();
    if (s == StateLock::Freeze || s == StateLock::Chain) AddOnce(worn, tile);
  }
  for (const Engine::Ref<TileComponent>& tile : worn) {
    ChildTile& child = tile->Child();
    if (child.hpBadEffect > 0) {
      child.ReduceHpBadEffect(1);
    } else {
      // A spoil with no hit points left is ended outright instead of being reduced below zero.
      child.EndSpoil();
    }
  }
}

// Clears only the two check marks; gems, locks and the layout stay as they are.
void GameBoard::ResetMap() {
  for (const auto& tile : cells) {
    if (!tile) continue;
    tile->isCheckedRight = false;
    tile->isCheckedDown = false;
  }
}

// --- Positions --------------------------------------------------------------------------------

Engine::Vec2 GameBoard::CellLocalPosition(int32_t x, int32_t y) const {
  // Row numbers grow downwards while y grows upwards, hence the minus. With startPosY 3 and a
  // spacing of 1, row 2 sits at y = 1.
  return {startPosX + distanceX * static_cast<float>(x), startPosY - distanceY * static_cast<float>(y)};
}

Engine::Vec2 GameBoard::CellWorldPosition(int32_t x, int32_t y) const {
  const Engine::Vec2 local = CellLocalPosition(x, y);
  const Engine::GameObject* grid = gridTile.Get();
  // Before a grid exists, the board's own transform takes its place, as it does in TileAtWorld and
  // WorldCentre.
  return grid != nullptr ? grid->transform().TransformPoint(local) : transform().TransformPoint(local);
}

// The inverse of CellWorldPosition: gives the cell whose centre is nearest, or null off the board.
// Spacing that is zero or negative is refused because it is divided by below.
TileComponent* GameBoard::TileAtWorld(Engine::Vec2 world) const {
  if (distanceX <= 0 || distanceY <= 0) return nullptr;
  const Engine::GameObject* grid = gridTile.Get();
  const Engine::Vec2 local =
      grid != nullptr ? grid->transform().InverseTransformPoint(world) : transform().InverseTransformPoint(world);
  // Adding 0.5 before floor rounds to the nearest column: 1.6 spacings from the origin gives 2,
  // and 1.4 gives 1. Floor is needed instead of a plain cast, because 0.7 to the left must give
  // -1, while a cast would cut it to column 0.
  const auto x = static_cast<int32_t>(std::floor((local.x - startPosX) / distanceX + 0.5f));
  const auto y = static_cast<int32_t>(std::floor((startPosY - local.y) / distanceY + 0.5f));
  return GetTile(x, y);
}

// This is the grid's origin, which is the middle of the cells only when the start position was set
// by CentreOrigin.
Engine::Vec2 GameBoard::WorldCentre() const {
  const Engine::GameObject* grid = gridTile.Get();
  return grid != nullptr ? grid->transform().position() : transform().position();
}

// --- Presentation -----------------------------------------------------------------------------

void GameBoard::PlayVFXStartGame(float /*delay*/, std::function<void()> onComplete) {
  std::vector<std::pair<VFXTileSlot*, float>> slots;
  // Each wait grows with the distance from cell (0, 0), so the opening spreads out from that
  // corner.
  const Engine::Vec2 origin = CellWorldPosition(0, 0);
  for (const Engine::Ref<TileComponent>& tile : cells) {
    if (!tile || !tile->Child().HasDisplay()) continue;
    VFXTileSlot* slot = tile->Child().childDisplay->tileVFX.Get();
    // Cells without an effect slot are not counted, as no callback would ever come for them and
    // the counter would not reach zero.
    if (slot == nullptr) continue;
    const Engine::Vec2 at = tile->WorldPosition();
    const float distance = std::hypot(at.x - origin.x, at.y - origin.y);
    slots.emplace_back(slot, kStartGameDelayPerUnit * distance);
  }
  // With nothing to animate no callback would arrive, so completion is reported at once.
  if (slots.empty()) {
    if (onComplete) onComplete();
    return;
  }
  // Shared by every display's callback; the last one to finish runs onComplete.
  auto remaining = std::make_shared<size_t>(slots.size());
  auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
  for (auto& [slot, wait] : slots) {
    slot->PlayVFXStartGame(wait, [remaining, done] {
      // With three slots the counter goes 3, 2, 1, 0 and only the last step passes. The zero test
      // comes first because the counter is unsigned and would wrap if a callback came in late.
      if (*remaining == 0 || --*remaining > 0) return;
      if (*done) (*done)();
    });
  }
}

// --- Private ----------------------------------------------------------------------------------

void GameBoard::ReadCells() {
  // Rebuilds the list from the grid's children in their order and leaves it empty when there is no
  // grid.
  cells.clear();
  const Engine::GameObject* grid = gridTile.Get();
  if (grid == nullptr) return;
  for (const auto& child : grid->children()) {
    // An object queued for destruction can still be among the children; counting it would shift
    // the index of the cells after it.
    if (child->IsDestroyQueued()) continue;
    if (auto* tile = child->GetComponent<TileComponent>()) cells.emplace_back(tile);
  }
}

int32_t GameBoard::CurrentTutorial() const { return currentTutorial ? currentTutorial() : -1; }

}  // namespace Vexlar
