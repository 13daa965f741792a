#pragma once

#include "battle/loop/GameContext.h"
#include "core/State.h"
#include "core/Timer.h"

namespace Vexlar {

// The base of every battle state. Its entry counts as a running handler, so a request from outside
// the loop made during it waits until it returns (GamePlay::RequestChangeState). A state that waits
// owns `timer`, made anew on entry and advanced only while the state is current, so the delays of
// a visit die with the visit.
class GameStateBase : public StateBase<GameContext> {
 public:
  void Enter(GameContext& newContext) override;

 protected:
  void OnUpdate(float dt) override { timer.Update(dt); }
  void OnExit() override {}
  // Discards whatever an earlier visit left scheduled.
  void NewTimer() { timer = Timer(); }

  Timer timer;
};

}  // namespace Vexlar
