/*
 * Small debug components: one wipes the saved store and hands over to a callback that brings
 * memory into line, one prepares the screenshot folder, and one hides its own object on waking.
 * Store and folder work needs a current engine runtime and gives up without one.
 */
#include "services/debug/DebugComponents.h"

#include <string>
#include <system_error>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "services/DebugCustom.h"

namespace Vexlar {

bool ClearPlayerStore::DeleteDataPlayerStore() {
  if (!Engine::Runtime::HasCurrent()) return false;
  try {
    Engine::Runtime::Current().store().DeleteAll();
  } catch (const Engine::StoreError& e) {
    DebugCustom::LogError(std::string("Clear store: the store could not be emptied: ") + e.what());
    return false;
  }
  DebugCustom::Log("Clear store: every saved value is deleted");
  // Runs after the delete, so a reload started here reads the emptied store; a refused delete
  // returns earlier and never gets this far.
  if (onStoreCleared) {
    onStoreCleared();
  } else {
    DebugCustom::LogWarning("Clear store: nothing reloads the profile; memory still holds the old one");
  }
  return true;
}

std::filesystem::path ScreenShotCapture::Folder() {
  if (!Engine::Runtime::HasCurrent()) return {};
  const std::filesystem::path& data = Engine::Runtime::Current().dataFolder();
  if (data.empty()) return {};
  return data / "Screenshots";
}

bool ScreenShotCapture::EnsureFolder() {
  const std::filesystem::path folder = Folder();
  if (folder.empty()) {
    DebugCustom::LogWarning("Screenshots: the game has no data folder; no screenshot folder is made");
    return false;
  }
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  std::filesystem::create_directories(folder, error);
  // A second code, so that this check cannot overwrite the reason create_directories gave, which
  // the message prints.
  std::error_code checked;
  if (error || !std::filesystem::is_directory(folder, checked)) {
    DebugCustom::LogError("Screenshots: cannot make " + folder.string() + ": " +
                          (error ? error.message() : std::string("not a folder")));
    return false;
  }
  return true;
}

void ScreenShotCapture::Awake() { EnsureFolder(); }

void BGTest::Awake() { gameObject().SetActive(false); }

}  // namespace Vexlar
