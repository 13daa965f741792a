#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/board/TileStates.h"
#include "battle/board/Vector2Int.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Vexlar {

class ChildTile;
class GameBoard;
class TileComponent;

// A list of cells; handles, so a list kept past the current call (a move's lines, the cells a
// pressed gem may swap with) can never dangle. Cells live for the whole battle.
using TileList = std::vector<Engine::Ref<TileComponent>>;

// One cell of the board (object named "x_y" under the board's grid): its place, its gem slot, the
// scratch marks of the match search and the directions it may swap in. Pointer events of the
// cell's area reach the swipe state through the three static callbacks.
class TileComponent : public Engine::Component {
 public:
  int32_t x = 0;
  int32_t y = 0;
  Engine::Ref<ChildTile> childTile;
  // Scratch marks of the match search: already part of a horizontal / vertical run of this scan.
  bool isCheckedRight = false;
  bool isCheckedDown = false;
  // Directions this cell may swap in; grows by four on every layout, so users treat it as a set.
  std::vector<Vector2Int> listVectorAround;
  // The board this cell belongs to; set when the cell is created.
  Engine::Ref<GameBoard> board;

  // Installed by the swipe state while it accepts input; null otherwise.
  static inline std::function<void(TileComponent&)> onInteract;
  static inline std::function<void(TileComponent&)> onSwipeTile;
  static inline std::function<void()> onFinish;

  // Index in the board's cell array (x + y * width).
  int32_t Index() const;
  // The gem slot's fields, read through the cell (the dump and the loop read these).
  ChildTile& Child() const;
  const std::string& UGemId() const;
  // The design id of the gem here ("" for none or an unknown owned id).
  std::string GemId() const;
  StateTile GetStateTile() const;
  StateLock GetStateLock() const;
  int32_t HpBadEffect() const;
  int32_t CooldownActive() const;
  bool IsTileTutorial() const;
  // May take part in a swap: a swappable lock state and a gem (holes and taken gems never swap).
  bool IsSwappable() const;
  // May be pressed to start a gesture; the same rule as IsSwappable (a booster waiting for a gem
  // tap overrides it in the swipe state).
  bool IsPressable() const { return IsSwappable(); }
  // Cell centre in world units.
  Engine::Vec2 WorldPosition() const;

  // Appends the four swap directions (up, down, left, right).
  void AddListVectorAround();
  // The neighbours in `listVectorAround` that exist and are swappable, each once, in list order.
  TileList GetTilesAround() const;
  // The run of like gems that starts here and goes in direction v: empty when the next cell is
  // missing or holds another gem, and always empty from a cell with "" (holes never match).
  // Marks each added cell isCheckedDown for (0, 1) and isCheckedRight for (1, 0).
  TileList GetTilesByVector(Vector2Int v);
};

}  // namespace Vexlar
