/*
 * Carries out the clears that the last scan left in the context. OnEnter handles crossings first,
 * then horizontal and vertical lines, and schedules Drop. For a group, ActiveGemClear sets off the
 * effects while its gems are still in place; the cells are then emptied by ClearNormal, or by
 * ClearMoveToTarget when they merge into a new gem. Cells that became new gems are collected in
 * listTilesCreate, and the two isCreateTile flags pick the delay before Drop.
 */
#include "battle/resolve/GameMergeState.h"

#include <algorithm>
#include <string>

#include "battle/board/ChildTile.h"
#include "battle/board/ChildTileDisplay.h"
#include "battle/board/GameBoard.h"
#include "battle/loop/BattleTutorial.h"
#include "battle/loop/GameConfig.h"
#include "battle/loop/GamePlay.h"
#include "battle/resolve/GemSkillSeam.h"
#include "battle/resolve/MissionManager.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

bool Contains(const TileList& list, const TileComponent* tile) {
  return std::any_of(list.begin(), list.end(), [&](const Engine::Ref<TileComponent>& t) { return t.Get() == tile; });
}

bool IsIcedOrChained(StateLock s) { return s == StateLock::Freeze || s == StateLock::Chain; }

bool LessonHoldsMerge(const IBattleTutorial& tutorial) {
  const int32_t current = tutorial.CurrentTutorial();
  return current == GameBoard::TutorialGuideSwipe || current == GameBoard::TutorialUseBbSkill;
}

}  // namespace

// --- Helpers ----------------------------------------------------------------------------------

TileComponent* GameMergeState::SetTileMerge(const TileList& listTiles) const {
  TileComponent* selected = context->tileSelected.Get();
  TileComponent* swapped = context->tileSwap.Get();
  // Both references must be live for the swap to count. OnExit drops them, so lines found in a
  // later cascade take their first cell instead.
  if (selected != nullptr && swapped != nullptr) return Contains(listTiles, selected) ? selected : swapped;
  return listTiles.empty() ? nullptr : listTiles.front().Get();
}

int32_t GameMergeState::CountGemSkill(const TileList& cells) {
  return static_cast<int32_t>(std::count_if(cells.begin(), cells.end(), [](const Engine::Ref<TileComponent>& t) {
    return t && t->GetStateTile() == StateTile::Skill;
  }));
}

bool GameMergeState::CheckHasTileFreeze(const TileList& cells) {
  return std::any_of(cells.begin(), cells.end(),
                     [](const Engine::Ref<TileComponent>& t) { return t && IsIcedOrChained(t->GetStateLock()); });
}

TileList GameMergeState::GetTilesClear(const TileList& cells) {
  TileList free;
  for (const Engine::Ref<TileComponent>& t : cells) {
    // Iced and chained gems are left out: they stay on the board and only lose hit points.
    if (t && !IsIcedOrChained(t->GetStateLock())) free.push_back(t);
  }
  return free;
}

void GameMergeState::ClearNormal(const TileList& cells) {
  for (const Engine::Ref<TileComponent>& t : cells) {
    if (!t) continue;
    t->Child().RemoveChildTile();
    // An empty cell keeps no gem id, so nothing can match it before the refill.
    t->Child().uGemId.clear();
    ++clearedCells_;
  }
}

void GameMergeState::ClearMoveToTarget(const TileList& listTile, const TileComponent* tileMerge) {
  for (const Engine::Ref<TileComponent>& t : listTile) {
    // The merge cell is skipped because it keeps its gem id and display for the gem created there.
    if (!t || t.Get() == tileMerge) continue;
    ChildTile& child = t->Child();
    ChildTileDisplay* display = child.childDisplay.Get();
    if (display == nullptr) continue;
    // The display is detached before the cell is reset, because it lives on as the flying gem
    // while the cell already counts as empty.
    child.childDisplay = nullptr;
    child.ResetStatusTile();
    child.uGemId.clear();
    ++clearedCells_;
    if (tileMerge != nullptr) {
      FlyToMerge(*display, *tileMerge);
    } else {
      display->gameObject().SetActive(false);
      Engine::GameObject::Destroy(&display->gameObject());
    }
  }
}

