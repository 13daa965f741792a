/*
 * Drives the object's localScale from two sources: a spring that Active() disturbs, and short
 * press and release tweens started by pointer events. Update writes the spring's scale first and
 * the tweeners then overwrite it, so that order matters. isInteracting remembers a press that has
 * begun, so leaving and re-entering the button replays the release and the press.
 */
#include "services/tween/SpringButton.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"

namespace Vexlar {

namespace {
constexpr float kPressedScale = 1.1f;
constexpr float kPressSeconds = 0.2f;
constexpr float kReleaseSeconds = 0.5f;
}  // namespace

void SpringButton::Awake() { spring = Spring(1, 100, 10, 1); }

void SpringButton::Active() {
  // Adds to x and leaves v alone, so calls in quick succession build up. From rest with the
  // defaults, x goes from 1 to 1.1; a following Update with dt 0.1 gives v = -1 and x = 1.0.
  spring.k = stiffness;
  spring.d = dampening;
  spring.x += pullForce;
}

void SpringButton::Update(float dt) {
  spring.Update(dt);
  SetScale(spring.GetValue());
  // The engine has no separate unscaled clock: game time is the only frame time.
  if (down_tweener) down_tweener->Update(dt);
  if (up_tweener) up_tweener->Update(dt);
}

void SpringButton::OnDisable() {
  down_tweener.reset();
  up_tweener.reset();
  spring.ResetValue();
  transform().localScale = Engine::Vec2::One();
}

bool SpringButton::Interactable() const {
  const auto* button = gameObject().GetComponent<Engine::Button>();
  return button == nullptr || button->interactable;
}

void SpringButton::SetScale(float value) { transform().localScale = originScale * value; }

void SpringButton::StartPress() {
  down_tweener.emplace(SimpleTween::Create(1, kPressedScale, kPressSeconds, [this](float v) { SetScale(v); },
                                           EaseType::OutBack));
}

void SpringButton::StartRelease() {
  up_tweener.emplace(SimpleTween::Create(kPressedScale, 1, kReleaseSeconds, [this](float v) { SetScale(v); },
                                         EaseType::OutBack));
}

void SpringButton::OnPointerDown(const Engine::PointerEventData&) {
  if (!Interactable()) return;
  // An up tweener left in place would overwrite the press scale, since Update runs it last.
  up_tweener.reset();
  StartPress();
  isInteracting = true;
}

void SpringButton::OnPointerUp(const Engine::PointerEventData&) {
  if (!Interactable()) return;
  down_tweener.reset();
  // A release tweener already there was started when the pointer left; let it run on.
  if (!up_tweener) StartRelease();
  isInteracting = false;
}

void SpringButton::OnPointerExit(const Engine::PointerEventData&) {
  if (!isInteracting) return;
  down_tweener.reset();
  StartRelease();
}

void SpringButton::OnPointerEnter(const Engine::PointerEventData&) {
  if (!isInteracting) return;
  up_tweener.reset();
  StartPress();
}

}  // namespace Vexlar
