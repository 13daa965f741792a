/*
 * Spawns a short-lived particle burst in the companion's colour at the cast position, then tells
 * the optional listener. There is no instance to hold: the seed counter and the callback are
 * static and shared by all casts.
 */
#include "combat/presentation/VFXBabyBossActive.h"

#include "engine/fx/ParticleEmitter.h"
#include "engine/object/GameObject.h"

namespace Vexlar {

Engine::Color VFXBabyBossActive::ColorOf(BabyBossName baby) {
  switch (baby) {
    case BabyBossName::BabyValkyrie: return {0.4f, 0.85f, 1, 1};
    case BabyBossName::BabyThoerys: return {1, 0.8f, 0.3f, 1};
    case BabyBossName::BabyEdchina: return {1, 0.55f, 0.15f, 1};
    case BabyBossName::BabyYuuko: return {0.6f, 0.9f, 0.35f, 1};
    case BabyBossName::BabyKurumi: return {1, 0.95f, 0.6f, 1};
    case BabyBossName::BabyKiana: return {0.6f, 0.9f, 1, 1};
    case BabyBossName::BabyCarly: return {1, 0.6f, 0.8f, 1};
    case BabyBossName::BabyArmala: return {0.75f, 0.6f, 0.45f, 1};
    default: return Engine::Color::White();
  }
}

void VFXBabyBossActive::BabyActiveSkill(BabyBossName baby, Engine::Vec2 at) {
  Engine::GameObject& object = Engine::GameObject::Create("BabyCastVFX");
  object.transform().localPosition = at;
  auto& emitter = object.AddComponent<Engine::ParticleEmitter>();
  const Engine::Color color = ColorOf(baby);
  emitter.sprite = "fx_glow";
  emitter.startColor = color;
  // The same colour with zero alpha, so particles fade out without shifting hue.
  emitter.endColor = {color.r, color.g, color.b, 0};
  emitter.startSize = {0.2f, 0.4f};
  emitter.endSizeScale = 0.2f;
  emitter.lifetime = {0.3f, 0.7f};
  emitter.speed = {1, 2.5f};
  emitter.duration = 0.2f;
  emitter.bursts = {{0, 20}};
  // Each cast takes the next seed, so bursts differ from one another yet repeat for the same
  // sequence of casts.
  emitter.seed = nextSeed_++;
  // Nothing here keeps a handle to the object, so the emitter has to clean up after itself.
  emitter.destroyWhenDone = true;
  emitter.Play();
  // Calling an empty std::function would throw, hence the test.
  if (onActiveSkillBaby) onActiveSkillBaby(baby);
}

}  // namespace Vexlar
