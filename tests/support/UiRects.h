#pragma once

#include "engine/math/Vec2.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace TestSupport {

// A rectangle placed by its top-left corner in its parent's space: how widget tests lay out a
// small tree by hand.
inline Engine::RectTransform& TopLeft(Engine::GameObject& o, Engine::Vec2 position, Engine::Vec2 size) {
  auto& rect = o.AddComponent<Engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

}  // namespace TestSupport
