/*
 * Runs the gem slot of one cell: it makes and removes the gem's display, lands a boss's spoil on
 * it, counts the spoil's skill down once per move and hands the whole gem to another slot. A spoil
 * goes from SetTileLock through the timer to ApplyTileLock, then ticks in ReduceCooldownSkill or
 * wears down in ReduceHpBadEffect until EndSpoil or RemoveChildTile. Whatever changes
 * skillOnActive must call SyncSkillSubscription afterwards, or the cell would miss its moves or
 * keep listening without a skill. Delayed steps depend on Update advancing the timer.
 */
#include "battle/board/ChildTile.h"

#include <optional>

#include "battle/board/ChildTileDisplay.h"
#include "battle/effects/BoardEffects.h"
#include "battle/board/GameBoard.h"
#include "battle/loop/BattleUnits.h"
#include "battle/loop/GameContext.h"
#include "battle/loop/GamePlay.h"
#include "data/DesignRecords.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/GameSounds.h"
#include "engine/object/GameObject.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

void PlaySound(std::string_view name) {
  if (!name.empty() && Engine::Runtime::HasCurrent()) {
    Engine::Runtime::Current().audio().Play(name, Engine::AudioTrack::Effects);
  }
}

// The boss of the running battle, for its sounds and effects; none outside a battle.
std::optional<BossSkill> RunningBoss() {
  const GamePlay* gamePlay = GamePlay::Instance();
  if (gamePlay == nullptr || gamePlay->units == nullptr) return std::nullopt;
  return gamePlay->units->GetBossNameSet();
}

// A countdown shows on block-like spoils; a poisoned or free gem shows none.
bool ShowsCooldown(StateLock s) { return s != StateLock::None && s != StateLock::Poison; }

}  // namespace

void ChildTile::Update(float dt) { timer.Update(dt); }

// The signal's callback holds a plain pointer to this cell, so the subscription must go when the
// cell does.
void ChildTile::OnDestroy() { skillSubscription_.reset(); }

std::string ChildTile::CellName() const {
  const TileComponent* tile = gameObject().parent() != nullptr ? gameObject().parent()->GetComponent<TileComponent>() : nullptr;
  return tile != nullptr ? std::to_string(tile->x) + "_" + std::to_string(tile->y) : gameObject().name();
}

bool ChildTile::HasDisplay() const {
  const ChildTileDisplay* display = childDisplay.Get();
  // A destroyed object lives on until the end of the frame, so a live reference is not enough: an
  // inactive or queued display already counts as no gem.
  return display != nullptr && display->gameObject().activeSelf() && !display->gameObject().IsDestroyQueued();
}

ChildTileDisplay& ChildTile::MakeDisplay(std::string_view icon, float heightAbove) {
  if (ChildTileDisplay* old = childDisplay.Get()) {
    // A slot shows one gem; a stale display would be drawn and found again.
    old->gameObject().SetActive(false);
    Engine::GameObject::Destroy(&old->gameObject());
  }
  ChildTileDisplay& display = ChildTileDisplay::Create(gameObject());
  // The offset is local to the cell, and MoveDrop later brings it to 0.
  display.transform().localPosition = {0, heightAbove};
  display.ShowIcon(icon);
  display.ShowLock(stateLock, hpBadEffect);
  childDisplay = &display;
  return display;
}

void ChildTile::CreateChildTile(std::string_view newUGemId, std::string_view icon) {
  uGemId = std::string(newUGemId);
  MakeDisplay(icon, kDropStartHeight);
}

void ChildTile::CreateChildTileTutorial(std::string_view newUGemId, std::string_view icon) {
  uGemId = std::string(newUGemId);
  MakeDisplay(icon, 0);
}

void ChildTile::RemoveChildTile() {
  ChildTileDisplay* display = childDisplay.Get();
  if (display == nullptr) return;
  // Listeners run before anything is reset, so they can still read the gem's kind, spoil and
  // display.
  OnDestroyTile.Invoke();
  // Hidden now, freed at the end of the frame; the model forgets it at once.
  display->DestroyTile();
  childDisplay = nullptr;
  skillOnActive = nullptr;
  stateTile = StateTile::Normal;
  stateLock = StateLock::None;
  hpBadEffect = 0;
  cooldownActive = 0;
  SyncSkillSubscription();
}

void ChildTile::ResetStatusTile() {
  skillOnActive = nullptr;
  stateTile = StateTile::Normal;
  stateLock = StateLock::None;
  hpBadEffect = 0;
  cooldownActive = 0;
  SyncSkillSubscription();
  // If the cell was frozen, this redraw also plays the ice break, because ShowLock sees Freeze
  // turn into None.
  RefreshLockDisplay();
}

