#include "engine/skeleton/Affine2.h"

#include "engine/object/Transform.h"

namespace Engine {

Affine2 Affine2::FromTransform(const Transform& transform) {
  // The chain is affine, so three mapped points give it exactly.
  Vec2 origin = transform.TransformPoint({0, 0});
  Vec2 ex = transform.TransformPoint({1, 0}) - origin;
  Vec2 ey = transform.TransformPoint({0, 1}) - origin;
  return {ex.x, ey.x, ex.y, ey.y, origin.x, origin.y};
}

}  // namespace Engine
