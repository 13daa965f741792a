#pragma once

#include <functional>
#include <string>

namespace Vexlar {

// The player's comfort options, kept in the store as 1 (on) or 0 (off); a missing or damaged value
// reads as off. Any part of the game may read them (the battle does, without the lobby); whoever
// changes one goes through Set, which stores it and tells the listeners.
class GameOptions {
 public:
  inline static const std::string ReducedMotionKey = "Reduced_Motion_Key";
  inline static const std::string MoveHintKey = "Move_Hint_Key";

  enum class Option { ReducedMotion, MoveHint };
  using Listener = std::function<void(Option option, bool on)>;

  // No camera shake and no flashes; the game's timing stays the same.
  static bool ReducedMotion() { return Get(Option::ReducedMotion); }
  // After a while without input, the board shows one swap the player could make.
  static bool MoveHint() { return Get(Option::MoveHint); }

  static bool Get(Option option);
  // A store that refuses the write is logged; the option still changes for this run.
  static void Set(Option option, bool on);
  static const std::string& KeyOf(Option option);

  // Listeners get an id to remove them by; they are told after the store has the new value.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
  // Forgets the listeners and this run's overrides (tests, and a runtime that is replaced).
  static void Reset();
};

}  // namespace Vexlar
