#pragma once

#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "services/pool/Pool.h"

namespace Vexlar::Testing {

// The copies of a pooled board effect that are playing now.
inline std::vector<Engine::GameObject*> BusyEffects(std::string_view name) {
  std::vector<Engine::GameObject*> busy;
  const PoolSlot* slot = Pool::Ins() != nullptr ? Pool::Ins()->Slot(name) : nullptr;
  if (slot == nullptr) return busy;
  for (const Engine::Ref<Engine::GameObject>& copy : slot->poolQueue) {
    if (copy && copy->activeSelf()) busy.push_back(copy.Get());
  }
  return busy;
}

}  // namespace Vexlar::Testing
