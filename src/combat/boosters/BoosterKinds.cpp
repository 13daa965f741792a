/*
 * Turns a booster record into its effect on the battle. MakeBoosterKind picks a class by the
 * record's kind string, and ActiveItem runs that class's effect and then the record's optional
 * buffs. Instant kinds change the units or the board and report the use before returning.
 * Gem-targeting kinds go through Arm, which leaves a cell-press handler with the battle, and the
 * use is reported later, from that handler or from a timer it starts. Such handlers can outlive
 * the booster or the battle, so they test both, and the mode, before acting.
 */
#include "combat/boosters/BoosterKinds.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "combat/battle/CombatUnits.h"
#include "combat/buffs/BuffHandler.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "core/GlobalTimer.h"
#include "data/DesignRecords.h"
#include "engine/object/Ref.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// IsGemTargeting looks only here, not at the class, so a kind whose effect calls Arm has to be
// listed under the same name it has in MakeBoosterKind.
constexpr std::array<std::string_view, 3> kGemTargetingKinds{"ItemRemoveGem", "ItemSetToGemSkill",
                                                             "ItemSetToGemSpecial"};
// The hammer lands this long after the tap; the gem goes then.
constexpr float kRemoveGemDelay = 0.5f;


int32_t NumberOf(const BaseSkillItem& record, const std::string& name, double fallback) {
  return static_cast<int32_t>(record.Number(name, fallback));
}

class ItemHpLarge : public BoosterKind {
 public:
  using BoosterKind::BoosterKind;

 protected:
  void OnActiveItem(BoosterTargets t) override {
    DebugCustom::Log("Active Item Hp potion");
    // The flat amount: no heal percentage applies, though the negate-healing curse still blocks it.
    t.units.player().PlayerRegenHp(NumberOf(record(), "valueHeal", 0), RegenHPType::Other);
    UseItemSuccess();
  }
};

class ItemManaLarge : public BoosterKind {
 public:
  using BoosterKind::BoosterKind;

 protected:
  void OnActiveItem(BoosterTargets t) override {
    DebugCustom::Log("Active Item Mana");
    t.units.player().PlayerRegenMana(NumberOf(record(), "valueMana", 0), RegenManaType::Other);
    UseItemSuccess();
  }
};

class ItemBuffPlayer : public BoosterKind {
 public:
  using BoosterKind::BoosterKind;

 protected:
  void OnActiveItem(BoosterTargets t) override {
    t.units.player().AddBuff(record().playerBuff);
    UseItemSuccess();
  }
};

class ItemExtraMove : public BoosterKind {
 public:
  using BoosterKind::BoosterKind;

 protected:
  void OnActiveItem(BoosterTargets t) override {
    // A record that gives no numberMoveAdd still grants 10 moves, while the potions above fall
    // back to 0.
    t.units.player().AddMaxTurnMove(NumberOf(record(), "numberMoveAdd", 10));
    UseItemSuccess();
  }
};

class ItemSilenceBoss : public BoosterKind {
 public:
  using BoosterKind::BoosterKind;

 protected:
  void OnActiveItem(BoosterTargets t) override {
    Enemy& enemy = t.units.enemy();
    // The curse first, so the new selection already falls under it; the countdown starts over.
    enemy.AddBuff(record().enemyBuff);
    enemy.GetNextSkill();
    UseItemSuccess();
  }
};

class ItemRemoveBadTile : public BoosterKind {
 public:
  using BoosterKind::BoosterKind;

 protected:
  void OnActiveItem(BoosterTargets t) override {
    t.units.factory().ReduceHpBadTiles(NumberOf(record(), "numbTilesRemove", 5), 100);
    UseItemSuccess();
    // Cells whose gem the spoil took are refilled by the fall.
    t.gamePlay.RequestChangeState(GamePlayState::Drop);
  }
};

class ItemRemoveGem : public BoosterKind {
 public:
  using BoosterKind::BoosterKind;

 protected:
  void OnActiveItem(BoosterTargets t) override {
    Engine::Ref<GamePlay> battle(&t.gamePlay);
    // The handler captures `this` as a bare pointer, so this weak copy of alive_ is what tells it
    // that the booster is gone; it is tested first, before any member is used.
    std::weak_ptr<bool> alive = alive_;
    Arm(t.gamePlay, [this, battle, alive](TileComponent& tile) {
      GamePlay* gamePlay = battle.Get();
      if (alive.expired() || gamePlay == nullptr || !gamePlay->isActiveItemInteractGem) return;
      // One hammer per use: further cell presses are ignored while it falls.
      TileComponent::onInteract = nullptr;
      DebugCustom::Log("Item hammer strikes {0}", tile.gameObject().name());
      Engine::Ref<TileComponent> target(&tile);
      // The mode stays on during the delay, so cancelling it within that half second also calls
      // off the strike: the gem stays and no use is reported.
      GlobalTimer::Instance().timer.After(kRemoveGemDelay, [this, battle, alive, target] {
        GamePlay* live = battle.Get();
        TileComponent* cell = target.Get();
        // The battle, the booster and the cell must all still be there, and the mode not cancelled.
        if (alive.expired() || live == nullptr || cell == nullptr || !live->isActiveItemInteractGem) return;
        // The gem goes before Drop is requested, so the cell is already empty when the fall
        // starts.
        cell->Child().RemoveChildTile();
        live->RequestChangeState(GamePlayState::Drop);
        UseItemSuccess();
      });
    });
  }
};

class ItemSetToGemSkill : public BoosterKind {
 public:
  using BoosterKind::BoosterKind;

