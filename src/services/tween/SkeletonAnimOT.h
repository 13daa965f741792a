#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class AnimationState;
class SkeletonAnimation;
class SkeletonGraphic;
class SkeletonPlayer;
class Transform;
struct SkeletonData;
struct SkeletonEvent;
}  // namespace Engine

namespace Vexlar {

// What both skeleton wrappers share: callbacks stored by animation name and run from the
// runtime's notifications. The start callback of a name runs whenever an animation of that name
// starts on any track; its end callback whenever one completes (every loop of a looping one).
// Callbacks stay stored after running; storing again under a name replaces the pair. An animation
// replaced before it completes never runs its end callback.
class SkeletonCallbacks {
 public:
  std::unordered_map<std::string, std::function<void()>> callBackEndDic;
  std::unordered_map<std::string, std::function<void()>> callBackStartDic;
  std::function<void(const Engine::SkeletonEvent&)> onEventAction;

  // `removeCallBack` first forgets every stored pair, of every name.
  void Store(std::string_view animationName, std::function<void()> complete, std::function<void()> start,
             bool removeCallBack);

 protected:
  void Subscribe(Engine::AnimationState& state, const Engine::Object& owner);
  virtual void OnEvent(const Engine::SkeletonEvent& event);
  virtual ~SkeletonCallbacks() = default;
  static void RunStored(const std::unordered_map<std::string, std::function<void()>>& map, const std::string& name);
};

// Plays a world skeleton (on its object, else the first among its children) by name, with per-name
// callbacks. Names the skeleton does not have are refused without playing or storing anything.
class SkeletonAnimWorldOT : public Engine::Component, public SkeletonCallbacks {
 public:
  // Each event also comes here with the object's transform (where effects spawn).
  std::function<void(const Engine::SkeletonEvent&, Engine::Transform&)> onEventAct;
  bool addEvent = false;

  void SetAnimation(std::string_view animationName, bool loop, std::function<void()> completeAnimation = {},
                    std::function<void()> startAnimation = {});
  void SetAnimation(std::string_view skinName, std::string_view animationName, bool loop,
                    std::function<void()> completeAnimation, std::function<void()> startAnimation,
                    bool removeCallBack);
  void SetAnimationOnTrack(int track, std::string_view skinName, std::string_view animationName, bool loop,
                           std::function<void()> completeAnimation = {}, std::function<void()> startAnimation = {});
  void SetAnimOtherLayer(std::string_view animationName, bool loop);
  void PlayAnimLoop(std::string_view animationName);
  // Plays `nameAnim`, else `defaultAnim`, else nothing.
  void SetAnim(std::string_view nameAnim, bool isLoop, std::string_view defaultAnim,
               std::function<void()> completeAnimation = {}, std::function<void()> startAnimation = {});
  void ChangeSkin(std::string_view skinName);
  void SetSkin(std::string_view skinName);
  bool CheckContainSkin(std::string_view skinName) const;
  void ResetAnim();
  void SetAlpha(float value);
  void SetRenderingOrderInLayer(int value);
  void SetSkeletonDataAsset(std::shared_ptr<const Engine::SkeletonData> asset);

  Engine::SkeletonAnimation* skeleton() const { return skeleton_.Get(); }

  void Awake() override;
  void Start() override;

 protected:
  void OnEvent(const Engine::SkeletonEvent& event) override;

 private:
  bool TryAttach();
  Engine::SkeletonAnimation* Require();
  Engine::Ref<Engine::SkeletonAnimation> skeleton_;
  bool retryPending_ = false;
};

// The same over a skeleton drawn in the interface. Unlike the world kind it stores the callbacks
// even for a name the skeleton lacks (the runtime then plays nothing, so they never run).
class SkeletonAnimOT : public Engine::Component, public SkeletonCallbacks {
 public:
  bool addEvent = false;

  void SetAnimation(std::string_view animationName, bool loop, std::function<void()> completeAnimation = {},
                    std::function<void()> startAnimation = {});
  void SetAnimation(std::string_view skinName, std::string_view animationName, bool loop,
                    std::function<void()> completeAnimation, std::function<void()> startAnimation,
                    bool removeCallBack);
  void SetAnimationOnTrack(int track, std::string_view animationName, bool loop,
                           std::function<void()> completeAnimation = {}, std::function<void()> startAnimation = {});
  void SetAnimOtherLayer(std::string_view animationName, bool loop);
  void PlayAnimLoop(std::string_view animationName);
  void ChangeSkin(std::string_view skinName);
  void SetSkin(std::string_view skinName);
  void SetSkeletonDataAsset(std::shared_ptr<const Engine::SkeletonData> asset);

  Engine::SkeletonGraphic* skeleton() const { return skeleton_.Get(); }

  void Awake() override;
  void Start() override;

 private:
  bool TryAttach();
  Engine::SkeletonGraphic* Require();
  Engine::Ref<Engine::SkeletonGraphic> skeleton_;
  bool retryPending_ = false;
};

}  // namespace Vexlar
