/*
 * Shows one companion with its picture, ability, passives and stat, and lets the player unlock or
 * upgrade it. Open takes the companion from DynamicValue::BabyBossPreview and looks up the
 * player's own record in uBB; a null uBB means it is not owned, and the sections choose their
 * content by that. The click handlers check level and cost themselves, change the profile, and
 * then run the same Show methods again to redraw the screen. Those methods use bbData without a
 * check, so they may run only after Open or a handler has found it set.
 */
#include "lobby/collection/BabyBossInfoPopup.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "combat/companions/CompanionSkillKinds.h"
#include "combat/presentation/SkeletonBossCanvas.h"
#include "data/DataEnums.h"
#include "data/DesignText.h"
#include "data/DynamicValue.h"
#include "data/StaticValue.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/PlayerData.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/collection/CollectionSupport.h"
#include "lobby/quests/LogicQuestDaily.h"
#include "lobby/reddot/RedDotItem.h"
#include "lobby/reddot/UserAlert.h"
#include "lobby/team/TeamSupport.h"
#include "lobby/ui/IManagerUI.h"
#include "services/DebugCustom.h"
#include "services/Extentions.h"

namespace Vexlar {

namespace {

using CollectionUi::SetShown;

constexpr float kFadeTime = 0.2f;
// Time between the end of the fade-out and the start of the fade-in. With both fades the unlock
// show lasts about 0.2 + 3.5 + 0.2 = 3.9 seconds.
constexpr float kAttackShowTime = 3.5f;

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

void ShowText(const Engine::Ref<Engine::Text>& text, bool shown) {
  if (text) text->gameObject().SetActive(shown);
}

void ShowImage(const Engine::Ref<Engine::Image>& image, bool shown) {
  if (image) image->gameObject().SetActive(shown);
}

void ShowButton(const Engine::Ref<Engine::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

// The character whose rig stands for a companion: its name without the "Baby" prefix (a companion
// without a character of its own borrows the first one).
BossSkill PictureOf(const BabyBossData& baby) {
  std::string_view name = EnumName(baby.babyName);
  // Only a leading "Baby" is cut, so "BabyEri" would be looked up as "Eri"; a name without the
  // prefix is looked up whole.
  if (name.starts_with("Baby")) name.remove_prefix(4);
  return EnumFromName<BossSkill>(name).value_or(BossSkill::Eri);
}

// The mana a companion's ability costs at a level, asked of the battle's own skill object so the
// screen shows what the battle charges; the design record is only read.
int32_t ManaCostAt(const BaseSkillBabyBoss& record, int32_t level) {
  // The skill object exists only for this question and is freed on return. When none can be made
  // for the record, the cost falls back to the record's flat manaCost, which ignores the level.
  if (std::unique_ptr<CompanionSkill> skill = MakeCompanionSkill(record)) return skill->GetManaCastBaseOnLvl(level);
  return record.manaCost;
}

}  // namespace

// --- Passive row ---------------------------------------------------------------------------------

void BabyBossPassiveElementUI::Init(const BBAbility& ability, int32_t unlockLevel, bool unlocked) {
  passive = ability;
  isUnlock = unlocked;
  if (tmpLevel) tmpLevel->text = "Lv." + std::to_string(unlockLevel);
  if (tmpDes) tmpDes->text = CollectionUi::FillDesign(ability.des, ability.value);
  // The unlocked state changes only the background; level and description are written for locked
  // passives too.
  if (imgBg) imgBg->sprite = unlocked ? imgUnlock : imgLocked;
}

// --- Companion screen ----------------------------------------------------------------------------

void BabyBossInfoPopup::Awake() {
  // Listeners are added here and not in Open, so opening the screen again does not make one click
  // act twice.
  if (btnBack) btnBack->onClick.Add(*this, [this] { OnClickBack(); });
  if (btnUpgrade) btnUpgrade->onClick.Add(*this, [this] { OnClickUpgrade(); });
  if (btnUnlock) btnUnlock->onClick.Add(*this, [this] { OnClickUnlock(); });
  if (btnPassive) btnPassive->onClick.Add(*this, [this] { ShowPassive(); });
  if (btnAbility) btnAbility->onClick.Add(*this, [this] { ShowAbility(); });
  // The stat and price sections call these factories without a null check, so Awake has to run
  // before Open.
  factoryUpgradeStat = std::make_unique<FactoryBabyBossStatUpgradeValue>();
  factoryUpgradePrice = std::make_unique<FactoryBabyBossUpgradePriceData>();
}

void BabyBossInfoPopup::OnEnable() {
  // Both blockers start off; SetupUnlock and SetupUpgrade put them up when the player is short of
  // something.
  SetShown(btnBlockUpgrade, false);
  SetShown(btnBlockUnlock, false);
}

// Drives the delayed step of PlayUnlockShow. Without it the faded-out content would not come back.
void BabyBossInfoPopup::Update(float dt) { timer.Update(dt); }

void BabyBossInfoPopup::Open() {
  BasePopup::Open();
  // The caller has to set the previewed companion before opening; with none set, Open stops after
  // the basic resets.
  bbData = DynamicValue::BabyBossPreview;
  ShowAbility();
  ShowText(tmpUserBBLevel, false);
  ShowButton(btnUpgrade, false);
  // Cleared before the early return so that the record of the companion shown before does not
  // linger.
  uBB = nullptr;
  if (bbData == nullptr) return;
  // Without a profile the companion is treated as not owned.
  if (const PlayerData* profile = TeamProfile()) uBB = profile->babyBossDataManager->GetUserBabyBossData(bbData->id);

  ShowPicture();
  ShowPassives();
  ShowAbilityInfo();
  ShowActions();
  ShowLevelAndStat();
  const std::string name(EnumName(bbData->babyName));
  // The same screen serves one companion after another, so its red dots are pointed at the current
  // companion's alerts on each opening.
  if (notifyUpgradeBoss) notifyUpgradeBoss->UpdateNodePath(UserAlert::GetHeroUpgradeAlertPath(name));
  if (notifyUnlockBoss) notifyUnlockBoss->UpdateNodePath(UserAlert::GetHeroUnlockAlertPath(name));
}

int32_t BabyBossInfoPopup::OwnedFragments() const {
  const PlayerData* profile = TeamProfile();
  // Counts as 0 without a profile or companion, which makes the checks against a positive cost
  // fail.
  return profile != nullptr && bbData != nullptr ? profile->babyBossDataManager->GetFragCount(bbData->id) : 0;
}

void BabyBossInfoPopup::ShowPicture() {
  SetText(tmpTitle, DesignText(bbData->title));
  Engine::GameObject* holder = posContainBaby.Get();
  if (holder == nullptr) return;
  std::vector<Engine::GameObject*> old;
  // The pointers are copied out first, so the loop that destroys the children does not walk the
  // holder's own list.
  for (const auto& child : holder->children()) old.push_back(child.get());
  for (Engine::GameObject* child : old) {
    child->SetActive(false);
    Engine::GameObject::Destroy(child);
  }
  SkeletonBossCanvas* picture = nullptr;
  {
    Engine::Runtime::ConstructionScope scope;
    picture = &CreateSkeletonBossCanvas(*holder, PictureOf(*bbData));
  }
  skeletonBossCanvas = picture;
  skeletonGraphic = picture->skeletonBoss;
  // A rig without this skin keeps the one it already has.
  if (Engine::SkeletonGraphic* rig = skeletonGraphic.Get(); rig != nullptr && rig->HasSkin(SKIN_NAME)) rig->SetSkin(SKIN_NAME);
  // The idle's name has to be in place before the idle is started on the next line.
  picture->animIdle = IDLE_NAME;
  picture->ActiveAnimIdle();
}

void BabyBossInfoPopup::ShowPassives() {
  for (const auto& row : goElements) {
    if (BabyBossPassiveElementUI* r = row.Get()) {
      r->gameObject().SetActive(false);
      Engine::GameObject::Destroy(&r->gameObject());
    }
  }
  goElements.clear();
  const BaseSkillBabyBoss* skill = bbData->skillBaby;
  if (skill == nullptr || !prefabBbPassiveElement || !tfBbPassiveContainer) return;
  // A companion that is not owned counts as level 0, so its passives show as locked unless they
  // require level 0 or less.
  const int32_t level = uBB != nullptr ? uBB->level : 0;
  for (size_t i = 0; i < skill->passive.size(); ++i) {
    const int32_t unlockLevel = bbData->RequireLevelUnlockStar(i);
    BabyBossPassiveElementUI* row = nullptr;
    {
      Engine::Runtime::ConstructionScope scope;
      row = &prefabBbPassiveElement(*tfBbPassiveContainer);
      row->gameObject().SetName("Passive" + std::to_string(i));
      if (auto* rect = row->gameObject().GetComponent<Engine::RectTransform>()) {
        // With anchors and pivot all at one corner, anchoredPosition is a plain offset from that
        // corner and sizeDelta is the row's real size.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        // Each row is offset by one row height plus the spacing. With a height of 60 and a spacing
        // of 10, row 2 would sit at 140.
        rect->anchoredPosition = {0, static_cast<float>(i) * (passiveRowSize.y + passiveSpacing)};
        rect->sizeDelta = passiveRowSize;
      }
    }
    // Reaching the required level is enough: level 5 unlocks a passive that requires 5.
    row->Init(skill->passive[i], unlockLevel, level >= unlockLevel);
    // Remembered so that the next ShowPassives can remove it; a row left out here would stay under
    // the new ones.
    goElements.emplace_back(row);
  }
}

namespace {

// The stat's name as the team screen shows it; a stat without one shows its type name.
std::string StatName(TalentType type) {
  switch (type) {
    case TalentType::HP_MAX: return DesignText("label_hp");
    case TalentType::MP_MAX: return DesignText("label_mp");
    case TalentType::HP_REGEN: return DesignText("label_regen_hp");
    case TalentType::MP_REGEN: return DesignText("label_regen_mp");
    case TalentType::ATK_MAGIC: return DesignText("label_atk_magic");
    case TalentType::ATK_PHYSIC: return DesignText("label_atk_physic");
    case TalentType::NONE: break;
  }
  return std::string(EnumName(type));
}

}  // namespace

void BabyBossInfoPopup::ShowAbilityInfo() {
  const BaseSkillBabyBoss* skill = bbData->skillBaby;
  // Comes from the companion and not from its skill, so it is filled in even when the skill is
  // missing.
  SetText(tmpAbilityType, StatName(bbData->statType));
  // The mana cost depends on the owned companion's level, so without an owned record there is
  // nothing to show.
  ShowText(tmpManaCost, uBB != nullptr && skill != nullptr);
  if (skill == nullptr) return;
  if (imgIconAbility) imgIconAbility->sprite = skill->iconSkillBaby;
  SetText(tmpAbilityTitle, DesignText(skill->active.title));
  if (uBB != nullptr) SetText(tmpManaCost, COST + std::to_string(ManaCostAt(*skill, uBB->level)) + MANA);
  SetText(tmpDes, CollectionUi::FillDesign(skill->active.des, skill->active.value));
}

void BabyBossInfoPopup::ShowActions() {
  // Both buttons are reset because this also runs right after an unlock, when the unlock button
  // has to give way to the upgrade button.
  ShowButton(btnUpgrade, false);
  ShowButton(btnUnlock, false);
  // SetupUnlock hides the price again, since unlocking costs fragments only.
  SetShown(goCurrencyPrice, true);
  if (uBB != nullptr) {
    SetupUpgrade();
  } else {
    SetupUnlock();
  }
}

void BabyBossInfoPopup::ShowLevelAndStat() {
  if (uBB != nullptr) {
    ShowText(tmpUserBBLevel, true);
    SetText(tmpUserBBLevel, LEVEL + std::to_string(uBB->level));
    // An owned companion shows the value worked out for its level with a plus sign; otherwise the
    // bare base value is shown.
    SetText(tmpStat, "+" + std::to_string(factoryUpgradeStat->Execute(bbData->statValue, uBB->level)));
  } else {
    SetText(tmpStat, std::to_string(bbData->statValue));
  }
}

void BabyBossInfoPopup::SetupUnlock() {
  const int32_t owned = OwnedFragments();
  ShowText(tmpUserFragmentCount, true);
  SetText(tmpUserFragmentCount, std::to_string(owned) + "/" + std::to_string(StaticValue::numberUnlockBB));
  ShowImage(imgFrag, true);
  if (imgFrag) imgFrag->sprite = bbData->sprFrag;
  SetText(tmpFragNumber, STR_X + std::to_string(StaticValue::numberUnlockBB));
  // With 7 fragments of a required 10 the text reads "7/10" in the not-enough colour and the
  // blocker is up; at 10 both change.
  if (tmpUserFragmentCount)
    tmpUserFragmentCount->color = owned < StaticValue::numberUnlockBB ? coloTextNotEnough : colorTextEnough;
  SetShown(goUpgradeContainer, true);
  SetShown(btnBlockUnlock, owned < StaticValue::numberUnlockBB);
  SetShown(goCurrencyPrice, false);
  // The button appears even when fragments are short; OnClickUnlock makes its own check and
  // answers with a message.
  ShowButton(btnUnlock, true);
}

void BabyBossInfoPopup::SetupUpgrade() {
  PlayerData* profile = TeamProfile();
  if (profile == nullptr) return;
  const BBUpgradeData next = factoryUpgradePrice->Execute(uBB->level, bbData->statValue);
  // Only the first price is shown here, and only that one is charged in OnClickUpgrade. An empty
  // list leaves the price widgets as they are.
  if (!next.priceData.empty()) {
    const PriceData& price = next.priceData.front();
    SetShown(goCurrencyPrice, true);
    SetText(tmpCurrencyValue, Extentions::ToShortStringK(price.price));
    if (imgCurrency) imgCurrency->sprite = CollectionUi::CurrencyIcon(price.currency);
    SetShown(goUpgradeContainer, true);
    const int32_t owned = OwnedFragments();
    const bool shortOfCurrency = !CollectionUi::CanAfford(*profile, price);
    if (tmpCurrencyValue) tmpCurrencyValue->color = shortOfCurrency ? coloTextNotEnough : colorTextEnough;
    // A shortage of either currency or fragments is enough to block the upgrade.
    SetShown(btnBlockUpgrade, shortOfCurrency || owned < next.numberFrag);
    // An upgrade may cost no fragments; the counter and icons are then hidden and the number
    // emptied, so nothing remains from the level before.
    const bool needsFragments = next.numberFrag > 0;
    ShowText(tmpUserFragmentCount, needsFragments);
    ShowImage(imgFrag, needsFragments);
    ShowImage(imgFragUpdate, needsFragments);
    if (needsFragments) {
      SetText(tmpUserFragmentCount, std::to_string(owned) + "/" + std::to_string(next.numberFrag));
      if (tmpUserFragmentCount)
        tmpUserFragmentCount->color = owned < next.numberFrag ? coloTextNotEnough : colorTextEnough;
      if (imgFrag) imgFrag->sprite = bbData->sprFrag;
      if (imgFragUpdate) imgFragUpdate->sprite = bbData->sprFrag;
      SetText(tmpFragNumber, STR_X + std::to_string(next.numberFrag));
    } else {
      SetText(tmpFragNumber, "");
    }
  }
  // The button goes away at the maximum level and is still offered one level below it.
  ShowButton(btnUpgrade, uBB->level < CollectionUi::kMaxCompanionLevel);
}

void BabyBossInfoPopup::OnClickUnlock() {
  PlayerData* profile = TeamProfile();
  if (profile == nullptr || bbData == nullptr) return;
  BabyBossDataManager& babies = *profile->babyBossDataManager;
  std::shared_ptr<UserBabyBoss> owned;
  if (babies.IsUnlock(bbData->id, owned)) {
    // A second unlock would turn the fragments into the duplicate's reward; the screen never offers it.
    DebugCustom::LogWarning("collection: companion '{0}' is already unlocked", bbData->id);
    return;
  }
  // Checked before the tutorial or the profile is touched, so a refused unlock changes neither.
  if (OwnedFragments() < StaticValue::numberUnlockBB) {
    CollectionUi::Toast(CollectionUi::kNotEnoughResource);
    return;
  }
  AdvanceTutorialIf(TutorialType::UNLOCK_BB);
  // Takes exactly the unlock price and leaves the rest: 13 fragments at a price of 10 would leave
  // 3.
  babies.AddFrag(bbData->id, -StaticValue::numberUnlockBB);
  babies.Unlock(bbData->id, 1);
  CollectionUi::Toast(CollectionUi::kUnlockSuccess);
  // uBB was null until now. It must be fetched before the sections below, which would otherwise
  // draw the companion as still locked.
  uBB = babies.GetUserBabyBossData(bbData->id);
  ShowActions();
  ShowLevelAndStat();
  ShowAbilityInfo();
  ShowPassives();
  PlayUnlockShow();
  UserAlert::SetOffNotifyUnlockBaby(EnumName(bbData->babyName));
}

void BabyBossInfoPopup::PlayUnlockShow() {
  // Without a canvas group only the show is skipped; the unlock itself is already done.
  Engine::CanvasGroup* group = canvasGrObj.Get();
  if (group == nullptr) return;
  // Runs in three steps: fade out, then the attack animation while the timer counts, then fade
  // back in. Each step looks its target up again, since the picture or group may be gone by then.
  Engine::Tweens::Fade(*group, 0, kFadeTime).SetTarget(this).OnComplete([this] {
    if (SkeletonBossCanvas* picture = skeletonBossCanvas.Get()) picture->ActiveAnimAttack();
    timer.After(kAttackShowTime, [this] {
      if (Engine::CanvasGroup* g = canvasGrObj.Get()) Engine::Tweens::Fade(*g, 1, kFadeTime).SetTarget(this);
    }, false, "unlock_show");
  });
}

void BabyBossInfoPopup::OnClickUpgrade() {
  PlayerData* profile = TeamProfile();
  if (profile == nullptr || bbData == nullptr || uBB == nullptr) return;
  if (uBB->level >= CollectionUi::kMaxCompanionLevel) {
    CollectionUi::Alert(CollectionUi::kUnitMaxLevel);
    return;
  }
  // Uses the same inputs as SetupUpgrade, so the price charged is the price on screen. It is
  // worked out before Levelup, because afterwards the level would lead to the next upgrade's
  // price.
  const BBUpgradeData next = factoryUpgradePrice->Execute(uBB->level, bbData->statValue);
  if (next.priceData.empty()) return;
  const PriceData& price = next.priceData.front();
  if (!CollectionUi::CanAfford(*profile, price) || OwnedFragments() < next.numberFrag) {
    CollectionUi::Alert(CollectionUi::kNotEnoughResource);
    return;
  }
  BabyBossDataManager& babies = *profile->babyBossDataManager;
  std::string message;
  // The level goes up before anything is paid, so a refusal costs the player nothing and only
  // shows the returned message.
  if (!babies.Levelup(uBB->id, message)) {
    CollectionUi::Alert(message);
    return;
  }
  profile->AddCurrency(price.currency, -price.price);
  // Subtracts zero when the upgrade needs no fragments.
  babies.AddFrag(bbData->id, -next.numberFrag);
  CollectionUi::Toast(message);
  ShowActions();
  ShowLevelAndStat();
  ShowAbilityInfo();
  ShowPassives();
  // Called after payment and redraw, so the listener receives the companion's current level.
  if (OnUpdateBaby) OnUpdateBaby(std::string(EnumName(bbData->babyName)), uBB->level);
  LogicQuestDaily().CheckQuestUpgradeBaby();
  // The effect is optional: without the rig or this animation the upgrade simply ends here.
  if (Engine::SkeletonGraphic* effect = skeletonUpdateLvlBoss.Get(); effect != nullptr && effect->HasAnimation("VFX Upgrade")) {
    effect->gameObject().SetActive(true);
    effect->SetAnimation(0, "VFX Upgrade", false);
  }
}

void BabyBossInfoPopup::OnClickBack() {
  // Leaving also moves past the UNLOCK_BB step, so a player who goes back without unlocking does
  // not stay on it.
  AdvanceTutorialIf(TutorialType::UNLOCK_BB);
  if (manager != nullptr) manager->PopupBack();
}

// The two panels exclude each other, and Open calls this one, so the screen starts on the ability
// whichever panel was open last.
void BabyBossInfoPopup::ShowAbility() {
  SetShown(goAbilityPanel, true);
  SetShown(goPassivePanel, false);
}

void BabyBossInfoPopup::ShowPassive() {
  SetShown(goAbilityPanel, false);
  SetShown(goPassivePanel, true);
}

}  // namespace Vexlar
