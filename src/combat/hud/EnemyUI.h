#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "combat/units/UnitMath.h"
#include "core/Timer.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

class Enemy;
class GamePlayUI;
class PlayerUI;

// The boss's side of the battle HUD: the layered health bar with its "x2" label, the next skill's
// icon with the moves left (number and pips), the skill-ready notice and the numbers at the boss.
// It only shows what the boss's callbacks tell it; what it shows stays readable as plain fields.
class EnemyUI : public Engine::Component {
 public:
  static EnemyUI* Instance();

  // --- Scene fields -----------------------------------------------------------------------------
  Engine::Ref<Enemy> enemy;  // read for the next skill's description only
  Engine::Ref<GamePlayUI> gamePlayUI;
  Engine::Ref<PlayerUI> playerUI;  // companions' heal and mana numbers start at the player's bars
  // The stacked bar images, index 0 the topmost segment (the last to fill, the first to drain).
  std::vector<Engine::Ref<Engine::Image>> enemyHPBars;
  Engine::Ref<Engine::Text> textHpEnemy;
  Engine::Ref<Engine::Image> imgSkillCast;
  Engine::Ref<Engine::Text> textNextTurnCast;
  std::vector<Engine::Ref<Engine::GameObject>> arrImgTurnMoveBoss;  // one pip per move
  Engine::Ref<Engine::GameObject> posContainTextActive;
  Engine::Ref<Engine::GameObject> skillTip;  // the next skill's description, shown on tap
  Engine::Ref<Engine::Text> textSkillTip;
  float timeFill = 0.25f;  // one layer's step
  float timeShowCurrentHp = 3.0f;

  // --- What is shown ----------------------------------------------------------------------------
  Timer timer;
  float value1BarHp = 500;
  bool isShowCurrentHp = false;
  float currentHp = 0;
  float maxHp = 0;
  int32_t movesLeft = 0;
  std::string iconSkill;  // the next skill's icon as the record names it
  // Each bar's fill once the running animation ends (index as enemyHPBars).
  std::vector<float> barTargets;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update(float dt) override;

  // The boss's callbacks and the companions' numbers.
  void OnSetupStartGame(float current, float max);
  void OnChangeBarHp(float current, float max);
  void OnRegenHp(TypeText type, int32_t value);
  void OnChangeTurnMove(int32_t moves);
  void OnChangeIconSkill(const std::string& icon);
  void OnBabyActiveText(TypeText type, int32_t value);

  // Taps: the current hit points for a while; the next skill's description.
  void ShowCurrentHpBoss();
  void ShowSkillBoss();

  // Bar j (0 = top) of n for hit points `current` of `max`.
  static float LayerFill(float current, float max, int32_t bars, int32_t j);
  // "x2" above half the maximum, else empty.
  static std::string Label(float current, float max);

 private:
  void ShowLabel();
  void AnimateBars();
  void AssignCallbacks();
  void ReleaseCallbacks();

  Engine::Sequence barAnimation_;
};

}  // namespace Vexlar
