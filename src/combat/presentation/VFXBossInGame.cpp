/*
 * Expands a boss skill into timed elements and plays each as a particle burst with an optional
 * sound. ActiveBabyVfx takes the list from Plan and passes every element to Schedule, which runs
 * it at once or stores it against the component's own clock. Update advances that clock and runs
 * what has come due, including the steps that Burst adds to stop lasting emitters. Nothing delayed
 * happens unless Update is called.
 */
#include "combat/presentation/VFXBossInGame.h"

#include <algorithm>
#include <utility>

#include "engine/fx/ParticleEmitter.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace Vexlar {

namespace {

// How one boss skill shows: `count` elements `stagger` apart, the sound on the first or on each,
// an optional follow-up burst with its own sound, and a switch-off time for lasting effects.
struct EffectPlan {
  BossSkill boss;
  TypeSkillBoss type;
  int count;
  float stagger;
  const char* sound;
  bool soundEach;
  float followDelay;  // < 0: none
  const char* followSound;
};

// Looked up by boss and type in Plan. Normal attacks have no rows because Plan answers them first,
// and a pair without a row, such as Valkyrie's Ultimate, gives an empty plan.
constexpr EffectPlan kPlans[] = {
    {BossSkill::Eri, TypeSkillBoss::Skill1, 3, 0.4f, "Skill_Eri_Katana", true, -1, ""},
    {BossSkill::Eri, TypeSkillBoss::Skill2, 1, 0, "Skill_Eri_Shuriken", false, -1, ""},
    {BossSkill::Eri, TypeSkillBoss::Ultimate, 1, 0, "", false, 0.2f, "Skill_Eri_Bleed"},
    {BossSkill::Edchina, TypeSkillBoss::Skill1, 3, 0.3f, "Skill_Edchina_FireBall", true, -1, ""},
    {BossSkill::Edchina, TypeSkillBoss::Skill2, 1, 0, "Skill_Edchina_Chain", false, -1, ""},
    {BossSkill::Edchina, TypeSkillBoss::Ultimate, 1, 0, "Skill_Edchina_Chain", false, -1, ""},
    {BossSkill::Yuuko, TypeSkillBoss::Skill1, 3, 0.25f, "Skill_Yuuko_PollenFlare", false, -1, ""},
    {BossSkill::Yuuko, TypeSkillBoss::Skill2, 1, 0, "Skill_Yuuko_DarkFume", false, -1, ""},
    {BossSkill::Yuuko, TypeSkillBoss::Ultimate, 1, 0, "Skill_Yuuko_VinesGrow", false, -1, ""},
    {BossSkill::Kurumi, TypeSkillBoss::Skill1, 3, 0.67f, "Skill_Kurumi_Purify", false, -1, ""},
    {BossSkill::Kurumi, TypeSkillBoss::Skill2, 1, 0, "Skill_Kurumi_Healing", false, -1, ""},
    {BossSkill::Kurumi, TypeSkillBoss::Ultimate, 3, 0.3f, "Skill_Kurumi_SeedOfLight", false, -1, ""},
    {BossSkill::Kiana, TypeSkillBoss::Skill1, 1, 0, "Skill_Kiana_IceRain", false, -1, ""},
    {BossSkill::Kiana, TypeSkillBoss::Skill2, 1, 0, "Skill_Kiana_FreezeGem", false, -1, ""},
    {BossSkill::Kiana, TypeSkillBoss::Ultimate, 1, 0, "Skill_Kiana_IceShard", false, -1, ""},
    {BossSkill::Valkyrie, TypeSkillBoss::Skill1, 3, 0.4f, "Skill_Valkyrie_Cannon", false, -1, ""},
    {BossSkill::Thoerys, TypeSkillBoss::Skill1, 1, 0, "Skill_Thoerys_GodOrder", false, -1, ""},
    {BossSkill::Thoerys, TypeSkillBoss::Skill2, 3, 0.4f, "", false, -1, ""},
    {BossSkill::Thoerys, TypeSkillBoss::Ultimate, 1, 0, "Skill_Thoerys_TamunEye", false, -1, ""},
    {BossSkill::Carly, TypeSkillBoss::Skill1, 1, 0, "Skill_Carly_Sweet", false, -1, ""},
    {BossSkill::Carly, TypeSkillBoss::Skill2, 1, 0, "Skill_Carly_Nectar", false, -1, ""},
    {BossSkill::Carly, TypeSkillBoss::Ultimate, 1, 0, "Skill_Carly_Ultimate", false, -1, ""},
    {BossSkill::Armala, TypeSkillBoss::Skill1, 3, 0.4f, "Skill_Armala_Punch", true, -1, ""},
};

// Effects that linger are switched off: the purify fire after 2 s, the ice storm after 2 s, the
// frost after 2.5 s, the god's burn after 2.5 s; the rest die on their own.
float OffAfter(BossSkill boss, TypeSkillBoss type) {
  // The time counts from each burst, not from the start of the skill. Kurumi's Skill1 bursts at
  // about 0, 0.67 and 1.34 s, so its emitters are stopped at about 2, 2.67 and 3.34 s.
  if (boss == BossSkill::Kurumi && type == TypeSkillBoss::Skill1) return 2;
  if (boss == BossSkill::Kiana && type == TypeSkillBoss::Skill1) return 2;
  if (boss == BossSkill::Kiana && type == TypeSkillBoss::Skill2) return 2.5f;
  if (boss == BossSkill::Thoerys && type == TypeSkillBoss::Skill1) return 2.5f;
  return -1;
}

Engine::Color ThemeColor(BossSkill boss) {
  switch (boss) {
    case BossSkill::Eri: return {0.95f, 0.25f, 0.3f, 1};
    case BossSkill::Edchina: return {1, 0.55f, 0.15f, 1};
    case BossSkill::Yuuko: return {0.6f, 0.9f, 0.35f, 1};
    case BossSkill::Kurumi: return {1, 0.95f, 0.6f, 1};
    case BossSkill::Kiana: return {0.6f, 0.9f, 1, 1};
    case BossSkill::Valkyrie: return {0.4f, 0.85f, 1, 1};
    case BossSkill::Thoerys: return {1, 0.8f, 0.3f, 1};
    case BossSkill::Carly: return {1, 0.6f, 0.8f, 1};
    case BossSkill::Armala: return {0.75f, 0.6f, 0.45f, 1};
    default: return Engine::Color::White();
  }
}

}  // namespace

