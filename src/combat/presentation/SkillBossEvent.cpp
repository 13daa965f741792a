/*
 * Shows a second skeleton when the watched one raises a named event, and hides it by a countdown
 * in Update. A negative hideIn_ means nothing is showing, which is also what IsShowing reads.
 */
#include "combat/presentation/SkillBossEvent.h"

#include "engine/object/GameObject.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Vexlar {

void SkillBossEvent::Start() { Listen(); }

void SkillBossEvent::Listen() {
  Engine::SkeletonAnimation* rig = watched.Get();
  // The state's address tells whether this skeleton is already subscribed, so repeated Listen
  // calls do not make one event call Show twice.
  if (rig == nullptr || listenedState_ == &rig->state()) return;
  listenedState_ = &rig->state();
  rig->state().onEvent.Add(*this, [this](const Engine::TrackEntry&, const Engine::SkeletonEvent& event) {
    if (event.name == nameEvent) Show();
  });
}

void SkillBossEvent::Show() {
  Engine::SkeletonAnimation* second = skeletonActive.Get();
  if (second == nullptr) return;
  second->gameObject().SetActive(true);
  second->SetAnimation(0, nameSkeletonActive, false);
  hideIn_ = kHideAfter;
}

void SkillBossEvent::Update(float dt) {
  if (hideIn_ < 0) return;
  hideIn_ -= dt;
  if (hideIn_ > 0) return;
  hideIn_ = -1;
  if (Engine::SkeletonAnimation* second = skeletonActive.Get()) second->gameObject().SetActive(false);
}

}  // namespace Vexlar
