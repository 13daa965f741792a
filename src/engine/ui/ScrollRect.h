#pragma once

#include "engine/input/PointerInput.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {

class RectTransform;

// A scrolling list: put it on the viewport (with a RectMask and a raycast-target Image) and give it
// the content's rectangle. Dragging moves the content along the enabled axes, kept inside the
// viewport; a drag that starts on a button inside the content scrolls instead of clicking once the
// pointer has moved past `dragThreshold` pixels.
class ScrollRect : public Component, public IPointerHandler {
 public:
  Ref<RectTransform> content;
  bool vertical = true;
  bool horizontal = false;
  float dragThreshold = 12;

  // Puts the content back at its start (top or left).
  void ResetPosition();
  // Scrolls so that `child` (a rectangle inside the content) is visible.
  void ScrollTo(const RectTransform& child);

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  bool TakesOverDrag(const PointerEventData& data) override;

 private:
  const RectTransform* Viewport() const;
  void MoveContent(Vec2 canvasDelta);
  void Clamp();
  void BeginDrag(const PointerEventData& data);

  bool dragging_ = false;
  Vec2 lastPosition_;
};

}  // namespace Engine
