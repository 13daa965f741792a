#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "services/sound/SoundManager.h"

namespace Engine {
class Graphic;
class Image;
}  // namespace Engine

namespace Vexlar {

// An on/off button: a press (its object's Button click, or Press()) runs only while `interactable`;
// it plays `interactSound` on the interface track (when set), calls `onPressed`, flips
// `currentState` and shows the new state. Enabling it shows its current state.
//
// Showing state v calls, in order, onStateChangeInverse(!v), onStateChange(v), then onStateTrue or
// onStateFalse; then, with `updateColor`, each colour target takes its active (v) or inactive
// colour, and with `updateSprite` each image its active or inactive sprite.
class ToggleButton : public Engine::Component {
 public:
  struct ColorUpdate {
    Engine::Ref<Engine::Graphic> target;
    Engine::Color active = Engine::Color::White();
    Engine::Color inactive = Engine::Color::White();
  };
  struct SpriteUpdate {
    Engine::Ref<Engine::Image> target;
    std::string active;
    std::string inactive;
  };

  bool interactable = true;
  SoundClip interactSound;
  bool currentState = true;

  std::function<void()> onPressed;
  std::function<void(bool)> onStateChangeInverse;
  std::function<void(bool)> onStateChange;
  std::function<void()> onStateTrue;
  std::function<void()> onStateFalse;
  bool updateColor = false;
  std::vector<ColorUpdate> colorUpdates;
  bool updateSprite = false;
  std::vector<SpriteUpdate> spriteUpdates;

  void Press();
  void ShowState(bool value);

  // Takes the clicks of a Button on its object, if there is one.
  void Awake() override;
  void OnEnable() override;

 protected:
  // What a press does once the sound has played; the plain toggle calls `onPressed` and flips.
  virtual void OnPressed();

 private:
  bool wired_ = false;
};

}  // namespace Vexlar
