/*
 * Reads and writes two on/off options in the current runtime's store and tells listeners of each
 * Set. Values that could not be stored are held in process-wide state, which Get consults before
 * the store.
 */
#include "services/GameOptions.h"

#include <map>
#include <optional>
#include <utility>

#include "engine/Runtime.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreError.h"
#include "engine/util/Log.h"

namespace Vexlar {

namespace {

struct State {
  std::map<int, GameOptions::Listener> listeners;
  int nextListener = 1;
  // What a refused write meant to keep, until the store takes a write again.
  std::optional<bool> unsaved[2];
};

State& state() {
  // Built on first use, so callers during static initialisation find it ready.
  static State s;
  return s;
}

size_t IndexOf(GameOptions::Option option) { return option == GameOptions::Option::ReducedMotion ? 0 : 1; }

}  // namespace

const std::string& GameOptions::KeyOf(Option option) {
  return option == Option::ReducedMotion ? ReducedMotionKey : MoveHintKey;
}

bool GameOptions::Get(Option option) {
  if (const std::optional<bool>& kept = state().unsaved[IndexOf(option)]) return *kept;
  if (!Engine::Runtime::HasCurrent()) return false;
  // Only exactly 1 is on; a stored 2 reads as off.
  return Engine::Runtime::Current().store().GetInt(KeyOf(option), 0) == 1;
}

void GameOptions::Set(Option option, bool on) {
  State& s = state();
  // Dropped before the write, because a leftover value would hide the newly stored one from Get.
  s.unsaved[IndexOf(option)].reset();
  if (Engine::Runtime::HasCurrent()) {
    try {
      Engine::Runtime::Current().store().SetInt(KeyOf(option), on ? 1 : 0);
    } catch (const Engine::StoreError& error) {
      Engine::Log::Error("[GameOptions] Could not save '" + KeyOf(option) + "': " + error.what());
      s.unsaved[IndexOf(option)] = on;
    }
  } else {
    s.unsaved[IndexOf(option)] = on;
  }
  // A listener may remove itself or others while being told.
  const auto copy = s.listeners;
  // The copy fixes who is told: a listener removed during this round is still called, and one
  // added waits for the next Set.
  for (const auto& [id, listener] : copy) {
    if (listener) listener(option, on);
  }
}

int GameOptions::AddListener(Listener listener) {
  State& s = state();
  const int id = s.nextListener++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void GameOptions::RemoveListener(int id) { state().listeners.erase(id); }

// Numbering restarts at 1 too, so ids handed out earlier must not be used for removal afterwards.
void GameOptions::Reset() { state() = State{}; }

}  // namespace Vexlar
