#pragma once

#include "engine/input/PointerInput.h"
#include "engine/object/Component.h"
#include "engine/util/Signal.h"

namespace Engine {

// A pressable interface element: a click (press and release over it) or ClickInvoke() runs
// onClick while it is interactable, active and enabled.
class Button : public Component, public IPointerHandler {
 public:
  bool interactable = true;
  Signal<> onClick;
  Signal<> onPress;    // pointer down
  Signal<> onRelease;  // pointer up, wherever it is released

  void ClickInvoke();
  bool IsPressedDown() const { return pressedDown_; }

  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnPointerClick(const PointerEventData&) override;
  void OnDisable() override { pressedDown_ = false; }

 private:
  bool Usable() const;
  bool pressedDown_ = false;
};

}  // namespace Engine
