/*
 * Climbs the parent links to the topmost object and hands that to DontDestroyOnLoad, so parents
 * and siblings are kept too.
 */
#include "lobby/widgets/DontDestroyObject.h"

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Vexlar {

void DontDestroyObject::Awake() {
  Engine::GameObject* root = &gameObject();
  while (root->parent() != nullptr) root = root->parent();
  Engine::Runtime::Current().scenes().DontDestroyOnLoad(*root);
}

}  // namespace Vexlar
