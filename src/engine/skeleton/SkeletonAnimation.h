#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/WorldDrawable.h"
#include "engine/skeleton/Affine2.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace Engine {

// A skeleton in world space (the boss on the battle board). Skeleton units are world units, placed
// by the object's transform (a negative x scale faces it the other way). It advances in the
// frame's animation step with the game's delta, so a headless run notifies on the same frames as
// a windowed one; it stands still while disabled or inactive.
class SkeletonAnimation : public WorldDrawable, public SkeletonPlayer {
 public:
  SkeletonAnimation() = default;
  explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data) : SkeletonPlayer(std::move(data)) {}

  // Multiplies every slot's colour; its alpha fades the whole skeleton.
  Color color = Color::White();
  void SetAlpha(float alpha) { color.a = alpha; }

  // Where things are, in world units: the skeleton's map, a bone's origin (the object's position
  // for an unknown bone; effects spawn there on an event), and the box of the current pose.
  Affine2 SkeletonToWorld() const;
  Vec2 BoneWorldPosition(std::string_view bone) const;
  Rect WorldBounds() const;

  void CollectMeshes(std::vector<DrawMesh>& out) const override;

  // Joins the frame's animation step while enabled.
  void OnEnable() override;
  void OnDisable() override;

 private:
  int tickId_ = 0;
};

}  // namespace Engine
