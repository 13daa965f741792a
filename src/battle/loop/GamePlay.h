#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "battle/data/StageData.h"
#include "battle/loop/GameContext.h"
#include "battle/loop/GamePlayState.h"
#include "core/Timer.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/util/Signal.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

class GameBoard;
class GameConfig;
class GamePlayUI;
class GameSwipeState;
class IBattleTutorial;
class IBattleUnits;
class TileComponent;

// One battle: builds the board, runs the turn loop's state machine over one shared context, and
// takes the requests of the parts outside the loop. One per battle scene; `Instance()` is the live
// one (null once it is destroyed).
class GamePlay : public Engine::Component {
 public:
  GamePlay();
  ~GamePlay() override;

  // --- Scene fields (the battle scene sets them before the object is switched on) ---------------
  Engine::Ref<GameBoard> gameBoard;
  Engine::Ref<GameConfig> gameConfig;
  Engine::Ref<GamePlayUI> gamePlayUI;
  // The units and the running lesson; records and "no lesson" when the scene gives none.
  std::shared_ptr<IBattleUnits> units;
  std::shared_ptr<IBattleTutorial> tutorial;
  // The stage being played (the built-in default stage when the scene gives none).
  StageData stage = DefaultStageData();
  // The battle result takes over here, once, 3 s after End is entered (the missions install it).
  std::function<void(bool isWin)> onHandleRewardsEndGame;
  // Where the board's effects fly: the boss's hit point in the world, and the HUD's mana and HP
  // icons (interface objects). The combat sets them when it installs the HUD; unset, the effects
  // fly to points above the board.
  Engine::Ref<Engine::GameObject> TargetHitEnemy;
  Engine::Ref<Engine::GameObject> manaIconCanvas;
  Engine::Ref<Engine::GameObject> hpIconCanvas;

  // --- Run-time fields ------------------------------------------------------------------------
  Timer timer;                  // the battle's own timer, advanced every frame
  bool isActiveSwipe = false;   // a press that began on a cell is in progress
  bool isActiveItemInteractGem = false;  // a booster waits for a gem tap
  Engine::Ref<TileComponent> tileSpecialUse;  // the special gem the player last fired

  static GamePlay* Instance();
  // Reported when the battle asks for its lesson (the analytics fills them; each only if set).
  static inline std::function<void(const std::string&)> OnLogTutorialSwipe;
  static inline std::function<void(const std::string&)> OnLogTutorialUseSkill;
  // Reported once the battle's start data is in: (chapter level in decimal, stage id), and the design
  // ids of the gems in equipped slots 0..4 ("" for an empty slot) followed by the same two.
  static inline std::function<void(const std::string& chapter, const std::string& stage)> OnLogStagePlay;
  static inline std::function<void(const std::string&, const std::string&, const std::string&, const std::string&,
                                   const std::string&, const std::string& chapter, const std::string& stage)>
      OnLogSkillGemInGame;

  // --- Lifecycle ------------------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

  // --- Requests from outside the loop ---------------------------------------------------------
  // Boosters, companion skills, tutorial steps and delayed callbacks change the state through here.
  // Ignored once the outcome is decided (the End hand-off happens once). Made while a state is
  // being entered or a pointer handler runs, it is queued and applied when that handler returns,
  // so the running state is never torn down halfway.
  void RequestChangeState(GamePlayState stateRequest);
  // Reloads the current layout, then requests Swipe.
  void ResetBoard();
  // The player's physical hit on the boss with a scale; the damage the boss received.
  int32_t AttackBoss(float scaleValue);

  // --- Gem-targeting mode ---------------------------------------------------------------------
  // A booster that acts on a gem waits for a cell tap: the press of any cell (whatever its lock)
  // goes to `onTile`, and the swipe's drag and release handlers are detached meanwhile.
  void ActiveItemInteractGem(std::function<void(TileComponent&)> onTile);
  // Ends the mode, however it ends (the use done, cancelled, another booster). While Swipe has input
  // open its handlers come back, so the player can move again without a state change; the tap that
  // ended the mode does not go on as a gesture. Raises onOffActiveItem every time.
  void OffActiveItem();
  // The booster bar disarms its slots here.
  Engine::Signal<> onOffActiveItem;

  // Marks a handler (a state's entry, a pointer event) as running while it lives.
  class HandlerScope {
   public:
    explicit HandlerScope(GamePlay& gamePlay);
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

   private:
    Engine::Ref<GamePlay> gamePlay_;
  };
  bool InHandler() const { return handlerDepth_ > 0; }
  size_t PendingRequests() const { return pendingRequests_.size(); }

  // --- What the loop is doing -------------------------------------------------------------------
  bool IsRunning() const { return stateMachine_ != nullptr; }
  GamePlayState CurrentState() const;
  GameContext& context() { return *context_; }
  const GameContext& context() const { return *context_; }
  GameSwipeState& swipeState() { return *swipeState_; }

 private:
  void PlayGameWithStaticData();
  GameContext::Machine::States CreateStates();
  void SetupGameBoard();
  void FlushRequests();

  std::unique_ptr<GameContext::Machine> stateMachine_;
  std::unique_ptr<GameContext> context_;
  std::shared_ptr<GameSwipeState> swipeState_;
  int handlerDepth_ = 0;
  bool flushing_ = false;
  std::deque<GamePlayState> pendingRequests_;
  bool secondInstance_ = false;
};

}  // namespace Vexlar
