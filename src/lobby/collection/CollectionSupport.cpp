/*
 * Holds the small steps the collection screens share: showing messages, checking and taking
 * prices, and filling design texts. Buying code is expected to call CanAffordAll first and PayAll
 * only after the purchase went through, since neither function calls the other.
 */
#include "lobby/collection/CollectionSupport.h"

#include "data/DesignRecords.h"
#include "data/DesignText.h"
#include "data/GameData.h"
#include "data/StaticData.h"
#include "data/profile/PlayerData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "lobby/widgets/AlertPopupUI.h"
#include "lobby/widgets/ToastUI.h"
#include "services/DebugCustom.h"

namespace Vexlar::CollectionUi {

void Toast(const std::string& text) {
  if (ToastUI* toast = ToastUI::Instance()) {
    toast->Show(text, 1);
    return;
  }
  DebugCustom::LogWarning("collection: no toast to show \"{0}\"", text);
}

void Alert(const std::string& text) {
  if (AlertPopupUI* alert = AlertPopupUI::Instance()) {
    alert->Show(text, nullptr, "");
    return;
  }
  DebugCustom::LogWarning("collection: no alert to show \"{0}\"", text);
}

// Missing game data and a missing currency record both give a blank name, so callers need no
// check.
std::string CurrencyIcon(Currency currency) {
  const GameData* data = GameData::Instance();
  if (data == nullptr) return {};
  const CurrencyData* record = data->staticData().currencyStaticData.GetData(currency);
  return record != nullptr ? record->icon : std::string();
}

bool CanAfford(PlayerData& profile, const PriceData& price) {
  return profile.GetCurrency(price.currency) >= price.price;
}

// A list without prices counts as affordable.
bool CanAffordAll(PlayerData& profile, const std::vector<PriceData>& prices) {
  for (const PriceData& price : prices)
    if (!CanAfford(profile, price)) return false;
  return true;
}

// Checks no balance itself; each price is booked as a negative amount of its currency.
void PayAll(PlayerData& profile, const std::vector<PriceData>& prices) {
  for (const PriceData& price : prices) profile.AddCurrency(price.currency, -price.price);
}

// Values are matched by position: {5, 20} puts 5 at {0} and 20 at {1}.
std::string FillDesign(const std::string& key, const std::vector<int32_t>& values) {
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (int32_t v : values) texts.push_back(std::to_string(v));
  return DebugCustom::FormatTexts(DesignText(key), texts);
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace Vexlar::CollectionUi
