#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class IKeyValueStore;
class Runtime;

// The state dump a script writes with `dump FILE`: the active scene, game time, frame number, every
// interface object with a rectangle or text (depth-first, hierarchy order), the screen and popup
// stacks, the battle, and the store. Game modules fill their members through sections; members are
// only ever added, never renamed.
class Dump {
 public:
  using Section = std::function<void(nlohmann::json& member)>;
  // `member` starts as the default ([] for "screens"/"popups", null otherwise) and the section
  // replaces it. Registering a name again replaces the earlier section.
  static void RegisterSection(const std::string& name, Section section);
  static void UnregisterSection(const std::string& name);

  static nlohmann::json Build(Runtime& runtime);
  // Every key of the store as one JSON object sorted by key: ints and floats as numbers, strings
  // as strings.
  static nlohmann::json Prefs(const IKeyValueStore& store);
  // Floats as the shortest text that reads back as the same float.
  static nlohmann::json FloatValue(float value);
};

}  // namespace Engine
