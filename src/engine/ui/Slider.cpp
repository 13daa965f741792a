/*
 * Maps the pointer's x along the track to a value and lays out the fill and handle from it.
 * Presses and drags both go through ValueAt and SetValue, and `dragging_` lets through only drags
 * whose press found the slider usable.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// NaN is caught first because clamp would pass it on, and as it never equals itself SetValue would
// notify every time.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void Slider::SetValue(float value) {
  const float v = Clamp01(value);
  // Compares the clamped value, so setting 1.5 on a slider already at 1 stays silent.
  if (v == value_) return;
  value_ = v;
  // Stored and laid out before the signal, so listeners see the slider in its new state.
  Layout();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamp01(value);
  Layout();
}

float Slider::ValueAt(Vec2 canvasPoint) const {
  const auto* track = gameObject().GetComponent<RectTransform>();
  if (track == nullptr) return value_;
  const Rect r = track->WorldRect();
  if (r.w <= 0) return value_;
  return Clamp01((canvasPoint.x - r.x) / r.w);
}

void Slider::Layout() {
  // Anchored to the track's fractions, so the pieces follow the track whatever its size.
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = {value_, 1};
    fill->anchoredPosition = {};
    fill->sizeDelta = {0, fill->sizeDelta.y};
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin = {value_, 0.5f};
    handle->anchorMax = {value_, 0.5f};
    handle->pivot = {0.5f, 0.5f};
    handle->anchoredPosition = {};
  }
}

void Slider::OnPointerDown(const PointerEventData& data) {
  if (!Usable()) return;
  dragging_ = true;
  SetValue(ValueAt(data.position));
}

void Slider::OnDrag(const PointerEventData& data) {
  if (!dragging_ || !Usable()) return;
  SetValue(ValueAt(data.position));
}

void Slider::OnPointerUp(const PointerEventData&) { dragging_ = false; }

}  // namespace Engine
