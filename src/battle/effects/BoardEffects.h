#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/Vec2.h"

namespace Engine {
class GameObject;
class Random;
}  // namespace Engine

namespace Vexlar {

class Pool;

// What the board's effects share: the names of their pooled templates, the battle's pool of them,
// the generator their random choices draw from, the alternating sides, and the few services they
// call (camera shake, sounds, the markers they fly to).
namespace BoardEffects {

// Flying gem effects, by colour; skill gems fly the " Special" version.
inline constexpr std::string_view kRedGem = "VFX Red Gem";
inline constexpr std::string_view kMagicGem = "VFX Magic Gem";
inline constexpr std::string_view kManaGem = "VFX Mana Gem";
inline constexpr std::string_view kHealGem = "VFX Heal Gem";
inline constexpr std::string_view kSpecialSuffix = " Special";
// Appearance particles of the special gem and of the skill gems.
inline constexpr std::string_view kDiamondApear = "Diamond Apear";
inline constexpr std::string_view kMagicSpecialApear = "Magic Special Apear";
inline constexpr std::string_view kManaSpecialApear = "Mana Special Apear";
inline constexpr std::string_view kHealSpecialApear = "Healing Gem Special Apear";
inline constexpr std::string_view kSwordSpecialApear = "Sword Special Apear";
// Spoil visuals.
inline constexpr std::string_view kIceBrake = "Ice Brake";
inline constexpr std::string_view kCuttingBladeOnUsing = "Cutting Blade On Using";
inline constexpr std::string_view kCuttingBladeBrake = "Cutting Blade Brake";
// A spoiled cell's carried skill firing: the poison's burst, or the eye of the boss who sees all.
inline constexpr std::string_view kActivePoison = "VFXActivePoisonBoss3";
inline constexpr std::string_view kTamunEye = "VFXTamunEye";
// The special gem's attack and its bolts.
inline constexpr std::string_view kDiamondAttack = "Diamond Attack";
inline constexpr std::string_view kLightningBolt = "Lightning Bolt";

// Markers the heal and mana effects fly to, placed over the HUD's icons.
inline constexpr std::string_view kHpIconWorld = "hpIconWorld";
inline constexpr std::string_view kManaIconWorld = "manaIconWorld";

// Registers every effect above as a named template (once per process; again is harmless).
void RegisterTemplates();
// The active pool; when there is none, a "Pool" child of `parent` holding every effect above.
Pool* EnsurePool(Engine::GameObject& parent);
// The next copy of a pooled effect at a world point, activated; null (logged by the pool) when the
// pool or the name is missing, so a caller carries on without the effect.
Engine::GameObject* Take(std::string_view name, Engine::Vec2 at);

// The effects' own generator: presentation never draws from the game's shared one, so a seeded
// battle decides the same with or without its effects.
Engine::Random& EffectRandom();
// Alternates -1, 1, -1, ... through one shared counter per use.
float NextFlightSide();
float NextImpactSide();
float NextBoltSide();

// A shake of the scene's camera (nothing without a camera).
void ShakeCamera(float duration, float strength, int freq);
void PlaySound(std::string_view name);

// The world point under the centre of an interface object (its canvas rectangle seen through the
// main camera); `fallback` when either is missing.
Engine::Vec2 WorldPointOfCanvasObject(const Engine::GameObject* canvasObject, Engine::Vec2 fallback);
// A root marker found by name, or made once, placed at `at`.
Engine::GameObject& PlaceMarker(std::string_view name, Engine::Vec2 at);

}  // namespace BoardEffects

}  // namespace Vexlar
