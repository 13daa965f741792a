/*
 * Turns gem skill records into skill objects and applies their effect in battle. A lookup by gem
 * id gets the record from the gem manager, and SkillOf builds its object on first use and keeps it
 * in a map keyed by the record's address. When such an object is fired, the combat factory applies
 * the hit or gain, the result goes into the caller's DataActiveSkillGem, and an event hands it to
 * the board. The objects hold references to the records, so the records must stay in place as long
 * as the objects are used.
 */
#include "combat/battle/BasicGemSkills.h"

#include <string>

#include "battle/board/GameBoard.h"
#include "combat/battle/CombatUnits.h"
#include "core/EventDispatcher.h"
#include "data/DesignRecords.h"
#include "data/profile/GemDataManager.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// A gem skill with one effect: a hit, a heal or a mana gain, scaled by the record.
class SingleEffectGemSkill : public BaseSkillGem {
 public:
  enum class Effect { Physic, Magic, Heal, Mana };
  SingleEffectGemSkill(const BaseSkillGemData& record, Effect effect) : record_(record), effect_(effect) {}

  void ActiveGemSkill(IBattleUnits& units, DataActiveSkillGem& dataActive) const override {
    // The caller passes only the IBattleUnits interface; with an implementation other than
    // CombatUnits the skill does nothing and posts no event.
    auto* combat = dynamic_cast<CombatUnits*>(&units);
    if (combat == nullptr) return;
    FactoryLogicSkill& factory = combat->factory();
    Player& player = combat->player();
    Enemy& enemy = combat->enemy();
    // Each case fills just its own field of dataActive and leaves the others as the caller set
    // them.
    switch (effect_) {
      case Effect::Physic: dataActive.physicDmgDeal = factory.PlayerHitPhysic(player, enemy, record_.scaleValue); break;
      case Effect::Magic: dataActive.magicDmgDeal = factory.PlayerHitMagic(player, enemy, record_.scaleValue); break;
      case Effect::Heal:
        dataActive.hpRegen = factory.PlayerRegenHp(player, record_.scaleValue, RegenHPType::FromTile);
        break;
      case Effect::Mana:
        dataActive.manaRegen = factory.PlayerRegenMana(player, record_.scaleValue, RegenManaType::FromTile);
        break;
    }
    // The board's presentation flies the gems to the bars and shows the numbers.
    if (GameBoard* board = combat->board())
      EventDispatcherExtension::PostEvent(*board, EventID::ACTIVE_SKILL_GEM, dataActive);
  }

 private:
  const BaseSkillGemData& record_;
  Effect effect_;
};

}  // namespace

BasicGemSkills::BasicGemSkills(const GemDataManager& gems) : gems_(gems) {}

const BaseSkillGem* BasicGemSkills::SkillOf(const BaseSkillGemData* record) const {
  if (record == nullptr) return nullptr;
  auto found = skills_.find(record);
  if (found != skills_.end()) return found->second.get();
  using Effect = SingleEffectGemSkill::Effect;
  std::unique_ptr<BaseSkillGem> skill;
  if (record->kind == "PhysicOnly") skill = std::make_unique<SingleEffectGemSkill>(*record, Effect::Physic);
  if (record->kind == "MagicOnly") skill = std::make_unique<SingleEffectGemSkill>(*record, Effect::Magic);
  if (record->kind == "HealOnly") skill = std::make_unique<SingleEffectGemSkill>(*record, Effect::Heal);
  if (record->kind == "ManaOnly") skill = std::make_unique<SingleEffectGemSkill>(*record, Effect::Mana);
  if (!skill) DebugCustom::Log("battle: gem skill '{0}' of kind {1} fires nothing yet", record->id, record->kind);
  // A null skill is stored too, so later calls for that record find it in the map and do not log
  // again. The map owns the objects, and the returned pointer lasts as long as this
  // BasicGemSkills.
  return skills_.emplace(record, std::move(skill)).first->second.get();
}

const BaseSkillGem* BasicGemSkills::GetSkillBasic(std::string_view uGemId) const {
  return SkillOf(gems_.GetSkillBasic(uGemId));
}

const BaseSkillGem* BasicGemSkills::GetSkillActive(std::string_view uGemId) const {
  return SkillOf(gems_.GetSkillActive(uGemId));
}

}  // namespace Vexlar
