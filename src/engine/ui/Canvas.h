#pragma once

#include "engine/object/Component.h"

namespace Engine {

// Marks the root of an interface tree. Root canvases are drawn (and hit) in increasing
// `sortingOrder`, hierarchy order breaking ties; popups and overlays use higher orders.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
};

}  // namespace Engine
