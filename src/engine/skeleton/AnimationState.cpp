#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/skeleton/Skeleton.h"
#include "engine/util/Log.h"

namespace Engine {

namespace {

// Frame times are floats that do not add up exactly (thirty steps of 1/60 s are not 0.5 s); a
// playhead this close to a key counts as having reached it, so it fires on the frame a reader expects.
constexpr double kEpsilon = 1e-5;
// Bounds on the work of one update, against a huge step over a tiny loop or a listener that keeps
// queueing empty animations.
constexpr int kMaxSwitchesPerUpdate = 64;
constexpr long long kMaxPassesPerUpdate = 10000;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
Color Lerp(Color a, Color b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)}; }

}  // namespace

float TrackEntry::AnimationTime() const {
  double duration = animation_->duration;
  if (duration <= 0) return 0;
  if (loop_) return static_cast<float>(std::fmod(trackTime_, duration));
  return static_cast<float>(std::min(trackTime_, duration));
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::Track* AnimationState::EnsureTrack(int track) {
  if (track < 0) return nullptr;
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  return &tracks_[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, const AnimationData& animation, bool loop) {
  auto entry = std::make_shared<TrackEntry>();
  entry->animation_ = &animation;
  entry->track_ = track;
  entry->loop_ = loop;
  return entry;
}

bool AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
  const AnimationData* animation = data_->FindAnimation(animationName);
  if (animation == nullptr || track < 0) {
    Log::Warning("skeleton '" + data_->name + "' has no animation '" + std::string(animationName) + "' to play");
    return false;
  }
  Track* t = EnsureTrack(track);
  t->queue.clear();
  auto entry = MakeEntry(track, *animation, loop);
  if (t->current) entry->mixDuration = GetMix(t->current->name(), animation->name);
  Replace(*t, std::move(entry));
  return true;
}

bool AnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
  const AnimationData* animation = data_->FindAnimation(animationName);
  if (animation == nullptr || track < 0) {
    Log::Warning("skeleton '" + data_->name + "' has no animation '" + std::string(animationName) + "' to queue");
    return false;
  }
  Track* t = EnsureTrack(track);
  auto entry = MakeEntry(track, *animation, loop);
  double wait = std::max(0.0f, delay);
  if (!t->current) {
    entry->delay_ = wait;
    Replace(*t, std::move(entry));
    return true;
  }
  const bool afterCurrent = t->queue.empty();
  const TrackEntry& last = afterCurrent ? *t->current : *t->queue.back();
  double duration = last.animation_->duration;
  // The end of the pass the previous entry is in: the loop in progress, or its only pass.
  double end = duration;
  if (afterCurrent && last.loop_) end = duration > kEpsilon ? (last.completedLoops_ + 1) * duration : last.trackTime_;
  entry->startAt_ = std::max(end + wait, afterCurrent ? last.trackTime_ : 0.0);
  entry->mixDuration = GetMix(last.name(), animation->name);
  t->queue.push_back(std::move(entry));
  return true;
}

void AnimationState::Replace(Track& track, std::shared_ptr<TrackEntry> next) {
  std::shared_ptr<TrackEntry> old = std::move(track.current);
  track.current = next;
  if (old && old->started_) {
    if (next->mixDuration > 0) {
      // Fade from where the old entry stands, not from whatever it was itself fading from.
      old->mixingFrom_.reset();
      next->mixingFrom_ = old;
    }
    Emit(NoticeKind::End, old);
  }
  if (next->delay_ <= 0) {
    next->started_ = true;
    Emit(NoticeKind::Start, next);
  }
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  Track& t = tracks_[static_cast<size_t>(track)];
  t.queue.clear();
  std::shared_ptr<TrackEntry> old = std::move(t.current);
  t.current.reset();
  if (old && old->started_) Emit(NoticeKind::End, old);
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::GetCurrent(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].current.get();
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].current.get();
}

std::string AnimationState::CurrentName(int track) const {
  const TrackEntry* entry = GetCurrent(track);
  return entry != nullptr ? entry->name() : std::string();
}

void AnimationState::SetTrackTimeScale(int track, float scale) {
  if (Track* t = EnsureTrack(track)) t->timeScale = scale;
}

float AnimationState::TrackTimeScale(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 1;
  return tracks_[static_cast<size_t>(track)].timeScale;
}

