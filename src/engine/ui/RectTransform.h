#pragma once

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"

namespace Engine {

// The rectangle of an interface object, in reference-canvas pixels (540 x 960, origin at the top
// left, y growing downwards). Anchors are fractions of the parent's rectangle ((0,0) its top left,
// (1,1) its bottom right); with both anchors at one point the size is `sizeDelta`, otherwise the
// anchored span plus `sizeDelta`. `anchoredPosition` moves the pivot away from the anchor point.
// The object's transform scale scales the rectangle about its pivot. An object whose parent has no
// rectangle is laid out in the whole canvas.
class RectTransform : public Component {
 public:
  static constexpr float kCanvasWidth = 540;
  static constexpr float kCanvasHeight = 960;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Unscaled size in its own units.
  Vec2 Size() const;
  // On-canvas rectangle after every scale up the chain.
  Rect WorldRect() const;
  Vec2 WorldScale() const;

  // Shorthands for builders.
  RectTransform& Stretch(float inset = 0);  // fill the parent, inset on every side
  RectTransform& At(Vec2 anchor, Vec2 position, Vec2 size);

 private:
  struct Frame {
    Vec2 origin;  // canvas position of this rectangle's unscaled top left
    Vec2 scale;   // canvas pixels per local unit
    Vec2 size;    // unscaled size
  };
  Frame ComputeFrame() const;
};

}  // namespace Engine
