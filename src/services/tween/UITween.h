#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Vexlar {

struct UITweenLoop {
  Engine::LoopType loopType = Engine::LoopType::Yoyo;
  int loopCount = -1;  // endless
};

// An interface tween set up on an element, played by the runtime's tween manager. Active() sets the
// start state, plays the tween (eased, looped when asked, onComplete at its end) and keeps it; it
// runs by itself when enabled with activeOnEnable, and a playing tween stops when disabled.
class UITweenBase : public Engine::Component {
 public:
  bool activeOnEnable = false;
  // The element to animate; this component's own object when unset.
  Engine::Ref<Engine::GameObject> target;
  Engine::Ease ease = Engine::Ease::Linear;
  float duration = 0.25f;
  std::function<void()> onComplete;
  float startValue = 0;
  float targetValue = 1;
  bool useLoop = false;
  UITweenLoop loopProperties;
  Engine::Tween currentTween;

  void Active();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Engine::GameObject& Target() const;
  // The kind's tween, after setting its start state; an inert handle when it has nothing to animate.
  virtual Engine::Tween MakeTween() = 0;
};

// The group opacity of the element (nothing without a CanvasGroup).
class UITweenFade : public UITweenBase {
 protected:
  Engine::Tween MakeTween() override;
};

// Anchored position from that of `start` to that of `end`.
class UITweenMove : public UITweenBase {
 public:
  Engine::Ref<Engine::RectTransform> start;
  Engine::Ref<Engine::RectTransform> end;

 protected:
  Engine::Tween MakeTween() override;
};

// Size from `startSize` to `endSize`.
class UITweenRectSize : public UITweenBase {
 public:
  Engine::Vec2 startSize;
  Engine::Vec2 endSize;

 protected:
  Engine::Tween MakeTween() override;
};

// Uniform scale from startValue to targetValue.
class UITweenScale : public UITweenBase {
 protected:
  Engine::Tween MakeTween() override;
};

// Plays several interface tweens together.
class UITweenGroup : public Engine::Component {
 public:
  bool activeOnEnable = false;
  std::vector<Engine::Ref<UITweenBase>> tween;

  void Active();
  void OnEnable() override;
};

}  // namespace Vexlar
