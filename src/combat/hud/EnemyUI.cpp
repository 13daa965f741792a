/*
 * Shows the boss's state as its callbacks report it: layered hit points, moves until the next
 * skill, that skill's icon and the numbers at its body. The callback slots are static, so the
 * screen claims them when enabled and gives them up when destroyed. Each report is stored in plain
 * fields first and drawn from there, which lets the label return to the right text after a tap has
 * replaced it for a while. Hit-point changes all pass through LayerFill, set at once at the start
 * of a battle and animated layer by layer afterwards.
 */
#include "combat/hud/EnemyUI.h"

#include <algorithm>
#include <cmath>

#include "battle/loop/GamePlayUI.h"
#include "combat/companions/CompanionSkillKinds.h"
#include "combat/hud/HudHook.h"
#include "combat/hud/HudWidgets.h"
#include "combat/hud/PlayerUI.h"
#include "combat/units/Enemy.h"
#include "data/DesignRecords.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

Engine::Ref<EnemyUI>& InstanceRef() {
  static Engine::Ref<EnemyUI> instance;
  return instance;
}

// Rounds to the nearest whole number: 499.6 is shown as 500, and 0.4 as 0.
std::string WholeNumber(float value) { return std::to_string(static_cast<int64_t>(std::lround(value))); }

}  // namespace

EnemyUI* EnemyUI::Instance() { return InstanceRef().Get(); }

void EnemyUI::Awake() { InstanceRef() = this; }

void EnemyUI::OnEnable() { AssignCallbacks(); }

void EnemyUI::OnDestroy() {
  timer.Clear();
  barAnimation_.Kill();
  ReleaseCallbacks();
  // A newer screen's Awake may already have taken the reference, which must then stay.
  if (InstanceRef().Get() == this) InstanceRef() = nullptr;
}

void EnemyUI::Update(float dt) { timer.Update(dt); }

void EnemyUI::AssignCallbacks() {
  Hud::Assign(Enemy::onSetupStartGame, this, &EnemyUI::OnSetupStartGame);
  Hud::Assign(Enemy::onChangeBarHp, this, &EnemyUI::OnChangeBarHp);
  Hud::Assign(Enemy::onRegenHp, this, &EnemyUI::OnRegenHp);
  Hud::Assign(Enemy::onChangeTurnMove, this, &EnemyUI::OnChangeTurnMove);
  Hud::Assign(Enemy::onChangeIconSkill, this, &EnemyUI::OnChangeIconSkill);
  Hud::Assign(CompanionSkill::onBabyActiveText, this, &EnemyUI::OnBabyActiveText);
}

void EnemyUI::ReleaseCallbacks() {
  Hud::Release(Enemy::onSetupStartGame, this);
  Hud::Release(Enemy::onChangeBarHp, this);
  Hud::Release(Enemy::onRegenHp, this);
  Hud::Release(Enemy::onChangeTurnMove, this);
  Hud::Release(Enemy::onChangeIconSkill, this);
  Hud::Release(CompanionSkill::onBabyActiveText, this);
}

// Each layer stands for one segment, max / bars, and the subtraction removes the segments below
// it. With 1200 of 1500 in three bars a segment is 500: the top gets (1200 - 1000) / 500 = 0.4,
// the middle 1.4 and the bottom 2.4, both cut to 1. The first test avoids a division by zero.
float EnemyUI::LayerFill(float current, float max, int32_t bars, int32_t j) {
  if (bars <= 0 || max <= 0) return 0;
  const float segment = max / static_cast<float>(bars);
  return std::clamp((current - segment * static_cast<float>(bars - 1 - j)) / segment, 0.0f, 1.0f);
}

// Exactly half already gives the empty label.
std::string EnemyUI::Label(float current, float max) { return current > max / 2 ? "x2" : ""; }

void EnemyUI::OnSetupStartGame(float current, float max) {
  currentHp = current;
  maxHp = max;
  const auto bars = static_cast<int32_t>(enemyHPBars.size());
  // One segment is a share of the maximum, so the layers keep their meaning as the boss is hurt.
  value1BarHp = bars > 0 ? max / static_cast<float>(bars) : max;
  ShowLabel();
  // An animation still running would write its old fills over the ones set below.
  barAnimation_.Kill();
  barTargets.assign(enemyHPBars.size(), 0);
  for (int32_t j = 0; j < bars; ++j) {
    barTargets[static_cast<size_t>(j)] = LayerFill(current, max, bars, j);
    if (Engine::Image* bar = enemyHPBars[static_cast<size_t>(j)].Get()) bar->fillAmount = barTargets[static_cast<size_t>(j)];
  }
}

void EnemyUI::OnChangeBarHp(float current, float max) {
  currentHp = current;
  maxHp = max;
  ShowLabel();
  AnimateBars();
}

void EnemyUI::OnRegenHp(TypeText type, int32_t value) {
  if (type != TypeText::TextHeal) return;
  if (PlayerUI* hud = playerUI.Get()) {
    const Engine::GameObject* anchor = posContainTextActive.Get();
    // Passing false makes the number start at the given point on the boss; true would move a heal
    // to the player's icon.
    hud->ShowNumber(type, value, false, anchor != nullptr ? Hud::CenterOf(*anchor) : Engine::Vec2{});
  }
}

