#pragma once

#include <memory>
#include <string_view>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace Engine {

struct SkeletonData;

// A skeleton with the animation state that poses it: the part both skeleton components share
// (the world one and the interface one). Always holds a skeleton, an empty one until data is set,
// so callers never meet a null state.
class SkeletonPlayer {
 public:
  explicit SkeletonPlayer(std::shared_ptr<const SkeletonData> data = nullptr);

  // Swaps the data: a fresh skeleton and state in the default skin. Listeners of the old state are
  // gone with it and must subscribe again. Safe from inside one of those listeners: the old state
  // finishes its update first.
  void SetData(std::shared_ptr<const SkeletonData> data);
  bool HasData() const;

  Skeleton& skeleton() { return *skeleton_; }
  const Skeleton& skeleton() const { return *skeleton_; }
  AnimationState& state() { return *state_; }
  const AnimationState& state() const { return *state_; }

  // Shortcuts over the state that also pose the skeleton at once, so the new animation (or skin)
  // shows from this frame; notifications still come from the next advance. False for unknown names.
  bool SetAnimation(int track, std::string_view animationName, bool loop);
  bool AddAnimation(int track, std::string_view animationName, bool loop, float delay = 0);
  // Switches the palette: slots back to the setup pose under it, then the current state re-applied.
  bool SetSkin(std::string_view skinName);
  bool HasAnimation(std::string_view animationName) const;
  bool HasSkin(std::string_view skinName) const;

  // Advances the state by dt of game time and poses the skeleton; the components call it from the
  // frame's animation step.
  void Advance(float dt);

 protected:
  ~SkeletonPlayer();

 private:
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  // What SetData replaced during Advance, kept until that update has returned.
  std::unique_ptr<Skeleton> retiredSkeleton_;
  std::unique_ptr<AnimationState> retiredState_;
  bool advancing_ = false;
};

}  // namespace Engine
