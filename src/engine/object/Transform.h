#pragma once

#include "engine/math/Vec2.h"

namespace Engine {

class GameObject;

// Position, rotation (degrees, counter-clockwise) and scale of an object relative to its parent.
// World values are composed up the parent chain on demand; trees are shallow, so no caching.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec2 localPosition;
  float localRotation = 0;
  Vec2 localScale = Vec2::One();

  GameObject& gameObject() const { return owner_; }

  Vec2 position() const;                 // world position
  void SetPosition(Vec2 worldPosition);  // keeps the parent, changes localPosition
  Vec2 lossyScale() const;
  float rotation() const;

  // Maps a point from this object's local space to world space and back.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

 private:
  GameObject& owner_;
};

}  // namespace Engine
