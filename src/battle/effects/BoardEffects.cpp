/*
 * Builds the board's effect objects in code, registers each builder as a named template and fills
 * one pool with copies of them. The flight and burst tables drive both the registration and the
 * pool's slots, so a row added to either table reaches both. A pool has to be active before Take
 * can hand out copies, and EnsurePool provides one when there is none. Random draws and left/right
 * alternation live in process-wide state shared by the effects, so the order in which effects
 * start decides what each one gets.
 */
#include "battle/effects/BoardEffects.h"

#include <string>
#include <vector>

#include "battle/board/BoardSorting.h"
#include "battle/effects/FlyingGemEffect.h"
#include "battle/effects/LightningBolt.h"
#include "battle/effects/PooledParticles.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/GameSounds.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteNames.h"
#include "engine/render/WorldDrawable.h"
#include "engine/ui/RectTransform.h"
#include "services/pool/Pool.h"
#include "services/tween/CameraController.h"

namespace Vexlar::BoardEffects {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::ParticleEmitter;

// A fixed seed: the same order of draws gives the same effects in every run.
constexpr uint64_t kEffectSeed = 0xB0A2'DE7F'0C75ULL;

// Copies made when the battle starts; a queue grows by itself when all its copies are busy.
constexpr int kFlightCopies = 5;
constexpr int kBurstCopies = 2;
constexpr int kBoltCopies = 4;

// Adds a child object whose emitter waits for an explicit Play. The end colour keeps the start's
// red, green and blue with alpha 0, so particles fade out without changing hue. The builder sets
// the rest through the returned reference, and what it leaves alone keeps the emitter's defaults.
ParticleEmitter& AddEmitter(GameObject& parent, std::string_view name, std::string_view sprite, Color color) {
  GameObject& object = GameObject::Create(std::string(name), &parent);
  auto& emitter = object.AddComponent<ParticleEmitter>();
  emitter.sprite = std::string(sprite);
  emitter.startColor = color;
  emitter.endColor = {color.r, color.g, color.b, 0};
  emitter.playOnEnable = false;
  emitter.sortingOrder = BoardSortingEffect;
  return emitter;
}

struct FlightLook {
  Color color;
  GemFlightProfile profile;
  float ballSize = 0.45f;
};

// The effect and its ball sit on the root, and the three emitters are children, so moving the root
// along the path carries everything. The effect keeps references to these parts, which it later
// starts and stops itself; nothing plays at build time.
GameObject& BuildFlight(GameObject* parent, std::string_view name, const FlightLook& look) {
  GameObject& root = GameObject::Create(std::string(name), parent);
  auto& effect = root.AddComponent<FlyingGemEffect>();
  effect.profile = look.profile;

  ParticleEmitter& charge = AddEmitter(root, "Charge", Engine::Sprites::FxSpark, look.color);
  charge.looping = true;
  charge.rate = 30;
  charge.radius = 0.45f;
  charge.speed = {0.2f, 0.6f};
  charge.lifetime = {0.2f, 0.4f};
  charge.startSize = {0.1f, 0.2f};
  charge.worldSpace = false;
  effect.chargeParticles = &charge;

  auto& head = root.AddComponent<Engine::SpriteRenderer>();
  head.sprite = std::string(Engine::Sprites::FxGlow);
  head.color = look.color;
  head.size = {look.ballSize, look.ballSize};
  head.sortingOrder = BoardSortingEffect + 1;
  // The ball stays hidden through the charge; FlyingGemEffect::Update shows it when the flight
  // starts.
  head.SetEnabled(false);
  effect.ball = &head;

  ParticleEmitter& trail = AddEmitter(root, "Trail", Engine::Sprites::FxCircle, look.color);
  trail.looping = true;
  trail.rate = 50;
  trail.speed = {0, 0.2f};
  trail.lifetime = {0.15f, 0.3f};
  trail.startSize = {0.15f, 0.25f};
  trail.endSizeScale = 0.2f;
  effect.trailParticles = &trail;

  ParticleEmitter& impact = AddEmitter(root, "Impact", Engine::Sprites::FxSpark, look.color);
  impact.duration = 0.1f;
  impact.bursts = {{0, 14}};
  impact.speed = {2, 4};
  impact.lifetime = {0.3f, 0.6f};
  impact.drag = 2;
  effect.impactParticles = &impact;
  return root;
}

// Unlike a flight, a burst has its emitter on the root itself, beside the PooledParticles that is
// given a pointer to it. `speed` is the upper bound and half of it the lower: 3 gives particles
// between 1.5 and 3.
GameObject& BuildBurst(GameObject* parent, std::string_view name, std::string_view sprite, Color color, int count,
                       float speed) {
  GameObject& root = GameObject::Create(std::string(name), parent);
  auto& pooled = root.AddComponent<PooledParticles>();
  auto& emitter = root.AddComponent<ParticleEmitter>();
  emitter.sprite = std::string(sprite);
  emitter.startColor = color;
  emitter.endColor = {color.r, color.g, color.b, 0};
  emitter.playOnEnable = false;
  emitter.sortingOrder = BoardSortingEffect;
  emitter.duration = 0.1f;
  emitter.bursts = {{0, count}};
  emitter.speed = {speed * 0.5f, speed};
  emitter.lifetime = {0.35f, 0.7f};
  emitter.startSize = {0.12f, 0.28f};
  emitter.drag = 1.5f;
  pooled.emitter = &emitter;
  return root;
}

// Builds the bolt in its resting state, with the line unrevealed and the far end inactive.
// LightningBolt::Fire and Impact depend on the references set here to reach the line, the glow and
// the sparks.
GameObject& BuildBolt(GameObject* parent) {
  GameObject& root = GameObject::Create(std::string(kLightningBolt), parent);
  auto& bolt = root.AddComponent<LightningBolt>();
  auto& line = root.AddComponent<LightningLine>();
  line.sortingOrder = BoardSortingEffect + 2;
  // At 0 the line yields no meshes, so a copy waiting in the pool draws nothing until its Update
  // raises this.
  line.reveal = 0;
  bolt.line = &line;
  GameObject& end = GameObject::Create("FarEnd", &root);
  auto& glow = end.AddComponent<Engine::SpriteRenderer>();
  glow.sprite = std::string(Engine::Sprites::FxGlow);
  glow.color = {0.7f, 0.9f, 1, 0.9f};
  glow.size = {0.6f, 0.6f};
  glow.sortingOrder = BoardSortingEffect + 2;
  // Switched on by LightningBolt::Impact when the strike reaches its target.
  end.SetActive(false);
  bolt.farEnd = &end;
  ParticleEmitter& impact = AddEmitter(root, "Impact", Engine::Sprites::FxSpark, {0.75f, 0.9f, 1, 1});
  impact.duration = 0.1f;
  impact.bursts = {{0, 12}};
  impact.speed = {2, 4.5f};
  impact.lifetime = {0.2f, 0.45f};
  impact.drag = 2;
  bolt.impactParticles = &impact;
  return root;
}

// Holds only the burst at the source; the bolts are separate pooled copies that
// DiamondAttack::Launch takes one by one.
GameObject& BuildDiamondAttack(GameObject* parent) {
  GameObject& root = GameObject::Create(std::string(kDiamondAttack), parent);
  auto& attack = root.AddComponent<DiamondAttack>();
  ParticleEmitter& burst = AddEmitter(root, "Burst", Engine::Sprites::FxRing, {0.85f, 0.95f, 1, 1});
  burst.duration = 0.1f;
  burst.bursts = {{0, 3}};
  burst.speed = {0, 0.1f};
  burst.lifetime = {0.5f, 0.7f};
  burst.startSize = {0.6f, 0.9f};
  burst.endSizeScale = 3;
  attack.burst = &burst;
  return root;
}

// Profile of a flight that hits the boss. The one-second doneDelay keeps the copy active after
// arrival, long enough for the impact sparks of BuildFlight, which emit for 0.1 s and live at most
// 0.6 s.
GemFlightProfile Strike(Engine::FloatRange charge, Engine::FloatRange flight, std::string_view sound,
                        float shakeDuration) {
  GemFlightProfile p;
  p.charge = charge;
  p.flight = flight;
  p.arrival = GemFlightProfile::Arrival::HitBoss;
  p.shakeDuration = shakeDuration;
  p.shakeStrength = 0.04f;
  p.shakeFreq = 10;
  p.sound = std::string(sound);
  p.doneDelay = 1;
  p.flightEase = Engine::Ease::InOutQuad;
  return p;
}

GemFlightProfile Regen() {
  GemFlightProfile p;
  p.charge = {0.2f, 0.2f};
  p.flight = {0.6f, 1.0f};
  p.arrival = GemFlightProfile::Arrival::Regen;
  p.doneDelay = 0;
  p.flightEase = Engine::Ease::InOutSine;
  return p;
}

struct FlightKind {
  std::string name;
  FlightLook look;
};

// Gives nine kinds: four colours in two sizes, then the blade. The list is built anew on each
// call, so references into it last only as long as the caller keeps the returned vector.
std::vector<FlightKind> FlightKinds() {
  const Color red{1, 0.35f, 0.25f, 1}, magic{0.7f, 0.45f, 1, 1}, mana{0.35f, 0.65f, 1, 1}, heal{0.4f, 1, 0.5f, 1};
  const GemFlightProfile physic = Strike({0.2f, 0.7f}, {0.5f, 0.5f}, Engine::Sounds::kGemPhysic, 0.5f);
  const GemFlightProfile magical = Strike({0.1f, 0.7f}, {0.4f, 0.6f}, Engine::Sounds::kGemMagic, 0.5f);
  // The blade reports no hit or regeneration, only completion: 0.1 s of charge, 0.6 s of flight
  // and 0.5 s after arrival make about 1.2 s in all.
  GemFlightProfile blade;
  blade.charge = {0.1f, 0.1f};
  blade.flight = {0.6f, 0.6f};
  blade.arrival = GemFlightProfile::Arrival::Nothing;
  blade.doneDelay = 0.5f;
  std::vector<FlightKind> kinds;
  for (bool special : {false, true}) {
    // A skill gem's effect is the same flight, larger.
    const float size = special ? 0.7f : 0.45f;
    // With `special` set, "VFX Red Gem" becomes "VFX Red Gem Special". Callers have to ask the
    // pool for exactly this joined name.
    auto named = [special](std::string_view base) {
      return special ? std::string(base) + std::string(kSpecialSuffix) : std::string(base);
    };
    kinds.push_back({named(kRedGem), {red, physic, size}});
    kinds.push_back({named(kMagicGem), {magic, magical, size}});
    kinds.push_back({named(kManaGem), {mana, Regen(), size}});
    kinds.push_back({named(kHealGem), {heal, Regen(), size}});
  }
  // Added outside the loop because the blade has no special version.
  kinds.push_back({std::string(kCuttingBladeOnUsing), {{0.9f, 0.9f, 0.95f, 1}, blade, 0.5f}});
  return kinds;
}

struct BurstKind {
  std::string_view name;
  std::string_view sprite;
  Color color;
  int count;
  float speed;
};

// The last two columns are the particle count and the top speed passed to BuildBurst.
constexpr BurstKind kBursts[] = {
    {kDiamondApear, Engine::Sprites::FxGlow, {1, 0.95f, 0.7f, 1}, 24, 3},
    {kMagicSpecialApear, Engine::Sprites::FxSpark, {0.7f, 0.45f, 1, 1}, 16, 2.5f},
    {kManaSpecialApear, Engine::Sprites::FxSpark, {0.35f, 0.65f, 1, 1}, 16, 2.5f},
    {kHealSpecialApear, Engine::Sprites::FxSpark, {0.4f, 1, 0.5f, 1}, 16, 2.5f},
    {kSwordSpecialApear, Engine::Sprites::FxSpark, {1, 0.4f, 0.3f, 1}, 16, 2.5f},
    {kIceBrake, Engine::Sprites::FxCircle, {0.75f, 0.9f, 1, 1}, 18, 3},
    {kCuttingBladeBrake, Engine::Sprites::FxSpark, {0.9f, 0.9f, 0.95f, 1}, 14, 3.5f},
    {kActivePoison, Engine::Sprites::FxCircle, {0.55f, 0.95f, 0.3f, 1}, 16, 1.5f},
    {kTamunEye, Engine::Sprites::FxGlow, {0.75f, 0.4f, 1, 1}, 20, 2},
};

// One slot per template, with the slot and the template sharing a name so that Take and
// RegisterTemplates agree. The amounts add up to 68 copies: 9 flights x 5, 9 bursts x 2, 1 attack
// and 4 bolts.
std::vector<PoolSlot> Slots() {
  std::vector<PoolSlot> slots;
  auto add = [&slots](std::string_view name, int amount) {
    PoolSlot slot;
    slot.name = std::string(name);
    slot.templateName = std::string(name);
    slot.amount = amount;
    slots.push_back(std::move(slot));
  };
  for (const FlightKind& kind : FlightKinds()) add(kind.name, kFlightCopies);
  for (const BurstKind& kind : kBursts) add(kind.name, kBurstCopies);
  add(kDiamondAttack, 1);
  add(kLightningBolt, kBoltCopies);
  return slots;
}

// These counters are not reset between battles, so the sides go on alternating for as long as the
// process runs.
int gFlightSide = 0;
int gImpactSide = 0;
int gBoltSide = 0;

// Reads the count before raising it, so a counter at 0 gives -1 first.
float Alternate(int& counter) { return counter++ % 2 == 0 ? -1.0f : 1.0f; }

}  // namespace

