#pragma once

#include <vector>

namespace Engine {

class GameObject;

// Root objects in drawing order: by the sortingOrder of their Canvas (none counts as 0), then in
// hierarchy order. Hit testing walks the same order backwards, so what is drawn on top is hit first.
std::vector<GameObject*> RootsInDrawOrder();

}  // namespace Engine
