#pragma once

#include <cstdint>
#include <string_view>

#include "combat/units/UnitMath.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Vexlar {

// Small builders and animations the battle HUD's screens share. Everything is laid out in canvas
// pixels from the top left, under parents that cover the whole canvas, so a rectangle reads as it
// does on screen.
namespace Hud {

// A child with a rectangle whose top left is `position` and whose size is `size`.
Engine::GameObject& Box(Engine::GameObject& parent, std::string_view name, Engine::Vec2 position, Engine::Vec2 size);
// A child covering its parent.
Engine::GameObject& Cover(Engine::GameObject& parent, std::string_view name);
Engine::Image& AddImage(Engine::GameObject& object, std::string_view sprite, Engine::Color color = Engine::Color::White());
Engine::Text& AddText(Engine::GameObject& object, std::string text, float fontSize, Engine::Color color = Engine::Color::White());
// Lets a label shrink to fit its box (down to `minFontSize`, or a little over half its size when
// 0): for captions whose length depends on the language. Answers the label.
Engine::Text& BestFit(Engine::Text& label, float minFontSize = 0);
// The canvas point at the centre of an object's rectangle.
Engine::Vec2 CenterOf(const Engine::GameObject& object);

// A bar fill moving to `to` over `duration` (at once for 0); a new one replaces the running one.
void AnimateFill(Engine::Image& image, float to, float duration);
// A group's opacity to `alpha`; `loop` plays it there and back for ever. Replaces the running fade.
void FadeGroup(Engine::CanvasGroup& group, float alpha, float duration, bool loop = false);
// Fades the group out and switches its object off at the end.
void FadeOutAndHide(Engine::CanvasGroup& group, float duration);
// A text's colour pulsing between `from` and `to` for ever, or (Stop) back to `rest` at once.
void PulseColor(Engine::Graphic& graphic, Engine::Color from, Engine::Color to, float period);
void StopPulse(Engine::Graphic& graphic, Engine::Color rest);

// Plays a named effect sound when a runtime is running.
void PlaySound(std::string_view name);

}  // namespace Hud

// A unit's buff bar: lines its icons up from the left, in the order the buffs came, every frame
// (the buff handler only makes and removes them).
class BuffBarLayout : public Engine::Component {
 public:
  float spacing = 60;
  void Update(float dt) override;
};

// One floating number of the battle: "+N" for heals and mana, "-N" for damage, rising from where it
// appears (or, for the boss's damage, flying off to alternating sides), then fading away. Pooled:
// a finished number is switched off and reused.
class TextGamePlay : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> textShow;
  Engine::Color colorHeal{0.35f, 0.95f, 0.4f, 1};
  Engine::Color colorPhysic{1, 0.55f, 0.25f, 1};
  Engine::Color colorMagic{0.75f, 0.45f, 1, 1};
  Engine::Color colorMana{0.35f, 0.7f, 1, 1};
  float timeMoveText = 0.25f;
  // How many numbers were shown, for alternating the boss's damage left and right.
  static inline int32_t countShown = 0;

  // Where heal and mana numbers of the player start (its bars' icons), in canvas points.
  struct Anchors {
    Engine::Vec2 hpIcon;
    Engine::Vec2 manaIcon;
  };
  void ShowText(TypeText type, int32_t value, bool isPlayer, Engine::Vec2 at, const Anchors& anchors);
};

// Takes a free floating number from `layer` (a switched-off "TextGamePlay" child) or makes one.
// The battle's shared object pool takes this over later; the HUD only calls this.
TextGamePlay& TakeTextGamePlay(Engine::GameObject& layer);

}  // namespace Vexlar
