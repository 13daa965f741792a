#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// Named factories of object trees (what a prefab is in a scene editor). A builder makes the tree
// under the parent it is given and sets every field; the new objects wake only once the whole tree
// exists, as they would when loaded from a file.
class Templates {
 public:
  using Builder = std::function<GameObject&(GameObject* parent)>;

  static void Register(std::string name, Builder builder);
  static void Unregister(std::string_view name);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();

  // Builds the template under `parent` (null: a root of the active scene). Null, with an error in
  // the log, when no template has that name.
  static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
};

}  // namespace Engine
