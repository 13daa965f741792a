#include "combat/gems/GemSkillKinds.h"

#include <algorithm>
#include <any>
#include <array>
#include <cstdint>
#include <string_view>

#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "combat/battle/CombatUnits.h"
#include "combat/buffs/BuffHandler.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "combat/units/UnitMath.h"
#include "core/EventDispatcher.h"
#include "data/DesignRecords.h"
#include "engine/random/Random.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// What one firing acts on.
struct GemSkillTargets {
  const BaseSkillGemData& record;
  CombatUnits& combat;
  FactoryLogicSkill& factory;
  Player& player;
  Enemy& enemy;
};

// The bus wants a live sender: the board, or the player when a battle runs without one.
Engine::Component& Sender(GemSkillTargets& t) {
  if (GameBoard* board = t.combat.board()) return *board;
  return t.player;
}

int32_t HitPhysic(GemSkillTargets& t) { return t.factory.PlayerHitPhysic(t.player, t.enemy, t.record.scaleValue); }
int32_t HitMagic(GemSkillTargets& t) { return t.factory.PlayerHitMagic(t.player, t.enemy, t.record.scaleValue); }
int32_t Heal(GemSkillTargets& t) {
  return t.factory.PlayerRegenHp(t.player, t.record.scaleValue, RegenHPType::FromTile);
}
int32_t Mana(GemSkillTargets& t) {
  return t.factory.PlayerRegenMana(t.player, t.record.scaleValue, RegenManaType::FromTile);
}


// The kind's own numbers; the loader fills them with the kinds table's defaults, the same
// defaults stand here for records made elsewhere.
int32_t Whole(const BaseSkillGemData& record, const char* name, double fallback) {
  return static_cast<int32_t>(record.Number(name, fallback));
}

using Effect = void (*)(GemSkillTargets&, DataActiveSkillGem&);

void PhysicOnly(GemSkillTargets& t, DataActiveSkillGem& d) { d.physicDmgDeal = HitPhysic(t); }
void MagicOnly(GemSkillTargets& t, DataActiveSkillGem& d) { d.magicDmgDeal = HitMagic(t); }
void HealOnly(GemSkillTargets& t, DataActiveSkillGem& d) { d.hpRegen = Heal(t); }
void ManaOnly(GemSkillTargets& t, DataActiveSkillGem& d) { d.manaRegen = Mana(t); }

void PhysicCurse(GemSkillTargets& t, DataActiveSkillGem& d) {
  d.physicDmgDeal = HitPhysic(t);
  t.enemy.AddBuff(t.record.enemyBuff);
}

void MagicCurse(GemSkillTargets& t, DataActiveSkillGem& d) {
  d.magicDmgDeal = HitMagic(t);
  t.enemy.AddBuff(t.record.enemyBuff);
}

void PhysicTransferHp(GemSkillTargets& t, DataActiveSkillGem& d) {
  d.physicDmgDeal = HitPhysic(t);
  // A share of the damage dealt, so the player's heal buffs (IncHp) do not apply to it.
  const auto percent = static_cast<float>(t.record.Number("percentRegen", 0.1));
  d.hpRegen = std::max<int32_t>(0, Scaled(d.physicDmgDeal, percent));
  t.player.PlayerRegenHp(d.hpRegen, RegenHPType::Other);
}

void MagicStunEnemy(GemSkillTargets& t, DataActiveSkillGem& d) {
  d.magicDmgDeal = HitMagic(t);
  // The boss counts only the first delay of a move, however many stuns fire in it.
  t.enemy.DelayTurnMove(Whole(t.record, "numberTurnDelay", 1));
}

void ManaBuffDamage(GemSkillTargets& t, DataActiveSkillGem& d) {
  d.manaRegen = Mana(t);
  t.player.AddBuff(t.record.playerBuff);
}

void ManaRandomCastSkillBaby(GemSkillTargets& t, DataActiveSkillGem& d) {
  d.manaRegen = Mana(t);
  const int r = t.combat.random().Range(0, 100);
  if (r < Whole(t.record, "chanceToCast", 25)) t.factory.ActiveRandomSkillBaby(t.player, t.enemy);
}

void HealCreateSkillGem(GemSkillTargets& t, DataActiveSkillGem& d) {
  d.hpRegen = Heal(t);
  t.factory.CreateNewSkillGem();
}

