#pragma once

#include <functional>
#include <string_view>

namespace Engine {
class Component;
}

namespace Vexlar {

// Delayed calls owned by a component. The calls wait on a small hidden component of the component's
// object (one per object, holding a Timer advanced every frame while the object is active), so they
// die with the object; a call whose component was destroyed on its own is skipped.
//
// A call is named by its task: invoking a task that is already pending for the same component
// replaces it (the delay starts again), and cancelling drops it unfired. An empty task is never
// replaced or cancelled.
struct InvokeHelper {
  static void InvokeExtension(Engine::Component& component, std::string_view task, std::function<void()> call,
                              float delay);
  static void CancelInvokeExtension(Engine::Component& component, std::string_view task);
};

}  // namespace Vexlar
