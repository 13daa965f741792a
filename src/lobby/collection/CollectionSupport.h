#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataEnums.h"

namespace Engine {
class GameObject;
template <typename T>
class Ref;
}  // namespace Engine

namespace Vexlar {

struct BBAbility;
struct PriceData;
class PlayerData;

// What the collection, companion, preview and talent screens share.
namespace CollectionUi {

// The messages these screens show, exactly as players know them.
inline constexpr const char* kNotEnoughResource = "Not enough resource ";
inline constexpr const char* kUnlockSuccess = "Unlock success!";
inline constexpr const char* kBuySuccess = "Buy success!";
inline constexpr const char* kLevelupSuccess = "Levelup success!";
inline constexpr const char* kUnitMaxLevel = "Unit max Level";
// The highest level a companion reaches; the upgrade refuses from there on.
inline constexpr int32_t kMaxCompanionLevel = 25;

// A one-second toast and a one-button alert, when the lobby has them (logged otherwise).
void Toast(const std::string& text);
void Alert(const std::string& text);

// The icon of a currency ("" when the catalogue has none).
std::string CurrencyIcon(Currency currency);
// Whether the player holds at least `price` of its currency.
bool CanAfford(PlayerData& profile, const PriceData& price);
bool CanAffordAll(PlayerData& profile, const std::vector<PriceData>& prices);
void PayAll(PlayerData& profile, const std::vector<PriceData>& prices);

// A design text (a key) in the player's language with its numbers put in ({0}, {1}, ...).
std::string FillDesign(const std::string& key, const std::vector<int32_t>& values);

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown);

}  // namespace CollectionUi

}  // namespace Vexlar
