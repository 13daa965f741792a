/*
 * Keeps a scene's root objects in order and passes their ownership in and out, updating each
 * object's scene link and touching the shared update list at every change.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace Engine {

Scene::~Scene() = default;

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> object) {
  // Taken before the move below empties the pointer; object must not be null.
  GameObject& ref = *object;
  object->scene_ = this;
  object->parent_ = nullptr;
  roots_.push_back(std::move(object));
  GameObject::TouchUpdateList();
  return ref;
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
  // Not a root of this scene: nothing changes.
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  GameObject::TouchUpdateList();
  owned->scene_ = nullptr;
  return owned;
}

GameObject* Scene::FindRoot(const std::string& name) const {
  for (const auto& r : roots_) {
    if (r->name() == name) return r.get();
  }
  return nullptr;
}

}  // namespace Engine
