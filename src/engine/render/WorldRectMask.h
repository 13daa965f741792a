#pragma once

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"

namespace Engine {

// Clips the world drawables on this object and below it to a box of `size` world units centred on
// the object (scaled with it, never rotated): the board shows gems only inside its frame while new
// ones fall in from above. Nested masks clip to the overlap. Data only: the renderer reads it.
class WorldRectMask : public Component {
 public:
  Vec2 size{1, 1};

  // The box in world units, y up: x, y of the lower left corner.
  Rect WorldBox() const;
};

}  // namespace Engine
