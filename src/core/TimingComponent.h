#pragma once

#include <memory>
#include <vector>

#include "core/Timer.h"
#include "engine/object/Component.h"
#include "engine/util/Signal.h"

namespace Vexlar {

// One delayed list of calls of a TimingComponent, as set up in a scene. Callbacks bound to an owner
// are skipped once that owner is gone.
class TimingElement {
 public:
  float delay = 0;
  Engine::Signal<> function;

  // Schedules the calls once, `delay` seconds from now, under a fresh tag. The calls are the ones
  // listed at this moment.
  std::shared_ptr<TimerElement> GetTimerElement(Timer& timer) const;
};

// Runs its timing elements after their delays. Each enable starts a fresh timer (whatever the
// previous one held is dropped) and, with activeOnEnable, schedules all elements at once; the timer
// advances every frame while the component is active and enabled.
class TimingComponent : public Engine::Component {
 public:
  Timer timer;
  bool activeOnEnable = false;
  std::vector<TimingElement> timingElement;

  // Schedules every timing element on `timer`.
  void Active();

  void OnEnable() override;
  void Update(float dt) override { timer.Update(dt); }
};

}  // namespace Vexlar
