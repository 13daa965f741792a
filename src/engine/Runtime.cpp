#include "engine/Runtime.h"

#include <stdexcept>

#include "engine/assets/AssetSource.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/GameSounds.h"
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
  animationSystems_.emplace_back(nextSystemId_, std::move(tick));
  return nextSystemId_++;
}

void Runtime::RemoveAnimationSystem(int id) {
  std::erase_if(animationSystems_, [&](const auto& s) { return s.first == id; });
}

void Runtime::Frame(float dt) {
  inFrame_ = true;
  deltaTime_ = dt;
  gameTime_ += dt;
  ++frameCount_;
  clock_->Advance(dt);

  input_->ProcessQueued();

  tweens_->Update(dt);
  audio_->Update(dt);
  auto systems = animationSystems_;
  for (auto& [id, tick] : systems) tick(dt);

  UpdateComponents(dt);

  FlushDestroys();
  scenes_->ApplyPending(true);
  FlushDestroys();
  inFrame_ = false;
}

void Runtime::UpdateComponents(float dt) {
  std::vector<Ref<Component>> live;
  for (GameObject* root : scenes_->AllRoots()) {
    root->Walk([&](GameObject& o) {
      if (!o.activeInHierarchy()) return false;
      for (const auto& c : o.components()) {
        if (c->IsActiveAndEnabled()) live.emplace_back(c.get());
      }
      return true;
    });
  }
  for (auto& ref : live) {
    Component* c = ref.Get();
    if (c != nullptr && c->IsActiveAndEnabled() && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  }
  for (auto& ref : live) {
    Component* c = ref.Get();
    if (c != nullptr && c->IsActiveAndEnabled() && c->started_) c->Update(dt);
  }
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
