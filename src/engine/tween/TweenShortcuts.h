#pragma once

#include <functional>

#include "engine/math/Vec2.h"
#include "engine/tween/Tween.h"

namespace Engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Object;
class RectTransform;

// Tweens of the usual properties of objects, played by the current runtime's tween manager. Each
// takes the object (or component) as its target, so it stops when that is destroyed and
// TweenManager::KillAll(object) finds it. Each goes from the property's value when it starts (after
// its delay) to the given one.
namespace Tweens {

// The transform: world or local position, one local axis, uniform or per-axis local scale, and
// local rotation in degrees.
Tween Move(GameObject& object, Vec2 to, float duration);
Tween MoveLocal(GameObject& object, Vec2 to, float duration);
Tween MoveLocalX(GameObject& object, float x, float duration);
Tween MoveLocalY(GameObject& object, float y, float duration);
Tween Scale(GameObject& object, Vec2 to, float duration);
Tween Scale(GameObject& object, float to, float duration);
Tween Rotate(GameObject& object, float degrees, float duration);

// Interface rectangles: anchored position and size.
Tween MoveAnchored(RectTransform& rect, Vec2 to, float duration);
Tween Resize(RectTransform& rect, Vec2 sizeDelta, float duration);

// Opacity of a graphic or of a whole group, and the full colour (alpha included) of a graphic.
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween Tint(Graphic& graphic, Color to, float duration);

// The current runtime's sequences and delayed calls (TweenManager::CreateSequence, DelayedCall).
Sequence NewSequence();
Tween DelayedCall(float seconds, std::function<void()> callback, const Object* target = nullptr);

}  // namespace Tweens

}  // namespace Engine
