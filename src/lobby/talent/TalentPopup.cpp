/*
 * Fills the talent list and runs the purchase of a level. Opening the popup makes a row for each
 * non-null catalogue record, and closing it destroys them. A row stores no level or price: Refresh
 * and OnClickLevelup both work them out again from the profile and the upgrade factory. Refresh
 * runs on enabling, on Init, on a currency change and after a purchase.
 */
#include "lobby/talent/TalentPopup.h"

#include <string>

#include "core/EventDispatcher.h"
#include "data/DataEnums.h"
#include "data/DesignRecords.h"
#include "data/DesignText.h"
#include "data/StaticData.h"
#include "data/profile/PlayerData.h"
#include "data/progress/TalentDataManager.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/collection/CollectionSupport.h"
#include "lobby/reddot/RedDotItem.h"
#include "lobby/reddot/UserAlert.h"
#include "lobby/team/TeamSupport.h"
#include "services/Extentions.h"

namespace Vexlar {

namespace {

// Used for both the fade and the timer that hides the flash, so the two end together.
constexpr float kParticleTime = 0.6f;

}  // namespace

// --- One talent ----------------------------------------------------------------------------------

void ItemTalentUpgrade::Awake() {
  if (btnLevelup) btnLevelup->onClick.Add(*this, [this] { OnClickLevelup(); });
}

void ItemTalentUpgrade::OnEnable() {
  listening_ = true;
  EventDispatcher::Instance().RegisterListener(EventID::USER_CURRENCY_CHANGE, Listener::Bind(this, &ItemTalentUpgrade::Refresh));
  Refresh();
}

void ItemTalentUpgrade::OnDisable() {
  // Without an earlier OnEnable there is no registration to take back. The dispatcher can also be
  // gone before the row is, hence the Exists check.
  if (!listening_) return;
  listening_ = false;
  if (!EventDispatcher::Exists()) return;
  EventDispatcher::Instance().RemoveListener(EventID::USER_CURRENCY_CHANGE, Listener::Bind(this, &ItemTalentUpgrade::Refresh));
}

void ItemTalentUpgrade::Update(float dt) { timer.Update(dt); }

void ItemTalentUpgrade::Init(const TalentData& talent) {
  talentData = &talent;
  if (redDotItem) redDotItem->UpdateNodePath(UserAlert::GetTalentAlertPath(talent));
  Refresh();
}

// Asks the factory for the upgrade from the current level and takes the first entry of its price
// list. False means there is no profile, no talent or no price, and `price` is then left as it
// was.
bool ItemTalentUpgrade::NextPrice(PriceData& price) const {
  PlayerData* profile = TeamProfile();
  if (profile == nullptr || talentData == nullptr) return false;
  const int32_t level = profile->GetLevelTalent(talentData->TalentType);
  const UpgradeData next = FactoryTalentUpgradeData().Execute(level, talentData->TalentType);
  if (next.priceData.empty()) return false;
  price = next.priceData.front();
  return true;
}

void ItemTalentUpgrade::Refresh() {
  PlayerData* profile = TeamProfile();
  if (profile == nullptr || talentData == nullptr) return;
  const TalentType type = talentData->TalentType;
  const int32_t level = profile->GetLevelTalent(type);
  if (tmpLevel) tmpLevel->text = LV + std::to_string(level);
  if (tmpTalentTitle) tmpTalentTitle->text = DesignText(talentData->title);
  if (iconTalent) iconTalent->sprite = talentData->icon;
  if (tmpTalentStat) {
    const FactoryTalentUpgradeStatValue values(profile->setting(), *profile->gemDataManager, *profile->talentDataManager);
    const int32_t now = values.Execute(*talentData, level);
    // The text shows the value now and the gain, not the next total: 10 now and 13 at the next
    // level end in "10(+3)".
    const int32_t next = values.Execute(*talentData, level + 1);
    tmpTalentStat->text = DesignText(talentData->des) + std::to_string(now) + LEFT + std::to_string(next - now) + RIGHT;
  }
  PriceData price;
  const bool hasPrice = NextPrice(price);
  // With no next price the button is hidden, and the return leaves its price texts as they were.
  if (btnLevelup) btnLevelup->gameObject().SetActive(hasPrice);
  if (!hasPrice) return;
  if (iconPrice) iconPrice->sprite = CollectionUi::CurrencyIcon(price.currency);
  const std::string amount = Extentions::ToShortStringK(price.price);
  if (tmpPrice) tmpPrice->text = amount;
  if (textBlockPrice) textBlockPrice->text = amount;
  CollectionUi::SetShown(btnBlockUpgrade, !CollectionUi::CanAfford(*profile, price));
}

void ItemTalentUpgrade::OnClickLevelup() {
  PlayerData* profile = TeamProfile();
  PriceData price;
  // The price is worked out again at the touch, so the charge does not depend on what the row last
  // displayed.
  if (profile == nullptr || !NextPrice(price)) return;
  if (!CollectionUi::CanAfford(*profile, price)) {
    CollectionUi::Alert(std::string(CollectionUi::kNotEnoughResource) + std::string(EnumName(price.currency)));
    return;
  }
  const TalentType type = talentData->TalentType;
  profile->AddCurrency(price.currency, -price.price);
  PlayParticle();
  profile->talentDataManager->UpLevelTalent(type, 1);
  // The row listens for currency changes only, and the payment comes before the level rises. A
  // refresh set off by the payment would still show the old level, so this one is needed.
  Refresh();
  CollectionUi::Toast(CollectionUi::kLevelupSuccess);
  if (OnLogTalentUpdate) OnLogTalentUpdate(std::string(EnumName(type)), profile->GetLevelTalent(type));
}

void ItemTalentUpgrade::PlayParticle() {
  Engine::Image* flash = particleUpdate.Get();
  if (flash == nullptr) return;
  flash->gameObject().SetActive(true);
  // An earlier fade ends at alpha 0, so a second level-up would show nothing without this reset.
  flash->color.a = 1;
  Engine::Tweens::Fade(*flash, 0, kParticleTime).SetTarget(this);
  timer.After(kParticleTime, [this] {
    // The image is looked up again because it may be gone by the time the timer fires.
    if (Engine::Image* f = particleUpdate.Get()) f->gameObject().SetActive(false);
  }, false, "particle");
}

// --- The screen ----------------------------------------------------------------------------------

void TalentPopup::ClearRows() {
  for (const auto& row : arrayUpgrade) {
    if (ItemTalentUpgrade* r = row.Get()) {
      // Switched off first, so the row is inactive at once, whenever the destruction itself takes
      // effect.
      r->gameObject().SetActive(false);
      Engine::GameObject::Destroy(&r->gameObject());
    }
  }
  arrayUpgrade.clear();
}

void TalentPopup::Open() {
  BasePopup::Open();
  // Opening twice without a Close in between would otherwise double the rows.
  ClearRows();
  const PlayerData* profile = TeamProfile();
  if (profile == nullptr || !prefabItemTalent || !tfParentTalent) return;
  const auto& talents = profile->catalogue().TalentStaticData.Data;
  for (size_t i = 0; i < talents.size(); ++i) {
    // A skipped record still uses up its index, so its place in the list stays empty.
    if (talents[i] == nullptr) continue;
    ItemTalentUpgrade* row = nullptr;
    {
      Engine::Runtime::ConstructionScope scope;
      row = &prefabItemTalent(*tfParentTalent);
      row->gameObject().SetName("Talent" + std::to_string(i));
      if (auto* rect = row->gameObject().GetComponent<Engine::RectTransform>()) {
        // With height 110 and spacing 10 the rows start at 0, 120, 240 and so on.
        rect->anchoredPosition = {rect->anchoredPosition.x, static_cast<float>(i) * (rowHeight + rowSpacing)};
      }
      row->talentData = talents[i];
    }
    row->Init(*talents[i]);
    arrayUpgrade.emplace_back(row);
  }
  // Sized by the whole catalogue, null records included, to match the row offsets: three talents
  // give 3 * 120 = 360.
  if (auto* rect = tfParentTalent->GetComponent<Engine::RectTransform>())
    rect->sizeDelta.y = static_cast<float>(talents.size()) * (rowHeight + rowSpacing);
}

void TalentPopup::Close() {
  ClearRows();
  BasePopup::Close();
}

}  // namespace Vexlar
