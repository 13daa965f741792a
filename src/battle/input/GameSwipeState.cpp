/*
 * Turns one player gesture into a swap, a fired special gem or a plain re-check. Entry opens input
 * by installing three static TileComponent callbacks; a press stores the selected tile and its
 * neighbours, and the enter or release that follows decides from them what happens. A gesture that
 * counts closes input before any next state is scheduled on the timer, and leaving the state
 * clears the callbacks again and blocks the interface.
 */
#include "battle/input/GameSwipeState.h"

#include <algorithm>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/loop/BattleTutorial.h"
#include "battle/loop/GameConfig.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "battle/resolve/GemSkillSeam.h"
#include "battle/resolve/MissionManager.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/GameSounds.h"
#include "engine/object/GameObject.h"
#include "services/DebugCustom.h"

namespace Vexlar {

void GameSwipeState::OnEnter() {
  // The flag is raised before the state change, so the next entry that still finds it set skips
  // this branch and opens input. Left false, every entry would go straight back to CheckMerge.
  if (!context->isDoubleCheck) {
    context->isDoubleCheck = true;
    context->ChangeState(GamePlayState::CheckMerge);
    return;
  }
  NewTimer();
  ResetData();
  if (GamePlayUI* ui = context->gamePlay().gamePlayUI.Get()) ui->OffBlockInteract();
}

void GameSwipeState::OnExit() {
  // The callbacks are static and capture this state, so left in place they would still run its
  // handlers for presses made in later states.
  RemoveInteract();
  accepting_ = false;
  context->gamePlay().isActiveSwipe = false;
  if (GamePlayUI* ui = context->gamePlay().gamePlayUI.Get()) ui->BlockInteract();
}

void GameSwipeState::ResetData() {
  context->combo = 0;
  if (GamePlayUI* ui = context->gamePlay().gamePlayUI.Get()) ui->ActiveBoardNormal();
  isActiveSpecialGem = false;
  context->tileSwap = nullptr;
  context->tileSelected = nullptr;
  listTileCanSwipe.clear();
  InstallInteract();
  context->gamePlay().isActiveItemInteractGem = false;
}

void GameSwipeState::InstallInteract() {
  accepting_ = true;
  TileComponent::onInteract = [this](TileComponent& tile) { OnPointerDown(tile); };
  TileComponent::onSwipeTile = [this](TileComponent& tile) { OnPointerEnter(tile); };
  TileComponent::onFinish = [this] { OnPointerFinish(); };
}

void GameSwipeState::RestoreInteract() {
  if (!accepting_) return;
  // Repeats only the gesture part of ResetData: the combo, the board's look and
  // isActiveItemInteractGem stay as they are.
  isActiveSpecialGem = false;
  context->tileSwap = nullptr;
  context->tileSelected = nullptr;
  listTileCanSwipe.clear();
  InstallInteract();
}

void GameSwipeState::RemoveInteract() {
  TileComponent::onInteract = nullptr;
  TileComponent::onSwipeTile = nullptr;
  TileComponent::onFinish = nullptr;
}

void GameSwipeState::OnPointerDown(TileComponent& tile) {
  // An empty optional never equals a cell's id, so a hole can never pass for the special gem.
  const std::optional<std::string> special = context->board().SpecialUGemId();
  isActiveSpecialGem = tile.GetStateTile() == StateTile::Special || (special && tile.UGemId() == *special);
  context->tileSelected = &tile;
  listTileCanSwipe = tile.GetTilesAround();
}

void GameSwipeState::OnPointerEnter(TileComponent& tile) {
  // Entering a cell turns the tap into a drag, so a release no longer fires the special gem, even
  // when no swap follows.
  isActiveSpecialGem = false;
  const bool canSwap = std::any_of(listTileCanSwipe.begin(), listTileCanSwipe.end(),
                                   [&](const Engine::Ref<TileComponent>& t) { return t.Get() == &tile; });
  TileComponent* selected = context->tileSelected.Get();
  if (canSwap && selected != nullptr) {
    context->tileSwap = &tile;
    context->SwapTiles(*selected, tile);
    ChangeStateCheckMerge();
    return;
  }
  // Input stays open with the callbacks in place. Lowering isActiveSwipe makes TilePointerHandler
  // drop the enters and the release left over from this drag, so no re-check starts from them.
  context->tileSelected = nullptr;
  context->tileSwap = nullptr;
  context->gamePlay().isActiveSwipe = false;
}

void GameSwipeState::OnPointerFinish() {
  TileComponent* selected = context->tileSelected.Get();
  if (!isActiveSpecialGem || selected == nullptr) {
    ChangeStateCheckMerge();
    return;
  }
  FireSpecialGem(*selected);
}

void GameSwipeState::ChangeStateCheckMerge() {
  // Input closes before the delay starts, so a second gesture during the wait can't schedule
  // another change, and RestoreInteract finds accepting_ false and leaves it closed.
  context->gamePlay().isActiveSwipe = false;
  RemoveInteract();
  accepting_ = false;
  timer.After(context->config().swipeToCheckMergeState, [this] { context->ChangeState(GamePlayState::CheckMerge); });
}

void GameSwipeState::FireSpecialGem(TileComponent& tile) {
  IBattleTutorial& tutorial = *context->gamePlay().tutorial;
  if (tutorial.CurrentTutorial() == GameBoard::TutorialGuideSwipe) tutorial.Next();
  DebugCustom::Log("Active Special gem");
  RemoveInteract();
  accepting_ = false;
  if (Engine::Runtime::HasCurrent()) {
    Engine::Runtime::Current().audio().Play(Engine::Sounds::kGemSpecial, Engine::AudioTrack::Effects);
  }
  // The skill equipped on the special gem fires once, shot from the tapped gem; none: nothing fires.
  GamePlay& gamePlay = context->gamePlay();
  gamePlay.tileSpecialUse = &tile;
  const BattleGemSkills* skills = gamePlay.gameObject().GetComponent<BattleGemSkills>();
  const IBattleGemSkills* source = skills != nullptr ? skills->source.get() : nullptr;
  // A missing component, a missing source and a gem id without a skill all end in null and skip
  // only the shot; the gem is still removed below.
  if (const BaseSkillGem* skill = source != nullptr ? source->GetSkillActive(tile.UGemId()) : nullptr) {
    DataActiveSkillGem data(0, TileList{&tile}, 1, 1);
    skill->ActiveGemSkill(*context->units, data);
  }
  // The stage mission on special gems counts the taps that fired one.
  if (auto* missions = gamePlay.gameObject().GetComponent<MissionManager>()) missions->totalClearGemSpecial += 1;
  tile.Child().RemoveChildTile();
  // Only the swipe lesson itself continues the flow without the Drop.
  if (tutorial.IsOnActiveTutorialSwipe()) return;
  timer.After(context->config().timeDelayAfterUseDiamond, [this] { context->ChangeState(GamePlayState::Drop); });
}

}  // namespace Vexlar
