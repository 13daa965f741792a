#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/DrawList.h"
#include "engine/skeleton/Affine2.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/ui/MeshGraphic.h"

namespace Engine {

// A skeleton drawn in the interface (a boss in a popup, a companion on the home screen), laid out
// in its object's RectTransform (the whole canvas without one). It advances like the world kind,
// in the frame's animation step with the game's delta. Presses pass through it by default.
class SkeletonGraphic : public MeshGraphic, public SkeletonPlayer {
 public:
  SkeletonGraphic() { raycastTarget = false; }
  explicit SkeletonGraphic(std::shared_ptr<const SkeletonData> data) : SkeletonPlayer(std::move(data)) {
    raycastTarget = false;
  }

  // Layout: `fit` scales the setup pose to fill the rectangle (keeping its proportions) and
  // centres it, so an animation that reaches past the setup pose may leave the rectangle;
  // otherwise the root sits at `rootAnchor` (fractions of the rectangle, (0.5, 1) its bottom
  // centre) at `pixelsPerUnit`, scaled with the rectangle.
  bool fit = true;
  float pixelsPerUnit = 100;
  Vec2 rootAnchor{0.5f, 1.0f};
  bool flipX = false;

  // Skeleton units to canvas pixels (y down) for the current rectangle.
  Affine2 SkeletonToCanvas() const;
  // One quad per visible slot in canvas pixels, back to front; colours include `color` and the
  // alpha of every CanvasGroup above (the renderer applies no further group alpha to these).
  void CollectCanvasMeshes(std::vector<DrawMesh>& out) const override;

  // Joins the frame's animation step while enabled.
  void OnEnable() override;
  void OnDisable() override;

 private:
  int tickId_ = 0;
};

}  // namespace Engine