VFXBossInGame::VFXBossInGame(BossSkill boss, BossSoundPlayer play)
    : boss_(boss), play_(play ? std::move(play) : MixerSoundPlayer()) {}

BossSkill VFXBossInGame::EffectBoss(BossSkill boss) {
  // Maps a slime by its offset from Slime1, so Slime1 becomes the boss with value 0 and Slime3 the
  // one with value 2. Reordering the bosses in the enum would change which effects the slimes
  // borrow.
  if (boss >= BossSkill::Slime1 && boss <= BossSkill::Slime5)
    return static_cast<BossSkill>(static_cast<int>(boss) - static_cast<int>(BossSkill::Slime1));
  return boss;
}

std::vector<VFXBossInGame::Element> VFXBossInGame::Plan(BossSkill boss, TypeSkillBoss type) {
  const BossSkill model = EffectBoss(boss);
  // Tested on the mapped boss, so slimes pass while values outside Eri to Armala show nothing, not
  // even the normal attack.
  if (model < BossSkill::Eri || model > BossSkill::Armala) return {};
  if (type == TypeSkillBoss::NormalAtk) return {{0, "Skill_NormalAttack"}};
  for (const EffectPlan& plan : kPlans) {
    if (plan.boss != model || plan.type != type) continue;
    std::vector<Element> elements;
    // Eri's Skill1 yields delays 0, 0.4 and 0.8 with the katana sound on all three; Kurumi's
    // Ultimate yields 0, 0.3 and 0.6 with sound on the first only.
    for (int k = 0; k < plan.count; ++k)
      elements.push_back({k * plan.stagger, (k == 0 || plan.soundEach) ? plan.sound : ""});
    // The follow-up delay counts from the start of the skill. Eri's Ultimate becomes a silent
    // burst at 0 and one with the bleed sound at 0.2 s.
    if (plan.followDelay >= 0) elements.push_back({plan.followDelay, plan.followSound});
    return elements;
  }
  return {};
}

