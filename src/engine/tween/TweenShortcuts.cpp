/*
 * Builds property tweens by pairing a getter with a setter and handing both to the current
 * runtime's tween manager. Most shortcuts go through Animate and supply only a lambda that returns
 * a reference to the field; Move passes its own pair of closures. No state is kept here: the
 * closures carry a handle to the object, and the returned tween is the caller's to configure
 * further.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Tweens {

namespace {

// Looked up on each call and not cached, so a tween goes to whichever runtime is current when it
// is created.
TweenManager& Manager() { return Runtime::Current().tweens(); }

// A property of `owner` reached through `access`. The handle is checked again on every call, though
// the tween's target already stops it, so a property tween never reaches into a freed object.
template <typename Owner, typename T, typename Access>
Tween Animate(Owner& owner, T to, float duration, Access access) {
  // Both closures copy this handle because they outlive the call; a captured reference to `owner`
  // would dangle once the object is destroyed.
  Ref<Owner> ref(&owner);
  auto get = [ref, access]() -> T {
    Owner* o = ref.Get();
    return o != nullptr ? access(*o) : T{};
  };
  auto set = [ref, access](T value) {
    if (Owner* o = ref.Get()) access(*o) = value;
  };
  return Manager().To(std::function<T()>(get), std::function<void(T)>(set), to, duration).SetTarget(&owner);
}

}  // namespace

Tween Move(GameObject& object, Vec2 to, float duration) {
  // World position has no field to point at; it goes through the transform's getter and setter.
  Ref<GameObject> ref(&object);
  return Manager()
      .To(
          [ref]() {
            GameObject* o = ref.Get();
            return o != nullptr ? o->transform().position() : Vec2{};
          },
          [ref](Vec2 value) {
            if (GameObject* o = ref.Get()) o->transform().SetPosition(value);
          },
          to, duration)
      .SetTarget(&object);
}

Tween MoveLocal(GameObject& object, Vec2 to, float duration) {
  // The explicit Vec2& return type matters: without it the lambda would return a copy, and the
  // setter would assign to a temporary and leave the object unmoved.
  return Animate(object, to, duration, [](GameObject& o) -> Vec2& { return o.transform().localPosition; });
}

Tween MoveLocalX(GameObject& object, float x, float duration) {
  // Only x is written, so a MoveLocalY can run on the same object at the same time.
  return Animate(object, x, duration, [](GameObject& o) -> float& { return o.transform().localPosition.x; });
}

Tween MoveLocalY(GameObject& object, float y, float duration) {
  return Animate(object, y, duration, [](GameObject& o) -> float& { return o.transform().localPosition.y; });
}

Tween Scale(GameObject& object, Vec2 to, float duration) {
  return Animate(object, to, duration, [](GameObject& o) -> Vec2& { return o.transform().localScale; });
}

Tween Scale(GameObject& object, float to, float duration) { return Scale(object, Vec2{to, to}, duration); }

Tween Rotate(GameObject& object, float degrees, float duration) {
  // The angle is blended as a plain number with no wrap at 360: going from 350 to 10 turns back
  // through 340 degrees, not forward through 20.
  return Animate(object, degrees, duration, [](GameObject& o) -> float& { return o.transform().localRotation; });
}

Tween MoveAnchored(RectTransform& rect, Vec2 to, float duration) {
  return Animate(rect, to, duration, [](RectTransform& r) -> Vec2& { return r.anchoredPosition; });
}

Tween Resize(RectTransform& rect, Vec2 sizeDelta, float duration) {
  return Animate(rect, sizeDelta, duration, [](RectTransform& r) -> Vec2& { return r.sizeDelta; });
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
  return Animate(graphic, alpha, duration, [](Graphic& g) -> float& { return g.color.a; });
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
  return Animate(group, alpha, duration, [](CanvasGroup& g) -> float& { return g.alpha; });
}

Tween Tint(Graphic& graphic, Color to, float duration) {
  // Writes all four channels, so a Fade running on the same graphic would compete with it for the
  // alpha.
  return Animate(graphic, to, duration, [](Graphic& g) -> Color& { return g.color; });
}

Sequence NewSequence() { return Manager().CreateSequence(); }

Tween DelayedCall(float seconds, std::function<void()> callback, const Object* target) {
  return Manager().DelayedCall(seconds, std::move(callback), target);
}

}  // namespace Engine::Tweens
