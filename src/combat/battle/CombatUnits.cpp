/*
 * Joins the turn loop to the battle's player and boss components. Questions such as whether the
 * boss is due are answered from the units' current fields. A boss attack takes two steps:
 * CastBossSkill starts the animation and remembers the skill, and the rig's completion event later
 * calls LandBossSkill, which applies it and returns the boss to idle. The pending skill and
 * animation name are the state those two steps share. FillDump writes both units, with their
 * buffs, as JSON.
 */
#include "combat/battle/CombatUnits.h"

#include <string>

#include <nlohmann/json.hpp>

#include "battle/board/GameBoard.h"
#include "combat/boss/BossSkills.h"
#include "combat/buffs/BuffHandler.h"
#include "combat/hud/PlayerUI.h"
#include "combat/presentation/BossPresentation.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "data/DataEnums.h"
#include "data/DesignRecords.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/fx/CameraShake.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "services/DebugCustom.h"
#include "services/GameOptions.h"

namespace Vexlar {

namespace {

bool IsSlime(BossSkill boss) {
  return boss == BossSkill::Slime1 || boss == BossSkill::Slime2 || boss == BossSkill::Slime3 ||
         boss == BossSkill::Slime4 || boss == BossSkill::Slime5;
}

// The boss's voice for a skill: "<boss>_<type>", or "<boss>_Attack" for every slime skill.
std::string BossSkillSound(BossSkill boss, TypeSkillBoss type) {
  std::string name(EnumName(boss));
  return name + "_" + (IsSlime(boss) ? std::string("Attack") : std::string(EnumName(type)));
}

// A unit's buffs: each with its name, turns left and values, and the per-type totals.
void FillBuffs(const BaseUnit& unit, nlohmann::json& out) {
  nlohmann::json buffs = nlohmann::json::array();
  nlohmann::json totals = nlohmann::json::object();
  // A unit without a handler still gets both keys, as an empty array and an empty object, so a
  // reader of the dump need not test for them.
  if (const BuffHandler* handler = unit.buffHandler.Get()) {
    for (const BuffHandler::ActiveBuff& buff : handler->listBuff()) {
      nlohmann::json values = nlohmann::json::object();
      // A buff without its record is still listed with name and duration; only its values stay
      // empty.
      if (buff.buffInfo != nullptr)
        for (const auto& [type, value] : buff.buffInfo->dataBuff.map()) values[std::string(EnumName(type))] = value;
      buffs.push_back({{"name", std::string(EnumName(buff.nameBuff))}, {"duration", buff.duration}, {"values", values}});
    }
    // Zero totals are left out, so a type missing from the totals reads as zero.
    for (const auto& [type, value] : handler->dictTotalBuff())
      if (value != 0) totals[std::string(EnumName(type))] = value;
  }
  out["buffs"] = std::move(buffs);
  out["buffTotals"] = std::move(totals);
}

}  // namespace

// The generator is held by reference and also handed to the toolbox, so it must outlive this
// object.
CombatUnits::CombatUnits(Engine::Ref<Player> player, Engine::Ref<Enemy> enemy, Engine::Ref<GameBoard> board,
                         Engine::Random& random)
    : player_(player), enemy_(enemy), board_(board), random_(random), factory_(board, random) {}

// ClearCallbacks is static: the hooks are shared by the whole class and would otherwise outlast
// this battle.
CombatUnits::~CombatUnits() { FactoryLogicSkill::ClearCallbacks(); }

// Player and boss are dereferenced without a test, so these two accessors need live components;
// board() may hand back null.
Player& CombatUnits::player() const { return *player_.Get(); }
Enemy& CombatUnits::enemy() const { return *enemy_.Get(); }
GameBoard* CombatUnits::board() const { return board_.Get(); }

void CombatUnits::SetEnemyInGame() {
  Enemy& boss = enemy();
  // Without a rig the phase is left as it was. With one, the phase is set first because the skin
  // name is derived from it.
  if (Engine::SkeletonAnimation* rig = boss.skeletonEnemy.Get()) {
    boss.curPhase = boss.phaseStart;
    rig->SetSkin(Enemy::SkinName(boss.curPhase));
    rig->SetAnimation(0, "Idle", true);
  }
}

void CombatUnits::SetDataStart() {
  player().SetDataPlayerStart();
  enemy().SetDataEnemyStart();
  // The added steps run last, so they find the player's and the boss's start data already set.
  // They stay in the list and would run again on a second call.
  for (const auto& step : startData_) step();
}

void CombatUnits::ReduceBuffDuration() {
  if (BuffHandler* buffs = player().buffHandler.Get()) buffs->ReduceBuffDuration();
  if (BuffHandler* buffs = enemy().buffHandler.Get()) buffs->ReduceBuffDuration();
  // Comes after the player's buffs were shortened, so it works from the durations that remain.
  player().RefreshNegateHealing();
}

void CombatUnits::PlayerEndTurn() {
  player().UpdateTurnMove();
  enemy().ReduceTurnMove();
}

bool CombatUnits::IsEnemyDead() const { return !enemy().CheckEnemyLive(); }
bool CombatUnits::IsPlayerDead() const { return !player().CheckLive(); }
// The last allowed turn is not over the limit: with maxTurnMove 20, turn 20 gives false and turn
// 21 gives true.
bool CombatUnits::IsTurnLimitExceeded() const { return player().currentTurn > player().maxTurnMove; }
bool CombatUnits::IsBossTurnDue() const { return enemy().nextTurnMove <= 0; }
void CombatUnits::SelectNextBossSkill() { enemy().GetNextSkill(); }
BossSkill CombatUnits::GetBossNameSet() const { return enemy().GetBossNameSet(); }

// Returns true only when an attack animation was started, which means a blow is still to land. On
// false nothing was played and no new skill is pending.
bool CombatUnits::CastBossSkill() {
  Enemy& boss = enemy();
  const BaseSkillBoss* skill = boss.skillSelected;
  Engine::SkeletonAnimation* rig = boss.skeletonEnemy.Get();
  if (skill == nullptr) {
    // The content checker refuses a boss without a normal attack; should one slip through, the
    // turn passes without effect.
    DebugCustom::LogWarning("TurnBot: the boss has no skill selected; its turn passes");
    return false;
  }
  if (rig == nullptr) return false;
  std::string animation(EnumName(skill->nameAttackBoss));
  // A rig lacking the skill's own animation falls back to "Attack1"; if that is missing too, the
  // cast is given up before any sound plays.
  if (!rig->HasAnimation(animation)) animation = "Attack1";
  if (!rig->HasAnimation(animation)) return false;
  if (Engine::Runtime::HasCurrent())
    Engine::Runtime::Current().audio().Play(BossSkillSound(boss.bossNameSet, skill->typeSkillBoss),
                                            Engine::AudioTrack::Effects);
  rig->SetAnimation(0, animation, false);
  // The blow lands when the attack animation completes, with the skill selected at the cast.
  pendingSkill_ = skill;
  // Stores the name after the fallback. If a skill asks for "Attack3" and the rig lacks it,
  // "Attack1" is kept here, and that is the name the listener will see.
  pendingAnimation_ = animation;
  // One listener serves every cast, since it reads the pending fields when it fires. Adding it per
  // cast would pile up handlers on the rig.
  if (!listening_) {
    listening_ = true;
    rig->state().onComplete.Add(boss, [this](const Engine::TrackEntry& entry) {
      // Other animations on the rig complete as well, so anything that is not the awaited attack
      // is passed over.
      if (pendingSkill_ == nullptr || entry.name() != pendingAnimation_) return;
      const BaseSkillBoss* landing = pendingSkill_;
      // Cleared before landing, so a cast started while the skill acts would keep its own pending
      // skill instead of having it wiped here.
      pendingSkill_ = nullptr;
      LandBossSkill(*landing);
    });
  }
  return true;
}

void CombatUnits::LandBossSkill(const BaseSkillBoss& skill) {
  // Reduced motion or a missing camera drops only the shake; the skill still acts.
  if (Engine::Camera* camera = Engine::Camera::Main(); camera != nullptr && !GameOptions::ReducedMotion()) {
    if (auto* shake = camera->gameObject().GetComponent<Engine::CameraShake>()) shake->Shake(1, 0.15f, 20);
  }
  ActiveSkillBoss(skill);
  PlayBossSkillEffect(enemy().skeletonEnemy.Get(), skill.typeSkillBoss);
  PlayerUI::OnBossSkillLanded();  // the hurt overlay, 0.2 s later
  if (Engine::SkeletonAnimation* rig = enemy().skeletonEnemy.Get()) rig->SetAnimation(0, "Idle", true);
}

int32_t CombatUnits::AttackBoss(float scaleValue) { return factory_.PlayerHitPhysic(player(), enemy(), scaleValue); }

// The boss answers the player's outcome: defeated when the player won.
void CombatUnits::PlayEndPresentation(bool playerWon, bool withAnimation) {
  // PlayBossEnd takes the boss's own result, hence the negated flag: a player's win is passed as
  // false.
  if (Enemy* boss = enemy_.Get()) PlayBossEnd(boss->skeletonEnemy.Get(), !playerWon, withAnimation);
}

void CombatUnits::FillDump(nlohmann::json& battle) const {
  const Player& p = player();
  nlohmann::json playerJson = {{"currentHp", p.currentHp},     {"maxHp", p.maxHp},
                               {"currentMana", p.currentMana}, {"maxMana", p.maxMana},
                               {"currentTurn", p.currentTurn}, {"maxTurnMove", p.maxTurnMove}};
  FillBuffs(p, playerJson);
  const Enemy& e = enemy();
  // A boss with no selected skill is written with an empty skill id, and one without a rig with an
  // empty animation name, so the keys stay the same in each dump.
  nlohmann::json enemyJson = {{"currentHp", e.currentHp},
                              {"maxHp", e.maxHp},
                              {"atkPhysic", e.atkPhysic},
                              {"atkMagic", e.atkMagic},
                              {"armour", e.armour},
                              {"resist", e.resist},
                              {"speedMove", e.speedMove},
                              {"nextTurnMove", e.nextTurnMove},
                              {"isDelay", e.isDelay},
                              {"indexSkillSlect", e.indexSkillSlect},
                              {"skillSelected", e.skillSelected != nullptr ? e.skillSelected->id : std::string()},
                              {"bossNameSet", std::string(EnumName(e.bossNameSet))},
                              {"curPhase", Enemy::SkinName(e.curPhase)}};
  FillBuffs(e, enemyJson);
  const Engine::SkeletonAnimation* rig = e.skeletonEnemy.Get();
  enemyJson["animation"] = rig != nullptr ? rig->state().CurrentName(0) : std::string();
  battle["player"] = std::move(playerJson);
  battle["enemy"] = std::move(enemyJson);
}

void CombatUnits::ActiveSkillBoss(const BaseSkillBoss& skill) {
  BossSkillTargets targets{player(), enemy(), board(), this, random_};
  // The qualifier is needed: inside this member the plain name would find the member itself and
  // hide the free function that takes the targets.
  Vexlar::ActiveSkillBoss(skill, targets);
}

}  // namespace Vexlar
