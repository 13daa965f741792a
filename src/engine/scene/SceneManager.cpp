/*
 * Maps scene names to builders and replaces the active scene, while a persistent scene stays alive
 * beside it. A load request either swaps at once or leaves a name in pendingName_, which
 * ApplyPending picks up at the end of a frame. SwapTo tears the old scene down, parks its memory
 * in replaced_ until the next ApplyPending, and only then builds the new one.
 */
#include "engine/scene/SceneManager.h"

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/util/Log.h"

namespace Engine {

// The unnamed active scene means active_ is valid before the first load.
SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

std::string SceneManager::CanonicalName(std::string_view name) {
  size_t slash = name.rfind('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

void SceneManager::Register(std::string_view name, Builder builder) {
  builders_[CanonicalName(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
  return builders_.find(CanonicalName(name)) != builders_.end();
}

std::vector<std::string> SceneManager::RegisteredNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

std::optional<std::string> SceneManager::Known(std::string_view name) const {
  std::string canonical = CanonicalName(name);
  if (IsRegistered(canonical)) return canonical;
  Log::Error("Scene '" + std::string(name) + "' is not registered");
  return std::nullopt;
}

bool SceneManager::LoadScene(std::string_view name) {
  std::optional<std::string> known = Known(name);
  if (!known) return false;
  const std::string& canonical = *known;
  if (Runtime::Current().InFrame()) {
    pendingName_ = canonical;
    pendingFrames_ = 0;
  } else {
    // Drops an earlier queued request, which would otherwise replace this scene at the next
    // frame's end.
    pendingName_.clear();
    SwapTo(canonical);
  }
  return true;
}

bool SceneManager::LoadSceneAsync(std::string_view name) {
  std::optional<std::string> known = Known(name);
  if (!known) return false;
  pendingName_ = *known;
  // Inside a frame, the 1 is used up by this frame's end and the swap comes at the next one.
  // Outside, the next frame's end is already the right one.
  pendingFrames_ = Runtime::Current().InFrame() ? 1 : 0;
  return true;
}

const std::string& SceneManager::ActiveSceneName() const { return active_->name(); }

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent() != nullptr) root = root->parent();
  if (root->scene() == persistent_.get()) return;
  Scene* from = root->scene();
  // A root that no scene owns cannot be handed over.
  if (from == nullptr) return;
  if (auto owned = from->RemoveRoot(root)) persistent_->AddRoot(std::move(owned));
}

std::vector<GameObject*> SceneManager::AllRoots() const {
  std::vector<GameObject*> roots;
  for (const auto& r : active_->roots()) roots.push_back(r.get());
  for (const auto& r : persistent_->roots()) roots.push_back(r.get());
  return roots;
}

void SceneManager::ApplyPending(bool /*insideFrame*/) {
  // Nothing of a replaced scene is on the call stack at the end of a frame.
  replaced_.clear();
  if (pendingName_.empty()) return;
  if (pendingFrames_ > 0) {
    --pendingFrames_;
    return;
  }
  // The request is cleared before the swap, so a load asked for by a teardown callback or the
  // builder stays queued instead of being wiped afterwards.
  std::string name = std::move(pendingName_);
  pendingName_.clear();
  SwapTo(name);
}

void SceneManager::SwapTo(const std::string& canonical) {
  Runtime& runtime = Runtime::Current();
  // Tear the old scene down with its callbacks before anything of the new one exists.
  std::vector<Ref<GameObject>> oldRoots;
  // Collected first because teardown callbacks may change the root list; the Ref is checked again
  // before use.
  for (const auto& r : active_->roots()) oldRoots.emplace_back(r.get());
  for (auto& r : oldRoots) {
    if (GameObject* o = r.Get()) o->TearDown();
  }
  runtime.FlushDestroys();
  // The old scene's memory outlives this call: a button that asked for the load may still be
  // returning through its own code.
  replaced_.push_back(std::move(active_));
  active_ = std::make_unique<Scene>(canonical);
  GameObject::TouchUpdateList();
  // A copy, so the running builder survives if it registers its own name again. Callers pass only
  // names that Known accepted, as at() throws for others.
  Builder builder = builders_.at(canonical);
  Runtime::ConstructionScope scope;
  builder(*active_);
}

}  // namespace Engine
