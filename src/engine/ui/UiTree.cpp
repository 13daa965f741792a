/*
 * Collects the scene manager's root objects and sorts them by the order of their canvas; the sort
 * is stable, so roots with equal orders keep the sequence AllRoots gave them.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace Engine {

std::vector<GameObject*> RootsInDrawOrder() {
  std::vector<GameObject*> roots = Runtime::Current().scenes().AllRoots();
  auto order = [](GameObject* o) {
    const Canvas* c = o->GetComponent<Canvas>();
    return c != nullptr ? c->sortingOrder : 0;
  };
  std::stable_sort(roots.begin(), roots.end(), [&](GameObject* a, GameObject* b) { return order(a) < order(b); });
  return roots;
}

}  // namespace Engine
