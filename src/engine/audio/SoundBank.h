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

 private:
  struct Entry {
    Recipe recipe;
    mutable std::shared_ptr<const AudioClip> clip;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace Engine
