/*
 * Maps a skeleton into its canvas rectangle and hands over its quads with the group fades
 * multiplied in. The map is rebuilt at each call, so layout changes show at once. Fitting also
 * builds a temporary skeleton each time. While enabled, a registered callback advances the player.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Affine2 SkeletonGraphic::SkeletonToCanvas() const {
  const auto* rectTransform = gameObject().GetComponent<RectTransform>();
  Rect rect = rectTransform != nullptr ? rectTransform->WorldRect()
                                       : Rect{0, 0, RectTransform::kCanvasWidth, RectTransform::kCanvasHeight};
  float sx = 0, ox = 0, oy = 0;
  if (fit) {
    // The setup pose, not the current one, so the figure does not breathe in and out of scale.
    Skeleton setup(skeleton().sharedData());
    setup.SetSkin(skeleton().skinName());
    Rect bounds = setup.Bounds();
    float scale = (bounds.w > 0 && bounds.h > 0) ? std::min(rect.w / bounds.w, rect.h / bounds.h) : 1.0f;
    Vec2 centre = rect.Center();
    sx = scale;
    // The bounds' centre must land on the rectangle's centre. Bounds (-1, 0, 2, 4) in a rectangle
    // (100, 50, 400, 400) give scale 100 and origin (300, 450), so y = 4 lands on the top edge,
    // 50.
    ox = centre.x - (bounds.x + bounds.w / 2) * scale * (flipX ? -1 : 1);
    oy = centre.y + (bounds.y + bounds.h / 2) * scale;
  } else {
    Vec2 rectScale = rectTransform != nullptr ? rectTransform->WorldScale() : Vec2::One();
    sx = pixelsPerUnit * rectScale.y;
    ox = rect.x + rootAnchor.x * rect.w;
    oy = rect.y + rootAnchor.y * rect.h;
  }
  float sy = sx;
  if (flipX) sx = -sx;
  return {sx, 0, 0, -sy, ox, oy};
}

void SkeletonGraphic::CollectCanvasMeshes(std::vector<DrawMesh>& out) const {
  Color tint = color;
  // The walk starts at the object itself; two groups at 0.5 leave a quarter of the alpha.
  for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
    if (const auto* group = o->GetComponent<CanvasGroup>()) tint.a *= group->alpha;
  }
  skeleton().AppendMeshes(SkeletonToCanvas(), tint, out);
}

void SkeletonGraphic::OnEnable() {
  Ref<SkeletonGraphic> self(this);
  tickId_ = Runtime::Current().AddAnimationSystem([self](float dt) {
    if (SkeletonGraphic* s = self.Get(); s != nullptr && s->IsActiveAndEnabled()) s->Advance(dt);
  });
}

void SkeletonGraphic::OnDisable() {
  if (tickId_ != 0) Runtime::Current().RemoveAnimationSystem(tickId_);
  tickId_ = 0;
}

}  // namespace Engine
