#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/DrawList.h"
#include "engine/skeleton/Affine2.h"
#include "engine/skeleton/SkeletonData.h"

namespace Engine {

// The live pose of one skeleton over shared data: local bone transforms (animations write them),
// their world transforms in skeleton units, and what each slot shows under the current skin.
class Skeleton {
 public:
  // A bone's local transform, relative to its parent.
  struct BonePose {
    Vec2 position{};
    float rotation = 0;
    Vec2 scale = Vec2::One();
  };
  // A slot's look: the palette colour of the skin, the tint animations put on it, the attachment.
  struct SlotPose {
    Color color = Color::White();
    Color tint = Color::White();
    const Attachment* attachment = nullptr;
  };

  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  // Poses; animations write `bones` and the slot tints, then UpdateWorldTransform() composes.
  std::vector<BonePose>& bones() { return bones_; }
  const std::vector<BonePose>& bones() const { return bones_; }
  std::vector<SlotPose>& slots() { return slots_; }
  const std::vector<SlotPose>& slots() const { return slots_; }

  // Setup pose: bones to their data, slots to the current skin's palette with no tint.
  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();

  // Skins. An unknown name changes nothing and answers false. A switch resets the slots to the
  // setup pose under the new palette; whoever owns an animation state re-applies it afterwards.
  bool SetSkin(std::string_view skinName);
  const std::string& skinName() const { return skinName_; }

  // World transforms, parents before children (the data's bone order guarantees it).
  void UpdateWorldTransform();
  const Affine2& BoneWorld(int bone) const { return world_[static_cast<size_t>(bone)]; }
  // Null for an unknown name.
  const Affine2* FindBoneWorld(std::string_view boneName) const;

  // The colour a slot is drawn with (palette times tint), before any tint of the whole skeleton.
  Color SlotColor(int slot) const;

  // One quad per slot with a sprite and some opacity, back to front, through `toTarget` (skeleton
  // units to world units or canvas pixels), each colour multiplied by `tint`.
  void AppendMeshes(const Affine2& toTarget, Color tint, std::vector<DrawMesh>& out) const;
  // Box of those quads in skeleton units: x, y of the lower left corner (y up), width, height.
  Rect Bounds() const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  const SkinData* skin_ = nullptr;
  std::string skinName_;
  std::vector<BonePose> bones_;
  std::vector<SlotPose> slots_;
  std::vector<Affine2> world_;
};

}  // namespace Engine
