/*
 * Answers a cell's questions by reading its gem slot and by asking the board it belongs to for
 * neighbours. The field readers go through Child(), so childTile must be set before they are
 * called. The list queries step from cell to cell through the board and come back empty when the
 * cell has no board.
 */
#include "battle/board/TileComponent.h"

#include <algorithm>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "engine/object/GameObject.h"

namespace Vexlar {
namespace {

// Compares cells by identity, not by gem, so two cells with like gems both stay in a list.
bool Contains(const TileList& list, const TileComponent* tile) {
  return std::any_of(list.begin(), list.end(), [&](const Engine::Ref<TileComponent>& t) { return t.Get() == tile; });
}

}  // namespace

// On a board 5 wide, cell (3, 2) gives 3 + 2 * 5 = 13. Without a board the width counts as 0 and
// the result is just x.
int32_t TileComponent::Index() const {
  const GameBoard* owner = board.Get();
  return x + y * (owner != nullptr ? owner->width : 0);
}

ChildTile& TileComponent::Child() const { return *childTile.Get(); }
const std::string& TileComponent::UGemId() const { return Child().uGemId; }

std::string TileComponent::GemId() const {
  const GameBoard* owner = board.Get();
  return owner != nullptr ? owner->GemIdOf(UGemId()) : std::string();
}

StateTile TileComponent::GetStateTile() const { return Child().stateTile; }
StateLock TileComponent::GetStateLock() const { return Child().stateLock; }
int32_t TileComponent::HpBadEffect() const { return Child().hpBadEffect; }
int32_t TileComponent::CooldownActive() const { return Child().cooldownActive; }
bool TileComponent::IsTileTutorial() const { return Child().isTileTutorial; }

bool TileComponent::IsSwappable() const {
  // A hole's id is "", so the id alone tells; a gem that later lands on a hole's cell may swap.
  const ChildTile& child = Child();
  // Freeze and Chain cells fail here although they keep their gem and can still match.
  return IsSwappableLock(child.stateLock) && !child.uGemId.empty();
}

Engine::Vec2 TileComponent::WorldPosition() const { return transform().position(); }

void TileComponent::AddListVectorAround() {
  listVectorAround.push_back(Vector2Int::Up());
  listVectorAround.push_back(Vector2Int::Down());
  listVectorAround.push_back(Vector2Int::Left());
  listVectorAround.push_back(Vector2Int::Right());
}

TileList TileComponent::GetTilesAround() const {
  TileList result;
  const GameBoard* owner = board.Get();
  if (owner == nullptr) return result;
  for (const Vector2Int& v : listVectorAround) {
    TileComponent* near = owner->GetTile(x + v.x, y + v.y);
    // The list of directions may hold repeats, so Contains keeps each neighbour single. The null
    // test covers the edges: cell (0, 0) has at most two neighbours.
    if (near != nullptr && near->IsSwappable() && !Contains(result, near)) result.emplace_back(near);
  }
  return result;
}

// Walks on while the ids stay equal, without looking at lock states. With like gems at x = 1, 2
// and 3 of a row, starting at x = 1 going right returns those three cells and marks 2 and 3, not
// the start. A result may hold only two cells.
TileList TileComponent::GetTilesByVector(Vector2Int v) {
  TileList result;
  const GameBoard* owner = board.Get();
  // "" is no gem: two holes are not "like gems".
  if (owner == nullptr || UGemId().empty()) return result;
  TileComponent* next = owner->GetTile(x + v.x, y + v.y);
  if (next == nullptr || next->UGemId() != UGemId()) return result;
  result.emplace_back(this);
  for (TileComponent* current = this; next != nullptr && next->UGemId() == current->UGemId();) {
    if (!Contains(result, next)) result.emplace_back(next);
    if (v == Vector2Int::Down()) next->isCheckedDown = true;
    if (v == Vector2Int::Right()) next->isCheckedRight = true;
    current = next;
    next = owner->GetTile(current->x + v.x, current->y + v.y);
  }
  return result;
}

}  // namespace Vexlar
