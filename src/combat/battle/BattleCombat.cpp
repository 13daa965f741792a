/*
 * Builds the fighting side of a battle scene and connects it to the turn loop. InstallCombat
 * creates the player and the boss under the battle object, fills the boss from the stage's
 * template, stands its picture in the world, and then joins both in a CombatUnits that the turn
 * loop and the bars share. The order matters: the picture is chosen from the enemy's bossNameSet,
 * read after the template is applied, and the bars need the finished units. RegisterCombat only
 * hands the function over for later scene building.
 */
#include "combat/battle/BattleCombat.h"

#include <memory>

#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "battle/resolve/GemSkillSeam.h"
#include "battle/scene/BattleScene.h"
#include "combat/battle/EquippedGemSkills.h"
#include "combat/battle/BossRig.h"
#include "combat/battle/CombatUnits.h"
#include "combat/boosters/BoosterInGame.h"
#include "combat/buffs/BuffHandler.h"
#include "combat/companions/BabyBossInGame.h"
#include "combat/hud/BattleHud.h"
#include "combat/presentation/BossPresentation.h"
#include "combat/result/BattleResult.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "data/GameData.h"
#include "data/profile/PlayerData.h"
#include "data/progress/PlayerTempData.h"
#include "engine/Runtime.h"
#include "engine/fx/CameraShake.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// Where the boss stands: above the board, in the world.
constexpr Engine::Vec2 kBossPosition{0, 3.4f};
constexpr float kBossScale = 1.1f;

}  // namespace

void InstallCombat(Engine::GameObject& battle, GamePlay& gamePlay) {
  using Engine::GameObject;
  const GameData* data = GameData::Instance();
  // Without game data or a profile the combat is still built, but player.tempData is not set and
  // no gem skills are attached.
  PlayerData* profile = data != nullptr ? data->playerData() : nullptr;

  GameObject& playerObject = GameObject::Create("Player", &battle);
  auto& player = playerObject.AddComponent<Player>();
  player.buffHandler = &playerObject.AddComponent<BuffHandler>();
  if (profile != nullptr) player.tempData = profile->tempData.get();

  GameObject& enemyObject = GameObject::Create("Enemy", &battle);
  auto& enemy = enemyObject.AddComponent<Enemy>();
  enemy.buffHandler = &enemyObject.AddComponent<BuffHandler>();  // the battle's boss buff handler
  const StageData& stage = gamePlay.stage;
  const EnemyTemplateData* boss = stage.enemyData;
  if (boss != nullptr) {
    enemy.SetFromTemplate(*boss);
  } else {
    DebugCustom::LogWarning("battle: stage '{0}' names no known boss ('{1}'); the boss has the template defaults",
                            stage.id, stage.enemy);
    enemy.SetFromTemplate(EnemyTemplateData{});
  }
  if (data != nullptr) enemy.isTestEnemy = data->setting().isTestEnemy;

  // The boss's picture stands in the world from the start; the battle poses it when it begins.
  if (boss == nullptr || !boss->skeletonEnemy.empty()) {
    // Created without a parent, unlike Player and Enemy, so it is not switched off together with
    // the battle object. A known boss with an empty skeletonEnemy gets no picture here; a stage
    // with no known boss still gets one.
    GameObject& anchor = GameObject::Create("EnemyAnchor");
    anchor.transform().localPosition = kBossPosition;
    anchor.transform().localScale = {kBossScale, kBossScale};
    auto& rig = anchor.AddComponent<Engine::SkeletonAnimation>(BattleBossSkeleton(enemy.bossNameSet));
    rig.sortingOrder = -1;
    rig.SetAnimation(0, "Idle", true);
    enemy.skeletonEnemy = &rig;
    InstallBossPresentation(rig, enemy.bossNameSet);
  }
  if (Engine::Camera* camera = Engine::Camera::Main()) {
    // The main camera may already carry a shake, so this avoids adding a second one.
    if (camera->gameObject().GetComponent<Engine::CameraShake>() == nullptr)
      camera->gameObject().AddComponent<Engine::CameraShake>();
  }

  auto combatUnits =
      std::make_shared<CombatUnits>(&player, &enemy, gamePlay.gameBoard, Engine::Runtime::Current().random());
  // This keeps the units alive after the function returns; the bars below receive only a reference
  // and must not outlive them.
  gamePlay.units = combatUnits;
  // The bars' start data runs in this order: boosters, then companions.
  if (GamePlayUI* ui = gamePlay.gamePlayUI.Get()) {
    InstallBoosterBar(ui->gameObject(), *combatUnits);
    InstallCompanionBar(ui->gameObject(), *combatUnits);
    InstallBattleHud(ui->gameObject(), gamePlay, *combatUnits);
    InstallBattleResult(ui->gameObject(), gamePlay, *combatUnits);
  }
  if (profile != nullptr)
    battle.AddComponent<BattleGemSkills>().source = std::make_shared<EquippedGemSkills>(*profile->gemDataManager);
}

void RegisterCombat() { SetBattleExtension(&InstallCombat); }

}  // namespace Vexlar
