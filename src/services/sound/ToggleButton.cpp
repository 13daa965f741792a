/*
 * Keeps an on/off state, flips it on a click and shows it through callbacks, colours and sprites.
 * `Awake` wires the button, `Press` filters and sounds the click, and `OnPressed`, which a
 * subclass may replace, changes the state.
 */
#include "services/sound/ToggleButton.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Vexlar {

void ToggleButton::Awake() {
  // A second `Awake` must not add another handler, or one click would flip the state twice.
  if (wired_) return;
  if (auto* button = gameObject().GetComponent<Engine::Button>()) {
    button->onClick.Add(*this, [this] { Press(); });
    wired_ = true;
  }
}

void ToggleButton::OnEnable() { ShowState(currentState); }

void ToggleButton::Press() {
  if (!interactable) return;
  // Started before the flip, so a press that mutes the interface track does so after its click was
  // played.
  if (!interactSound.empty()) SoundManager::PlayMusic(interactSound);
  OnPressed();
}

void ToggleButton::OnPressed() {
  if (onPressed) onPressed();
  currentState = !currentState;
  ShowState(currentState);
}

void ToggleButton::ShowState(bool value) {
  if (onStateChangeInverse) onStateChangeInverse(!value);
  if (onStateChange) onStateChange(value);
  if (value && onStateTrue) onStateTrue();
  if (!value && onStateFalse) onStateFalse();
  if (updateColor) {
    for (const ColorUpdate& update : colorUpdates) {
      if (Engine::Graphic* target = update.target.Get()) target->color = value ? update.active : update.inactive;
    }
  }
  if (updateSprite) {
    for (const SpriteUpdate& update : spriteUpdates) {
      if (Engine::Image* target = update.target.Get()) target->sprite = value ? update.active : update.inactive;
    }
  }
}

}  // namespace Vexlar
