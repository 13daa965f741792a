/*
 * Early returns gate the per-frame update, so the energy is settled before the tick is posted.
 */
#include "lobby/TickTimer.h"

#include "core/EventDispatcher.h"
#include "data/GameData.h"
#include "data/profile/PlayerData.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace Vexlar {

void TickTimer::Update(float /*dt*/) {
  Engine::Runtime& runtime = Engine::Runtime::Current();
  if (runtime.scenes().ActiveSceneName() != SCENE_NAME) return;
  const double now = runtime.gameTime();
  // The comparison is strict and restarts from the actual time: after a tick at 10.0, 11.0 is too
  // early, 11.02 fires, and the next needs more than 12.02.
  if (!(lastTimeTick < now - timeCD)) return;
  lastTimeTick = now;
  if (GameData* data = GameData::Instance(); data != nullptr && data->playerData() != nullptr)
    data->playerData()->TickEnergyAndSave();
  EventDispatcherExtension::PostEvent(*this, EventID::TICK_TIMER);
}

}  // namespace Vexlar
