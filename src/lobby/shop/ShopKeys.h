#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vexlar {

class PlayerData;
class ProfileWriter;

// The shop's stored keys that live outside the profile's own (the free-gold claims are in PrefsKey).
namespace ShopKey {
// The day ("D/M/YYYY") the free-gold claims were last reset. Its own key, so the daily quests' day
// ("check_today") and the shop's cannot swallow each other's new day.
inline constexpr std::string_view FreeGoldDay = "player_free_gold_day";
}  // namespace ShopKey

// The shop's reads and writes of the running game's store. Reads go through the profile's reading
// rules (an unreadable value is quarantined with a notice and reads as missing); a commit carries the
// profile too when one is loaded, so what a claim pays and what it marks are stored together.
namespace ShopStore {
// The loaded profile, or null (the shop then grants and charges nothing).
PlayerData* Profile();
std::optional<std::string> String(std::string_view key);
std::optional<int32_t> Int(std::string_view key);
// Commits `writer` (with the whole profile when one is loaded); false, logged, when it failed.
bool Commit(const ProfileWriter& writer);
}  // namespace ShopStore

}  // namespace Vexlar
