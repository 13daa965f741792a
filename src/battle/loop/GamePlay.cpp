#include "battle/loop/GamePlay.h"

#include <string>
#include <utility>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/effects/BoardEffects.h"
#include "battle/input/GameSwipeState.h"
#include "battle/loop/BattleTutorial.h"
#include "battle/loop/BattleUnits.h"
#include "battle/loop/GameConfig.h"
#include "battle/loop/GameLoopStates.h"
#include "battle/loop/GameSeamStates.h"
#include "battle/loop/GameTurnBossState.h"
#include "battle/resolve/GameDropState.h"
#include "battle/resolve/GameMergeState.h"
#include "battle/resolve/MissionManager.h"
#include "engine/object/GameObject.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// The live battle; a handle, so it reads null once the battle is destroyed.
Engine::Ref<GamePlay>& LiveInstance() {
  static Engine::Ref<GamePlay> ins;
  return ins;
}

}  // namespace

GamePlay::GamePlay() = default;
GamePlay::~GamePlay() = default;

GamePlay* GamePlay::Instance() { return LiveInstance().Get(); }

void GamePlay::Awake() {
  if (GamePlay* live = Instance(); live != nullptr && live != this) {
    secondInstance_ = true;
    Engine::GameObject::Destroy(&gameObject());
    return;
  }
  LiveInstance() = this;
  timer = Timer();
  if (!tutorial) tutorial = std::make_shared<NoBattleTutorial>();
  if (!units) {
    // Nothing deals damage until the units exist, so any positive hit points serve.
    auto records = std::make_shared<BattleUnitRecords>();
    records->player.maxHp = 1;
    records->enemy.maxHp = 1;
    units = records;
  }
  const int32_t lesson = tutorial->StartBattleTutorial();
  if (lesson == GameBoard::TutorialGuideSwipe && OnLogTutorialSwipe) OnLogTutorialSwipe("swipe");
  if (lesson == GameBoard::TutorialUseBbSkill && OnLogTutorialUseSkill) OnLogTutorialUseSkill("use skill");
}

int32_t GamePlay::AttackBoss(float scaleValue) { return units ? units->AttackBoss(scaleValue) : 0; }

void GamePlay::Start() {
  if (secondInstance_) return;
  PlayGameWithStaticData();
}

void GamePlay::Update(float dt) {
  if (!stateMachine_) return;
  timer.Update(dt);
  stateMachine_->Update(dt);
}

void GamePlay::OnDestroy() {
  if (LiveInstance().Address() == this) LiveInstance() = nullptr;
  if (secondInstance_) return;
  // The hooks this battle installed must not outlive it.
  TileComponent::onInteract = nullptr;
  TileComponent::onSwipeTile = nullptr;
  TileComponent::onFinish = nullptr;
  GameContext::activeSkillBadTile.Clear();
  ChildTile::onTargetStrike = nullptr;
  onOffActiveItem.Clear();
  pendingRequests_.clear();
}

void GamePlay::PlayGameWithStaticData() {
  if (!gameBoard || !gameConfig) {
    DebugCustom::LogError("GamePlay: the battle scene gave no board or no GameConfig; the battle cannot start");
    return;
  }
  // The boss and the player come with the scene (the combat builds them from the stage's template).
  stateMachine_ = std::make_unique<GameContext::Machine>(CreateStates());
  context_ = std::make_unique<GameContext>(*stateMachine_, *units, *this);
  // The board's effects are taken from the battle's pool by name.
  BoardEffects::EnsurePool(gameObject());
  SetupGameBoard();
  // The board's opening animation is presentation; the loop does not wait for it.
  gameBoard->PlayVFXStartGame(0, [] {});
  context_->ChangeState(GamePlayState::Start);
}

