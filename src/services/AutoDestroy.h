#pragma once

#include <functional>

#include "engine/object/Component.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

// How an AutoDestroy removes its object.
enum class DestroyType { Destroy = 0, Disable = 1, Pool = 2, Custom = 3 };

// Removes its object after a while or on demand: destroys it, deactivates it, hands it back to its
// pool, or (Custom) leaves it to OnPreDestroy. A removal happens at most once per enable unless
// StartAutoDestroy arms a new one; any further removal does nothing.
class AutoDestroy : public Engine::Component {
 public:
  DestroyType type = DestroyType::Destroy;
  float timeLife = 1;  // seconds, used when the removal starts on enable
  bool activeOnEnable = false;
  bool isDestroyed = false;  // true after enable and after a removal; StartAutoDestroy clears it

  // Takes the object back into its pool; tests install their own. While it is unset the Pool kind
  // recycles through the PoolManager when one exists (which destroys an object it never handed
  // out), and otherwise only deactivates the object, which is what the battle's Pool expects.
  inline static std::function<void(Engine::GameObject&)> returnToPool;

  void OnEnable() override;

  // Sets `type` and schedules the removal `timeLife` seconds from now (again from now if one was
  // pending).
  void StartAutoDestroy(float timeLife, DestroyType type);
  void StopAutoDestroy();
  // Cancels a pending removal and removes now.
  void ForceDestroy();
  void ForceDestroy(DestroyType type);

 protected:
  // Runs just before a removal.
  virtual void OnPreDestroy() {}

 private:
  void Remove();

  bool removed_ = false;  // a removal happened since the last enable or StartAutoDestroy
};

}  // namespace Vexlar
