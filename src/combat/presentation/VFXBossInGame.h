#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "combat/presentation/BossSoundPlayer.h"
#include "data/DataEnums.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"

namespace Vexlar {

// The boss's skill effects on the battle screen, as particle bursts with their sounds: one plan per
// boss and skill type, elements staggered in time, some switched off after a while. The slimes
// borrow the effects of the first five bosses. It shows what the battle decided and nothing more;
// its particles draw from their own seeds.
class VFXBossInGame : public Engine::Component {
 public:
  explicit VFXBossInGame(BossSkill boss, BossSoundPlayer play = MixerSoundPlayer());

  // Where board-wide effects show (the board's centre), in world units; set by the battle.
  Engine::Vec2 boardCentre{0, 0};

  // One step of an effect: after `delay` seconds, a burst (and the sound, when named).
  struct Element {
    float delay = 0;
    std::string sound;
  };

  // The boss whose effects a boss shows (a slime shows its model's); BossSkill values outside the
  // bosses give themselves and show nothing.
  static BossSkill EffectBoss(BossSkill boss);
  // What ActiveBabyVfx plays for a boss and type, in order; empty when nothing shows.
  static std::vector<Element> Plan(BossSkill boss, TypeSkillBoss type);

  // Right after the boss skill's effect lands.
  void ActiveBabyVfx(TypeSkillBoss type);
  // A target-lock tile of the gunner fires: a bullet at the tile, then its impact.
  void ActiveUltimateBoss6(Engine::Vec2 position);

  // Steps scheduled and not yet run.
  int PendingCount() const { return static_cast<int>(steps_.size()); }

  void Update(float dt) override;

 private:
  struct Step {
    float at = 0;
    std::function<void()> run;
  };
  void Schedule(float delay, std::function<void()> run);
  void Burst(Engine::Vec2 at, Engine::Color color, float offAfter);

  BossSkill boss_;
  BossSoundPlayer play_;
  std::vector<Step> steps_;
  float timer_ = 0;
  uint64_t nextSeed_ = 1;
};

}  // namespace Vexlar