void ChildTile::ChangeStateTile(StateTile state, std::string_view icon) {
  stateTile = state;
  if (state == StateTile::Special) {
    const GameBoard* owner = board.Get();
    std::optional<std::string> special = owner != nullptr ? owner->SpecialUGemId() : std::nullopt;
    if (special) {
      uGemId = *special;
    } else {
      DebugCustom::LogWarning("ChangeStateTile: no special gem is equipped; the cell keeps gem \"{0}\"", uGemId);
    }
  }
  if (ChildTileDisplay* display = childDisplay.Get()) display->ShowIcon(icon);
}

void ChildTile::RefreshLockDisplay() {
  ChildTileDisplay* display = childDisplay.Get();
  if (display == nullptr) return;
  display->ShowLock(stateLock, hpBadEffect);
  // -1 hides the countdown. A skill with 2 moves left shows "2" on a Freeze cell and nothing on a
  // Poison cell. There is no pulse, as this is a redraw and not a tick.
  display->ShowCooldown(skillOnActive != nullptr && ShowsCooldown(stateLock) ? cooldownActive : -1, false);
}

// --- Spoils -------------------------------------------------------------------------------------

void ChildTile::SetTileLock(const LockTileData& lockData) {
  // The callback keeps its own copy of the spoil, so the caller's record may be gone by the time
  // it lands.
  timer.After(kLockDelay, [this, lockData] { ApplyTileLock(lockData); });
}

void ChildTile::ApplyTileLock(const LockTileData& lockData) {
  ChildTileDisplay* display = HasDisplay() ? childDisplay.Get() : nullptr;
  // A hole can have an active but empty display, so HasDisplay alone does not rule it out.
  if (display == nullptr || isTileTutorial) {
    // The gem it was meant for was cleared (or this is a hole): a lock on an empty cell would
    // survive the refill and never wear down, so the spoil is dropped.
    DebugCustom::LogWarning("Spoil {0} on cell {1} dropped: the cell holds no gem", StateLockName(lockData.stateLock),
                            CellName());
    return;
  }
  if (IsGemTakingLock(lockData.stateLock)) {
    uGemId.clear();
    display->ShowIconBadTile(lockData.spriteLock);
  }
  stateLock = lockData.stateLock;
  // Zero hit points or a missing skill in the data leave the cell's present values as they are.
  if (lockData.hpBadTile > 0) hpBadEffect = lockData.hpBadTile;
  if (lockData.skillActive != nullptr) {
    skillOnActive = lockData.skillActive;
    // cooldownLockData remembers the full length for restarting the countdown; cooldownActive is
    // the one that runs down.
    cooldownLockData = cooldownActive = lockData.cooldownSkill;
  }
  SyncSkillSubscription();
  RefreshLockDisplay();
  display->ShowSpoilAnimation(stateLock);
  const std::optional<BossSkill> boss = RunningBoss();
  // Outside a battle `boss` is empty, which compares unequal to Valkyrie and so gives the common
  // sound.
  PlaySound(boss == BossSkill::Valkyrie ? Engine::Sounds::kValkyrieBadGemCreate : Engine::Sounds::kSkillCreateBadTiles);
}

void ChildTile::ReduceHpBadEffect(int32_t hpReduce) {
  // With 3 hit points a hit of 1 leaves 2 and only redraws; with 1 left a hit of 2 gives -1, which
  // is set to 0 and ends the spoil.
  hpBadEffect -= hpReduce;
  if (hpBadEffect > 0) {
    RefreshLockDisplay();
    return;
  }
  hpBadEffect = 0;
  if (stateLock == StateLock::Lock || stateLock == StateLock::LockNormal2) {
    // The id is cleared after the removal, not before, so OnDestroyTile listeners can still tell
    // which gem was lost.
    RemoveChildTile();
    uGemId.clear();  // an empty cell must never match before it is refilled
  } else {
    EndSpoil();
  }
}

void ChildTile::EndSpoil() { ResetStatusTile(); }

void ChildTile::ActiveSkill(IBattleUnits& units) {
  if (stateLock != StateLock::None) ReduceCooldownSkill(units);
}

