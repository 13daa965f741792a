/*
 * Switches the battle screen's overlays, notice and button on and off for the turn loop. Most
 * calls set one object's active flag, and the matching query reads that flag back. The board's
 * dimming is different: it fades over `timeActive` seconds, and its state is kept in
 * `boardBlocked_`, which changes at once, before the fade has run.
 */
#include "battle/loop/GamePlayUI.h"

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"

namespace Vexlar {

namespace {

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (Engine::GameObject* target = object.Get()) target->SetActive(shown);
}

bool IsShown(const Engine::Ref<Engine::GameObject>& object) {
  const Engine::GameObject* target = object.Get();
  return target != nullptr && target->activeSelf();
}

}  // namespace

void GamePlayUI::BlockInteract() { SetShown(blockInteract, true); }

void GamePlayUI::OffBlockInteract() { SetShown(blockInteract, false); }

bool GamePlayUI::IsBlocked() const { return IsShown(blockInteract); }

void GamePlayUI::ActiveBoardBlock() {
  // Set before the picture is looked up, so IsBoardBlocked answers correctly even in a scene
  // without one.
  boardBlocked_ = true;
  Engine::Image* image = boardBlock.Get();
  if (image == nullptr) return;
  // Both fades use the address of the picture's colour as their id. A fade-out still running must
  // be stopped here, or it would compete for the colour and hide the picture when it completes.
  Engine::Runtime::Current().tweens().Kill(static_cast<const void*>(&image->color));
  image->gameObject().SetActive(true);
  Engine::Tweens::Tint(*image, colorBoardBlock, timeActive).SetId(static_cast<const void*>(&image->color));
}

void GamePlayUI::ActiveBoardNormal() {
  boardBlocked_ = false;
  Engine::Image* image = boardBlock.Get();
  // A hidden picture has nothing to fade.
  if (image == nullptr || !image->gameObject().activeSelf()) return;
  Engine::Runtime::Current().tweens().Kill(static_cast<const void*>(&image->color));
  // The fade can outlast the picture, so the callback holds a handle and tests it instead of
  // keeping the raw pointer.
  Engine::Ref<Engine::Image> ref(image);
  Engine::Tweens::Tint(*image, colorBoardNormal, timeActive)
      .SetId(static_cast<const void*>(&image->color))
      .OnComplete([ref] {
        if (ref) ref->gameObject().SetActive(false);
      });
}

void GamePlayUI::ActiveNoticeSkill() { SetShown(objSkillBossReady, true); }

void GamePlayUI::TurnOffNoticeSkill() { SetShown(objSkillBossReady, false); }

bool GamePlayUI::IsNoticeSkillShown() const { return IsShown(objSkillBossReady); }

void GamePlayUI::ActiveBtnCancelBooster() { SetShown(btnCancleBooster, true); }

void GamePlayUI::OffBtnCancelBooster() { SetShown(btnCancleBooster, false); }

bool GamePlayUI::IsCancelBoosterShown() const { return IsShown(btnCancleBooster); }

void GamePlayUI::TurnOffImgHurt() {
  if (onTurnOffImgHurt) onTurnOffImgHurt();
}

}  // namespace Vexlar
