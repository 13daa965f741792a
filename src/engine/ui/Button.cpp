/*
 * Turns pointer events into signals: a press is remembered so that its release is still reported
 * if `interactable` is switched off in between, while a click checks usability afresh.
 */
#include "engine/ui/Button.h"

namespace Engine {

bool Button::Usable() const { return interactable && IsActiveAndEnabled(); }

void Button::ClickInvoke() {
  if (Usable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!Usable()) return;
  pressedDown_ = true;
  onPress.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
  if (!pressedDown_) return;
  pressedDown_ = false;
  onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { ClickInvoke(); }

}  // namespace Engine
