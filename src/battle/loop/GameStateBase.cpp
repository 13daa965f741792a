/*
 * Holds a handler scope across the base entry; queued requests are applied once the outermost
 * scope closes.
 */
#include "battle/loop/GameStateBase.h"

#include "battle/loop/GamePlay.h"

namespace Vexlar {

void GameStateBase::Enter(GameContext& newContext) {
  GamePlay::HandlerScope scope(newContext.gamePlay());
  StateBase<GameContext>::Enter(newContext);
}

}  // namespace Vexlar
