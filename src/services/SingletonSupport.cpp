/*
 * Acts on the whole object carrying the component: whatever else sits on it is kept or destroyed
 * along with it.
 */
#include "services/SingletonSupport.h"

namespace Vexlar {

void SingletonSupport::SurviveSceneChanges(Engine::Component& component) {
  Engine::Runtime::Current().scenes().DontDestroyOnLoad(component.gameObject());
}

void SingletonSupport::RemoveDuplicate(Engine::Component& component) {
  Engine::GameObject& object = component.gameObject();
  object.SetActive(false);
  Engine::GameObject::Destroy(&object);
}

}  // namespace Vexlar
