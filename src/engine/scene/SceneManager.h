#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Scene;

// Scenes are C++ builders registered by name; a builder creates the scene's root objects and wires
// their fields, as a scene file would. Names may carry a folder path ("Game/Scenes/LobbyNew"): a
// scene is known by the last part of its name, so "LobbyNew" and "Game/Scenes/LobbyNew" are one.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  static std::string CanonicalName(std::string_view name);

  void Register(std::string_view name, Builder builder);
  bool IsRegistered(std::string_view name) const;
  std::vector<std::string> RegisteredNames() const;

  // Unloads the active scene and builds the named one. Inside a frame the swap happens at the end of
  // that frame (so the caller's own object is not freed under it); outside a frame, at once.
  // False (and nothing changes) when no scene has that name.
  bool LoadScene(std::string_view name);
  // The swap happens at the end of the next frame.
  bool LoadSceneAsync(std::string_view name);

  Scene& ActiveScene() { return *active_; }
  const std::string& ActiveSceneName() const;
  Scene& PersistentScene() { return *persistent_; }
  // The scene new root objects go into: the one being built, else the active one.
  Scene& TargetScene() { return building_ != nullptr ? *building_ : *active_; }

  // Moves a root object into the persistent scene (a child is moved with its root).
  void DontDestroyOnLoad(GameObject& object);

  // Roots in hierarchy order: the active scene's, then the persistent ones.
  std::vector<GameObject*> AllRoots() const;

  // Called by the runtime at the end of a frame.
  void ApplyPending(bool insideFrame);
  bool HasPending() const { return !pendingName_.empty(); }

 private:
  void SwapTo(const std::string& canonical);
  // The canonical name of a registered scene; logs and gives nullopt otherwise.
  std::optional<std::string> Known(std::string_view name) const;

  std::map<std::string, Builder, std::less<>> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> replaced_;  // torn down, freed at the next frame's end
  Scene* building_ = nullptr;
  std::string pendingName_;
  int pendingFrames_ = 0;
};

}  // namespace Engine
