#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

// Clips by name. A clip is either added ready-made or as a recipe that synthesises it the first
// time it is asked for, so a runtime that never plays a sound never pays for building one.
// Asking for a name the bank does not hold gives null, never an error.
class SoundBank {
 public:
  using Recipe = std::function<AudioClip(std::string name)>;

  // Both replace an earlier entry of the same name.
  void Add(std::shared_ptr<const AudioClip> clip);
  void AddRecipe(std::string name, Recipe recipe);

  std::shared_ptr<const AudioClip> Get(std::string_view name) const;
  bool Has(std::string_view name) const;
  // Every name, in sorted order.
  std::vector<std::string> Names() const;
  size_t size() const { return entries_.size(); }

  // Synthesises every clip not built yet (at start-up, so the first play does not hitch).
  void BuildAll() const;

  // Starts synthesising the recipe's clip on a worker thread of its own (a long clip, the music,
  // which would stall a frame). Get() of that name waits for it; Ready() tells without waiting. A
  // recipe that fails there is logged once and the clip stays missing (Get() gives null). Answers
  // false for a name without a recipe, already made or already being made.
  bool BuildInBackground(std::string_view name);
  // Whether the clip is made (or needs no making): Get() would not stall. A name the bank lacks
  // is "ready" too (Get() gives null at once).
  bool Ready(std::string_view name) const;
  // Whether the clip is being made on a worker thread and is not finished.
  bool Building(std::string_view name) const { return !Ready(name); }

  SoundBank() = default;
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

 private:
  // The hand-over of a clip made on a worker: the worker fills `clip` (or `error`) and sets
  // `done` under the mutex; the owner takes it from there on its own thread.
  struct Background;
  struct Entry {
    Recipe recipe;
    mutable std::shared_ptr<const AudioClip> clip;
    mutable std::shared_ptr<Background> background;
    mutable bool failed = false;  // the worker's recipe threw: the clip stays missing
  };
  // Takes a finished background clip into the entry; with `wait`, waits for it first.
  static void Collect(const std::string& name, const Entry& entry, bool wait);
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace Engine
