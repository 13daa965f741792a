/*
 * Keeps lists of tween handles on an object and kills them when it is disabled or destroyed. The
 * public calls find or add the object's TweenExtension, file the tween in one of its two lists and
 * hand it back for chaining. The component's callbacks then empty the lists.
 */
#include "services/tween/TweenExt.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace Vexlar {

namespace {

void KillAll(std::vector<Engine::Tween>& tweens) {
  // The handles move to a local list first, so a registration made during a Kill cannot disturb
  // the loop.
  auto list = std::move(tweens);
  tweens.clear();
  for (auto& t : list) t.Kill();
}

TweenExtension& ExtensionOf(Engine::GameObject& object) {
  if (auto* found = object.GetComponent<TweenExtension>()) return *found;
  return object.AddComponent<TweenExtension>();
}

void Register(std::vector<Engine::Tween>& list, const Engine::Tween& tween) {
  // Finished tweens are inert handles; drop them so the list does not grow for ever.
  std::erase_if(list, [](const Engine::Tween& t) { return !t.IsActive(); });
  list.push_back(tween);
}

}  // namespace

void TweenExtension::OnDisable() { KillAll(killOnDisable); }

void TweenExtension::OnDestroy() {
  KillAll(killOnDestroy);
  KillAll(killOnDisable);
}

Engine::Tween TweenExt::KillOnDestroy(Engine::Tween tween, Engine::Component& component) {
  Register(ExtensionOf(component.gameObject()).killOnDestroy, tween);
  return tween;
}

Engine::Tween TweenExt::KillOnDisable(Engine::Tween tween, Engine::Component& component) {
  return KillOnDisable(std::move(tween), component.gameObject());
}

Engine::Tween TweenExt::KillOnDisable(Engine::Tween tween, Engine::GameObject& object) {
  Register(ExtensionOf(object).killOnDisable, tween);
  return tween;
}

}  // namespace Vexlar