// A name that is already registered keeps its builder, which is what makes repeated calls
// harmless. Each name is tested separately, so a partly filled registry is completed.
void RegisterTemplates() {
  for (const FlightKind& kind : FlightKinds()) {
    if (Engine::Templates::Has(kind.name)) continue;
    // The list being looped over is a temporary that dies with the loop, while the builder runs
    // later, so the lambda has to own copies of the name and the look.
    const std::string name = kind.name;
    const FlightLook look = kind.look;
    Engine::Templates::Register(
        name, [name, look](GameObject* parent) -> GameObject& { return BuildFlight(parent, name, look); });
  }
  for (const BurstKind& kind : kBursts) {
    if (Engine::Templates::Has(kind.name)) continue;
    // Copying the row is enough here: its string views point at constants with static storage,
    // which outlive the template.
    const BurstKind k = kind;
    Engine::Templates::Register(std::string(kind.name), [k](GameObject* parent) -> GameObject& {
      return BuildBurst(parent, k.name, k.sprite, k.color, k.count, k.speed);
    });
  }
  if (!Engine::Templates::Has(kDiamondAttack))
    Engine::Templates::Register(std::string(kDiamondAttack), BuildDiamondAttack);
  if (!Engine::Templates::Has(kLightningBolt)) Engine::Templates::Register(std::string(kLightningBolt), BuildBolt);
}

