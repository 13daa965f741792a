#pragma once

#include <string>
#include <typeinfo>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Vexlar {

// What the singleton kinds share: finding an instance in the loaded scenes, making a host object
// named after the class, keeping an object across scene changes and removing a duplicate.
struct SingletonSupport {
  // The first live component of type T on an active object, active scene first, then the
  // persistent roots, in hierarchy order. Components already torn down (a scene being unloaded
  // tears down all its objects before freeing them) are passed over.
  template <typename T>
  static T* FindInScenes() {
    T* found = nullptr;
    for (Engine::GameObject* root : Engine::Runtime::Current().scenes().AllRoots()) {
      root->Walk([&found](Engine::GameObject& object) {
        if (found != nullptr || !object.activeInHierarchy()) return false;
        for (const auto& component : object.components()) {
          auto* candidate = dynamic_cast<T*>(component.get());
          if (candidate != nullptr && candidate->IsAlive()) {
            found = candidate;
            break;
          }
        }
        return found == nullptr;
      });
      if (found != nullptr) break;
    }
    return found;
  }

  // A new root object named after T carrying a T.
  template <typename T>
  static T& MakeHost(const std::string& name) {
    return Engine::GameObject::Create(name).AddComponent<T>();
  }

  // Moves the root of the component's object into the persistent scene.
  static void SurviveSceneChanges(Engine::Component& component);
  // Deactivates the duplicate's object at once (so neither it nor anything on it is enabled or
  // updated again) and destroys it at the end of the frame.
  static void RemoveDuplicate(Engine::Component& component);
};

}  // namespace Vexlar
