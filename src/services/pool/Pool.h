#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

// A component that reacts when the battle's Pool hands its object out with the spawn message.
class IPoolSpawnHandler {
 public:
  virtual ~IPoolSpawnHandler() = default;
  virtual void OnPoolSpawn() = 0;
};

// One named queue of ready-made copies. The copies come from `builder` when it is set, else from
// the template named `templateName`.
struct PoolSlot {
  using Builder = std::function<Engine::GameObject&(Engine::GameObject* parent)>;

  std::string name;
  std::string templateName;
  Builder builder;
  int amount = 10;  // copies made at set-up
  std::deque<Engine::Ref<Engine::GameObject>> poolQueue;
};

// The battle scene's named queues of effects and floating texts. Copies are made inactive at set-up;
// one becomes reusable when it deactivates itself and is reused when it reaches the front of its
// queue again. A queue grows only when its front copy is still busy.
class Pool : public Engine::Component {
 public:
  std::vector<PoolSlot> poolSlots;

  // The active pool; when none is known, the first Pool in the scenes, set up at once. Null when
  // there is none.
  static Pool* Ins();
  static void Reset() { active_ = nullptr; }

  // Becomes the active pool and makes every slot's copies, or removes itself when another pool is
  // active.
  void Awake() override;

  // The front copy of slot `name` moved to `position`, turned by `rotation` and activated; with
  // `isCallIPool` its IPoolSpawnHandler components are told. Null, with an error logged, for a name
  // that is not a slot.
  Engine::GameObject* Instantiate(std::string_view name, Engine::Vec2 position, float rotation = 0,
                                  bool isCallIPool = false);

  // The slot named `name`, for screens and tests; null when there is none.
  const PoolSlot* Slot(std::string_view name) const;

 private:
  void SetUp();
  Engine::GameObject* MakeCopy(PoolSlot& slot);

  bool setUp_ = false;
  std::map<std::string, size_t, std::less<>> poolDict_;  // slot index by name
  inline static Engine::Ref<Pool> active_;
};

}  // namespace Vexlar
