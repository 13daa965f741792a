/*
 * Connects the board's gem skills to the battle screen: when a firing is announced, its tiles
 * launch their flights, and the damage and regeneration numbers appear once those flights land.
 * Install sets up the targets the flights and boss effects need. OnActiveSkillGem then counts the
 * launched flights in a shared record, their callbacks count the arrivals, and Arrived posts the
 * hit event and shows the numbers. The amounts come ready in the event data; they are only
 * displayed here.
 */
#include "combat/presentation/VFXController.h"

#include <utility>

#include "battle/board/ChildTile.h"
#include "battle/board/ChildTileDisplay.h"
#include "battle/board/GameBoard.h"
#include "battle/effects/VFXTileSlot.h"
#include "battle/loop/GamePlay.h"
#include "battle/resolve/GemSkillSeam.h"
#include "combat/battle/CombatUnits.h"
#include "combat/hud/EnemyUI.h"
#include "combat/hud/HudWidgets.h"
#include "combat/hud/PlayerUI.h"
#include "combat/presentation/BossPresentation.h"
#include "combat/presentation/VFXBossInGame.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "core/EventDispatcher.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Vexlar {

namespace {

// The boss's body is about this far above the rig's feet.
constexpr Engine::Vec2 kHitPointOnRig{0, 1.6f};

// The payload may be held by value or through either pointer type. any_cast matches the exact
// type, so the const and non-const pointers need separate attempts.
const DataActiveSkillGem* GemPayload(const std::any& param) {
  if (const auto* data = std::any_cast<DataActiveSkillGem>(&param)) return data;
  if (const auto* data = std::any_cast<DataActiveSkillGem*>(&param)) return *data;
  if (const auto* data = std::any_cast<const DataActiveSkillGem*>(&param)) return *data;
  return nullptr;
}

VFXTileSlot* SlotOf(const TileComponent& tile) {
  const ChildTile& child = tile.Child();
  if (!child.HasDisplay()) return nullptr;
  return child.childDisplay->tileVFX.Get();
}

}  // namespace

// One firing waiting for its flights: the hits and the regenerations, each told once all of its
// kind have arrived.
struct VFXController::Share {
  // Copies the firing's data, because the flights land after the event call has returned.
  explicit Share(const DataActiveSkillGem& d) : data(d) {}
  DataActiveSkillGem data;
  int32_t hits = 0;
  int32_t hitsArrived = 0;
  int32_t regens = 0;
  int32_t regensArrived = 0;
  // Cleared when the last flight is in, so that pending_ drops once per firing.
  bool open = true;
};

VFXController& VFXController::Install(Engine::GameObject& parent, GamePlay& gamePlay, CombatUnits& units,
                                      PlayerUI& playerUI, EnemyUI& enemyUI) {
  Engine::GameObject& object = Engine::GameObject::Create("VFXController", &parent);
  auto& controller = object.AddComponent<VFXController>();
  controller.player = &units.player();
  controller.enemy = &units.enemy();
  controller.playerUI = &playerUI;
  controller.enemyUI = &enemyUI;

  gamePlay.hpIconCanvas = playerUI.posIconHp;
  gamePlay.manaIconCanvas = playerUI.posIconMana;
  Engine::SkeletonAnimation* rig = units.enemy().skeletonEnemy.Get();
  // Without a skeleton there is no hit point or strike hook to set up, but the controller still
  // listens and shows numbers.
  if (rig == nullptr) return controller;
  Engine::GameObject* hitPoint = rig->gameObject().FindChild("HitPoint");
  // An existing "HitPoint" child keeps its own position; the default offset applies only to one
  // created here.
  if (hitPoint == nullptr) {
    hitPoint = &Engine::GameObject::Create("HitPoint", &rig->gameObject());
    hitPoint->transform().localPosition = kHitPointOnRig;
  }
  gamePlay.TargetHitEnemy = hitPoint;
  if (auto* vfx = rig->gameObject().GetComponent<VFXBossInGame>()) {
    if (const GameBoard* board = gamePlay.gameBoard.Get()) vfx->boardCentre = board->WorldCentre();
    // The hook is static on ChildTile and can outlive the boss, so it holds a Ref and checks it on
    // every strike.
    Engine::Ref<VFXBossInGame> boss(vfx);
    ChildTile::onTargetStrike = [boss](TileComponent& tile) {
      if (VFXBossInGame* effects = boss.Get()) effects->ActiveUltimateBoss6(tile.WorldPosition());
    };
  }
  return controller;
}

TileList VFXController::ShareOf(const DataActiveSkillGem& data) {
  TileList share;
  const int32_t total = data.totalTimesActive > 0 ? data.totalTimesActive : 1;
  // timeActive counts from 1. With three firings and timeActive 2 the group is 1, which picks
  // tiles 1, 4 and 7, so the firings split the list without overlap.
  const int32_t group = data.timeActive - 1;
  for (size_t k = 0; k < data.listTilesClear.size(); ++k) {
    if (static_cast<int32_t>(k % static_cast<size_t>(total)) == group) share.push_back(data.listTilesClear[k]);
  }
  return share;
}