void AnimationState::SetMix(std::string_view from, std::string_view to, float duration) {
  for (Mix& mix : mixes_) {
    if (mix.from == from && mix.to == to) {
      mix.duration = duration;
      return;
    }
  }
  mixes_.push_back({std::string(from), std::string(to), duration});
}

float AnimationState::GetMix(std::string_view from, std::string_view to) const {
  for (const Mix& mix : mixes_) {
    if (mix.from == from && mix.to == to) return mix.duration;
  }
  return defaultMix;
}

void AnimationState::Update(float dt) {
  if (updating_) {
    Log::Warning("AnimationState::Update called from one of its own listeners; ignored");
    return;
  }
  updating_ = true;
  // Entries a listener sets during this update wait for the next one; only these advance now.
  std::vector<std::shared_ptr<TrackEntry>> advancing;
  for (const Track& t : tracks_) advancing.push_back(t.current);
  Drain();
  double step = std::max(0.0f, dt) * static_cast<double>(timeScale);
  for (size_t i = 0; i < advancing.size(); ++i) {
    if (!advancing[i] || tracks_[i].current != advancing[i]) continue;
    AdvanceTrack(i, step * tracks_[i].timeScale);
  }
  Drain();
  updating_ = false;
}

void AnimationState::AdvanceTrack(size_t index, double dt) {
  std::shared_ptr<TrackEntry> entry = tracks_[index].current;
  double left = dt;
  for (int switches = 0; entry && switches < kMaxSwitchesPerUpdate; ++switches) {
    if (!entry->started_) {
      double wait = std::min(left, entry->delay_);
      entry->delay_ -= wait;
      left -= wait;
      if (entry->delay_ > kEpsilon) return;
      entry->delay_ = 0;
      entry->started_ = true;
      Emit(NoticeKind::Start, entry);
      Drain();
      if (tracks_[index].current != entry) return;
    }
    if (entry->mixingFrom_) {
      entry->mixTime_ += static_cast<float>(left);
      entry->mixingFrom_->trackTime_ += left * entry->mixingFrom_->timeScale;
      if (entry->mixTime_ >= entry->mixDuration) entry->mixingFrom_.reset();
    }
    double scale = entry->timeScale;
    double from = entry->trackTime_;
    double to = from + left * scale;
    const auto& queue = tracks_[index].queue;
    std::shared_ptr<TrackEntry> next = queue.empty() ? nullptr : queue.front();
    bool switching = next && next->startAt_ <= to + kEpsilon;
    double reach = switching ? std::max(from, next->startAt_) : to;
    if (!FirePasses(index, entry, from, reach, switching)) return;
    if (!switching) return;
    // The rest of the step belongs to the next entry, so a queue keeps exact time.
    double used = scale > 0 ? (reach - from) / scale : 0;
    left = std::max(0.0, left - used);
    tracks_[index].queue.pop_front();
    Replace(tracks_[index], next);
    Drain();
    if (tracks_[index].current != next) return;
    entry = next;
  }
}

bool AnimationState::FirePasses(size_t index, const std::shared_ptr<TrackEntry>& entry, double from, double to,
                                bool replacedAtEnd) {
  const AnimationData& animation = *entry->animation_;
  const double duration = animation.duration;
  // Passes are half-open windows (lo, hi], shifted by the tolerance; the first one also takes in
  // what is keyed at 0.
  const double lo = entry->advanced_ ? from + kEpsilon : -std::numeric_limits<double>::infinity();
  const double hi = to + kEpsilon;
  entry->advanced_ = true;
  auto changed = [&] { return tracks_[index].current != entry; };
  auto notify = [&](NoticeKind kind, double at, const SkeletonEvent* event) {
    entry->trackTime_ = std::max(from, std::min(at, to));
    Emit(kind, entry, event);
    Drain();
    return !changed();
  };

  if (duration <= kEpsilon) {
    // Nothing to play through: one pass per advance when looping, one pass in all otherwise.
    if (entry->loop_ || entry->completedLoops_ == 0) {
      for (const SkeletonEvent& event : animation.events) {
        if (!notify(NoticeKind::Event, from, &event)) return false;
      }
      ++entry->completedLoops_;
      if (!notify(NoticeKind::Complete, from, nullptr)) return false;
    }
    entry->trackTime_ = to;
    return true;
  }

  long long first = (entry->loop_ && lo > 0) ? static_cast<long long>(std::floor(lo / duration)) : 0;
  for (long long k = first; k < first + kMaxPassesPerUpdate; ++k) {
    double passStart = static_cast<double>(k) * duration;
    if (passStart > hi) break;
    // A loop that would begin just as the next entry takes over never plays.
    if (replacedAtEnd && k > 0 && passStart >= to - kEpsilon) break;
    for (const SkeletonEvent& event : animation.events) {
      double at = passStart + event.time;
      if (at <= lo || at > hi) continue;
      if (!notify(NoticeKind::Event, at, &event)) return false;
    }
    double passEnd = passStart + duration;
    if (passEnd <= hi && entry->completedLoops_ <= k) {
      entry->completedLoops_ = static_cast<int>(k + 1);
      if (!notify(NoticeKind::Complete, passEnd, nullptr)) return false;
    }
    if (!entry->loop_) break;
  }
  entry->trackTime_ = to;
  return true;
}

