/*
 * Arms, cancels and carries out the removal of a component's object. Delayed and forced removals
 * both end in Remove, where `removed_` lets one through until OnEnable or StartAutoDestroy clears
 * it.
 */
#include "services/AutoDestroy.h"

#include "engine/object/GameObject.h"
#include "services/InvokeHelper.h"
#include "services/pool/PoolManager.h"

namespace Vexlar {

namespace {
constexpr const char* kRemoveTask = "AutoDestroy.Remove";
}  // namespace

void AutoDestroy::OnEnable() {
  isDestroyed = true;
  removed_ = false;
  if (activeOnEnable) StartAutoDestroy(timeLife, type);
}

void AutoDestroy::StartAutoDestroy(float delay, DestroyType kind) {
  type = kind;
  isDestroyed = false;
  removed_ = false;
  // The fixed task name is what lets StopAutoDestroy find this call again.
  InvokeHelper::InvokeExtension(*this, kRemoveTask, [this] { Remove(); }, delay);
}

void AutoDestroy::StopAutoDestroy() { InvokeHelper::CancelInvokeExtension(*this, kRemoveTask); }

void AutoDestroy::ForceDestroy() {
  StopAutoDestroy();
  Remove();
}

// The kind is stored, so it also holds for later removals that name none.
void AutoDestroy::ForceDestroy(DestroyType kind) {
  type = kind;
  ForceDestroy();
}

void AutoDestroy::Remove() {
  if (removed_) return;
  removed_ = true;  // first, so a hook that removes again does nothing
  OnPreDestroy();
  Engine::GameObject& object = gameObject();
  // Read after OnPreDestroy, so a hook can still change the kind.
  switch (type) {
    case DestroyType::Destroy:
      Engine::GameObject::Destroy(&object);
      break;
    case DestroyType::Disable:
      object.SetActive(false);
      break;
    case DestroyType::Pool:
      // An installed hook takes precedence over the PoolManager, even when one exists.
      if (returnToPool) {
        returnToPool(object);
      } else if (PoolManager::HasInstance()) {
        PoolManager::Instance().Recycle(object);
      } else {
        object.SetActive(false);
      }
      break;
    case DestroyType::Custom:
      break;
  }
  isDestroyed = true;
}

}  // namespace Vexlar
