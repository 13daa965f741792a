#include "engine/Runtime.h"

#include <stdexcept>

#include "engine/assets/AssetSource.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/GameSounds.h"
#include "engine/input/KeyInput.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

namespace {
Runtime* current = nullptr;
}  // namespace

Runtime::Runtime()
    : random_(std::make_unique<Random>()),
      clock_(std::make_unique<Clock>()),
      store_(std::make_unique<MemoryStore>()),
      assets_(std::make_unique<AssetSource>()),
      audio_(std::make_unique<AudioMixer>()),
      tweens_(std::make_unique<TweenManager>()),
      input_(std::make_unique<PointerInput>()),
      keys_(std::make_unique<KeyInput>()),
      previous_(current) {
  current = this;
  AddGameSounds(audio_->bank());
  scenes_ = std::make_unique<SceneManager>();
}

Runtime::~Runtime() {
  // Objects are torn down with their callbacks while this runtime is still current.
  for (GameObject* root : scenes_->AllRoots()) root->TearDown();
  FlushDestroys();
  scenes_.reset();
  tweens_.reset();
  current = previous_;
}

Runtime& Runtime::Current() {
  if (current == nullptr) throw std::logic_error("no engine runtime exists");
  return *current;
}

bool Runtime::HasCurrent() { return current != nullptr; }

void Runtime::SetStore(std::unique_ptr<IKeyValueStore> store) { store_ = std::move(store); }
void Runtime::SetAssets(std::unique_ptr<AssetSource> assets) { assets_ = std::move(assets); }
void Runtime::SetAudioBackend(std::unique_ptr<IAudioBackend> backend) { audio_->SetBackend(std::move(backend)); }

int Runtime::AddAnimationSystem(Tick tick) {
  auto& list = tickingDepth_ > 0 ? addedWhileTicking_ : animationSystems_;
  list.push_back(AnimationSystem{nextSystemId_, std::move(tick), false});
  return nextSystemId_++;
}

void Runtime::RemoveAnimationSystem(int id) {
  std::erase_if(addedWhileTicking_, [&](const auto& s) { return s.id == id; });
  if (tickingDepth_ == 0) {
    std::erase_if(animationSystems_, [&](const auto& s) { return s.id == id; });
    return;
  }
  for (auto& s : animationSystems_) {
    if (s.id == id) s.removed = true;
  }
}

void Runtime::TickAnimationSystems(float dt) {
  struct Ticking {
    Runtime& runtime;
    explicit Ticking(Runtime& r) : runtime(r) { ++runtime.tickingDepth_; }
    ~Ticking() {
      if (--runtime.tickingDepth_ > 0) return;
      std::erase_if(runtime.animationSystems_, [](const auto& s) { return s.removed; });
      for (auto& s : runtime.addedWhileTicking_) runtime.animationSystems_.push_back(std::move(s));
      runtime.addedWhileTicking_.clear();
    }
  } ticking(*this);
  // The count is fixed first: what is added meanwhile waits in addedWhileTicking_ anyway.
  const size_t count = animationSystems_.size();
  for (size_t i = 0; i < count; ++i) animationSystems_[i].tick(dt);
}

void Runtime::Frame(float dt) {
  inFrame_ = true;
  deltaTime_ = dt;
  gameTime_ += dt;
  ++frameCount_;
  clock_->Advance(dt);

  input_->ProcessQueued();
  keys_->ProcessQueued();

  tweens_->Update(dt);
  audio_->Update(dt);
  TickAnimationSystems(dt);

  UpdateComponents(dt);

  FlushDestroys();
  scenes_->ApplyPending(true);
  FlushDestroys();
  inFrame_ = false;
}

