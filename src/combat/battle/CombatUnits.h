#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/loop/BattleUnits.h"
#include "combat/skills/FactoryLogicSkill.h"
#include "engine/object/Ref.h"

namespace Engine {
class Random;
}

namespace Vexlar {

class Enemy;
class GameBoard;
class Player;

// The battle's two units as the turn loop sees them: the player and the boss components of the
// battle scene, and the skill toolbox that acts on them and on the board.
class CombatUnits : public IBattleUnits {
 public:
  CombatUnits(Engine::Ref<Player> player, Engine::Ref<Enemy> enemy, Engine::Ref<GameBoard> board,
              Engine::Random& random);
  // The toolbox's hooks belong to this battle and go with it.
  ~CombatUnits() override;
  CombatUnits(const CombatUnits&) = delete;
  CombatUnits& operator=(const CombatUnits&) = delete;

  Player& player() const;
  Enemy& enemy() const;
  FactoryLogicSkill& factory() { return factory_; }
  GameBoard* board() const;
  Engine::Random& random() const { return random_; }
  // A step of the battle's start data run after the player's and the boss's, in the order added
  // (the booster bar, then the companion bar).
  void AddStartData(std::function<void()> step) { startData_.push_back(std::move(step)); }

  void SetEnemyInGame() override;
  void SetDataStart() override;
  void ReduceBuffDuration() override;
  void PlayerEndTurn() override;
  bool IsEnemyDead() const override;
  bool IsPlayerDead() const override;
  bool IsTurnLimitExceeded() const override;
  bool IsBossTurnDue() const override;
  void SelectNextBossSkill() override;
  bool CastBossSkill() override;
  void ActiveSkillBoss(const BaseSkillBoss& skill) override;
  BossSkill GetBossNameSet() const override;
  int32_t AttackBoss(float scaleValue) override;
  void FillDump(nlohmann::json& battle) const override;
  void PlayEndPresentation(bool playerWon, bool withAnimation) override;

 private:
  // The selected skill lands: the camera shakes, the skill acts, the boss goes back to idle.
  void LandBossSkill(const BaseSkillBoss& skill);

  Engine::Ref<Player> player_;
  Engine::Ref<Enemy> enemy_;
  Engine::Ref<GameBoard> board_;
  Engine::Random& random_;
  FactoryLogicSkill factory_;
  std::vector<std::function<void()>> startData_;
  // The cast waiting for its attack animation to complete.
  const BaseSkillBoss* pendingSkill_ = nullptr;
  std::string pendingAnimation_;
  bool listening_ = false;
};

}  // namespace Vexlar
