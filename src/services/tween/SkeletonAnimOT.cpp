/*
 * Lets game code play skeleton animations by name and be called back when one starts or completes.
 * Waking looks for the skeleton on the object or its children and subscribes to its animation
 * state, with one more try at start. A SetAnimation call stores its callback pair under the
 * animation's name, then sets the animation on a track; the state's later notifications look the
 * pair up by that name and run it. The world and interface wrappers share the storing, attaching
 * and warning code, and differ mainly in that the world one checks names first.
 */
#include "services/tween/SkeletonAnimOT.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/util/Log.h"

namespace Vexlar {

// ---- shared ----

void SkeletonCallbacks::Store(std::string_view animationName, std::function<void()> complete,
                              std::function<void()> start, bool removeCallBack) {
  // Clearing comes before storing, so the new pair survives it.
  if (removeCallBack) {
    callBackEndDic.clear();
    callBackStartDic.clear();
  }
  const std::string name(animationName);
  // Empty callbacks are stored too. Playing a name again without callbacks therefore silences the
  // pair an earlier call left under it.
  callBackEndDic[name] = std::move(complete);
  callBackStartDic[name] = std::move(start);
}

void SkeletonCallbacks::RunStored(const std::unordered_map<std::string, std::function<void()>>& map,
                                  const std::string& name) {
  auto it = map.find(name);
  if (it == map.end() || !it->second) return;
  // A copy: the callback may store a new pair under its own name while it runs.
  auto callback = it->second;
  callback();
}

// The listeners hold no callbacks themselves. They look the name up when the notification arrives,
// so one subscription serves pairs stored at any later time. They capture `this`, and are
// registered under `owner`, which both wrappers pass as themselves.
void SkeletonCallbacks::Subscribe(Engine::AnimationState& state, const Engine::Object& owner) {
  state.onStart.Add(owner, [this](const Engine::TrackEntry& e) { RunStored(callBackStartDic, e.name()); });
  state.onComplete.Add(owner, [this](const Engine::TrackEntry& e) { RunStored(callBackEndDic, e.name()); });
  state.onEvent.Add(owner, [this](const Engine::TrackEntry&, const Engine::SkeletonEvent& ev) { OnEvent(ev); });
}

void SkeletonCallbacks::OnEvent(const Engine::SkeletonEvent& event) {
  if (onEventAction) onEventAction(event);
}

namespace {

template <typename T>
T* FindSkeleton(const Engine::GameObject& object) {
  if (auto* own = object.GetComponent<T>()) return own;
  return object.GetComponentInChildren<T>(true);
}

// Both wrappers attach the same way: the skeleton on the object or its children, subscribed once.
template <typename T, typename Subscribe>
bool AttachSkeleton(const Engine::GameObject& object, Engine::Ref<T>& slot, bool& addEvent, Subscribe subscribe) {
  // The slot is refreshed on each successful call, but addEvent lets the subscription happen once;
  // a second one on the same state would run each callback twice per notification.
  T* found = FindSkeleton<T>(object);
  if (found == nullptr) return false;
  slot = found;
  if (!addEvent) {
    addEvent = true;
    subscribe(found->state());
  }
  return true;
}

// The skeleton may be added after the wrapper wakes: one more try when it starts.
template <typename TryAttach>
void RetryAttachOnce(bool& retryPending, TryAttach tryAttach) {
  // The flag is cleared before trying, so a failed retry is logged and not repeated.
  if (!retryPending) return;
  retryPending = false;
  if (!tryAttach()) Engine::Log::Warning("add fail!!");
}

// Reads the reference afresh on each call and logs when it is empty; callers must check for null
// and give up quietly.
template <typename T>
T* RequireSkeleton(const Engine::Ref<T>& slot) {
  T* skeleton = slot.Get();
  if (skeleton == nullptr) Engine::Log::Warning("null skeleton");
  return skeleton;
}

}  // namespace

// ---- world ----

bool SkeletonAnimWorldOT::TryAttach() {
  return AttachSkeleton(gameObject(), skeleton_, addEvent,
                        [this](Engine::AnimationState& state) { Subscribe(state, *this); });
}

void SkeletonAnimWorldOT::Awake() { retryPending_ = !TryAttach(); }

void SkeletonAnimWorldOT::Start() {
  RetryAttachOnce(retryPending_, [this] { return TryAttach(); });
}

Engine::SkeletonAnimation* SkeletonAnimWorldOT::Require() { return RequireSkeleton(skeleton_); }

void SkeletonAnimWorldOT::SetAnimation(std::string_view animationName, bool loop,
                                       std::function<void()> completeAnimation,
                                       std::function<void()> startAnimation) {
  auto* s = Require();
  if (s == nullptr || !s->HasAnimation(animationName)) return;
  // Stored before playing, so the start callback is already in place when the runtime reports the
  // start.
  Store(animationName, std::move(completeAnimation), std::move(startAnimation), false);
  s->SetAnimation(0, animationName, loop);
}

void SkeletonAnimWorldOT::SetAnimation(std::string_view skinName, std::string_view animationName, bool loop,
                                       std::function<void()> completeAnimation,
                                       std::function<void()> startAnimation, bool removeCallBack) {
  auto* s = Require();
  if (s == nullptr) return;
  // The skin is applied before the animation is checked, so an unknown animation name still
  // changes the skin.
  s->SetSkin(skinName);
  if (!s->HasAnimation(animationName)) return;
  Store(animationName, std::move(completeAnimation), std::move(startAnimation), removeCallBack);
  s->SetAnimation(0, animationName, loop);
}

void SkeletonAnimWorldOT::SetAnimationOnTrack(int track, std::string_view skinName, std::string_view animationName,
                                              bool loop, std::function<void()> completeAnimation,
                                              std::function<void()> startAnimation) {
  auto* s = Require();
  if (s == nullptr) return;
  s->SetSkin(skinName);
  if (!s->HasAnimation(animationName)) return;
  // Pairs are keyed by name, not by track: the same animation on two tracks shares one pair, and
  // the latest stored pair serves both.
  Store(animationName, std::move(completeAnimation), std::move(startAnimation), false);
  s->SetAnimation(track, animationName, loop);
}

void SkeletonAnimWorldOT::SetAnimOtherLayer(std::string_view animationName, bool loop) {
  // Uses track 1, leaving the animation on track 0 in place. Nothing is stored, but a pair stored
  // earlier under this name still runs.
  if (auto* s = Require()) s->SetAnimation(1, animationName, loop);
}

void SkeletonAnimWorldOT::PlayAnimLoop(std::string_view animationName) {
  // Stores nothing either, so an end callback left under this name runs again at the end of each
  // loop.
  if (auto* s = Require()) s->SetAnimation(0, animationName, true);
}

void SkeletonAnimWorldOT::SetAnim(std::string_view nameAnim, bool isLoop, std::string_view defaultAnim,
                                  std::function<void()> completeAnimation, std::function<void()> startAnimation) {
  auto* s = Require();
  if (s == nullptr) return;
  // The callbacks are stored under the name that actually plays. If `nameAnim` is missing and
  // `defaultAnim` exists, the pair goes under `defaultAnim` and replaces the one there. If both
  // are missing, neither callback is stored or run.
  if (s->HasAnimation(nameAnim)) {
    SetAnimation(nameAnim, isLoop, std::move(completeAnimation), std::move(startAnimation));
  } else if (s->HasAnimation(defaultAnim)) {
    SetAnimation(defaultAnim, isLoop, std::move(completeAnimation), std::move(startAnimation));
  }
}

void SkeletonAnimWorldOT::ChangeSkin(std::string_view skinName) {
  if (auto* s = Require()) s->SetSkin(skinName);
}

void SkeletonAnimWorldOT::SetSkin(std::string_view skinName) {
  auto* s = Require();
  if (s == nullptr) return;
  Engine::Log::Info("Check" + std::string(skinName));
  // Unlike ChangeSkin, an unknown skin is reported here and the current one is kept.
  if (!s->HasSkin(skinName)) {
    Engine::Log::Error("Don't contain this skinName");
    return;
  }
  s->SetSkin(skinName);
}

bool SkeletonAnimWorldOT::CheckContainSkin(std::string_view skinName) const {
  // Reads the reference directly instead of through Require(), so asking without a skeleton
  // answers false and logs no warning.
  auto* s = skeleton_.Get();
  return s != nullptr && s->HasSkin(skinName);
}

void SkeletonAnimWorldOT::ResetAnim() {
  // Clears the tracks only; the stored callback pairs stay and run again when their names are next
  // played.
  if (auto* s = Require()) s->state().ClearTracks();
}

void SkeletonAnimWorldOT::SetAlpha(float value) {
  if (auto* s = Require()) s->SetAlpha(value);
}

void SkeletonAnimWorldOT::SetRenderingOrderInLayer(int value) {
  if (auto* s = Require()) s->sortingOrder = value;
}

void SkeletonAnimWorldOT::SetSkeletonDataAsset(std::shared_ptr<const Engine::SkeletonData> asset) {
  auto* s = Require();
  if (s == nullptr) return;
  // The old state's listeners go with it.
  s->SetData(std::move(asset));
  // Subscribes whatever addEvent says, because the new state has no listeners yet. Setting the
  // flag afterwards keeps a later TryAttach from adding a second set.
  Subscribe(s->state(), *this);
  addEvent = true;
}

void SkeletonAnimWorldOT::OnEvent(const Engine::SkeletonEvent& event) {
  // The shared onEventAction runs first, then onEventAct with the transform.
  SkeletonCallbacks::OnEvent(event);
  if (onEventAct) onEventAct(event, transform());
}

// ---- interface ----

bool SkeletonAnimOT::TryAttach() {
  return AttachSkeleton(gameObject(), skeleton_, addEvent,
                        [this](Engine::AnimationState& state) { Subscribe(state, *this); });
}

void SkeletonAnimOT::Awake() { retryPending_ = !TryAttach(); }

void SkeletonAnimOT::Start() {
  RetryAttachOnce(retryPending_, [this] { return TryAttach(); });
}

Engine::SkeletonGraphic* SkeletonAnimOT::Require() { return RequireSkeleton(skeleton_); }

void SkeletonAnimOT::SetAnimation(std::string_view animationName, bool loop, std::function<void()> completeAnimation,
                                  std::function<void()> startAnimation) {
  auto* s = Require();
  if (s == nullptr) return;
  // No name check here: the pair replaces any earlier one under this name even if the skeleton
  // lacks the animation.
  Store(animationName, std::move(completeAnimation), std::move(startAnimation), false);
  s->SetAnimation(0, animationName, loop);
}

void SkeletonAnimOT::SetAnimation(std::string_view skinName, std::string_view animationName, bool loop,
                                  std::function<void()> completeAnimation, std::function<void()> startAnimation,
                                  bool removeCallBack) {
  auto* s = Require();
  if (s == nullptr) return;
  s->SetSkin(skinName);
  Store(animationName, std::move(completeAnimation), std::move(startAnimation), removeCallBack);
  s->SetAnimation(0, animationName, loop);
}

void SkeletonAnimOT::SetAnimationOnTrack(int track, std::string_view animationName, bool loop,
                                         std::function<void()> completeAnimation,
                                         std::function<void()> startAnimation) {
  auto* s = Require();
  if (s == nullptr) return;
  // As in the world wrapper, the pair belongs to the name and not to `track`. This version leaves
  // the skin alone.
  Store(animationName, std::move(completeAnimation), std::move(startAnimation), false);
  s->SetAnimation(track, animationName, loop);
}

void SkeletonAnimOT::SetAnimOtherLayer(std::string_view animationName, bool loop) {
  if (auto* s = Require()) s->SetAnimation(1, animationName, loop);
}

void SkeletonAnimOT::PlayAnimLoop(std::string_view animationName) {
  if (auto* s = Require()) s->SetAnimation(0, animationName, true);
}

void SkeletonAnimOT::ChangeSkin(std::string_view skinName) {
  if (auto* s = Require()) s->SetSkin(skinName);
}

// Passes the name straight on, without the world wrapper's check and error log.
void SkeletonAnimOT::SetSkin(std::string_view skinName) { ChangeSkin(skinName); }

void SkeletonAnimOT::SetSkeletonDataAsset(std::shared_ptr<const Engine::SkeletonData> asset) {
  auto* s = Require();
  if (s == nullptr) return;
  s->SetData(std::move(asset));
  // The replaced data brings a state that needs its own listeners, so this bypasses the addEvent
  // guard. Stored pairs are kept and apply to animations of the same names in the new data.
  Subscribe(s->state(), *this);
  addEvent = true;
}

}  // namespace Vexlar