 protected:
  void OnActiveItem(BoosterTargets t) override {
    Engine::Ref<GamePlay> battle(&t.gamePlay);
    // A plain pointer into the battle's units, so the handler uses it only after battle.Get() has
    // shown that the battle is still there.
    FactoryLogicSkill* factory = &t.units.factory();
    std::weak_ptr<bool> alive = alive_;
    Arm(t.gamePlay, [this, battle, alive, factory](TileComponent& tile) {
      GamePlay* gamePlay = battle.Get();
      if (alive.expired() || gamePlay == nullptr || !gamePlay->isActiveItemInteractGem) return;
      // Only a plain gem takes the rune; the booster keeps waiting for one.
      if (tile.GetStateTile() != StateTile::Normal || tile.GetStateLock() != StateLock::None) return;
      factory->SetToGemSkill(tile);
      // No cell has been emptied, so Swipe is requested where the hammer needs Drop.
      gamePlay->RequestChangeState(GamePlayState::Swipe);
      UseItemSuccess();
    });
  }
};

class ItemSetToGemSpecial : public BoosterKind {
 public:
  using BoosterKind::BoosterKind;

 protected:
  void OnActiveItem(BoosterTargets t) override {
    Engine::Ref<GamePlay> battle(&t.gamePlay);
    std::weak_ptr<bool> alive = alive_;
    Arm(t.gamePlay, [this, battle, alive](TileComponent& tile) {
      GamePlay* gamePlay = battle.Get();
      if (alive.expired() || gamePlay == nullptr || !gamePlay->isActiveItemInteractGem) return;
      ChildTile& child = tile.Child();
      child.ResetStatusTile();
      const GameBoard* board = child.board.Get();
      const std::optional<std::string> special = board != nullptr ? board->SpecialUGemId() : std::nullopt;
      // special can hold a value only when board is not null, so board needs no second test.
      // Without one the gem still turns special, with an empty icon name.
      const std::string icon = special ? board->IconOf(*special, StateTile::Normal) : std::string();
      child.ChangeStateTile(StateTile::Special, icon);
      gamePlay->RequestChangeState(GamePlayState::Swipe);
      UseItemSuccess();
    });
  }
};

template <typename T>
std::unique_ptr<BoosterKind> Make(const BaseSkillItem& record) {
  return std::make_unique<T>(record);
}

}  // namespace

bool IsGemTargetingKind(std::string_view kind) {
  for (std::string_view k : kGemTargetingKinds)
    if (k == kind) return true;
  return false;
}

// Only a reference to the record is kept, so the record must outlive the booster made from it.
BoosterKind::BoosterKind(const BaseSkillItem& record) : record_(record) {}
BoosterKind::~BoosterKind() = default;

bool BoosterKind::IsGemTargeting() const { return IsGemTargetingKind(record_.kind); }

// The optional buffs come last, so an instant kind has already reported its use when they are
// added.
void BoosterKind::ActiveItem(BoosterTargets targets) {
  OnActiveItem(targets);
  if (record_.isActiveBuffPlayer) targets.units.player().AddBuff(record_.playerBuff);
  if (record_.isActiveCurseOnEnemy) targets.units.enemy().AddBuff(record_.enemyBuff);
}

// Passes only the booster's name; finding the slot to credit is left to the receiver. With no
// receiver set, nothing happens.
void BoosterKind::UseItemSuccess() const {
  if (onUseItemSuccess) onUseItemSuccess(record_.boosterName);
}

// The test is on the battle's mode, not on which booster started it, so a call while the mode runs
// ends it and drops the new onTile unused. A battle without a GamePlayUI is armed all the same,
// just with no cancel button.
bool BoosterKind::Arm(GamePlay& gamePlay, std::function<void(TileComponent&)> onTile) {
  if (gamePlay.isActiveItemInteractGem) {
    gamePlay.OffActiveItem();
    return false;
  }
  gamePlay.ActiveItemInteractGem(std::move(onTile));
  // The way out of the mode besides the armed slot itself; the mode's end hides it again.
  if (GamePlayUI* ui = gamePlay.gamePlayUI.Get()) ui->ActiveBtnCancelBooster();
  return true;
}

std::unique_ptr<BoosterKind> MakeBoosterKind(const BaseSkillItem& record) {
  using Maker = std::unique_ptr<BoosterKind> (*)(const BaseSkillItem&);
  // The 9 must match the number of rows: more rows would not compile, while fewer would leave
  // trailing entries with a blank name and a null maker, which a record with a blank kind would
  // match and call.
  static const std::array<std::pair<std::string_view, Maker>, 9> kKinds{{
      {"ItemHpLarge", &Make<ItemHpLarge>},
      {"ItemManaLarge", &Make<ItemManaLarge>},
      {"ItemBuffPlayer", &Make<ItemBuffPlayer>},
      {"ItemExtraMove", &Make<ItemExtraMove>},
      {"ItemSilenceBoss", &Make<ItemSilenceBoss>},
      {"ItemRemoveBadTile", &Make<ItemRemoveBadTile>},
      {"ItemRemoveGem", &Make<ItemRemoveGem>},
      {"ItemSetToGemSkill", &Make<ItemSetToGemSkill>},
      {"ItemSetToGemSpecial", &Make<ItemSetToGemSpecial>},
  }};
  for (const auto& [name, make] : kKinds)
    if (name == record.kind) return make(record);
  DebugCustom::LogWarning("booster '{0}': unknown kind '{1}'; the slot does nothing", record.id, record.kind);
  return nullptr;
}

}  // namespace Vexlar
