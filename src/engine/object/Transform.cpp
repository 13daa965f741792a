/*
 * Composes local position, rotation and scale up the parent chain on each call, so world values
 * follow a change to any ancestor. Points going out to world space climb from the object to its
 * root; points coming in undo the same steps from the root down.
 */
#include "engine/object/Transform.h"

#include <cmath>
#include <vector>

#include "engine/object/GameObject.h"

namespace Engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vec2 Rotate(Vec2 p, float degrees) {
  if (degrees == 0) return p;
  float c = std::cos(degrees * kDegToRad);
  float s = std::sin(degrees * kDegToRad);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}
}  // namespace

Vec2 Transform::TransformPoint(Vec2 p) const {
  for (const GameObject* o = &owner_; o != nullptr; o = o->parent()) {
    const Transform& t = o->transform();
    // Scale, then rotate, then move: with scale 2, rotation 90 and position (1, 0), the point (1,
    // 0) becomes (2, 0), (0, 2), then (1, 2).
    p = t.localPosition + Rotate(p * t.localScale, t.localRotation);
  }
  return p;
}

Vec2 Transform::InverseTransformPoint(Vec2 p) const {
  std::vector<const Transform*> chain;
  for (const GameObject* o = &owner_; o != nullptr; o = o->parent()) chain.push_back(&o->transform());
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform& t = **it;
    p = Rotate(p - t.localPosition, -t.localRotation);
    // An axis scaled to zero has no inverse, so its coordinate becomes 0 instead of a division by
    // zero.
    p = {t.localScale.x != 0 ? p.x / t.localScale.x : 0, t.localScale.y != 0 ? p.y / t.localScale.y : 0};
  }
  return p;
}

Vec2 Transform::position() const { return TransformPoint({0, 0}); }

void Transform::SetPosition(Vec2 world) {
  GameObject* parent = owner_.parent();
  localPosition = parent != nullptr ? parent->transform().InverseTransformPoint(world) : world;
}

// Multiplies axis by axis and leaves rotation out, so it is not exact below a turned object with
// unequal scales.
Vec2 Transform::lossyScale() const {
  Vec2 s = Vec2::One();
  for (const GameObject* o = &owner_; o != nullptr; o = o->parent()) s = s * o->transform().localScale;
  return s;
}

float Transform::rotation() const {
  float r = 0;
  for (const GameObject* o = &owner_; o != nullptr; o = o->parent()) r += o->transform().localRotation;
  return r;
}

}  // namespace Engine
