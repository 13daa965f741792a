#pragma once

#include <optional>

#include "engine/input/PointerInput.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "services/tween/SimpleTween.h"
#include "services/tween/Spring.h"

namespace Vexlar {

// The press feel of a button: its scale grows while pressed and settles back with an overshoot on
// release, and Active() gives it a springy wobble. Put it on the button's object; presses count only
// while that object's Button (if any) is interactable. While a press or release tweener is present
// (a finished one stays until the next press drops it) it decides the scale, over the spring.
class SpringButton : public Engine::Component, public Engine::IPointerHandler {
 public:
  float pullForce = 0.1f;
  float stiffness = 100;
  float dampening = 10;
  Engine::Vec2 originScale{1, 1};

  Spring spring;
  bool isInteracting = false;
  std::optional<SimpleTweener> down_tweener;
  std::optional<SimpleTweener> up_tweener;

  void Active();

  void Awake() override;
  void Update(float dt) override;
  void OnDisable() override;

  void OnPointerDown(const Engine::PointerEventData&) override;
  void OnPointerUp(const Engine::PointerEventData&) override;
  void OnPointerEnter(const Engine::PointerEventData&) override;
  void OnPointerExit(const Engine::PointerEventData&) override;

 private:
  bool Interactable() const;
  void StartPress();
  void StartRelease();
  void SetScale(float value);
};

}  // namespace Vexlar