void ChildTile::ReduceCooldownSkill(IBattleUnits& units) {
  // The local pointer is needed below, because a target clears skillOnActive before its skill is
  // used.
  const BaseSkillBoss* skill = skillOnActive;
  if (skill == nullptr) return;
  const int32_t previous = cooldownActive;
  cooldownActive -= 1;
  // With a countdown of 3, two ticks leave 2 and then 1; the third finds 1, fires and starts again
  // at 3, so the skill fires on each third move. A countdown of 0 or 1 fires on the first tick.
  if (previous <= 1) {
    if (!skill->vfxActiveSkill.empty()) PlayActivationEffect(units);
    const BossSkill boss = units.GetBossNameSet();
    if (boss == BossSkill::Carly || boss == BossSkill::Armala) {
      DebugCustom::Log("Spoil on {0}: the boss's shards flash over the board", CellName());
    }
    const bool target = stateLock == StateLock::LockTarget;
    if (target) {
      // A target fires once: its skill goes now, so nothing can fire it again before it ends.
      skillOnActive = nullptr;
      cooldownActive = 0;
      SyncSkillSubscription();
    }
    PlaySound(skill->soundSkill);
    if (ChildTileDisplay* display = childDisplay.Get()) display->OnSkillFired(stateLock);
    units.ActiveSkillBoss(*skill);
    if (target) {
      TileComponent* tile = gameObject().parent() != nullptr ? gameObject().parent()->GetComponent<TileComponent>() : nullptr;
      if (onTargetStrike && tile != nullptr) {
        onTargetStrike(*tile);
      } else {
        DebugCustom::Log("Spoil on {0}: the boss's target strike lands", CellName());
      }
      EndTargetAfterStrike(childDisplay.Get());
    } else if (skillOnActive == skill) {  // the skill may have changed this very cell
      cooldownActive = cooldownLockData;
      OnCoolDownSkill.Invoke();
    }
  }
  // A tick redraws the number with a pulse. A target that has just fired is still LockTarget but
  // has no skill, so it gets -1 and its number disappears.
  if (ShowsCooldown(stateLock)) {
    if (ChildTileDisplay* display = childDisplay.Get()) {
      display->ShowCooldown(skillOnActive != nullptr ? cooldownActive : -1, true);
    }
  }
}

void ChildTile::PlayActivationEffect(const IBattleUnits& units) {
  const bool thoerys = units.GetBossNameSet() == BossSkill::Thoerys;
  const std::string_view effect = thoerys ? BoardEffects::kTamunEye : BoardEffects::kActivePoison;
  if (thoerys) PlaySound("Skill_Thoerys_TamunEyeActive");
  BoardEffects::Take(effect, transform().position());
}

void ChildTile::EndTargetAfterStrike(ChildTileDisplay* display) {
  // The display stands for the struck gem, because ApplyGem moves it together with the spoil.
  // Remembering the cell instead would end the wrong spoil after a swap.
  Engine::Ref<ChildTileDisplay> struck(display);
  timer.After(kTargetEndDelay, [this, struck] {
    const ChildTileDisplay* gem = struck.Get();
    if (gem == nullptr) return;  // the gem was cleared meanwhile, and its spoil with it
    ChildTile* holder = childDisplay.Get() == gem ? this : nullptr;
    if (holder == nullptr) {
      // The target moved (a swap or a fall): the spoil went with it.
      const GameBoard* owner = board.Get();
      TileComponent* tile = owner != nullptr ? owner->FindTileByDisplay(gem) : nullptr;
      holder = tile != nullptr ? &tile->Child() : nullptr;
    }
    // The lock is checked again because another spoil may have landed during the delay, and that
    // one must stay.
    if (holder != nullptr && holder->stateLock == StateLock::LockTarget) holder->EndSpoil();
  });
}

void ChildTile::SyncSkillSubscription() {
  if (skillOnActive == nullptr) {
    skillSubscription_.reset();
    return;
  }
  // A second subscription would count one move twice. Replacing one skill with another needs no
  // new one, since the callback reads skillOnActive when it runs.
  if (skillSubscription_ != nullptr) return;
  skillSubscription_ = std::make_unique<Engine::Object>();
  GameContext::activeSkillBadTile.Add(*skillSubscription_, [this](IBattleUnits& units) { ActiveSkill(units); });
}

TileGemRecord ChildTile::CaptureGem() const {
  // This copies and leaves the slot unchanged. For a swap, take both records before applying
  // either, because ApplyGem overwrites the fields recorded here.
  return {uGemId, stateTile, stateLock, hpBadEffect, childDisplay, skillOnActive, cooldownActive};
}

void ChildTile::ApplyGem(const TileGemRecord& record) {
  uGemId = record.uGemId;
  stateTile = record.stateTile;
  stateLock = record.stateLock;
  hpBadEffect = record.hpBadEffect;
  childDisplay = record.childDisplay;
  skillOnActive = record.skillOnActive;
  cooldownActive = record.cooldownActive;
  // Listening follows the skill: a slot that receives one starts, and a slot given a record
  // without one stops.
  SyncSkillSubscription();
  if (ChildTileDisplay* display = childDisplay.Get()) {
    Engine::GameObject& object = display->gameObject();
    if (object.parent() != &gameObject()) {
      // Read before the parent changes, since the same local position under another cell would be
      // another place in the world and the gem would jump.
      const Engine::Vec2 world = object.transform().position();
      object.SetParent(&gameObject());
      object.transform().SetPosition(world);
    }
  }
}

}  // namespace Vexlar
