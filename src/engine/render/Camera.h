#pragma once

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"

namespace Engine {

// An orthographic camera looking at world space (y up). `orthographicSize` is half the visible
// height in world units; the view fills the 540 x 960 reference canvas. `shakeOffset` is added to
// the position while a camera shake runs.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color background{0.06f, 0.05f, 0.12f, 1};
  Vec2 shakeOffset;

  // The first active camera in hierarchy order, or null.
  static Camera* Main();

  Vec2 WorldToCanvas(Vec2 world) const;
  Vec2 CanvasToWorld(Vec2 canvas) const;
  float PixelsPerUnit() const;
};

}  // namespace Engine
