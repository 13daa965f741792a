#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"

namespace Engine {

class AssetSource;
class AudioMixer;
class Clock;
class Component;
class GameObject;
class IAudioBackend;
class IKeyValueStore;
class KeyInput;
class PointerInput;
class Random;
class SceneManager;
class TweenManager;

// The engine's world for one process (or one test): scenes, the frame loop, and the services that
// everything reaches (store, clock, random, assets). One runtime is current at a time; it is made
// current by its constructor.
//
// One frame, in order:
//   1. queued pointer events are routed to the interface, then queued key presses to the back
//      handlers (input),
//   2. game time advances; tweens, the audio mixer and other animation systems advance (their
//      callbacks run here),
//   3. components start and update in hierarchy order,
//   4. deferred destroys happen, then pending scene loads,
// and the platform draws afterwards.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  SceneManager& scenes() { return *scenes_; }
  PointerInput& input() { return *input_; }
  KeyInput& keys() { return *keys_; }
  TweenManager& tweens() { return *tweens_; }
  Random& random() { return *random_; }
  Clock& clock() { return *clock_; }
  IKeyValueStore& store() { return *store_; }
  void SetStore(std::unique_ptr<IKeyValueStore> store);
  AssetSource& assets() { return *assets_; }
  void SetAssets(std::unique_ptr<AssetSource> assets);
  // The sound mixer, with the game's sound bank; silent until a platform installs a device.
  AudioMixer& audio() { return *audio_; }
  void SetAudioBackend(std::unique_ptr<IAudioBackend> backend);

  // The application's writable data folder (the save folder); empty until the launcher sets it.
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }

  float deltaTime() const { return deltaTime_; }
  double gameTime() const { return gameTime_; }
  int64_t frameCount() const { return frameCount_; }
  bool InFrame() const { return inFrame_; }

  void Frame(float dt);

  // Systems that advance with game time in step 2 (skeletons, particles, camera shake).
  using Tick = std::function<void(float)>;
  int AddAnimationSystem(Tick tick);
  void RemoveAnimationSystem(int id);

  void QueueDestroy(GameObject& object);
  void QueueDestroy(Component& component);
  // Runs the queued destroys now (end of frame; tests and scene unloads).
  void FlushDestroys();

  // While a template or scene is being built, Awake/OnEnable wait until the whole tree exists and its
  // fields are set; the scope delivers them for `root` when it ends.
  class ConstructionScope {
   public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
  };
  bool LifecycleHeld() const { return constructionDepth_ > 0; }
  // Remembers an object whose Awake/OnEnable wait for the construction scope to end.
  void NoteConstructed(GameObject& object);

  void RequestQuit(int exitCode = 0);
  bool QuitRequested() const { return quitRequested_; }
  int ExitCode() const { return exitCode_; }

 private:
  void TickAnimationSystems(float dt);
  void UpdateComponents(float dt);
  // The components a frame starts and updates, in hierarchy order, as a walk of the tree finds them.
  void CollectUpdateList(std::vector<Ref<Component>>& out);
  static bool CollectBelow(GameObject& o, std::vector<Ref<Component>>& out);
  static void RunPasses(const std::vector<Ref<Component>>& list, bool startPass, float dt);

  std::unique_ptr<Random> random_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<IKeyValueStore> store_;
  std::unique_ptr<AssetSource> assets_;
  std::unique_ptr<AudioMixer> audio_;  // before the scenes, so it outlives their sources
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<PointerInput> input_;
  std::unique_ptr<KeyInput> keys_;  // before the scenes: their handlers leave it as they go
  std::unique_ptr<SceneManager> scenes_;
  struct AnimationSystem {
    int id;
    Tick tick;
    bool removed;  // removed during this frame's ticks, which still tick it; erased after them
  };
  // Ticked in place: adding or removing one while they tick takes effect after the pass, as if the
  // pass ran over a copy (copying every tick function each frame was a heap allocation per system).
  std::vector<AnimationSystem> animationSystems_;
  std::vector<AnimationSystem> addedWhileTicking_;
  int tickingDepth_ = 0;
  int nextSystemId_ = 1;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Ref<GameObject>> constructed_;
  std::filesystem::path dataFolder_;
  float deltaTime_ = 0;
  double gameTime_ = 0;
  int64_t frameCount_ = 0;
  // The frame's snapshot: the walk's result, kept while the tree's update list version stays put.
  std::vector<Ref<Component>> updateList_;
  uint64_t updateListVersion_ = 0;
  bool updateListBuilt_ = false;
  bool startPassDue_ = false;  // the kept list may hold a component that has not started
  bool updating_ = false;  // a pass is reading updateList_, which must not change under it
  bool inFrame_ = false;
  int constructionDepth_ = 0;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  Runtime* previous_ = nullptr;
};

}  // namespace Engine