void AnimationState::Emit(NoticeKind kind, const std::shared_ptr<TrackEntry>& entry, const SkeletonEvent* event) {
  notices_.push_back({kind, entry, event});
}

void AnimationState::Drain() {
  // Notices a listener causes join the queue and are delivered by this same loop, in order.
  if (draining_) return;
  draining_ = true;
  while (!notices_.empty()) {
    Notice notice = std::move(notices_.front());
    notices_.pop_front();
    const TrackEntry& entry = *notice.entry;  // kept alive by `notice` while listeners run
    switch (notice.kind) {
      case NoticeKind::Start:
        onStart.Invoke(entry);
        break;
      case NoticeKind::Event:
        onEvent.Invoke(entry, *notice.event);
        break;
      case NoticeKind::Complete:
        onComplete.Invoke(entry);
        break;
      case NoticeKind::End:
        onEnd.Invoke(entry);
        break;
    }
  }
  draining_ = false;
}

void AnimationState::ApplyEntry(const TrackEntry& entry, Skeleton& skeleton) const {
  const AnimationData& animation = *entry.animation_;
  float time = entry.AnimationTime();
  auto& bones = skeleton.bones();
  for (const BoneTimeline& timeline : animation.bones) {
    const BoneData& setup = data_->bones[static_cast<size_t>(timeline.bone)];
    Skeleton::BonePose& pose = bones[static_cast<size_t>(timeline.bone)];
    if (!timeline.translate.empty()) pose.position = setup.position + SampleKeys(timeline.translate, time);
    if (!timeline.rotate.empty()) pose.rotation = setup.rotation + SampleKeys(timeline.rotate, time);
    if (!timeline.scale.empty()) pose.scale = setup.scale * SampleKeys(timeline.scale, time);
  }
  auto& slots = skeleton.slots();
  for (const SlotTimeline& timeline : animation.slots) {
    if (!timeline.tint.empty()) slots[static_cast<size_t>(timeline.slot)].tint = SampleKeys(timeline.tint, time);
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  skeleton.SetBonesToSetupPose();
  for (auto& slot : skeleton.slots()) slot.tint = Color::White();
  for (const Track& track : tracks_) {
    const TrackEntry* entry = track.current.get();
    if (entry == nullptr || !entry->started_) continue;
    const TrackEntry* from = entry->mixingFrom_.get();
    if (from == nullptr || entry->mixDuration <= 0) {
      ApplyEntry(*entry, skeleton);
      continue;
    }
    // Crossfade: pose both over what the lower tracks left, then blend.
    auto baseBones = skeleton.bones();
    auto baseSlots = skeleton.slots();
    ApplyEntry(*from, skeleton);
    auto fromBones = skeleton.bones();
    auto fromSlots = skeleton.slots();
    skeleton.bones() = baseBones;
    skeleton.slots() = baseSlots;
    ApplyEntry(*entry, skeleton);
    float alpha = std::clamp(entry->mixTime_ / entry->mixDuration, 0.0f, 1.0f);
    auto& bones = skeleton.bones();
    for (size_t i = 0; i < bones.size(); ++i) {
      bones[i].position = Lerp(fromBones[i].position, bones[i].position, alpha);
      bones[i].rotation = Lerp(fromBones[i].rotation, bones[i].rotation, alpha);
      bones[i].scale = Lerp(fromBones[i].scale, bones[i].scale, alpha);
    }
    auto& slots = skeleton.slots();
    for (size_t i = 0; i < slots.size(); ++i) slots[i].tint = Lerp(fromSlots[i].tint, slots[i].tint, alpha);
  }
  skeleton.UpdateWorldTransform();
}

}  // namespace Engine
