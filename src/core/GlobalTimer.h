#pragma once

#include "core/Timer.h"
#include "services/Singleton.h"

namespace Vexlar {

// A timer that outlives any one screen object, advanced every frame while its object is active.
// The timer exists from the moment the component does, so code that makes the service through
// Instance() can schedule on it at once.
class GlobalTimer : public Singleton<GlobalTimer> {
 public:
  Timer timer;

  void Update(float dt) override { timer.Update(dt); }
};

}  // namespace Vexlar