// An active pool is returned as it is, whoever made it; `parent` is then unused and no templates
// are registered. Otherwise registration comes first, because the slots refer to the templates by
// name.
Pool* EnsurePool(GameObject& parent) {
  if (Pool* active = Pool::Ins()) return active;
  RegisterTemplates();
  {
    // The pool sets itself up when it wakes, so it must wake with its slots filled in.
    Engine::Runtime::ConstructionScope scope;
    GameObject& object = GameObject::Create("Pool", &parent);
    object.AddComponent<Pool>().poolSlots = Slots();
  }
  // Read back only after the inner block has closed the construction scope.
  return Pool::Ins();
}

// Callers have to test the result, as DiamondAttack::Launch does, and start the effect themselves:
// a taken copy is placed but not yet fired.
GameObject* Take(std::string_view name, Engine::Vec2 at) {
  Pool* pool = Pool::Ins();
  if (pool == nullptr) return nullptr;
  return pool->Instantiate(name, at);
}

// Made on first use and shared by all callers. One extra draw anywhere shifts the values that
// every later effect receives.
Engine::Random& EffectRandom() {
  static Engine::Random random{kEffectSeed};
  return random;
}

float NextFlightSide() { return Alternate(gFlightSide); }
float NextImpactSide() { return Alternate(gImpactSide); }
float NextBoltSide() { return Alternate(gBoltSide); }

