/*
 * Plays a timed chain of touch rings for one boss phase. StartPhase collects and prepares the
 * phase's rings, then RunGame puts one ring's pause, show and hide on the timer and calls itself
 * with one ring fewer until EndGame. Touches run beside that chain: a ring reports its points
 * through OnTouch to OnHit, which neither stops nor shortens it.
 */
#include "lobby/home/MiniGameTouch.h"

#include <string>

#include "battle/loop/GamePlay.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "lobby/home/TouchArena.h"
#include "lobby/widgets/ToastUI.h"
#include "services/DebugCustom.h"

namespace Vexlar {
namespace {

int32_t AttackRunningBattle(float scale) {
  GamePlay* battle = GamePlay::Instance();
  if (battle == nullptr) {
    DebugCustom::LogWarning("Mini-game: no battle to hit");
    return 0;
  }
  return battle->AttackBoss(scale);
}

}  // namespace

// A level outside the list, negative ones included, takes the last entry, and an empty list gives
// a default-built setting: with two entries, level 1 and level 5 both give the second.
GameTouchSetting MiniGameTouch::Setting() const {
  if (gameTouchSettings.empty()) return {};
  if (level >= 0 && static_cast<size_t>(level) < gameTouchSettings.size())
    return gameTouchSettings[static_cast<size_t>(level)];
  return gameTouchSettings.back();
}

void MiniGameTouch::Update(float dt) { timer.Update(dt); }

void MiniGameTouch::StartPhase(int32_t phase) {
  isStart = false;
  if (Engine::SkeletonGraphic* rig = skeletonGraphic.Get()) rig->SetAnimation(0, idleName, false);
  curPhase = phase;
  Engine::GameObject* parent = phase <= 1 ? tfPhase1.Get() : tfPhase2.Get();
  touchArenas.clear();
  const GameTouchSetting setting = Setting();
  if (parent != nullptr) {
    for (TouchArena* ring : parent->GetComponentsInChildren<TouchArena>(true)) {
      ring->Hide();
      ring->OnTouch = [self = Engine::Ref<MiniGameTouch>(this)](int32_t points) {
        if (MiniGameTouch* game = self.Get()) game->OnHit(points);
      };
      ring->timeLife = static_cast<float>(setting.timeShower) / 1000;
      // The fade-in counts as part of the ring's life, so fade and shrink together last as long as
      // RunGame keeps the ring shown.
      ring->timeScaleAndTouch = ring->timeLife - ring->timeAppear;
      touchArenas.emplace_back(ring);
    }
  }
  SetSkin(phase);
  isStart = true;
  RunGame(setting.touchCount);
  // The hide waits on the timer, so even a game without rings, which reaches EndGame inside
  // RunGame, is shown first and hidden later.
  gameObject().SetActive(true);
}

void MiniGameTouch::RunGame(int32_t remaining) {
  if (remaining <= 0 || touchArenas.empty()) {
    EndGame();
    return;
  }
  const GameTouchSetting setting = Setting();
  const auto pick = static_cast<size_t>(random.Range(0, static_cast<int>(touchArenas.size())));
  // The callbacks hold the ring and not its index, since a later StartPhase refills touchArenas.
  const Engine::Ref<TouchArena> ring = touchArenas[pick];
  const float pause = static_cast<float>(random.Range(setting.timeMsMinCD, setting.timeMsMaxCD)) / 1000;
  const float shown = static_cast<float>(setting.timeShower) / 1000;
  timer.After(pause, [this, ring, shown, remaining] {
    if (TouchArena* arena = ring.Get()) arena->Show();
    timer.After(shown, [this, ring, remaining] {
      if (TouchArena* arena = ring.Get()) arena->Hide();
      RunGame(remaining - 1);
    });
  });
}

void MiniGameTouch::EndGame() {
  curPhase += 1;
  // curPhase has already moved on, so this logs the phase just played: after phase 1 it is 2 and
  // the log says 1.
  SetSkin(curPhase - 1);
  timer.After(kEndWait, [this] { gameObject().SetActive(false); });
}

void MiniGameTouch::SetSkin(int32_t phaseLogged) {
  // Every phase wears the first skin; the later ones are kept for the art to come.
  if (Engine::SkeletonGraphic* rig = skeletonGraphic.Get()) rig->SetSkin(skinName1);
  DebugCustom::Log("Change Skin :" + std::to_string(phaseLogged));
}

void MiniGameTouch::OnHit(int32_t points) {
  // A ring that runs out untouched reports 0 and ends here without a hit.
  if (points < 1) return;
  const int32_t damage = attackBoss ? attackBoss(static_cast<float>(points) * kHitScale)
                                    : AttackRunningBattle(static_cast<float>(points) * kHitScale);
  if (Engine::SkeletonGraphic* rig = skeletonGraphic.Get()) rig->SetAnimation(0, hitName, false);
  if (ToastUI* toast = ToastUI::Instance()) toast->Show("-" + std::to_string(damage), 1);
}

}  // namespace Vexlar
