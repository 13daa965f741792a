/*
 * Lends out copies of templates and takes them back. A tracked copy is either in its template's
 * idle list or in the map of copies handed out: Spawn moves it to the map, and Recycle moves it
 * back, using the template name stored with it to find the list. Copies can be destroyed elsewhere
 * while the manager still refers to them, so references are tested before a copy is reused, and
 * dead entries are dropped along the way.
 */
#include "services/pool/PoolManager.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/util/Log.h"

namespace Vexlar {

namespace {

bool Exists(const Engine::Ref<Engine::GameObject>& copy) {
  const Engine::GameObject* object = copy.Get();
  return object != nullptr && !object->IsDestroyQueued();
}

template <typename Call>
void ForEachPoolable(Engine::GameObject& object, Call call) {
  for (const auto& component : object.components()) {
    if (auto* poolable = dynamic_cast<IPoolable*>(component.get())) call(*poolable);
  }
}

bool IsPoolable(const Engine::GameObject& object) {
  return std::any_of(object.components().begin(), object.components().end(),
                     [](const auto& component) { return dynamic_cast<IPoolable*>(component.get()) != nullptr; });
}

void Place(Engine::GameObject& object, Engine::Vec2 position, Engine::Vec2 scale, float rotation) {
  object.transform().SetPosition(position);
  object.transform().localScale = scale;
  object.transform().localRotation = rotation;
}

}  // namespace

Engine::GameObject* PoolManager::MakeCopy(const std::string& templateName, Engine::GameObject* parent) {
  return Engine::Templates::Instantiate(templateName, parent);
}

// The address is just the key; the stored reference decides whether the entry really is this
// object. A stale entry is erased here, so the answer is either a true match or the end.
std::map<const void*, PoolManager::Spawned>::iterator PoolManager::FindSpawned(const Engine::GameObject& object) {
  auto found = spawnedObjects_.find(&object);
  // An entry left by a destroyed copy whose address was reused is not this object.
  if (found != spawnedObjects_.end() && found->second.object.Get() != &object) {
    spawnedObjects_.erase(found);
    return spawnedObjects_.end();
  }
  return found;
}

// Answers as the other overload does, but leaves a stale entry in place because a const method
// cannot erase it.
std::map<const void*, PoolManager::Spawned>::const_iterator PoolManager::FindSpawned(
    const Engine::GameObject& object) const {
  auto found = spawnedObjects_.find(&object);
  if (found != spawnedObjects_.end() && found->second.object.Get() != &object) return spawnedObjects_.end();
  return found;
}

Engine::GameObject* PoolManager::Spawn(std::string_view templateName, Engine::GameObject* parent,
                                       Engine::Vec2 position, Engine::Vec2 scale, float rotation,
                                       bool createPoolIfNeed) {
  if (templateName.empty() || !Engine::Templates::Has(templateName)) {
    Engine::Log::Error("[PoolManager] Cannot spawn the missing template '" + std::string(templateName) + "'");
    return nullptr;
  }
  const std::string name(templateName);
  Engine::GameObject* object = nullptr;
  bool tracked = true;
  // A list that exists, even an empty one, counts as registered, so the copy is then tracked
  // whatever the flag says.
  if (auto list = pooledObjects_.find(name); list != pooledObjects_.end()) {
    Copies& idle = list->second;
    while (!idle.empty() && object == nullptr) {
      Engine::Ref<Engine::GameObject> first = idle.front();
      // Taken off whether or not it still exists, so dead references vanish as the search passes
      // them. Recycle adds at the back, so the copy idle longest is tried first.
      idle.erase(idle.begin());
      if (Exists(first)) object = first.Get();
    }
  } else {
    pooledObjects_.emplace(name, Copies{});
    tracked = createPoolIfNeed;
  }

  if (object == nullptr) {
    // Placed before it wakes, as a copy taken from the idle list is placed before it activates.
    Engine::Runtime::ConstructionScope scope;
    object = MakeCopy(name, parent);
    if (object == nullptr) return nullptr;
    Place(*object, position, scale, rotation);
    object->SetActive(true);
  } else {
    object->SetParent(parent);
    Place(*object, position, scale, rotation);
    object->SetActive(true);
  }
  const bool poolable = IsPoolable(*object);
  // Recycle destroys a copy that has no entry here. An IPoolable copy gets one in any case, so it
  // is kept for reuse and told when it is recycled.
  if (tracked || poolable) spawnedObjects_[object] = Spawned{object, name};
  if (poolable) ForEachPoolable(*object, [](IPoolable& p) { p.OnSpawnCallback(); });
  return object;
}

Engine::GameObject* PoolManager::Spawn(std::string_view templateName, bool createPoolIfNeed) {
  return Spawn(templateName, nullptr, Engine::Vec2{}, Engine::Vec2::One(), 0, createPoolIfNeed);
}

void PoolManager::Recycle(Engine::GameObject& object) {
  auto found = FindSpawned(object);
  if (found == spawnedObjects_.end()) {
    Engine::Log::Warning("[PoolManager] Destroy '" + object.name() + "' cause of it never register with pooled.");
    Engine::GameObject::Destroy(&object);
    return;
  }
  // Copied before the erase, which destroys the entry that holds the name.
  const std::string templateName = found->second.templateName;
  spawnedObjects_.erase(found);
  pooledObjects_[templateName].emplace_back(&object);
  object.SetParent(&gameObject());
  ForEachPoolable(object, [](IPoolable& p) { p.OnRecycleCallback(); });
  object.SetActive(false);
}

// Works in two passes: Recycle erases from the map being walked, so calling it inside the loop
// would invalidate the iterator. The map is ordered by address, so copies are not recycled in the
// order they were spawned.
void PoolManager::RecycleWhere(const std::function<bool(const Spawned&)>& match) {
  std::vector<Engine::GameObject*> due;
  for (auto it = spawnedObjects_.begin(); it != spawnedObjects_.end();) {
    Engine::GameObject* object = it->second.object.Get();
    if (object == nullptr) {
      it = spawnedObjects_.erase(it);  // destroyed while handed out
      continue;
    }
    if (match(it->second)) due.push_back(object);
    ++it;
  }
  for (Engine::GameObject* object : due) Recycle(*object);
}

void PoolManager::RecycleAll(std::string_view templateName) {
  RecycleWhere([templateName](const Spawned& s) { return s.templateName == templateName; });
}

void PoolManager::RecycleAll() {
  RecycleWhere([](const Spawned&) { return true; });
}

void PoolManager::RegisterPool(std::string_view templateName, int initialPoolSize) {
  if (templateName.empty() || !Engine::Templates::Has(templateName)) return;
  const std::string name(templateName);
  Copies& idle = pooledObjects_[name];
  // Dead references would count towards the size, so they go first. With three live copies and a
  // size of 5, two are made; with a size of 2 none is made or destroyed. A size of 0 still
  // registers the template through its list.
  idle.erase(std::remove_if(idle.begin(), idle.end(), [](const auto& copy) { return !Exists(copy); }), idle.end());
  while (static_cast<int>(idle.size()) < initialPoolSize) {
    Engine::Runtime::ConstructionScope scope;  // inactive before anything on it wakes
    Engine::GameObject* copy = MakeCopy(name, &gameObject());
    if (copy == nullptr) return;
    copy->SetActive(false);
    idle.emplace_back(copy);
  }
}

void PoolManager::UnRegisterPool(std::string_view templateName) {
  auto list = pooledObjects_.find(templateName);
  if (list == pooledObjects_.end()) return;
  // Comes first so that copies in use land on the idle list and are destroyed with it. The entry
  // is erased last because Recycle would create it again.
  RecycleAll(templateName);
  DestroyPooled(templateName);
  pooledObjects_.erase(std::string(templateName));
}

bool PoolManager::IsRegistered(const Engine::GameObject* object) const {
  if (object == nullptr) {
    Engine::Log::Error("[PoolManager] Cannot check 'IsPoolable' with null game object.");
    return false;
  }
  return HasSpawned(*object) || IsPoolable(*object);
}

bool PoolManager::HasPooled(std::string_view templateName) const {
  return pooledObjects_.find(templateName) != pooledObjects_.end();
}

bool PoolManager::HasSpawned(const Engine::GameObject& object) const {
  return FindSpawned(object) != spawnedObjects_.end();
}

size_t PoolManager::PooledCount(std::string_view templateName) const {
  auto list = pooledObjects_.find(templateName);
  if (list == pooledObjects_.end()) return 0;
  // Dead references stay listed until Spawn or RegisterPool meets them, so the list's plain size
  // could be too high.
  return static_cast<size_t>(std::count_if(list->second.begin(), list->second.end(), Exists));
}

void PoolManager::DestroyPooled(std::string_view templateName) {
  auto list = pooledObjects_.find(templateName);
  if (list == pooledObjects_.end()) return;
  for (const auto& copy : list->second) {
    if (Engine::GameObject* object = copy.Get()) Engine::GameObject::Destroy(object);
  }
  // The emptied list stays, so the template still counts as registered; copies in use are not
  // touched.
  list->second.clear();
}

void PoolManager::DestroyAll() {
  // Brings the tracked copies into the idle lists, so the loop below destroys them as well. The
  // templates stay registered with empty lists.
  RecycleAll();
  for (auto& [name, idle] : pooledObjects_) {
    for (const auto& copy : idle) {
      if (Engine::GameObject* object = copy.Get()) Engine::GameObject::Destroy(object);
    }
    idle.clear();
  }
}

}  // namespace Vexlar
