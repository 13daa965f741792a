#pragma once

#include <string_view>

namespace Vexlar {

// The keys of the saved profile. These strings are the save format: never rename one.
namespace PrefsKey {
// Shared by several screens.
inline constexpr std::string_view PLAYER_BABYBOSS_FRAG = "playerbabybossfragment";
inline constexpr std::string_view PLAYER_UNLOCK_AVATAR_BOSS = "playerunlockavatarboss";
inline constexpr std::string_view PLAYER_GET_FREE_GOLD = "player_get_free_gold";
inline constexpr std::string_view PLAYER_TIMES_GET_FREE = "player_times_get_free";
inline constexpr std::string_view CHECK_TODAY = "check_today";
inline constexpr std::string_view DAILY_QUEST = "daily_quest";
inline constexpr std::string_view DAILY_ALL_QUEST = "daily_all_quest";
inline constexpr std::string_view HOME_PLAYER_BG_DATA = "home_player_bg_data";
inline constexpr std::string_view BG_CHAR_UNLOCK_BY_BOUGHT = "bg_char_unlock_by_bought";
inline constexpr std::string_view PLAYER_CHEST_ADS = "player_chest_ads";
inline constexpr std::string_view DAILY_REWARD = "daily_reward";
}  // namespace PrefsKey

// The keys each owner of the profile reads and writes.
namespace ProfileKey {
inline constexpr std::string_view CounterOpenApp = "counteropenapp";
inline constexpr std::string_view Currency = "playercurrencydata";
inline constexpr std::string_view HomeChar = "idhomechar";
inline constexpr std::string_view HomeBG = "idhomebg";
inline constexpr std::string_view TimeMineEnergy = "timemineenergy";  // EnergyManager::TIME_MINE_ENERGY

inline constexpr std::string_view BabyBossEquip = "playerbabybossequip";
inline constexpr std::string_view BabyBossAcquire = "playerbabybossacquire";
inline constexpr std::string_view BabyBossFragment = PrefsKey::PLAYER_BABYBOSS_FRAG;

inline constexpr std::string_view GemEquip = "playergemequip";
inline constexpr std::string_view GemAcquire = "playergemacquire";
inline constexpr std::string_view SkillEquip = "playerskillequip";
inline constexpr std::string_view SkillAcquire = "playerskillacquire";

inline constexpr std::string_view ItemAcquire = "playeritemacquire";
inline constexpr std::string_view ItemEquip = "playeritemequip";

inline constexpr std::string_view ChapterLevel = "playerchapterlevel";
inline constexpr std::string_view CampaignSave = "playercampaignsave";
inline constexpr std::string_view UnlockAvatarBoss = PrefsKey::PLAYER_UNLOCK_AVATAR_BOSS;

inline constexpr std::string_view TalentLevel = "playertalentlevel";

// What a quarantined value is kept under: the key followed by this.
inline constexpr std::string_view CorruptSuffix = ".corrupt";
}  // namespace ProfileKey

}  // namespace Vexlar
