#pragma once

#include <cmath>

#include "engine/math/Vec2.h"

namespace Engine {

class Transform;

// A 2D affine map [a b x; c d y]: bone world transforms, and the object-to-target map used when a
// skeleton or emitter turns its pose into triangles. Composition keeps shear, so a rotated child
// of a non-uniformly scaled parent still lands where the parent chain says.
struct Affine2 {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float x = 0;
  float y = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
  // The linear part only (directions and velocities).
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  Vec2 Translation() const { return {x, y}; }

  // This map after `inner` (inner first, then this).
  Affine2 operator*(const Affine2& inner) const {
    return {a * inner.a + b * inner.c, a * inner.b + b * inner.d, c * inner.a + d * inner.c,
            c * inner.b + d * inner.d, a * inner.x + b * inner.y + x, c * inner.x + d * inner.y + y};
  }

  // Direction of the local x axis, in degrees counter-clockwise.
  float RotationDegrees() const { return std::atan2(c, a) * 57.29577951308232f; }
  // Square root of the area scale: one number for sizes that have no direction (particles).
  float UniformScale() const { return std::sqrt(std::fabs(a * d - b * c)); }

  // Scale, then rotate, then translate: the order Transform and bones both use.
  static Affine2 FromTrs(Vec2 position, float rotationDegrees, Vec2 scale) {
    float rad = rotationDegrees * 0.017453292519943295f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, position.x, position.y};
  }

  // The world map of an object's transform (the parent chain composed).
  static Affine2 FromTransform(const Transform& transform);
};

}  // namespace Engine