void GameMergeState::FlyToMerge(ChildTileDisplay& display, const TileComponent& tileMerge) {
  Engine::GameObject& object = display.gameObject();
  // Off the cell's slot, so the slot's next gem (the refill) is alone there.
  if (Engine::GameObject* grid = context->board().gridTile.Get()) {
    // The world position is saved and put back around the change of parent, so the gem does not
    // jump before it flies.
    const Engine::Vec2 world = object.transform().position();
    object.SetParent(grid);
    object.transform().SetPosition(world);
  }
  const GameConfig& config = context->config();
  Engine::Ref<Engine::GameObject> flying(&object);
  Engine::Tweens::Move(object, tileMerge.WorldPosition(), config.timeToTileMerge)
      .SetDelay(config.delayToTileMerge)
      .OnKill([flying] {  // also when killed early: a cleared gem never lingers on the board
        if (Engine::GameObject* o = flying.Get()) Engine::GameObject::Destroy(o);
      });
}

TileList& GameMergeState::GetListTilesMove(TileList& cells) const {
  // Works in place and returns the same list. It drops cells that have become skill or special
  // gems in this visit, which would otherwise be cleared right after their creation.
  std::erase_if(cells, [this](const Engine::Ref<TileComponent>& t) { return Contains(listTilesCreate, t.Get()); });
  return cells;
}

void GameMergeState::MakeSkillGem(TileComponent& tile) {
  ChildTile& child = tile.Child();
  // The icon is looked up by the gem's current id, so this must run while the cell still has one.
  child.ChangeStateTile(StateTile::Skill, context->board().IconOf(child.uGemId, StateTile::Skill));
  listTilesCreate.emplace_back(&tile);
}

void GameMergeState::MakeSpecialGem(TileComponent& tile) {
  const GameBoard& board = context->board();
  const std::optional<std::string> special = board.SpecialUGemId();
  tile.Child().ChangeStateTile(StateTile::Special, special ? board.IconOf(*special, StateTile::Normal) : "");
  listTilesCreate.emplace_back(&tile);
}

// --- Activation of one group ------------------------------------------------------------------

void GameMergeState::ActiveGemClear(int32_t timesActive, const TileList& cells) {
  // An empty group uses up no number and no combo sound, and front() below needs at least one
  // cell.
  if (cells.empty()) return;
  context->ActiveSoundCombo();
  idClear += 1;
  // Gems are counted and the id is read before anything fires, so the cells must not have been
  // emptied yet.
  const int32_t countSkillGem = CountGemSkill(cells);
  const std::string uGemId = cells.front()->UGemId();
  GamePlay& gamePlay = context->gamePlay();
  GameBoard& board = context->board();
  // A crossing's own cell is not in its list, but it was cleared too.
  const auto size = static_cast<int32_t>(cells.size()) + (timesActive == 3 ? 1 : 0);
  MissionManager::Of(gamePlay.gameObject()).HandleClearGemMissions(board, uGemId, size, countSkillGem);

  const BattleGemSkills* skills = gamePlay.gameObject().GetComponent<BattleGemSkills>();
  const IBattleGemSkills* source = skills != nullptr ? skills->source.get() : nullptr;
  const BaseSkillGem* skill = nullptr;
  // One skill gem in the group is enough to choose the active skill over the basic one. Without a
  // skill source nothing fires, but the sound, the missions and the wear on neighbours still
  // happen.
  if (source != nullptr) skill = countSkillGem > 0 ? source->GetSkillActive(uGemId) : source->GetSkillBasic(uGemId);
  // Each activation also wears the neighbours once more: a line of four passes timesActive 2, so
  // the skill fires with k = 1 and k = 2 and the wear runs twice.
  for (int32_t k = 1; k <= timesActive; ++k) {
    if (skill != nullptr) {
      DataActiveSkillGem data(idClear, cells, timesActive, k);
      skill->ActiveGemSkill(*context->units, data);
    }
    board.ReduceHpTilesLockAround(cells);
  }
}

// --- Crossings and lines ----------------------------------------------------------------------

void GameMergeState::ClearListCross() {
  // Works on a copy, because GetListTilesMove erases cells from the lists of these groups further
  // down.
  std::vector<DataTileCross> groups = context->listTilesCross;
  for (DataTileCross& group : groups) {
    for (DataCross& cross : group.listCross) {
      TileComponent* cell = cross.tileCross.Get();
      if (cell == nullptr) continue;
      isCreateTileSkill = true;
      int32_t timesActive = 3;
      // The size of the main line decides: below 5 cells the crossing leaves a skill gem and
      // activates 3 times, from 5 on it leaves the special gem and activates 4 times.
      if (cross.listMainCross.size() < 5) {
        MakeSkillGem(*cell);
      } else {
        isCreateTileSpecial = true;
        timesActive = 4;
        MakeSpecialGem(*cell);
      }
      ActiveGemClear(timesActive, cross.listTilesClear);
    }
  }
  // Clearing waits until all crossings have made their gems. Done in the first loop, it could
  // empty a cell that a later crossing still has to turn into a gem.
  for (DataTileCross& group : groups) {
    for (DataCross& cross : group.listCross) ClearMoveToTarget(GetListTilesMove(cross.listTilesClear), cross.tileCross.Get());
  }
}

