/*
 * Resolves anchors, pivot and scale into canvas coordinates, composing origin and scale from the
 * outermost rectangle inwards. Nothing is cached, so each query walks up the parents again and
 * sees the current field values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/GameObject.h"

namespace Engine {

RectTransform::Frame RectTransform::ComputeFrame() const {
  Frame parent{{0, 0}, {1, 1}, {kCanvasWidth, kCanvasHeight}};
  // Ancestors without a rectangle are skipped along with their transforms; the whole canvas is
  // used only when none has one.
  for (GameObject* p = gameObject().parent(); p != nullptr; p = p->parent()) {
    if (const auto* rt = p->GetComponent<RectTransform>()) {
      parent = rt->ComputeFrame();
      break;
    }
  }
  Vec2 a0 = anchorMin * parent.size;
  Vec2 a1 = anchorMax * parent.size;
  Vec2 size = (a1 - a0) + sizeDelta;
  Vec2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition;
  Vec2 s = gameObject().transform().localScale;
  // Scaling keeps the pivot in place: size 100, scale 2 and pivot 0.5 put the top left 100 units
  // before the pivot.
  Vec2 topLeft = pivotAt - size * s * pivot;
  return {parent.origin + parent.scale * topLeft, parent.scale * s, size};
}

Vec2 RectTransform::Size() const { return ComputeFrame().size; }

Rect RectTransform::WorldRect() const {
  Frame f = ComputeFrame();
  return {f.origin.x, f.origin.y, f.size.x * f.scale.x, f.size.y * f.scale.y};
}

Vec2 RectTransform::WorldScale() const { return ComputeFrame().scale; }

RectTransform& RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0, 0};
  // Negative because sizeDelta is added to the anchored span: an inset of 10 in a 540 wide parent
  // leaves 520.
  sizeDelta = {-2 * inset, -2 * inset};
  return *this;
}

RectTransform& RectTransform::At(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchor;
  anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  return *this;
}

}  // namespace Engine
