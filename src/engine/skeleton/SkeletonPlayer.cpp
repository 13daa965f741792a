/*
 * Pairs a skeleton with the animation state that poses it and keeps the two in step. Both are
 * replaced together, and missing data becomes an empty skeleton, so the other methods need no null
 * checks. Successful changes of animation or skin are applied at once, without waiting for the
 * next Advance().
 */
#include "engine/skeleton/SkeletonPlayer.h"

#include "engine/skeleton/SkeletonData.h"

namespace Engine {

SkeletonPlayer::SkeletonPlayer(std::shared_ptr<const SkeletonData> data) { SetData(std::move(data)); }

SkeletonPlayer::~SkeletonPlayer() = default;

void SkeletonPlayer::SetData(std::shared_ptr<const SkeletonData> data) {
  if (!data) data = std::make_shared<const SkeletonData>();
  if (advancing_) {
    // Update() is still running on the old state when data is swapped from inside it, so the old
    // pair is parked until Advance() releases it.
    retiredSkeleton_ = std::move(skeleton_);
    retiredState_ = std::move(state_);
  }
  skeleton_ = std::make_unique<Skeleton>(data);
  state_ = std::make_unique<AnimationState>(std::move(data));
}

bool SkeletonPlayer::HasData() const { return !skeleton_->data().bones.empty(); }

bool SkeletonPlayer::SetAnimation(int track, std::string_view animationName, bool loop) {
  if (!state_->SetAnimation(track, animationName, loop)) return false;
  state_->Apply(*skeleton_);
  return true;
}

bool SkeletonPlayer::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
  if (!state_->AddAnimation(track, animationName, loop, delay)) return false;
  state_->Apply(*skeleton_);
  return true;
}

bool SkeletonPlayer::SetSkin(std::string_view skinName) {
  if (!skeleton_->SetSkin(skinName)) return false;
  state_->Apply(*skeleton_);
  return true;
}

bool SkeletonPlayer::HasAnimation(std::string_view animationName) const {
  return skeleton_->data().FindAnimation(animationName) != nullptr;
}

bool SkeletonPlayer::HasSkin(std::string_view skinName) const {
  return skeleton_->data().FindSkin(skinName) != nullptr;
}

void SkeletonPlayer::Advance(float dt) {
  advancing_ = true;
  AnimationState* updating = state_.get();
  updating->Update(dt);
  advancing_ = false;
  retiredState_.reset();
  retiredSkeleton_.reset();
  // Reads state_ again, because Update() may have led to a new pair.
  state_->Apply(*skeleton_);
}

}  // namespace Engine
