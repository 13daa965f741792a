/*
 * Hands out named copies from queues that rotate: a copy is taken from the front, activated and
 * put at the back at once, so a queue holds busy and idle copies alike and no call is needed to
 * give one back. A copy's own active flag tells whether it may be reused. Set-up runs once, from
 * Awake or earlier from Ins, and fills the queues and the name lookup that Instantiate depends on.
 */
#include "services/pool/Pool.h"

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/util/Log.h"
#include "services/SingletonSupport.h"

namespace Vexlar {

namespace {

// A copy that is gone or on its way out can never be handed out again.
bool Usable(const Engine::Ref<Engine::GameObject>& copy) {
  const Engine::GameObject* object = copy.Get();
  return object != nullptr && !object->IsDestroyQueued();
}

}  // namespace

Pool* Pool::Ins() {
  if (Pool* known = active_.Get()) return known;
  Pool* found = SingletonSupport::FindInScenes<Pool>();
  if (found != nullptr) found->SetUp();
  return active_.Get();
}

void Pool::Awake() {
  if (Pool* known = active_.Get(); known != nullptr && known != this) {
    SingletonSupport::RemoveDuplicate(*this);
    return;
  }
  SetUp();
}

void Pool::SetUp() {
  // Ins may have set this pool up before its Awake runs; the flag keeps the copies from being made
  // twice.
  if (Pool* known = active_.Get(); setUp_ || (known != nullptr && known != this)) return;
  active_ = this;
  setUp_ = true;
  for (size_t i = 0; i < poolSlots.size(); ++i) {
    PoolSlot& slot = poolSlots[i];
    for (int n = 0; n < slot.amount; ++n) {
      if (Engine::GameObject* copy = MakeCopy(slot)) slot.poolQueue.emplace_back(copy);
    }
    // An index stays valid if the vector's storage moves, but not if slots are reordered
    // afterwards. A repeated name leads to the later slot.
    poolDict_[slot.name] = i;
  }
}

Engine::GameObject* Pool::MakeCopy(PoolSlot& slot) {
  Engine::GameObject* copy = nullptr;
  {
    // Held so the copy is inactive before anything on it wakes.
    Engine::Runtime::ConstructionScope scope;
    if (slot.builder) {
      copy = &slot.builder(&gameObject());
    } else {
      copy = Engine::Templates::Instantiate(slot.templateName, &gameObject());
    }
    if (copy != nullptr) copy->SetActive(false);
  }
  return copy;
}

const PoolSlot* Pool::Slot(std::string_view name) const {
  auto found = poolDict_.find(name);
  return found == poolDict_.end() ? nullptr : &poolSlots[found->second];
}

Engine::GameObject* Pool::Instantiate(std::string_view name, Engine::Vec2 position, float rotation,
                                      bool isCallIPool) {
  auto found = poolDict_.find(name);
  if (found == poolDict_.end()) {
    Engine::Log::Error("Pool ko co Key: " + std::string(name));
    return nullptr;
  }
  PoolSlot& slot = poolSlots[found->second];
  auto& queue = slot.poolQueue;
  while (!queue.empty() && !Usable(queue.front())) queue.pop_front();

  Engine::GameObject* object = nullptr;
  if (queue.empty()) {
    object = MakeCopy(slot);
  } else {
    object = queue.front().Get();
    queue.pop_front();
    // Just the front copy is tried. With A busy and B idle, A goes to the back, a new C is handed
    // out, and the queue becomes B, A, C.
    if (object->activeSelf()) {
      queue.emplace_back(object);  // still in use: it keeps its place in the rotation
      Engine::Log::Info("Create new obj");
      object = MakeCopy(slot);
    }
  }
  if (object == nullptr) return nullptr;

  // Set while the copy is still inactive, so what runs on activation sees the new place.
  object->transform().SetPosition(position);
  object->transform().localRotation = rotation;
  object->SetActive(true);
  if (isCallIPool) {
    // As a message to the object: its own components that handle it, none required.
    for (const auto& component : object->components()) {
      if (auto* handler = dynamic_cast<IPoolSpawnHandler*>(component.get())) handler->OnPoolSpawn();
    }
  }
  queue.emplace_back(object);
  return object;
}

}  // namespace Vexlar
