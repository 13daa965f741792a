#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/util/Signal.h"

namespace Engine {

class Skeleton;

// One animation playing, or waiting to play, on a track. The state owns it; listeners get it by
// reference and it stays valid while they run, but keep no pointer to it past the call.
class TrackEntry {
 public:
  // What plays, and where.
  int track() const { return track_; }
  const AnimationData& animation() const { return *animation_; }
  const std::string& name() const { return animation_->name; }
  bool loop() const { return loop_; }
  // Seconds played so far (after any delay, in this entry's scaled time).
  double trackTime() const { return trackTime_; }
  // Where the playhead is within the animation: wrapped for a loop, held at the end otherwise.
  float AnimationTime() const;
  // Loops completed so far (0 or 1 for an animation that does not loop).
  int completedLoops() const { return completedLoops_; }

  // Speed of this entry, multiplied with the track's and the state's.
  float timeScale = 1;
  // Crossfade from the entry it replaced; set from the state's mixes when the entry is made.
  float mixDuration = 0;

 private:
  friend class AnimationState;
  const AnimationData* animation_ = nullptr;
  int track_ = 0;
  bool loop_ = false;
  double trackTime_ = 0;
  int completedLoops_ = 0;
  double delay_ = 0;    // still to wait before playing (queued on an empty track)
  double startAt_ = 0;  // for a queued entry: the previous entry's trackTime at which this one takes over
  bool started_ = false;
  bool advanced_ = false;  // the first advance also fires events keyed at 0
  float mixTime_ = 0;
  std::shared_ptr<TrackEntry> mixingFrom_;
};

// Plays a skeleton's animations by name on numbered tracks. Track 0 is the main one; higher
// tracks pose the bones and slots they key over the lower tracks (a blink over an idle).
//
// Notifications, all delivered from inside Update() (so the frame's animation step), in time order:
//   start    an entry begins playing (after its delay, if it had one);
//   event    the playhead passes an event's time: exactly once per pass, also when one large step
//            skips over it, and again on every loop; events keyed at 0 fire on the first advance;
//   complete a looping entry reaches the end of a loop (every loop); a non-looping one reaches
//            its end (once);
//   end      an entry that had started stops being current: replaced, cleared, or followed by
//            the next queued entry. Queued entries that never started are dropped silently.
// Changes made outside Update() (SetAnimation before the first frame, from a button) are delivered
// at the start of the next Update(). A listener may call SetAnimation/AddAnimation/ClearTrack: its
// notifications follow in the same Update(), and an entry it sets starts advancing in the next one.
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }

  // Playing. Unknown animation names (and negative tracks) change nothing and answer false.
  // SetAnimation replaces what plays on the track and drops what was queued there.
  bool SetAnimation(int track, std::string_view animationName, bool loop);
  // Queues after the last entry of the track: it takes over `delay` seconds after that entry ends
  // (the end of its loop in progress, for a looping one). On an empty track it waits `delay` first.
  bool AddAnimation(int track, std::string_view animationName, bool loop, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();

  // The entry playing on a track, or null. Valid until the track changes.
  TrackEntry* GetCurrent(int track);
  const TrackEntry* GetCurrent(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }
  // Name of what plays on a track, empty when nothing does (for dumps and tests).
  std::string CurrentName(int track) const;

  // Speeds: the whole state's, and a track's (kept when its animation changes).
  float timeScale = 1;
  void SetTrackTimeScale(int track, float scale);
  float TrackTimeScale(int track) const;

  // Crossfades: `defaultMix` seconds between any two animations, unless SetMix names the pair.
  float defaultMix = 0;
  void SetMix(std::string_view from, std::string_view to, float duration);
  float GetMix(std::string_view from, std::string_view to) const;

  // Advances every track by dt seconds of game time and delivers the notifications.
  void Update(float dt);
  // Poses the skeleton: bones from the setup pose, tints cleared, then every track in order; and
  // updates its world transforms.
  void Apply(Skeleton& skeleton) const;

  // Listeners (see above). Bind them to an owner to have them dropped with it.
  Signal<const TrackEntry&> onStart;
  Signal<const TrackEntry&> onComplete;
  Signal<const TrackEntry&> onEnd;
  Signal<const TrackEntry&, const SkeletonEvent&> onEvent;

 private:
  enum class NoticeKind { Start, Event, Complete, End };
  struct Notice {
    NoticeKind kind;
    std::shared_ptr<TrackEntry> entry;
    const SkeletonEvent* event = nullptr;
  };
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::deque<std::shared_ptr<TrackEntry>> queue;
    float timeScale = 1;
  };
  struct Mix {
    std::string from;
    std::string to;
    float duration;
  };

  Track* EnsureTrack(int track);
  std::shared_ptr<TrackEntry> MakeEntry(int track, const AnimationData& animation, bool loop);
  // Makes `next` current on its track, ending the entry it replaces (with a crossfade if mixed).
  void Replace(Track& track, std::shared_ptr<TrackEntry> next);
  void AdvanceTrack(size_t index, double dt);
  // Fires the events and completions between two playhead positions (`replacedAtEnd`: the next
  // entry takes over at `to`); false when a listener changed the track meanwhile.
  bool FirePasses(size_t index, const std::shared_ptr<TrackEntry>& entry, double from, double to, bool replacedAtEnd);
  void Emit(NoticeKind kind, const std::shared_ptr<TrackEntry>& entry, const SkeletonEvent* event = nullptr);
  void Drain();
  void ApplyEntry(const TrackEntry& entry, Skeleton& skeleton) const;

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<Mix> mixes_;
  std::deque<Notice> notices_;
  bool updating_ = false;
  bool draining_ = false;
};

}  // namespace Engine