void GameMergeState::ClearChainLine(const ChainList& lines) {
  for (const std::shared_ptr<DataChainTilesClear>& line : lines) {
    if (!line) continue;
    const TileList& cells = line->listTiles;
    const size_t n = cells.size();
    TileComponent* merge = SetTileMerge(cells);
    if (CheckHasTileFreeze(cells)) {
      // The ice cracks instead: nothing fires, counts, sounds or wears the neighbours.
      const TileList free = GetTilesClear(cells);
      // The free gems were picked before any ice cracks, so a gem freed by the loop below is not
      // cleared in this visit. The number of cracks follows the length: 1 for three cells, 2 for
      // four, 3 for five or more.
      int32_t cracks = 1;
      if (n > 3 && merge != nullptr) {
        isCreateTileSkill = true;
        if (n == 4) {
          MakeSkillGem(*merge);
          cracks = 2;
        } else {
          isCreateTileSpecial = true;
          MakeSpecialGem(*merge);
          cracks = 3;
        }
        ClearMoveToTarget(free, merge);
      } else {
        ClearNormal(free);
      }
      // Each round takes at most one hit point from a cell, so two rounds bring a cell with 3
      // points down to 1.
      for (int32_t i = 0; i < cracks; ++i) context->board().ReduceHpTilesFreeze(cells);
      continue;
    }
    if (n == 4 && merge != nullptr) {
      isCreateTileSkill = true;
      // Activation comes before MakeSkillGem, because CountGemSkill would otherwise count the new
      // gem and fire the active skill for a line of plain gems.
      ActiveGemClear(2, cells);
      MakeSkillGem(*merge);
      ClearMoveToTarget(cells, merge);
    } else if (n >= 5 && merge != nullptr) {
      isCreateTileSkill = isCreateTileSpecial = true;
      ActiveGemClear(4, cells);
      MakeSpecialGem(*merge);
      ClearMoveToTarget(cells, merge);
    } else {
      // Lines of three end here, as does a longer line without a merge cell, which then leaves no
      // new gem.
      ActiveGemClear(1, cells);
      ClearNormal(cells);
    }
  }
}

// --- The state --------------------------------------------------------------------------------

void GameMergeState::OnEnter() {
  // The flags, counters and listTilesCreate describe a single visit; a leftover flag would choose
  // the wrong delay, and a leftover cell would be spared by GetListTilesMove.
  isCreateTileSpecial = isCreateTileSkill = false;
  idClear = 0;
  clearedCells_ = 0;
  IBattleTutorial& tutorial = *context->gamePlay().tutorial;
  if (tutorial.CurrentTutorial() == GameBoard::TutorialGuideSwipe) tutorial.Next();
  if (tutorial.CurrentTutorial() == GameBoard::TutorialUseBbSkill) tutorial.Next();
  NewTimer();
  listTilesCreate.clear();
  // Copies: a skill fired here must not change the lists being walked.
  const ChainList horizontal = context->listChainHorizontal;
  const ChainList vertical = context->listChainVertical;
  ClearListCross();
  ClearChainLine(horizontal);
  ClearChainLine(vertical);
  DebugCustom::Log("Merge: {0} groups fired, {1} cells cleared, {2} gems created", idClear, clearedCells_,
                   listTilesCreate.size());
  if (LessonHoldsMerge(tutorial)) return;  // the lesson drives the next step
  const GameConfig& config = context->config();
  // The special flag is tested first because the code that sets it sets the skill flag as well;
  // the other way round its delay would never be used.
  const float delay = isCreateTileSpecial ? config.mergeToDropStateSpecialGem
                      : isCreateTileSkill ? config.mergeToDropStateSkillGem
                                          : config.mergeToDropState;
  timer.After(delay, [this] { context->ChangeState(GamePlayState::Drop); });
}

void GameMergeState::OnExit() {
  // The swap is used up by this visit. If the references stayed, the next cascade would place its
  // new gems at the player's old cells.
  context->tileSwap = nullptr;
  context->tileSelected = nullptr;
}

}  // namespace Vexlar
