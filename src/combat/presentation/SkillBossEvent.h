#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class SkeletonAnimation;
}

namespace Vexlar {

// A boss's flourish that rides on one of its animations: when the watched animation reaches the
// event `nameEvent`, the second animation is shown playing `nameSkeletonActive` once, and hidden
// again kHideAfter seconds later (a new event starts it over). It only shows.
class SkillBossEvent : public Engine::Component {
 public:
  static constexpr float kHideAfter = 3;

  std::string nameEvent = "Attack";
  Engine::Ref<Engine::SkeletonAnimation> watched;
  std::string nameSkeletonActive = "Attack2 Flame";
  Engine::Ref<Engine::SkeletonAnimation> skeletonActive;

  bool IsShowing() const { return hideIn_ >= 0; }

  // Listens to the watched animation from here on (once per animation state: a watched skeleton
  // given new data is listened to again by calling Listen()).
  void Start() override;
  void Listen();
  void Update(float dt) override;

 private:
  void Show();

  float hideIn_ = -1;
  const void* listenedState_ = nullptr;
};

}  // namespace Vexlar
