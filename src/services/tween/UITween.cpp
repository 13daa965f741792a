/*
 * Plays configured tweens on interface elements. Active() is the shared path: MakeTween of the
 * concrete kind puts the element in its start state and creates the tween, then Active() adds the
 * ease, completion callback and loops and keeps the handle for OnDisable. A group passes Active()
 * on to its members.
 */
#include "services/tween/UITween.h"

#include "engine/object/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Vexlar {

Engine::GameObject& UITweenBase::Target() const {
  auto* t = target.Get();
  return t != nullptr ? *t : gameObject();
}

void UITweenBase::Active() {
  Engine::Tween tween = MakeTween();
  // The tween's target is the element; this component may go first, so reach it through a Ref.
  Engine::Ref<UITweenBase> self(this);
  tween.SetEase(ease).OnComplete([self] {
    if (self && self->onComplete) self->onComplete();
  });
  if (useLoop) tween.SetLoops(loopProperties.loopCount, loopProperties.loopType);
  currentTween = tween;
}

void UITweenBase::OnEnable() {
  if (activeOnEnable) Active();
}

void UITweenBase::OnDisable() {
  if (currentTween.IsPlaying()) currentTween.Kill();
}

Engine::Tween UITweenFade::MakeTween() {
  auto* group = Target().GetComponent<Engine::CanvasGroup>();
  // Without a CanvasGroup the empty handle still passes through SetEase and the other calls in
  // Active().
  if (group == nullptr) return {};
  group->alpha = startValue;
  return Engine::Tweens::Fade(*group, targetValue, duration);
}

Engine::Tween UITweenMove::MakeTween() {
  auto* rect = Target().GetComponent<Engine::RectTransform>();
  // Both ends are checked before the element moves, so a missing one leaves it where it is.
  if (rect == nullptr || !start || !end) return {};
  rect->anchoredPosition = start->anchoredPosition;
  return Engine::Tweens::MoveAnchored(*rect, end->anchoredPosition, duration);
}

Engine::Tween UITweenRectSize::MakeTween() {
  auto* rect = Target().GetComponent<Engine::RectTransform>();
  if (rect == nullptr) return {};
  rect->sizeDelta = startSize;
  return Engine::Tweens::Resize(*rect, endSize, duration);
}

Engine::Tween UITweenScale::MakeTween() {
  Engine::GameObject& object = Target();
  object.transform().localScale = {startValue, startValue};
  return Engine::Tweens::Scale(object, targetValue, duration);
}

void UITweenGroup::Active() {
  for (auto& member : tween) {
    // Members whose Ref yields nothing are skipped; the rest still start.
    if (auto* t = member.Get()) t->Active();
  }
}

void UITweenGroup::OnEnable() {
  if (activeOnEnable) Active();
}

}  // namespace Vexlar