// The runtime is tested first, so without one the camera controller is not even asked for.
void ShakeCamera(float duration, float strength, int freq) {
  if (!Engine::Runtime::HasCurrent()) return;
  if (CameraController* camera = CameraController::Ins()) camera->ShakeCamera(duration, strength, freq);
}

// An empty name is silent, which is how a flight profile without a sound works.
void PlaySound(std::string_view name) {
  if (!name.empty() && Engine::Runtime::HasCurrent()) {
    Engine::Runtime::Current().audio().Play(name, Engine::AudioTrack::Effects);
  }
}

// The result is a snapshot: if the camera or the interface moves afterwards, the point has to be
// computed again. An object without a RectTransform also gives `fallback`.
Engine::Vec2 WorldPointOfCanvasObject(const GameObject* canvasObject, Engine::Vec2 fallback) {
  if (canvasObject == nullptr) return fallback;
  const auto* rect = canvasObject->GetComponent<Engine::RectTransform>();
  const Engine::Camera* camera = Engine::Camera::Main();
  if (rect == nullptr || camera == nullptr) return fallback;
  return camera->CanvasToWorld(rect->WorldRect().Center());
}

// A marker that exists is moved, not duplicated, so whoever looks it up by this name sees the new
// position.
GameObject& PlaceMarker(std::string_view name, Engine::Vec2 at) {
  GameObject* marker = GameObject::Find(name);
  if (marker == nullptr) marker = &GameObject::Create(std::string(name));
  marker->transform().SetPosition(at);
  return *marker;
}

}  // namespace Vexlar::BoardEffects