// Appends the components of `o`'s subtree that a frame starts or updates, in hierarchy order. True
// when it found none; the object is then marked quiet and the next walk does not enter it (an
// object switched off is not marked: it is skipped, and switching it on stirs it).
bool Runtime::CollectBelow(GameObject& o, std::vector<Ref<Component>>& out) {
  if (!o.activeInHierarchy()) return true;
  if (o.subtreeQuiet_) return true;
  bool quiet = true;
  for (const auto& c : o.components()) {
    // A started component whose Update is the default has nothing to do in either pass.
    if (c->IsActiveAndEnabled() && !(c->started_ && c->updateIsNoOp_)) {
      out.emplace_back(c.get());
      quiet = false;
    }
  }
  const auto& children = o.children();
  for (size_t i = 0; i < children.size(); ++i) {
    if (!CollectBelow(*children[i], out)) quiet = false;
  }
  o.subtreeQuiet_ = quiet;
  return quiet;
}

void Runtime::CollectUpdateList(std::vector<Ref<Component>>& out) {
  out.clear();
  for (const auto& r : scenes_->ActiveScene().roots()) CollectBelow(*r, out);
  for (const auto& r : scenes_->PersistentScene().roots()) CollectBelow(*r, out);
}

void Runtime::RunPasses(const std::vector<Ref<Component>>& list, bool startPass, float dt) {
  // The handles read as null for a component freed meanwhile.
  if (startPass) {
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i].Get();
      if (c != nullptr && c->IsActiveAndEnabled() && !c->started_) {
        c->started_ = true;
        c->Start();
      }
    }
  }
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].Get();
    if (c != nullptr && c->IsActiveAndEnabled() && c->started_) c->Update(dt);
  }
}

void Runtime::UpdateComponents(float dt) {
  // Walking the whole tree every frame was most of a headless frame; the list is walked again only
  // after something that can change it, and then only into the subtrees that may hold something to
  // update. The passes run over it as a snapshot: what starts, stops, appears or goes during them
  // takes effect from the next frame, exactly as over a fresh walk.
  if (updating_) {
    // A frame run from inside a pass: the outer pass still reads the kept list, so this one runs
    // over a walk of its own.
    std::vector<Ref<Component>> nested;
    CollectUpdateList(nested);
    RunPasses(nested, true, dt);
    return;
  }
  if (!updateListBuilt_ || updateListVersion_ != GameObject::UpdateListVersion()) {
    updateListVersion_ = GameObject::UpdateListVersion();
    updateListBuilt_ = true;
    CollectUpdateList(updateList_);
    startPassDue_ = true;
  }
  struct Reading {
    bool& flag;
    explicit Reading(bool& f) : flag(f) { flag = true; }
    ~Reading() { flag = false; }
  } reading(updating_);
  RunPasses(updateList_, startPassDue_, dt);
  // What the start pass left unstarted was not live; it can only come back to life through a change
  // that makes the next frame walk the tree again, and that walk asks for a start pass.
  startPassDue_ = false;
}

void Runtime::QueueDestroy(GameObject& object) { destroyObjects_.emplace_back(&object); }
void Runtime::QueueDestroy(Component& component) { destroyComponents_.emplace_back(&component); }

void Runtime::FlushDestroys() {
  // OnDestroy may destroy more; loop until the queues stay empty.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : components) {
      if (Component* c = ref.Get()) c->gameObject().RemoveComponentNow(c);
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objects) {
      GameObject* o = ref.Get();
      if (o == nullptr) continue;
      o->TearDown();
      std::unique_ptr<GameObject> owned = o->Detach();  // freed here
    }
  }
}

Runtime::ConstructionScope::ConstructionScope() { ++Runtime::Current().constructionDepth_; }

Runtime::ConstructionScope::~ConstructionScope() {
  Runtime& runtime = Runtime::Current();
  if (--runtime.constructionDepth_ > 0) return;
  auto pending = std::move(runtime.constructed_);
  runtime.constructed_.clear();
  for (auto& ref : pending) {
    if (GameObject* o = ref.Get()) o->DeliverLifecycle();
  }
}

void Runtime::NoteConstructed(GameObject& object) {
  // Delivery is idempotent, so an object noted twice is harmless.
  constructed_.emplace_back(&object);
}

void Runtime::RequestQuit(int exitCode) {
  if (!quitRequested_) exitCode_ = exitCode;
  quitRequested_ = true;
}

}  // namespace Engine