void VFXController::Awake() {
  listening_ = true;
  EventDispatcher::Instance().RegisterListener(EventID::ACTIVE_SKILL_GEM,
                                               Listener::Bind(this, &VFXController::OnActiveSkillGem));
}

void VFXController::OnDestroy() {
  // Cleared even when not listening, because Install sets the hook separately from the event
  // registration.
  ChildTile::onTargetStrike = nullptr;
  if (!listening_) return;
  listening_ = false;
  if (EventDispatcher::Exists()) {
    EventDispatcher::Instance().RemoveListener(EventID::ACTIVE_SKILL_GEM,
                                               Listener::Bind(this, &VFXController::OnActiveSkillGem));
  }
}

void VFXController::OnActiveSkillGem(const std::any& param) {
  const DataActiveSkillGem* data = GemPayload(param);
  if (data == nullptr) return;
  // Shared with the flight callbacks, which keep the record alive until they are done with it.
  auto share = std::make_shared<Share>(*data);
  Engine::Ref<VFXController> self(this);
  for (const Engine::Ref<TileComponent>& tile : ShareOf(*data)) {
    VFXTileSlot* slot = tile ? SlotOf(*tile) : nullptr;
    // Tiles without a slot, and activations that did not launch, are left out of the counts;
    // waiting for them would hold the numbers back for good.
    if (slot == nullptr) continue;
    const std::shared_ptr<VfxActivation> activation = slot->ActiveVfx(nullptr);
    if (activation == nullptr || !activation->launched) continue;
    // A flight reports one kind: a hit for damage colours, a regeneration for the bars.
    if (activation->reportsHit) {
      ++share->hits;
      activation->OnHitOnBoss.Add(*this, [self, share] {
        ++share->hitsArrived;
        // The arrival is counted even if the controller is gone, but only a live one is asked to
        // show anything.
        if (self && share->hitsArrived == share->hits) self->Arrived(share);
      });
    } else {
      ++share->regens;
      activation->OnRegenComplete.Add(*this, [self, share] {
        ++share->regensArrived;
        if (self && share->regensArrived == share->regens) self->Arrived(share);
      });
    }
  }
  // With no flight to wait for, the result is shown at once and pending_ is left untouched.
  if (share->hits == 0 && share->regens == 0) {
    Arrived(share);
    return;
  }
  ++pending_;
}

void VFXController::Arrived(const std::shared_ptr<Share>& share) {
  const bool allIn = share->hitsArrived >= share->hits && share->regensArrived >= share->regens;
  // The last test keeps a firing without flights from lowering pending_, which was never raised
  // for it.
  if (allIn && share->open && (share->hits > 0 || share->regens > 0)) {
    share->open = false;
    --pending_;
  }
  EventDispatcherExtension::PostEvent(*this, EventID::PLAYER_SOURCE_ACTIVE_HIT_TEXT, share->data);
  ShowFXText(share->data);
}

void VFXController::ShowFXText(const DataActiveSkillGem& data) {
  PlayerUI* hud = playerUI.Get();
  const EnemyUI* bossHud = enemyUI.Get();
  const Engine::GameObject* anchor = bossHud != nullptr ? bossHud->posContainTextActive.Get() : nullptr;
  // The numbers fall back to the zero position when the boss HUD or its text container is missing.
  const Engine::Vec2 at = anchor != nullptr ? Hud::CenterOf(*anchor) : Engine::Vec2{};
  Enemy* boss = enemy.Get();
  // Runs for damage only, so a firing that merely heals or restores mana does not make the boss
  // react.
  auto hurt = [boss] {
    if (boss == nullptr) return;
    PlayBossHurtSound(boss->skeletonEnemy.Get());
    boss->OnInteractGemHit();
  };
  auto show = [hud, at](TypeText type, int32_t value) {
    if (hud != nullptr) hud->ShowNumber(type, value, false, at);
  };
  if (data.physicDmgDeal != 0) {
    show(TypeText::TextDamagePhysic, data.physicDmgDeal);
    hurt();
  }
  if (data.magicDmgDeal != 0) {
    show(TypeText::TextDamageMagic, data.magicDmgDeal);
    hurt();
  }
  if (data.manaRegen != 0) show(TypeText::TextMana, data.manaRegen);
  const Player* unit = player.Get();
  // The curse hides the heal number only; mana is still shown.
  const bool healingNegated = unit != nullptr && unit->HasBuff(NameBuff::BOSS_CURSE_NEGATE_HEALING);
  if (data.hpRegen != 0 && !healingNegated) show(TypeText::TextHeal, data.hpRegen);
}

}  // namespace Vexlar
