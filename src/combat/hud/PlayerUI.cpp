/*
 * Keeps the player's half of the battle HUD in step with the battle, fed by Player's callback
 * slots and two events on the dispatcher. OnEnable hooks up both; the events come off in
 * OnDisable, the callbacks in OnDestroy. Handlers hand their values to RefreshHp and RefreshMana,
 * which write the label and move the bar, or to ShowNumber for floating text. Low health and move
 * danger are separate flags that RefreshVignet joins into one overlay. Delayed steps wait on the
 * component's own timer under a name, so the matching turn-off method can cancel them.
 */
#include "combat/hud/PlayerUI.h"

#include <algorithm>

#include "battle/resolve/GemSkillSeam.h"
#include "combat/hud/BarEffect.h"
#include "combat/hud/HudHook.h"
#include "combat/units/Player.h"
#include "core/EventDispatcher.h"
#include "engine/audio/GameSounds.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"

namespace Vexlar {

namespace {

// Unit bars fill through their BarEffect (which glows as they grow) when they carry one.
void FillBar(Engine::Image& bar, float to, float duration) {
  if (auto* effect = bar.gameObject().GetComponent<BarEffect>()) {
    effect->SetFill(to, duration);
  } else {
    Hud::AnimateFill(bar, to, duration);
  }
}

}  // namespace

namespace {

// Built at first use, so it does not depend on the order in which other files' static objects are
// set up.
Engine::Ref<PlayerUI>& InstanceRef() {
  static Engine::Ref<PlayerUI> instance;
  return instance;
}

// At or below this share of hit points the low-health overlay shows.
constexpr float kLowHealthRate = 0.25f;
// The peak of the looping fade, which starts at 0; the hurt overlay peaks at half of this.
constexpr float kVignetAlpha = 0.8f;
constexpr float kVignetPeriod = 2.0f;
constexpr float kHurtAlpha = 0.4f;
constexpr float kHurtPeriod = 2.0f;
constexpr float kOverlayOutTime = 0.5f;
// The curse's picture lands on the board first; the indicators follow.
constexpr float kCurseIndicatorDelay = 2.5f;
// Counted from OnBossSkillLanded to the start of the hurt overlay's fade in.
constexpr float kHurtDelay = 0.2f;

// std::any_cast matches the exact stored type, so a value, a pointer and a pointer to const each
// need their own try. For a stored value the result points inside `param` and must not outlive it.
// An empty any or another type gives null.
const DataActiveSkillGem* GemPayload(const std::any& param) {
  if (const auto* data = std::any_cast<DataActiveSkillGem>(&param)) return data;
  if (const auto* data = std::any_cast<DataActiveSkillGem*>(&param)) return *data;
  if (const auto* data = std::any_cast<const DataActiveSkillGem*>(&param)) return *data;
  return nullptr;
}

}  // namespace

PlayerUI* PlayerUI::Instance() { return InstanceRef().Get(); }

// Static, so callers need no HUD at hand; without one the call does nothing. The step holds a Ref
// and tests it when it fires, and the name "hurt" lets TurnOffImgHurt cancel it during the delay.
void PlayerUI::OnBossSkillLanded() {
  PlayerUI* hud = Instance();
  if (hud == nullptr) return;
  Engine::Ref<PlayerUI> ref(hud);
  hud->timer.After(kHurtDelay, [ref] {
    if (ref) ref->ActiveImgHurt();
  }, false, "hurt");
}

// The last screen to wake becomes the instance.
void PlayerUI::Awake() { InstanceRef() = this; }

// The callbacks are assigned again at every enable, while listening_ keeps the two bus listeners
// from being registered twice.
void PlayerUI::OnEnable() {
  AssignCallbacks();
  if (listening_) return;
  listening_ = true;
  EventDispatcher& bus = EventDispatcher::Instance();
  bus.RegisterListener(EventID::PLAYER_SOURCE_ACTIVE_HIT_TEXT, Listener::Bind(this, &PlayerUI::OnSourceActiveHitText));
  bus.RegisterListener(EventID::ACTIVE_CURSE_NEGATE_REGEN_HP, Listener::Bind(this, &PlayerUI::OnCurseNegateRegenHp));
}

void PlayerUI::OnDisable() {
  if (!listening_) return;
  // Cleared before the dispatcher check, so a later OnEnable registers again even if the bus was
  // already gone here.
  listening_ = false;
  // Both events: a screen gone must not be reached by either.
  if (!EventDispatcher::Exists()) return;
  EventDispatcher& bus = EventDispatcher::Instance();
  // Must name the same object and method pairs as OnEnable; a listener added there needs its
  // removal here.
  bus.RemoveListener(EventID::PLAYER_SOURCE_ACTIVE_HIT_TEXT, Listener::Bind(this, &PlayerUI::OnSourceActiveHitText));
  bus.RemoveListener(EventID::ACTIVE_CURSE_NEGATE_REGEN_HP, Listener::Bind(this, &PlayerUI::OnCurseNegateRegenHp));
}

void PlayerUI::OnDestroy() {
  timer.Clear();
  ReleaseCallbacks();
  // A newer screen may have taken the slot in its Awake; clearing it without this test would
  // unregister that one.
  if (InstanceRef().Get() == this) InstanceRef() = nullptr;
}

// The only thing that advances the timer, so the delays stand still while the component is not
// updated.
void PlayerUI::Update(float dt) { timer.Update(dt); }

void PlayerUI::AssignCallbacks() {
  Hud::Assign(Player::onSetupStartGame, this, &PlayerUI::OnSetupStartGame);
  Hud::Assign(Player::onChangeBarHp, this, &PlayerUI::OnChangeBarHp);
  Hud::Assign(Player::onChangeBarMana, this, &PlayerUI::OnChangeBarMana);
  Hud::Assign(Player::onActiveText, this, &PlayerUI::OnActiveText);
  Hud::Assign(Player::onRegenSpecialGem, this, &PlayerUI::OnRegenSpecialGem);
  Hud::Assign(Player::onUpdateTurnMove, this, &PlayerUI::OnUpdateTurnMove);
  Hud::Assign(Player::onShowNegateHealing, this, &PlayerUI::OnShowNegateHealing);
}

// Has to list the same slots as AssignCallbacks, or a slot would keep a callback to a destroyed
// screen.
void PlayerUI::ReleaseCallbacks() {
  Hud::Release(Player::onSetupStartGame, this);
  Hud::Release(Player::onChangeBarHp, this);
  Hud::Release(Player::onChangeBarMana, this);
  Hud::Release(Player::onActiveText, this);
  Hud::Release(Player::onRegenSpecialGem, this);
  Hud::Release(Player::onUpdateTurnMove, this);
  Hud::Release(Player::onShowNegateHealing, this);
}

// Puts the bars at their starting state with duration 0, so they jump instead of filling: hit
// points full, mana empty. The label drops any fraction, so 120.9 reads "120".
void PlayerUI::OnSetupStartGame(float maxHp) {
  if (Engine::Text* text = textHp.Get()) text->text = std::to_string(static_cast<int32_t>(maxHp));
  if (Engine::Image* bar = barHpPlayer.Get()) FillBar(*bar, 1, 0);
  if (Engine::Text* text = textMana.Get()) text->text = "0";
  if (Engine::Image* bar = barManaPlayer.Get()) FillBar(*bar, 0, 0);
  isLowHealth = false;
  RefreshVignet();
}

void PlayerUI::OnChangeBarHp(int32_t currentHp, int32_t maxHp, RegenHPType type) {
  // A gem's heal shows when its effect reaches the bar (PLAYER_SOURCE_ACTIVE_HIT_TEXT).
  if (type == RegenHPType::Other) RefreshHp(currentHp, maxHp);
}

// Mana follows the same rule as hit points: any type but Other waits for OnSourceActiveHitText.
void PlayerUI::OnChangeBarMana(int32_t currentMana, int32_t maxMana, RegenManaType type) {
  if (type == RegenManaType::Other) RefreshMana(currentMana, maxMana);
}

void PlayerUI::OnActiveText(TypeText type, int32_t value) { ShowNumber(type, value, true, TextAnchor()); }

// Unlike a gem's heal in OnChangeBarHp, this one moves the bar at once, together with its number.
void PlayerUI::OnRegenSpecialGem(int32_t healed, int32_t currentHp, int32_t maxHp) {
  ShowNumber(TypeText::TextHeal, healed, true, TextAnchor());
  RefreshHp(currentHp, maxHp);
}

void PlayerUI::OnUpdateTurnMove(int32_t currentTurn, int32_t maxTurnMove) {
  ++hourGlassPlays;
  if (Engine::GameObject* glass = hourGlass.Get()) {
    // The hourglass bumps once per move.
    // Its own id: the danger pulse on the same picture keeps running.
    const void* bump = &glass->transform().localScale;
    Engine::Runtime::Current().tweens().Kill(bump);
    // A bump cut short leaves the scale somewhere between 1 and 1.25, and the new one would yoyo
    // back to that instead of to 1.
    glass->transform().localScale = {1, 1};
    // Two loops of half the time each: with timeRepeat at 0.3 it grows for 0.15 s and shrinks back
    // for 0.15 s.
    Engine::Tweens::Scale(*glass, 1.25f, timeRepeat / 2).SetLoops(2, Engine::LoopType::Yoyo).SetId(bump);
  }
  if (Engine::Text* text = textTurnMove.Get())
    text->text = std::to_string(currentTurn) + "/" + std::to_string(maxTurnMove);
  // With a limit of 20 and valueActiveVignet at 5, move 14 gives 19 and is still calm, while move
  // 15 gives 20 and turns to danger.
  const bool danger = currentTurn + valueActiveVignet >= maxTurnMove;
  // Acts only when the state flips, so a pulse already running is not restarted at every move.
  if (danger != isTurnDanger) {
    isTurnDanger = danger;
    if (Engine::Text* text = textTurnMove.Get()) {
      if (danger) {
        Hud::PulseColor(*text, colorNormal, colorDanger, timeRepeat);
      } else {
        Hud::StopPulse(*text, colorNormal);
      }
    }
    if (Engine::GameObject* glass = hourGlass.Get()) {
      if (auto* image = glass->GetComponent<Engine::Image>()) {
        if (danger) {
          Hud::PulseColor(*image, colorNormal, colorDanger, timeRepeat);
        } else {
          Hud::StopPulse(*image, colorNormal);
        }
      }
    }
  }
  RefreshVignet();
}

void PlayerUI::OnShowNegateHealing(bool shown) {
  if (shown) {
    ActiveCurseChocolate();
  } else {
    TurnoffCurseChocolate();
  }
}

// The payload only tells which bars to refresh; the values shown are read from the player at this
// moment, so the bars show its current totals and not the gem's share. Without a payload or a
// player nothing happens.
void PlayerUI::OnSourceActiveHitText(const std::any& param) {
  const DataActiveSkillGem* data = GemPayload(param);
  const Player* unit = player.Get();
  if (data == nullptr || unit == nullptr) return;
  if (data->hpRegen != 0) {
    RefreshHp(unit->currentHp, unit->maxHp);
    Hud::PlaySound(Engine::Sounds::kGemHp);
  }
  if (data->manaRegen != 0) {
    RefreshMana(unit->currentMana, unit->maxMana);
    Hud::PlaySound(Engine::Sounds::kGemMana);
  }
}

// TurnoffCurseChocolate removes the "curse" step, so a curse that ends within the delay does not
// bring its indicators up afterwards.
void PlayerUI::OnCurseNegateRegenHp() {
  Engine::Ref<PlayerUI> ref(this);
  timer.After(kCurseIndicatorDelay, [ref] {
    if (ref) ref->ActiveCurseChocolate();
  }, false, "curse");
}

void PlayerUI::ActiveImgHurt() {
  Engine::CanvasGroup* group = canvasVignetHurt.Get();
  // Set before the null check, so the flag tells the state even when the scene has no overlay.
  isHurtShown = true;
  if (group == nullptr) return;
  group->gameObject().SetActive(true);
  // Starts from nothing each time, so a repeated hit fades in afresh instead of from the current
  // opacity.
  group->alpha = 0;
  Hud::FadeGroup(*group, kHurtAlpha, kHurtPeriod, true);
}

void PlayerUI::TurnOffImgHurt() {
  // Drops a hurt still waiting out its delay, which would otherwise appear after this call.
  timer.Remove("hurt");
  isHurtShown = false;
  Engine::CanvasGroup* group = canvasVignetHurt.Get();
  if (group == nullptr || !group->gameObject().activeSelf()) return;
  Hud::FadeOutAndHide(*group, kOverlayOutTime);
}

// Reached at once from OnShowNegateHealing and late from the curse timer; a second call changes
// nothing.
void PlayerUI::ActiveCurseChocolate() {
  isCurseShown = true;
  if (Engine::GameObject* indicator = objHpBarCurseChocolate.Get()) indicator->SetActive(true);
  if (Engine::GameObject* indicator = objBoardCurseChocolate.Get()) indicator->SetActive(true);
}

void PlayerUI::TurnoffCurseChocolate() {
  timer.Remove("curse");
  isCurseShown = false;
  if (Engine::GameObject* indicator = objHpBarCurseChocolate.Get()) indicator->SetActive(false);
  if (Engine::GameObject* indicator = objBoardCurseChocolate.Get()) indicator->SetActive(false);
}

void PlayerUI::ShowNumber(TypeText type, int32_t value, bool isPlayer, Engine::Vec2 at) {
  Engine::GameObject* layer = textLayer.Get();
  if (layer == nullptr) return;
  // Both icon anchors start as `at`, so a missing icon lets its numbers appear at the given point.
  TextGamePlay::Anchors anchors{at, at};
  if (const Engine::GameObject* icon = posIconHp.Get()) anchors.hpIcon = Hud::CenterOf(*icon);
  if (const Engine::GameObject* icon = posIconMana.Get()) anchors.manaIcon = Hud::CenterOf(*icon);
  TakeTextGamePlay(*layer).ShowText(type, value, isPlayer, at, anchors);
}

// Without an anchor object the numbers start at a default Vec2.
Engine::Vec2 PlayerUI::TextAnchor() const {
  const Engine::GameObject* anchor = posContainText.Get();
  return anchor != nullptr ? Hud::CenterOf(*anchor) : Engine::Vec2{};
}

// Mana may exceed the maximum, and the bar then shows the part above the last full one. With a
// maximum of 10, 4 gives 0.4, 10 gives 1, 14 gives 0.4 again and 20 gives 1. The first check also
// keeps the remainder from dividing by zero.
float PlayerUI::ManaFill(int32_t currentMana, int32_t maxMana) {
  if (currentMana <= 0 || maxMana <= 0) return 0;
  const int32_t rest = currentMana % maxMana;
  return rest == 0 ? 1.0f : static_cast<float>(rest) / static_cast<float>(maxMana);
}


void PlayerUI::RefreshHp(int32_t currentHp, int32_t maxHp) {
  if (Engine::Text* text = textHp.Get()) text->text = std::to_string(currentHp);
  // A maximum of 0 or less counts as rate 0, which is also low health. Only the bar is clamped;
  // the label shows the number as it came.
  const float rate = maxHp > 0 ? static_cast<float>(currentHp) / static_cast<float>(maxHp) : 0.0f;
  if (Engine::Image* bar = barHpPlayer.Get()) FillBar(*bar, std::clamp(rate, 0.0f, 1.0f), timeFill);
  // The limit itself counts: 25 of 100 is low, 26 is not.
  const bool low = rate <= kLowHealthRate;
  if (low != isLowHealth) {
    isLowHealth = low;
    if (Engine::Text* text = textHp.Get()) {
      if (low) {
        Hud::PulseColor(*text, Engine::Color::White(), colorDanger, timeRepeat);
      } else {
        Hud::StopPulse(*text, Engine::Color::White());
      }
    }
  }
  RefreshVignet();
}

// The label shows the whole amount and the bar only its remainder, so 14 of 10 reads "14" over a
// bar at 0.4.
void PlayerUI::RefreshMana(int32_t currentMana, int32_t maxMana) {
  if (Engine::Text* text = textMana.Get()) text->text = std::to_string(currentMana);
  if (Engine::Image* bar = barManaPlayer.Get()) FillBar(*bar, ManaFill(currentMana, maxMana), timeFill);
}

void PlayerUI::RefreshVignet() {
  // Low health and a nearly spent move limit share the one overlay.
  const bool shown = isLowHealth || isTurnDanger;
  // RefreshHp and OnUpdateTurnMove call this every time; without the early return each call would
  // restart the fade from 0.
  if (shown == vignetShown_) return;
  vignetShown_ = shown;
  Engine::CanvasGroup* group = canvasVignet.Get();
  if (group == nullptr) return;
  if (shown) {
    group->gameObject().SetActive(true);
    group->alpha = 0;
    Hud::FadeGroup(*group, kVignetAlpha, kVignetPeriod, true);
  } else {
    Hud::FadeOutAndHide(*group, kOverlayOutTime);
  }
}

}  // namespace Vexlar
