/*
 * Slides a content rectangle under a viewport rectangle, comparing the two in canvas pixels.
 * Movement goes through MoveContent, which drops the disabled axes and converts to the content's
 * own units, and Clamp then corrects the result. A drag begins with a press here or by taking over
 * one that started on a child; either way BeginDrag sets the state that OnDrag advances and
 * OnPointerUp ends.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Canvas pixels per unit of the content's anchoredPosition (its parent's scale).
Vec2 ParentScale(const RectTransform& content) {
  // Dividing the content's own scale out leaves its parent's: world 3 with own 1.5 gives 2. An own
  // scale of 0 cannot be divided out, so 1 stands in.
  Vec2 world = content.WorldScale();
  Vec2 own = content.gameObject().transform().localScale;
  return {own.x != 0 ? world.x / own.x : 1, own.y != 0 ? world.y / own.y : 1};
}

// How far (canvas pixels) the content must move along one axis to cover the viewport: a content
// shorter than the viewport sits at the start; a longer one never shows a gap at either end.
float Correction(float contentStart, float contentSize, float viewStart, float viewSize) {
  if (contentSize <= viewSize || contentStart > viewStart) return viewStart - contentStart;
  float contentEnd = contentStart + contentSize;
  float viewEnd = viewStart + viewSize;
  // With a viewport of 0..400, content 1000 long starting at -700 ends at 300 and must move
  // forward by 100.
  if (contentEnd < viewEnd) return viewEnd - contentEnd;
  return 0;
}

}  // namespace

const RectTransform* ScrollRect::Viewport() const { return gameObject().GetComponent<RectTransform>(); }

void ScrollRect::MoveContent(Vec2 canvasDelta) {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  Vec2 scale = ParentScale(*c);
  if (horizontal && scale.x != 0) c->anchoredPosition.x += canvasDelta.x / scale.x;
  if (vertical && scale.y != 0) c->anchoredPosition.y += canvasDelta.y / scale.y;
}

void ScrollRect::Clamp() {
  RectTransform* c = content.Get();
  const RectTransform* view = Viewport();
  if (c == nullptr || view == nullptr) return;
  Rect cr = c->WorldRect();
  Rect vr = view->WorldRect();
  MoveContent({Correction(cr.x, cr.w, vr.x, vr.w), Correction(cr.y, cr.h, vr.y, vr.h)});
}

void ScrollRect::ResetPosition() {
  RectTransform* c = content.Get();
  const RectTransform* view = Viewport();
  if (c == nullptr || view == nullptr) return;
  Rect cr = c->WorldRect();
  Rect vr = view->WorldRect();
  MoveContent({vr.x - cr.x, vr.y - cr.y});
  Clamp();
}

void ScrollRect::ScrollTo(const RectTransform& child) {
  const RectTransform* view = Viewport();
  if (content.Get() == nullptr || view == nullptr) return;
  Rect r = child.WorldRect();
  Rect vr = view->WorldRect();
  auto shift = [](float start, float size, float viewStart, float viewSize) {
    if (start < viewStart) return viewStart - start;
    // The max keeps the start of an oversized child in view: for a viewport of 0..400 and a child
    // at 100..600 it picks -100 over -200.
    if (start + size > viewStart + viewSize) return std::max(viewStart - start, viewStart + viewSize - start - size);
    return 0.0f;
  };
  MoveContent({shift(r.x, r.w, vr.x, vr.w), shift(r.y, r.h, vr.y, vr.h)});
  Clamp();
}

bool ScrollRect::TakesOverDrag(const PointerEventData& data) {
  if (content.Get() == nullptr) return false;
  Vec2 moved = data.position - data.pressPosition;
  // A disabled axis counts as 0, so sideways movement over a vertical list never takes the drag
  // from a button.
  float along = std::max(horizontal ? std::fabs(moved.x) : 0.0f, vertical ? std::fabs(moved.y) : 0.0f);
  if (along <= dragThreshold) return false;
  BeginDrag(data);
  return true;
}

void ScrollRect::BeginDrag(const PointerEventData& data) {
  dragging_ = true;
  // Starts from the press and not the current pointer, so the first OnDrag after a takeover also
  // covers the distance spent reaching the threshold.
  lastPosition_ = data.pressPosition;
}

void ScrollRect::OnPointerDown(const PointerEventData& data) { BeginDrag(data); }

void ScrollRect::OnDrag(const PointerEventData& data) {
  if (!dragging_) return;
  MoveContent(data.position - lastPosition_);
  lastPosition_ = data.position;
  Clamp();
}

void ScrollRect::OnPointerUp(const PointerEventData&) { dragging_ = false; }

}  // namespace Engine
