#pragma once

#include <filesystem>
#include <functional>

#include "engine/object/Component.h"

namespace Vexlar {

// Empties the key-value store: the whole saved profile and every setting kept there. What is in
// memory must then follow the empty store, so the owner installs `onStoreCleared` (the launcher
// reloads the profile and the stored settings); without it the wipe says so in the log. Call it only
// once nothing still running holds the old profile (the debug panel's wipe does it from a scene of
// its own, after the lobby is gone).
class ClearPlayerStore : public Engine::Component {
 public:
  static inline std::function<void()> onStoreCleared;

  // False, logged, when the store refused (it then still holds what it held).
  bool DeleteDataPlayerStore();
};

// The folder where screenshots go: "Screenshots" inside the data folder, made when the component
// wakes. A folder that cannot be made is logged; nothing here takes pictures.
class ScreenShotCapture : public Engine::Component {
 public:
  void Awake() override;

  // Empty when the game has no data folder.
  static std::filesystem::path Folder();
  // Makes the folder when it is missing; false, logged, when it cannot be made.
  static bool EnsureFolder();
};

// A background kept in a scene only to look at while building it: the running game switches it off.
class BGTest : public Engine::Component {
 public:
  void Awake() override;
};

}  // namespace Vexlar
