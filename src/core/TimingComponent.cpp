/*
 * Schedules each configured call once on the component's own timer, on enable or on request.
 */
#include "core/TimingComponent.h"

namespace Vexlar {

std::shared_ptr<TimerElement> TimingElement::GetTimerElement(Timer& timer) const {
  return timer.After(delay, [calls = function]() mutable { calls.Invoke(); }, false, "");
}

void TimingComponent::Active() {
  for (const TimingElement& element : timingElement) element.GetTimerElement(timer);
}

void TimingComponent::OnEnable() {
  // Drops calls still pending from an earlier enable.
  timer = Timer();
  if (activeOnEnable) Active();
}

}  // namespace Vexlar
