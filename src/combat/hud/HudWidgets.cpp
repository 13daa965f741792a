/*
 * Holds the building blocks shared by the battle's screens: functions that create boxes, images
 * and texts, helpers that animate them, the row layout for buff icons and the floating numbers.
 * The animation helpers use the address of the changed field as the tween's id, so starting one
 * replaces only the tween on that same field. Floating numbers are reused: TakeTextGamePlay hands
 * out an inactive one, ShowText activates and animates it, and the end of its fade makes it
 * inactive and free again.
 */
#include "combat/hud/HudWidgets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Vexlar {

namespace Hud {

Engine::GameObject& Box(Engine::GameObject& parent, std::string_view name, Engine::Vec2 position, Engine::Vec2 size) {
  Engine::GameObject& object = Engine::GameObject::Create(std::string(name), &parent);
  auto& rect = object.AddComponent<Engine::RectTransform>();
  // Anchors and pivot all lie in the parent's top left corner, so position is the distance of the
  // box's own corner from there, with y down.
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.pivot = {0, 0};
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

Engine::GameObject& Cover(Engine::GameObject& parent, std::string_view name) {
  Engine::GameObject& object = Engine::GameObject::Create(std::string(name), &parent);
  object.AddComponent<Engine::RectTransform>().Stretch();
  return object;
}

Engine::Image& AddImage(Engine::GameObject& object, std::string_view sprite, Engine::Color color) {
  auto& image = object.AddComponent<Engine::Image>();
  image.sprite = std::string(sprite);
  image.color = color;
  // Pictures let presses through unless the caller turns this on.
  image.raycastTarget = false;
  return image;
}

Engine::Text& AddText(Engine::GameObject& object, std::string text, float fontSize, Engine::Color color) {
  auto& label = object.AddComponent<Engine::Text>(std::move(text));
  label.fontSize = fontSize;
  label.bold = true;
  label.wrap = false;
  label.color = color;
  return label;
}

Engine::Text& BestFit(Engine::Text& label, float minFontSize) {
  label.bestFit = true;
  // Much below half its size a caption stops reading as the same kind of label.
  label.minFontSize = minFontSize > 0 ? minFontSize : std::max(12.0f, std::floor(label.fontSize * 0.55f));
  return label;
}

Engine::Vec2 CenterOf(const Engine::GameObject& object) {
  const auto* rect = object.GetComponent<Engine::RectTransform>();
  // An object without a rectangle counts as lying at the origin.
  return rect != nullptr ? rect->WorldRect().Center() : Engine::Vec2{};
}

void AnimateFill(Engine::Image& image, float to, float duration) {
  Engine::TweenManager& tweens = Engine::Runtime::Current().tweens();
  // The fill's own id, so a colour pulse on the same image keeps running.
  tweens.Kill(static_cast<const void*>(&image.fillAmount));
  // Tested after the kill, so an older slide cannot move the fill away from the value set here.
  if (duration <= 0) {
    image.fillAmount = to;
    return;
  }
  Engine::Ref<Engine::Image> ref(&image);
  tweens.To([ref] { return ref ? ref->fillAmount : 0.0f; }, [ref](float v) { if (ref) ref->fillAmount = v; }, to,
            duration)
      .SetEase(Engine::Ease::OutQuad)
      .SetId(static_cast<const void*>(&image.fillAmount))
      .SetTarget(&image);
}

void FadeGroup(Engine::CanvasGroup& group, float alpha, float duration, bool loop) {
  Engine::TweenManager& tweens = Engine::Runtime::Current().tweens();
  tweens.Kill(static_cast<const void*>(&group.alpha));
  Engine::Tween fade = Engine::Tweens::Fade(group, alpha, duration).SetId(static_cast<const void*>(&group.alpha));
  // An endless fade swings between the starting alpha and the given one until another FadeGroup on
  // the same group kills it.
  if (loop) fade.SetLoops(-1, Engine::LoopType::Yoyo);
}

void FadeOutAndHide(Engine::CanvasGroup& group, float duration) {
  Engine::Ref<Engine::CanvasGroup> ref(&group);
  FadeGroup(group, 0, duration);
  Engine::Runtime::Current().tweens().DelayedCall(duration, [ref] {
    // A fade-in started meanwhile owns the overlay now.
    if (ref && ref->alpha <= 0) ref->gameObject().SetActive(false);
  }, &group);
}

void PulseColor(Engine::Graphic& graphic, Engine::Color from, Engine::Color to, float period) {
  Engine::TweenManager& tweens = Engine::Runtime::Current().tweens();
  tweens.Kill(static_cast<const void*>(&graphic.color));
  // The tween starts from the colour it finds, so this fixes one end of the pulse even if an
  // earlier pulse was stopped halfway.
  graphic.color = from;
  Engine::Tweens::Tint(graphic, to, period)
      .SetLoops(-1, Engine::LoopType::Yoyo)
      .SetId(static_cast<const void*>(&graphic.color));
}

void StopPulse(Engine::Graphic& graphic, Engine::Color rest) {
  Engine::Runtime::Current().tweens().Kill(static_cast<const void*>(&graphic.color));
  // The kill leaves the colour wherever the pulse was, so it has to be set back explicitly.
  graphic.color = rest;
}

void PlaySound(std::string_view name) {
  if (Engine::Runtime::HasCurrent()) Engine::Runtime::Current().audio().Play(name, Engine::AudioTrack::Effects);
}

}  // namespace Hud

// Places the icons anew every frame, so icons can be added, hidden or removed without telling the
// bar. Inactive children take no place: three active icons stand at 0, spacing and 2 * spacing,
// whatever lies between them.
void BuffBarLayout::Update(float /*dt*/) {
  float x = 0;
  for (const auto& child : gameObject().children()) {
    auto* rect = child->GetComponent<Engine::RectTransform>();
    if (rect == nullptr || !child->activeSelf()) continue;
    rect->anchorMin = rect->anchorMax = {0, 0.5f};
    rect->pivot = {0, 0.5f};
    rect->anchoredPosition = {x, 0};
    x += spacing;
  }
}

namespace {

// How far numbers travel, in canvas pixels (y grows downwards, so rising is negative).
constexpr float kRise = 100;
constexpr Engine::Vec2 kBossDamageFlight{125, -125};
constexpr float kShakeTime = 0.1f;
constexpr float kHoldTime = 0.5f;
constexpr float kFadeTime = 0.2f;
constexpr float kFontSize = 30;

}  // namespace

// Sets the colour, text and path by type, then restarts the object from a clean state. Heals and
// mana rise straight up; damage rises over the player but flies off sideways from the boss.
void TextGamePlay::ShowText(TypeText type, int32_t value, bool isPlayer, Engine::Vec2 at, const Anchors& anchors) {
  Engine::Text* text = textShow.Get();
  auto* rect = gameObject().GetComponent<Engine::RectTransform>();
  if (text == nullptr || rect == nullptr) return;
  Engine::Vec2 start = at;
  Engine::Vec2 end = at;
  switch (type) {
    case TypeText::TextHeal:
      if (isPlayer) start = anchors.hpIcon;
      text->color = colorHeal;
      text->text = "+" + std::to_string(value);
      end = {start.x, start.y - kRise};
      break;
    case TypeText::TextMana:
      // Mana starts at the player's icon whatever isPlayer and the given point say.
      start = anchors.manaIcon;
      text->color = colorMana;
      text->text = "+" + std::to_string(value);
      end = {start.x, start.y - kRise};
      break;
    case TypeText::TextDamagePhysic:
    case TypeText::TextDamageMagic: {
      text->color = type == TypeText::TextDamagePhysic ? colorPhysic : colorMagic;
      text->text = "-" + std::to_string(value);
      if (isPlayer) {
        end = {start.x, start.y - kRise};
      } else {
        // Successive hits fan out as the count alternates between even and odd: from (270, 235) an
        // even count flies to (145, 110), an odd one to (395, 110).
        const float side = countShown % 2 == 0 ? -1.0f : 1.0f;
        end = {start.x + side * kBossDamageFlight.x, start.y + kBossDamageFlight.y};
      }
      break;
    }
  }
  ++countShown;

  Engine::TweenManager& tweens = Engine::Runtime::Current().tweens();
  // The object may still carry tweens from its last use, and the old fade's end would hide the new
  // number too early.
  tweens.KillAll(gameObject());
  rect->anchoredPosition = start;
  gameObject().transform().localScale = {1, 1};
  text->SetAlpha(1);
  gameObject().SetActive(true);

  Engine::Ref<TextGamePlay> self(this);
  Engine::Tweens::MoveAnchored(*rect, end, timeMoveText).SetEase(Engine::Ease::OutQuad);
  // Two yoyo loops of half the time each: up to 1.25 and back to 1 within 0.1 s.
  Engine::Tweens::Scale(gameObject(), 1.25f, kShakeTime / 2).SetLoops(2, Engine::LoopType::Yoyo);
  // The fade waits for the move and a further 0.5 s, then takes 0.2 s. Becoming inactive is also
  // what returns the number to the pool.
  Engine::Tweens::Fade(*text, 0, kFadeTime).SetDelay(timeMoveText + kHoldTime).OnComplete([self] {
    if (self) self->gameObject().SetActive(false);
  });
}

// Being inactive is the only mark of a free number, and the one returned is still inactive.
// ShowText must therefore be called on it before the next one is taken, or the same object comes
// back.
TextGamePlay& TakeTextGamePlay(Engine::GameObject& layer) {
  for (const auto& child : layer.children()) {
    if (child->activeSelf() || child->name() != "TextGamePlay") continue;
    if (auto* number = child->GetComponent<TextGamePlay>()) return *number;
  }
  Engine::GameObject& object = Hud::Box(layer, "TextGamePlay", {}, {160, 40});
  // Centred, so the number appears around its starting point and its scaling does not shift it.
  object.GetComponent<Engine::RectTransform>()->pivot = {0.5f, 0.5f};
  auto& number = object.AddComponent<TextGamePlay>();
  number.textShow = &Hud::AddText(object, "", kFontSize);
  object.SetActive(false);
  return number;
}

}  // namespace Vexlar
