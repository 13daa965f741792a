/*
 * Places a skeleton's pose in the world. Bone positions, the box of the pose and its quads go
 * through one map, computed from the object's transform at each call, so a moved object needs no
 * update here. Enabling registers a callback that advances the player, and disabling removes it by
 * the stored id, where 0 means not registered.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace Engine {

Affine2 SkeletonAnimation::SkeletonToWorld() const { return Affine2::FromTransform(transform()); }

Vec2 SkeletonAnimation::BoneWorldPosition(std::string_view bone) const {
  const Affine2* world = skeleton().FindBoneWorld(bone);
  Affine2 toWorld = SkeletonToWorld();
  return world != nullptr ? toWorld.Apply(world->Translation()) : toWorld.Translation();
}

Rect SkeletonAnimation::WorldBounds() const {
  Rect local = skeleton().Bounds();
  Affine2 toWorld = SkeletonToWorld();
  // The four corners are mapped because the transform may rotate: a 2 by 1 box turned by 90
  // degrees comes out 1 by 2.
  const Vec2 corners[4] = {{local.x, local.y}, {local.x + local.w, local.y}, {local.x, local.y + local.h},
                           {local.x + local.w, local.y + local.h}};
  Vec2 lo = toWorld.Apply(corners[0]), hi = lo;
  for (Vec2 corner : corners) {
    Vec2 p = toWorld.Apply(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SkeletonAnimation::CollectMeshes(std::vector<DrawMesh>& out) const {
  skeleton().AppendMeshes(SkeletonToWorld(), color, out);
}

void SkeletonAnimation::OnEnable() {
  Ref<SkeletonAnimation> self(this);
  tickId_ = Runtime::Current().AddAnimationSystem([self](float dt) {
    // The frame runs a copy of the system list, so a skeleton disabled earlier in it may still be asked.
    if (SkeletonAnimation* s = self.Get(); s != nullptr && s->IsActiveAndEnabled()) s->Advance(dt);
  });
}

void SkeletonAnimation::OnDisable() {
  if (tickId_ != 0) Runtime::Current().RemoveAnimationSystem(tickId_);
  tickId_ = 0;
}

}  // namespace Engine
