#pragma once

#include "engine/input/PointerInput.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/util/Signal.h"

namespace Engine {

class RectTransform;

// A horizontal slider over its object's rectangle, the track: a press anywhere on it, and every
// drag of that press, set the value (0 at the track's left edge, 1 at its right, clamped) from the
// pointer's x. `fillRect` spans the track from the left up to the value and `handleRect` is centred
// on it; both are laid out again whenever the value changes. `onValueChanged` hears every change
// made by the pointer or by SetValue, never a value set to what it already was.
class Slider : public Component, public IPointerHandler {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  bool interactable = true;
  Signal<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value);
  // Shows `value` without telling the listeners (a screen showing a stored setting).
  void SetValueWithoutNotify(float value);
  // The value a pointer at `canvasPoint` means on this track.
  float ValueAt(Vec2 canvasPoint) const;
  bool IsDragging() const { return dragging_; }

  void Awake() override { Layout(); }
  void OnDisable() override { dragging_ = false; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

 private:
  bool Usable() const { return interactable && IsActiveAndEnabled(); }
  void Layout();

  float value_ = 0;
  bool dragging_ = false;
};

}  // namespace Engine
