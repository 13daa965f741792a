#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "services/SingletonComponent.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

// Told when the manager hands its object out and takes it back.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void OnSpawnCallback() = 0;
  virtual void OnRecycleCallback() = 0;
};

// A component to derive from for objects that want the pool's callbacks.
class Poolable : public Engine::Component, public IPoolable {
 public:
  void OnSpawnCallback() override {}
  void OnRecycleCallback() override {}
};

// Pools keyed by template (a name registered with Engine::Templates): idle copies per template and
// the copies handed out, with the template each came from. Persistent; found or made on demand.
class PoolManager : public SingletonFreeAlive<PoolManager> {
 public:
  // The first idle copy that still exists, else a new one; placed under `parent` (null: the scene's
  // roots), activated and told it spawned. A copy is tracked (and so recyclable) when its template
  // was registered, when `createPoolIfNeed` is set, or when it is IPoolable. Null, with an error,
  // for a template that does not exist.
  Engine::GameObject* Spawn(std::string_view templateName, Engine::GameObject* parent, Engine::Vec2 position,
                            Engine::Vec2 scale, float rotation, bool createPoolIfNeed);
  Engine::GameObject* Spawn(std::string_view templateName, bool createPoolIfNeed);

  // Back to its template's idle copies, inactive under the manager; an object never handed out is
  // destroyed instead, with a log line.
  void Recycle(Engine::GameObject& object);
  void Recycle(Engine::Component& component) { Recycle(component.gameObject()); }
  void RecycleAll(std::string_view templateName);
  void RecycleAll();

  // At least `initialPoolSize` idle copies of the template, made inactive under the manager.
  void RegisterPool(std::string_view templateName, int initialPoolSize);
  // Recycles the template's copies in use, destroys its idle ones and forgets the template.
  void UnRegisterPool(std::string_view templateName);

  // Known as a template or as a spawned copy, or IPoolable. A null object logs and answers false.
  bool IsRegistered(const Engine::GameObject* object) const;
  bool IsRegistered(std::string_view templateName) const { return HasPooled(templateName); }
  bool HasPooled(std::string_view templateName) const;
  bool HasSpawned(const Engine::GameObject& object) const;
  // Idle copies of the template that still exist.
  size_t PooledCount(std::string_view templateName) const;

  void DestroyPooled(std::string_view templateName);
  void DestroyAll();

 private:
  struct Spawned {
    Engine::Ref<Engine::GameObject> object;
    std::string templateName;
  };
  using Copies = std::vector<Engine::Ref<Engine::GameObject>>;

  Engine::GameObject* MakeCopy(const std::string& templateName, Engine::GameObject* parent);
  std::map<const void*, Spawned>::iterator FindSpawned(const Engine::GameObject& object);
  std::map<const void*, Spawned>::const_iterator FindSpawned(const Engine::GameObject& object) const;
  void RecycleWhere(const std::function<bool(const Spawned&)>& match);

  std::map<std::string, Copies, std::less<>> pooledObjects_;
  std::map<const void*, Spawned> spawnedObjects_;  // by the copy's address
};

// The static helpers the game reaches the manager through.
struct PoolExtensions {
  static void RegisterPool(std::string_view templateName, int initialPoolSize) {
    PoolManager::Instance().RegisterPool(templateName, initialPoolSize);
  }
  static Engine::GameObject* Spawn(std::string_view templateName, Engine::GameObject* parent, Engine::Vec2 position,
                                   Engine::Vec2 scale, float rotation, bool registerPoolIfNeed) {
    return PoolManager::Instance().Spawn(templateName, parent, position, scale, rotation, registerPoolIfNeed);
  }
  static Engine::GameObject* Spawn(std::string_view templateName, bool registerPoolIfNeed) {
    return PoolManager::Instance().Spawn(templateName, registerPoolIfNeed);
  }
  static void UnRegisterPool(std::string_view templateName) { PoolManager::Instance().UnRegisterPool(templateName); }
  static void Recycle(Engine::GameObject& object) { PoolManager::Instance().Recycle(object); }
  static void Recycle(Engine::Component& component) { Recycle(component.gameObject()); }
};

}  // namespace Vexlar