void VFXBossInGame::ActiveBabyVfx(TypeSkillBoss type) {
  const BossSkill model = EffectBoss(boss_);
  const Engine::Color color = type == TypeSkillBoss::NormalAtk ? Engine::Color::White() : ThemeColor(model);
  // Uses the mapped boss, so a slime borrows the lasting time along with the colour.
  const float offAfter = OffAfter(model, type);
  const std::vector<Element> elements = Plan(boss_, type);
  for (size_t k = 0; k < elements.size(); ++k) {
    // Staggered elements walk across the board so each shows on its own.
    const Engine::Vec2 at = boardCentre + Engine::Vec2{(static_cast<float>(k) - 1) * 0.8f, 0};
    // The sound is copied into the step because the element list is gone by the time a delayed
    // step runs. Capturing this is fine since the steps are stored in this same component.
    Schedule(elements[k].delay, [this, at, color, offAfter, sound = elements[k].sound] {
      Burst(at, color, offAfter);
      if (!sound.empty()) play_(sound);
    });
  }
}

// Bypasses Plan: the lock sound and first burst come at once, and the impact follows 0.3 s later
// at the same position.
void VFXBossInGame::ActiveUltimateBoss6(Engine::Vec2 position) {
  play_("Skill_Valkyrie_TargetLock");
  Burst(position, ThemeColor(BossSkill::Valkyrie), -1);
  Schedule(0.3f, [this, position] {
    Burst(position, {1, 0.7f, 0.3f, 1}, -1);
    play_("Skill_Valkyrie_TargetLockImpact");
  });
}

void VFXBossInGame::Schedule(float delay, std::function<void()> run) {
  // Immediate steps run inside the caller and never enter steps_, so PendingCount does not include
  // them.
  if (delay <= 0) {
    run();
    return;
  }
  // Stored as an absolute time on timer_, so steps scheduled at different moments can be compared
  // directly.
  steps_.push_back({timer_ + delay, std::move(run)});
}

void VFXBossInGame::Update(float dt) {
  timer_ += dt;
  // Steps may schedule more; run the due ones in time order.
  std::stable_sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
  // The small tolerance lets a step run on its intended frame when summed frame times fall just
  // short, for example 0.399999 against 0.4.
  while (!steps_.empty() && steps_.front().at <= timer_ + 1e-5f) {
    // The step is moved out and erased before it runs, because running it may push to steps_ and
    // reallocate the vector, which would destroy a function still executing inside it. Steps added
    // this way go to the back and are sorted in on the next Update.
    std::function<void()> run = std::move(steps_.front().run);
    steps_.erase(steps_.begin());
    run();
  }
}

void VFXBossInGame::Burst(Engine::Vec2 at, Engine::Color color, float offAfter) {
  Engine::GameObject& object = Engine::GameObject::Create("BossSkillVFX");
  object.transform().localPosition = at;
  auto& emitter = object.AddComponent<Engine::ParticleEmitter>();
  emitter.sprite = "fx_spark";
  emitter.startColor = color;
  emitter.endColor = {color.r, color.g, color.b, 0};
  emitter.startSize = {0.15f, 0.35f};
  emitter.endSizeScale = 0.3f;
  emitter.lifetime = {0.4f, 0.9f};
  emitter.speed = {1.5f, 3.5f};
  emitter.drag = 1.5f;
  // One seed per burst, so the elements of a skill do not look identical.
  emitter.seed = nextSeed_++;
  emitter.destroyWhenDone = true;
  // A positive time selects a looping emitter with a scheduled stop; otherwise one short burst
  // ends by itself.
  if (offAfter > 0) {
    // A lasting effect: it keeps emitting until switched off.
    emitter.looping = true;
    emitter.rate = 40;
    // Held as a Ref rather than a raw pointer, since the emitter may be destroyed before its stop
    // step comes due.
    Engine::Ref<Engine::ParticleEmitter> handle = &emitter;
    Schedule(offAfter, [handle] {
      if (auto* e = handle.Get()) e->Stop();
    });
  } else {
    emitter.duration = 0.2f;
    emitter.bursts = {{0, 24}};
  }
  emitter.Play();
}

}  // namespace Vexlar