void EnemyUI::OnChangeTurnMove(int32_t moves) {
  movesLeft = moves;
  if (Engine::Text* text = textNextTurnCast.Get()) text->text = std::to_string(moves);
  for (size_t i = 0; i < arrImgTurnMoveBoss.size(); ++i) {
    // With 3 moves pips 0, 1 and 2 are lit; with 0 none are.
    if (Engine::GameObject* pip = arrImgTurnMoveBoss[i].Get()) pip->SetActive(static_cast<int32_t>(i) < moves);
  }
  if (GamePlayUI* ui = gamePlayUI.Get()) {
    // The notice belongs to the last move alone, so any other count, zero included, turns it off.
    if (moves == 1) {
      ui->ActiveNoticeSkill();
    } else {
      ui->TurnOffNoticeSkill();
    }
  }
}

void EnemyUI::OnChangeIconSkill(const std::string& icon) {
  iconSkill = icon;
  Engine::Image* image = imgSkillCast.Get();
  if (image == nullptr) return;
  image->gameObject().SetActive(!icon.empty());
  // A record naming a picture the game cannot draw shows the generic skill icon.
  image->sprite = Engine::FindSprite(icon) != nullptr ? icon : std::string(Engine::Sprites::IconMagic);
}

void EnemyUI::OnBabyActiveText(TypeText type, int32_t value) {
  PlayerUI* hud = playerUI.Get();
  if (hud == nullptr) return;
  const Engine::GameObject* anchor = posContainTextActive.Get();
  const Engine::Vec2 at = anchor != nullptr ? Hud::CenterOf(*anchor) : Engine::Vec2{};
  // Heals and mana go to the player, so they start at the player's bars.
  const bool toPlayer = type == TypeText::TextHeal || type == TypeText::TextMana;
  hud->ShowNumber(type, value, toPlayer, at);
}

void EnemyUI::ShowCurrentHpBoss() {
  // A second tap during the display is ignored and doesn't lengthen it.
  if (isShowCurrentHp) return;
  isShowCurrentHp = true;
  if (Engine::Text* text = textHpEnemy.Get()) text->text = WholeNumber(currentHp) + "/" + WholeNumber(maxHp);
  Engine::Ref<EnemyUI> ref(this);
  timer.After(timeShowCurrentHp, [ref] {
    if (!ref) return;
    // The flag has to fall first, because ShowLabel returns at once while it is set.
    ref->isShowCurrentHp = false;
    ref->ShowLabel();
  }, false, "currentHp");
}

void EnemyUI::ShowSkillBoss() {
  Engine::GameObject* tip = skillTip.Get();
  if (tip == nullptr) return;
  // A tap on the icon while the description is open closes it.
  if (tip->activeSelf()) {
    tip->SetActive(false);
    return;
  }
  const Enemy* boss = enemy.Get();
  const BaseSkillBoss* skill = boss != nullptr ? boss->skillSelected : nullptr;
  if (skill == nullptr) return;
  std::vector<std::string> values;
  for (int32_t v : skill->contentSkill.value) values.push_back(std::to_string(v));
  if (Engine::Text* text = textSkillTip.Get()) text->text = DebugCustom::FormatTexts(skill->contentSkill.des, values);
  tip->SetActive(true);
  Engine::Ref<Engine::GameObject> ref(tip);
  timer.After(timeShowCurrentHp, [ref] {
    if (ref) ref->SetActive(false);
  }, false, "skillTip");
}

void EnemyUI::ShowLabel() {
  // Changes of hit points arriving during a tap's display leave its text alone; the label catches
  // up when the timer ends.
  if (isShowCurrentHp) return;
  if (Engine::Text* text = textHpEnemy.Get()) text->text = Label(currentHp, maxHp);
}

// Moves the layers one after another from wherever the last animation left them. When 1200 of 1500
// falls to 800, the fills go from 0.4, 1, 1 to 0, 0.6, 1: the top drains in the first 0.25 s, the
// middle in the next, and the bottom is skipped.
void EnemyUI::AnimateBars() {
  barAnimation_.Kill();
  const auto bars = static_cast<int32_t>(enemyHPBars.size());
  barTargets.assign(enemyHPBars.size(), 0);
  bool grows = false;
  for (int32_t j = 0; j < bars; ++j) {
    const float target = LayerFill(currentHp, maxHp, bars, j);
    barTargets[static_cast<size_t>(j)] = target;
    // One layer that has to rise is enough to choose the order for healing.
    if (const Engine::Image* bar = enemyHPBars[static_cast<size_t>(j)].Get()) grows = grows || target > bar->fillAmount;
  }
  // Healing refills from the bottom layer up; damage drains from the top layer down. Layers already
  // where they belong are skipped, so the step that moves starts at once.
  Engine::TweenManager& tweens = Engine::Runtime::Current().tweens();
  barAnimation_ = tweens.CreateSequence();
  barAnimation_.SetTarget(this);
  for (int32_t step = 0; step < bars; ++step) {
    const int32_t j = grows ? bars - 1 - step : step;
    Engine::Image* bar = enemyHPBars[static_cast<size_t>(j)].Get();
    const float target = barTargets[static_cast<size_t>(j)];
    if (bar == nullptr || bar->fillAmount == target) continue;
    Engine::Ref<Engine::Image> ref(bar);
    barAnimation_.Append(tweens.To([ref] { return ref ? ref->fillAmount : 0.0f; },
                                   [ref](float v) { if (ref) ref->fillAmount = v; }, target, timeFill));
  }
}

}  // namespace Vexlar