GameContext::Machine::States GamePlay::CreateStates() {
  swipeState_ = std::make_shared<GameSwipeState>();
  // Clearing counts into the battle's missions from the first Merge on.
  MissionManager::Of(gameObject());
  GameContext::Machine::States states;
  states[GamePlayState::Start] = std::make_shared<GameStartState>();
  states[GamePlayState::Swipe] = swipeState_;
  states[GamePlayState::CheckMerge] = std::make_shared<GameCheckMergeState>();
  states[GamePlayState::Merge] = std::make_shared<GameMergeState>();
  states[GamePlayState::ReturnBack] = std::make_shared<GameReturnBackState>();
  states[GamePlayState::TurnBot] = std::make_shared<GameTurnBossState>();
  states[GamePlayState::Resolve] = std::make_shared<GameResolveState>();
  states[GamePlayState::ActiveBadTiles] = std::make_shared<GameActiveBadTilesState>();
  states[GamePlayState::Drop] = std::make_shared<GameDropState>();
  states[GamePlayState::CheckMap] = std::make_shared<GameCheckMapState>();
  states[GamePlayState::End] = std::make_shared<GameEndState>();
  return states;
}

void GamePlay::SetupGameBoard() {
  GameBoard& board = *gameBoard.Get();
  std::shared_ptr<IBattleTutorial> lesson = tutorial;
  board.currentTutorial = [lesson] { return lesson->CurrentTutorial(); };
  board.CreateMap();
  board.SetIndexMap();
}

GamePlayState GamePlay::CurrentState() const {
  if (!stateMachine_ || stateMachine_->currentState() == nullptr) return GamePlayState::Start;
  return stateMachine_->currentStateName();
}

void GamePlay::RequestChangeState(GamePlayState stateRequest) {
  const std::string name(ToString(stateRequest));
  if (!context_) return;
  if (context_->stateEndGame != StateEndGame::Continue || context_->HasHandedOff()) {
    DebugCustom::LogWarning("Log State " + name + " ignored: the battle has ended");
    return;
  }
  if (stateRequest == GamePlayState::Drop && CurrentState() == GamePlayState::Merge) {
    // A skill cast while clearing (a companion cast by a mana gem) asks the board to settle; Merge
    // goes on to Drop by itself once every group is cleared, so the request is not needed.
    DebugCustom::Log("Log State Drop dropped: Merge settles the board itself");
    return;
  }
  if (handlerDepth_ > 0) {
    pendingRequests_.push_back(stateRequest);
    return;
  }
  DebugCustom::Log("Log State " + name);
  context_->ChangeState(stateRequest);
}

void GamePlay::ResetBoard() {
  if (GameBoard* board = gameBoard.Get()) board->SetIndexMap();
  RequestChangeState(GamePlayState::Swipe);
}

void GamePlay::ActiveItemInteractGem(std::function<void(TileComponent&)> onTile) {
  isActiveItemInteractGem = true;
  TileComponent::onInteract = std::move(onTile);
  TileComponent::onSwipeTile = nullptr;
  TileComponent::onFinish = nullptr;
}

void GamePlay::OffActiveItem() {
  const bool wasActive = isActiveItemInteractGem;
  isActiveItemInteractGem = false;
  if (wasActive) {
    isActiveSwipe = false;
    if (swipeState_ && CurrentState() == GamePlayState::Swipe) swipeState_->RestoreInteract();
  }
  onOffActiveItem.Invoke();
}

void GamePlay::FlushRequests() {
  if (flushing_) return;
  flushing_ = true;
  while (!pendingRequests_.empty() && handlerDepth_ == 0) {
    GamePlayState next = pendingRequests_.front();
    pendingRequests_.pop_front();
    RequestChangeState(next);
  }
  flushing_ = false;
}

GamePlay::HandlerScope::HandlerScope(GamePlay& gamePlay) : gamePlay_(&gamePlay) { ++gamePlay.handlerDepth_; }

GamePlay::HandlerScope::~HandlerScope() {
  GamePlay* gamePlay = gamePlay_.Get();
  if (gamePlay == nullptr) return;
  if (--gamePlay->handlerDepth_ == 0) gamePlay->FlushRequests();
}

}  // namespace Vexlar
