/*
 * Small helpers: a spinning object, a button with one callback, child removal and two float
 * functions.
 */
#include "services/tween/Helpers.h"

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/random/Random.h"

namespace Vexlar {

void ObjectRotator::Awake() {
  if (!randomValue) return;
  Engine::Random random(seed);
  rotateSpeed = random.Range(std::min(minMax.x, minMax.y), std::max(minMax.x, minMax.y));
}

void ObjectRotator::Update(float dt) { transform().localRotation += rotateSpeed * dt; }

void CommonButton::Awake() {
  onClick.Add(*this, [this] {
    // Looked up at click time, so onInteract may be set or replaced after waking.
    if (onInteract) onInteract();
  });
}

void UIUtilities::DeleteAllChild(Engine::GameObject& object) {
  std::vector<Engine::GameObject*> children;
  // Collected first, so destroying cannot disturb the list being walked.
  for (const auto& child : object.children()) children.push_back(child.get());
  for (auto* child : children) Engine::GameObject::Destroy(child);
}

float TMath::RemapClamp(float s, float a1, float a2, float b1, float b2) {
  // An empty source range gives b1 instead of dividing by zero. RemapClamp(5, 0, 10, 20, 0) gives
  // 20 + 5 * -20 / 10 = 10.
  const float mapped = a2 == a1 ? b1 : b1 + (s - a1) * (b2 - b1) / (a2 - a1);
  return std::clamp(mapped, std::min(b1, b2), std::max(b1, b2));
}

int TMath::Sign(float t) {
  if (t == 0) return 0;
  return t > 0 ? 1 : -1;
}

}  // namespace Vexlar
