/*
 * Keeps one character's changing pose on top of shared, constant skeleton data. Bone poses, slot
 * poses and world matrices sit in arrays indexed like the data's bones and slots. Drawing, bounds
 * and bone lookup read the world matrices, so after changing bone poses UpdateWorldTransform must
 * run before any of them.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <limits>

namespace Engine {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The four corners of an attachment in its bone's units, in the vertex order DrawMesh::Quad uses.
void AttachmentCorners(const Attachment& attachment, Vec2 out[4]) {
  // Stretches a unit square centred on zero: a size of {0.26, 0.2} gives corners at ±0.13 and ±0.1
  // around the offset.
  Affine2 local = Affine2::FromTrs(attachment.offset, attachment.rotation, attachment.size);
  const Vec2 corners[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
  for (int i = 0; i < 4; ++i) out[i] = local.Apply(corners[i]);
}

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)),
      bones_(data_->bones.size()),
      slots_(data_->slots.size()),
      world_(data_->bones.size()) {
  // A skeleton starts in its "default" palette when it has one, else in the setup colours.
  if (data_->FindSkin("default") != nullptr) {
    // Points into the data, which `data_` keeps alive.
    skin_ = data_->FindSkin("default");
    skinName_ = "default";
  }
  SetToSetupPose();
  UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& b = data_->bones[i];
    bones_[i] = {b.position, b.rotation, b.scale};
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    const SlotData& s = data_->slots[i];
    // Attachments are pointed to, not copied. A skin entry may override the colour, the attachment
    // or both; what it leaves out stays as in the setup.
    SlotPose pose{s.color, Color::White(), &s.attachment};
    if (const SkinEntry* entry = skin_ != nullptr ? skin_->Find(static_cast<int>(i)) : nullptr) {
      if (entry->color) pose.color = *entry->color;
      if (entry->attachment) pose.attachment = &*entry->attachment;
    }
    slots_[i] = pose;
  }
}

bool Skeleton::SetSkin(std::string_view skinName) {
  const SkinData* skin = data_->FindSkin(skinName);
  if (skin == nullptr) return false;
  skin_ = skin;
  skinName_ = skin->name;
  // This also resets tints to white; bones are untouched.
  SetSlotsToSetupPose();
  return true;
}

void Skeleton::UpdateWorldTransform() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BonePose& p = bones_[i];
    Affine2 local = Affine2::FromTrs(p.position, p.rotation, p.scale);
    int parent = data_->bones[i].parent;
    // Correct only if a parent's index is lower than its child's, so that its matrix is already
    // this pass's.
    world_[i] = parent >= 0 ? world_[static_cast<size_t>(parent)] * local : local;
  }
}

const Affine2* Skeleton::FindBoneWorld(std::string_view boneName) const {
  int bone = data_->FindBone(boneName);
  return bone >= 0 ? &world_[static_cast<size_t>(bone)] : nullptr;
}

// The index isn't checked; it must be a valid slot.
Color Skeleton::SlotColor(int slot) const {
  const SlotPose& pose = slots_[static_cast<size_t>(slot)];
  return Multiply(pose.color, pose.tint);
}

void Skeleton::AppendMeshes(const Affine2& toTarget, Color tint, std::vector<DrawMesh>& out) const {
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (size_t i = 0; i < slots_.size(); ++i) {
    const SlotPose& pose = slots_[i];
    if (pose.attachment == nullptr || pose.attachment->sprite.empty()) continue;
    Color color = Multiply(SlotColor(static_cast<int>(i)), tint);
    if (color.a <= 0) continue;
    // Read right to left: bone units to skeleton space, then to the target.
    Affine2 map = toTarget * world_[static_cast<size_t>(data_->slots[i].bone)];
    Vec2 corners[4];
    AttachmentCorners(*pose.attachment, corners);
    DrawMesh mesh;
    mesh.sprite = pose.attachment->sprite;
    for (int c = 0; c < 4; ++c) mesh.vertices.push_back({map.Apply(corners[c]), color, uvs[c]});
    mesh.indices = {0, 1, 2, 0, 2, 3};
    out.push_back(std::move(mesh));
  }
}

Rect Skeleton::Bounds() const {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  float minX = kInf, minY = kInf, maxX = -kInf, maxY = -kInf;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const SlotPose& pose = slots_[i];
    if (pose.attachment == nullptr || pose.attachment->sprite.empty()) continue;
    const Affine2& bone = world_[static_cast<size_t>(data_->slots[i].bone)];
    Vec2 corners[4];
    AttachmentCorners(*pose.attachment, corners);
    for (Vec2 corner : corners) {
      Vec2 p = bone.Apply(corner);
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  }
  // With no sprite to measure, the limits are still infinite and reversed, so return a default
  // Rect. Fully transparent slots do count here, though AppendMeshes skips them.
  if (minX > maxX) return {};
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace Engine
