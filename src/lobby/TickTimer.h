#pragma once

#include <string_view>

#include "services/Singleton.h"

namespace Vexlar {

// Once a second of game time, while the lobby is the active scene: pays regenerated energy and saves
// the profile when it changed (one commit for both), then posts TICK_TIMER. Survives scene changes.
class TickTimer : public SingletonDD<TickTimer> {
 public:
  static constexpr std::string_view SCENE_NAME = "LobbyNew";

  void Update(float dt) override;

  float timeCD = 1;
  double lastTimeTick = 0;
};

}  // namespace Vexlar
