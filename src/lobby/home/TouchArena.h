#pragma once

#include <cstdint>
#include <functional>

#include "engine/input/PointerInput.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class Image;
}

namespace Vexlar {

// One ring of the touch mini-game. Shown, it fades in over `timeAppear`, then becomes touchable and
// shrinks linearly from `scaleOrigin` to `scaleValueEnd` over `timeScaleAndTouch`. A touch scores by
// the scale at that moment: perfect inside [scaleValuePerfectEnd, scaleValuePerfectStart], good up to
// `scaleValueGoodStart`, bad otherwise; a shrink that ends untouched reports 0. It stays touchable
// (and a later touch scores again, by the same rule) until it is hidden. Driven by frame time.
class TouchArena : public Engine::Component, public Engine::IPointerHandler {
 public:
  static constexpr float kHiddenAlpha = 0.4f;

  std::function<void(int32_t points)> OnTouch;
  float timeLife = 1;
  double timeStartTouch = 0;  // game time when the shrink began
  float timeAppear = 0.15f;
  float timeScaleAndTouch = 0.85f;
  float scaleOrigin = 2.222f;
  float scaleValuePerfectStart = 1.075f;
  float scaleValuePerfectEnd = 0.925f;
  float scaleValueGoodStart = 1.6f;
  float scaleValueEnd = 0.7f;
  Engine::Ref<Engine::Image> imgRing;
  int32_t perfectPoint = 5;
  int32_t goodPoint = 3;
  int32_t badPoint = 1;
  bool canTouch = false;

  void Show();
  void Hide();
  // What a touch at scale `s` scores.
  int32_t PointsAt(float s) const;
  // The scale the shrink has reached at game time `now`.
  float ScaleAt(double now) const;
  bool IsShrinking() const { return shrinking_; }

  void Update(float dt) override;
  void OnPointerDown(const Engine::PointerEventData& event) override;

 private:
  void Touch();
  void SetAlpha(float alpha);

  bool appearing_ = false;
  bool shrinking_ = false;
  float appeared_ = 0;  // seconds into the fade
  float fadeFrom_ = kHiddenAlpha;
};

}  // namespace Vexlar
