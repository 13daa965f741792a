#pragma once

namespace Vexlar {

// A damped spring pulling `x` towards `target`, advanced once a frame by its owner with the frame
// time (semi-implicit: the new velocity moves x). Stiffness k, damping d.
struct Spring {
  float x = 0;
  float k = 0;
  float d = 0;
  float target = 0;
  float v = 0;
  float origin = 0;

  Spring() = default;
  Spring(float x, float k, float d, float target) : x(x), k(k), d(d), target(target), origin(x) {}

  void Update(float dt) {
    v += dt * (-k * (x - target) - d * v);
    x += dt * v;
  }
  // Kicks the spring: new stiffness and damping, and `force` added to x.
  void Pull(float force, float stiffness, float damping) {
    k = stiffness;
    d = damping;
    x += force;
  }
  float GetValue() const { return x; }
  void ResetValue() {
    x = target;
    v = 0;
  }
};

}  // namespace Vexlar
