/*
 * Runs one ring through fade-in, shrink and end. Show starts the fade, Update moves it on by frame
 * time and then shrinks the ring by the game clock, and either a touch or the end of the shrink
 * reports points through OnTouch. The ring does not hide itself at the end; its owner calls Hide.
 */
#include "lobby/home/TouchArena.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Vexlar {
namespace {

double Now() { return Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().gameTime() : 0; }

}  // namespace

void TouchArena::Show() {
  gameObject().SetActive(true);
  gameObject().transform().localScale = {scaleOrigin, scaleOrigin};
  canTouch = false;
  shrinking_ = false;
  appearing_ = true;
  appeared_ = 0;
  fadeFrom_ = imgRing ? imgRing->color.a : kHiddenAlpha;
}

void TouchArena::Hide() {
  SetAlpha(kHiddenAlpha);
  canTouch = false;
  appearing_ = false;
  shrinking_ = false;
  gameObject().SetActive(false);
}

int32_t TouchArena::PointsAt(float s) const {
  // Perfect is tested first, so a scale on the shared border counts as perfect; too early and too
  // late both give badPoint.
  if (s >= scaleValuePerfectEnd && s <= scaleValuePerfectStart) return perfectPoint;
  if (s >= scaleValuePerfectStart && s <= scaleValueGoodStart) return goodPoint;
  return badPoint;
}

float TouchArena::ScaleAt(double now) const {
  const auto elapsed = static_cast<float>(now - timeStartTouch);
  // Linear in time: from scale 2 to 1 over 1 s, the ring is at 1.5 after 0.5 s.
  return scaleOrigin - elapsed / timeScaleAndTouch * (scaleOrigin - scaleValueEnd);
}

void TouchArena::Update(float dt) {
  if (appearing_) {
    appeared_ += dt;
    const float t = timeAppear > 0 ? std::min(1.0f, appeared_ / timeAppear) : 1.0f;
    SetAlpha(fadeFrom_ + (1 - fadeFrom_) * t);
    if (t < 1) return;
    appearing_ = false;
    canTouch = true;
    shrinking_ = true;
    // The shrink is timed from the end of the fade and first drawn on the next frame.
    timeStartTouch = Now();
    return;
  }
  if (!shrinking_) return;
  const double now = Now();
  if (now - timeStartTouch >= timeScaleAndTouch) {
    shrinking_ = false;
    gameObject().transform().localScale = {scaleValueEnd, scaleValueEnd};
    if (OnTouch) OnTouch(0);
    return;
  }
  const float s = ScaleAt(now);
  gameObject().transform().localScale = {s, s};
}

void TouchArena::OnPointerDown(const Engine::PointerEventData&) {
  if (canTouch) Touch();
}

void TouchArena::Touch() {
  // Stops Update from also reporting 0 when the time runs out.
  shrinking_ = false;
  const int32_t points = PointsAt(ScaleAt(Now()));
  if (OnTouch) OnTouch(points);
}

void TouchArena::SetAlpha(float alpha) {
  if (Engine::Image* ring = imgRing.Get()) ring->color.a = alpha;
}

}  // namespace Vexlar
