/*
 * Keeps clips by name and makes each from its recipe when first needed. Get either runs the recipe
 * on the calling thread or takes over the result of a worker that BuildInBackground started. A
 * worker writes only to its own Background, and Collect moves the result into the entry on the
 * caller's thread. The entries themselves have no lock, so calls on one bank must not overlap.
 */
#include "engine/audio/SoundBank.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/util/Log.h"

namespace Engine {

struct SoundBank::Background {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::shared_ptr<const AudioClip> clip;
  std::string error;
  std::thread worker;

  // The worker only reads its own copies of the recipe and the name.
  Background(Recipe recipe, std::string name) {
    worker = std::thread([this, recipe = std::move(recipe), name = std::move(name)]() mutable {
      std::shared_ptr<const AudioClip> made;
      std::string failure;
      try {
        made = std::make_shared<const AudioClip>(recipe(std::move(name)));
      } catch (const std::exception& e) {
        failure = e.what();
      } catch (...) {
        failure = "unknown error";
      }
      // Locked only once the recipe has run, so a caller polling Ready() is not held up for the
      // length of the synthesis.
      std::lock_guard lock(mutex);
      clip = std::move(made);
      error = std::move(failure);
      done = true;
      finished.notify_all();
    });
  }
  // A bank dropped while a clip is still being made waits for it (a few tens of ms at most).
  ~Background() {
    if (worker.joinable()) worker.join();
  }
  // The worker holds this object's address, so it must stay where it was built.
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;
};

SoundBank::~SoundBank() = default;

void SoundBank::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  // Copied out first, since `clip` is moved from in the next statement. Replacing an entry also
  // drops its Background, which waits for a worker still running.
  std::string name = clip->name();
  entries_[std::move(name)] = Entry{{}, std::move(clip), {}, false};
}

void SoundBank::AddRecipe(std::string name, Recipe recipe) {
  entries_[std::move(name)] = Entry{std::move(recipe), {}, {}, false};
}

void SoundBank::Collect(const std::string& name, const Entry& entry, bool wait) {
  if (!entry.background) return;
  Background& background = *entry.background;
  {
    // This lock has to be gone before the reset below, which destroys the mutex.
    std::unique_lock lock(background.mutex);
    if (wait) background.finished.wait(lock, [&] { return background.done; });
    if (!background.done) return;
    entry.clip = std::move(background.clip);
    // A worker that made nothing marks the entry, so Get() does not run the failing recipe again.
    entry.failed = !entry.clip;
    if (!background.error.empty()) Log::Warning("sound: cannot make '" + name + "': " + background.error);
  }
  entry.background.reset();  // joins the finished worker
}

std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  const Entry& entry = it->second;
  Collect(it->first, entry, true);
  // An exception from a recipe run here reaches the caller and leaves `failed` unset, so the next
  // Get() tries again.
  if (!entry.clip && entry.recipe && !entry.failed) {
    entry.clip = std::make_shared<const AudioClip>(entry.recipe(it->first));
  }
  return entry.clip;
}

bool SoundBank::Has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

bool SoundBank::BuildInBackground(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return false;
  Entry& entry = it->second;
  if (entry.clip || !entry.recipe || entry.background || entry.failed) return false;
  try {
    entry.background = std::make_shared<Background>(entry.recipe, it->first);
  } catch (const std::system_error& e) {
    // No thread to be had: the clip is made when first asked for, as without this call.
    Log::Warning(std::string("sound: no worker thread for '") + it->first + "': " + e.what());
    return false;
  }
  return true;
}

bool SoundBank::Ready(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return true;
  Collect(it->first, it->second, false);
  // Collect has already taken a finished result, so a Background that remains means the worker is
  // still busy.
  return !it->second.background;
}

std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

void SoundBank::BuildAll() const {
  for (const auto& [name, entry] : entries_) Get(name);
}

}  // namespace Engine
