#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "combat/units/BaseUnit.h"
#include "data/DataEnums.h"
#include "data/DesignRecords.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
class SkeletonAnimation;
}  // namespace Engine

namespace Vexlar {

// The boss in battle: its stats from the stage's boss template, its skill rotation and the move
// countdown to its next turn, its skins. The HUD listens through the static callbacks, which the
// boss clears when its battle is torn down.
class Enemy : public BaseUnit {
 public:
  EnemyInfoData bossData;
  const BaseSkillBoss* skillSelected = nullptr;
  std::vector<const BaseSkillBoss*> listSkills;
  int32_t indexSkillSlect = 0;
  int32_t speedMove = 4;
  int32_t nextTurnMove = 0;
  bool isDelay = false;
  BossSkill bossNameSet = BossSkill::Slime1;
  PhaseSkinBoss phaseStart = PhaseSkinBoss::Skin1;
  PhaseSkinBoss phaseEnd = PhaseSkinBoss::Skin3;
  PhaseSkinBoss curPhase = PhaseSkinBoss::Skin1;
  // The boss's picture and animation (may be absent), and its background (may be absent).
  Engine::Ref<Engine::SkeletonAnimation> skeletonEnemy;
  Engine::Ref<Engine::GameObject> bgEnemy;
  // isTestEnemy: the boss starts with 1 hit point.
  bool isTestEnemy = false;

  static inline std::function<void(float currentHp, float maxHp)> onSetupStartGame;
  static inline std::function<void(float currentHp, float maxHp)> onChangeBarHp;
  static inline std::function<void(TypeText, int32_t value)> onRegenHp;
  static inline std::function<void(int32_t movesLeft)> onChangeTurnMove;
  static inline std::function<void(const std::string& icon)> onChangeIconSkill;
  static void ClearCallbacks();

  void OnDestroy() override;

  // Copies the template's stats, skill set, skins (no visuals).
  void SetFromTemplate(const EnemyTemplateData& data);
  void SetDataEnemyStart();
  int32_t EnemyTakeDamage(int32_t damageInput, TypeDamage typeDamage);
  int32_t GetDamageReceive(int32_t damage, TypeDamage typeDamage) const;
  void OnInteractGemHit();
  void EnemyHealing(int32_t value);
  bool CheckEnemyLive() const { return currentHp > 0; }
  BossSkill GetBossNameSet() const { return bossNameSet; }
  int32_t GetNextTurnMove() const { return nextTurnMove; }
  int32_t GetCdSkill() const { return speedMove; }
  bool CheckNextSkillIsUlti() const;

  // The rotation and the countdown.
  void SetUpSkillBoss();
  void GetNextSkill();
  void ReduceTurnMove();
  void DelayTurnMove(int32_t n);

  // After every hit: below half hit points the end skin shows, once.
  void ApplyHalfHealthSkin();
  // The skin name of a phase ("Skin3").
  static std::string SkinName(PhaseSkinBoss phase);
};

}  // namespace Vexlar