void HealReduceHpBadTiles(GemSkillTargets& t, DataActiveSkillGem& d) {
  d.hpRegen = Heal(t);
  t.factory.ReduceHpBadTiles(Whole(t.record, "numbBadTilesReduceHp", 5), 1);
}

void SpecialDealDmg(GemSkillTargets& t, DataActiveSkillGem& d) {
  d.physicDmgDeal = HitPhysic(t);
  d.magicDmgDeal = HitMagic(t);
  // The tapped special gem shoots at the boss.
  EventDispatcherExtension::PostEvent(Sender(t), EventID::GEM_SPECIAL_DEAL_DAMAGE);
}

void SpecialCreateGemSkill(GemSkillTargets& t, DataActiveSkillGem& d) {
  d.hpRegen = Heal(t);
  // Each draw lists the normal gems anew, so a gem already turned is not drawn again.
  TileList converted;
  const int32_t count = Whole(t.record, "numbersTilesCreate", 3);
  for (int32_t i = 0; i < count; ++i) {
    if (TileComponent* tile = t.factory.CreateNewSkillGem()) converted.emplace_back(tile);
  }
  // The special gem shoots at the gems it turned.
  EventDispatcherExtension::PostEvent(Sender(t), EventID::GEM_SPECIAL_ACTIVE_CREATE_SKILL_GEM, converted);
}

void SpecialRemoveBadTiles(GemSkillTargets& t, DataActiveSkillGem& d) {
  d.hpRegen = Heal(t);
  t.player.PlayerShowHpRegen(d.hpRegen);
  t.factory.RemoveAllBadTiles(Whole(t.record, "maxNumberTilesNegate", 100));
}

void Nothing(GemSkillTargets&, DataActiveSkillGem&) {}

struct Kind {
  std::string_view name;
  Effect effect;
  bool postsActivation;
};

constexpr std::array<Kind, 16> kKinds{{
    {"PhysicOnly", PhysicOnly, true},
    {"MagicOnly", MagicOnly, true},
    {"HealOnly", HealOnly, true},
    {"ManaOnly", ManaOnly, true},
    {"PhysicCurseDmgReduce", PhysicCurse, true},
    {"MagicCurseReduceDmg", MagicCurse, true},
    {"PhysicTransferHp", PhysicTransferHp, true},
    {"MagicStunEnemy", MagicStunEnemy, true},
    {"ManaBuffDamage", ManaBuffDamage, true},
    {"ManaRandomCastSkillBaby", ManaRandomCastSkillBaby, true},
    {"HealCreateSkillGem", HealCreateSkillGem, true},
    {"HealReduceHpBadTiles", HealReduceHpBadTiles, true},
    {"SpecialDealDmg", SpecialDealDmg, true},
    {"SpecialCreateGemSkill", SpecialCreateGemSkill, true},
    {"SpecialRemoveBadTiles", SpecialRemoveBadTiles, true},
    // Its effect never came to be: it fires nothing and tells the presentation nothing.
    {"SpecialRandomCastSkill", Nothing, false},
}};

class KindGemSkill : public BaseSkillGem {
 public:
  KindGemSkill(const BaseSkillGemData& record, const Kind& kind) : record_(record), kind_(kind) {}

  void ActiveGemSkill(IBattleUnits& units, DataActiveSkillGem& dataActive) const override {
    auto* combat = dynamic_cast<CombatUnits*>(&units);
    if (combat == nullptr) return;
    GemSkillTargets targets{record_, *combat, combat->factory(), combat->player(), combat->enemy()};
    kind_.effect(targets, dataActive);
    // The board's presentation flies the gems to the boss or the bars and shows the numbers.
    if (kind_.postsActivation)
      EventDispatcherExtension::PostEvent(Sender(targets), EventID::ACTIVE_SKILL_GEM, dataActive);
    // The effect on the boss is named only: there is no effect layer to play it on yet.
    if (!record_.objParticleEnemy.empty())
      DebugCustom::Log("battle: gem skill '{0}' plays '{1}' on the boss", record_.id, record_.objParticleEnemy);
  }

 private:
  const BaseSkillGemData& record_;
  const Kind& kind_;
};

}  // namespace

std::unique_ptr<BaseSkillGem> MakeGemSkill(const BaseSkillGemData& record) {
  for (const Kind& kind : kKinds) {
    if (kind.name == record.kind) return std::make_unique<KindGemSkill>(record, kind);
  }
  return nullptr;
}

}  // namespace Vexlar
