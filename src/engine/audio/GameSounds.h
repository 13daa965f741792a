#pragma once

#include <array>
#include <string_view>

namespace Engine {

class SoundBank;

// The names of every clip the game plays, and the recipes that synthesise them (no sound files
// ship with the game). Where the game's tables name a sound, the clip carries that name.
namespace Sounds {

// Interface track: buttons and popups.
inline constexpr std::string_view kUiClick = "UI_Click";
inline constexpr std::string_view kUiConfirm = "UI_Confirm";
inline constexpr std::string_view kUiError = "UI_Error";  // a refused action
inline constexpr std::string_view kUiPopupOpen = "UI_PopupOpen";
inline constexpr std::string_view kUiPopupClose = "UI_PopupClose";

// The board: swaps, clears by gem colour, the special gem, and the n-th clear of one move
// ("Combo_1" to "Combo_9", rising in pitch; the ninth and later all use "Combo_9").
inline constexpr std::string_view kGemSwap = "Gem_Swap";
inline constexpr std::string_view kGemSwapFail = "Gem_SwapFail";
inline constexpr std::string_view kGemPhysic = "Gem_Physic";
inline constexpr std::string_view kGemMagic = "Gem_Magic";
inline constexpr std::string_view kGemHp = "Gem_Hp";
inline constexpr std::string_view kGemMana = "Gem_Mana";
inline constexpr std::string_view kGemSpecial = "Gem_Special";
inline constexpr std::string_view kComboPrefix = "Combo_";
inline constexpr int kComboCount = 9;

// The battle, generic sounds for code that has no more particular one.
inline constexpr std::string_view kSkillCast = "Battle_SkillCast";
inline constexpr std::string_view kHit = "Battle_Hit";
inline constexpr std::string_view kHeal = "Battle_Heal";
inline constexpr std::string_view kBossAttack = "Battle_BossAttack";
inline constexpr std::string_view kBossHurt = "Battle_BossHurt";

// Boss attacks and spoiled tiles.
inline constexpr std::string_view kSkillNormalAttack = "Skill_NormalAttack";
inline constexpr std::string_view kSkillCreateBadTiles = "Skill_CreateBadTiles";
inline constexpr std::string_view kValkyrieBadGemCreate = "Valkyrie_BadGem_Create";
inline constexpr std::string_view kBossSkillValkyrie = "BossSkill_Valkyrie";

// The effect sound of each boss skill.
inline constexpr std::array<std::string_view, 26> kSkillEffects = {
    "Skill_Eri_Katana",          "Skill_Eri_Shuriken",        "Skill_Eri_Bleed",
    "Skill_Edchina_FireBall",    "Skill_Edchina_DrainMana",   "Skill_Edchina_Chain",
    "Skill_Yuuko_PollenFlare",   "Skill_Yuuko_DarkFume",      "Skill_Yuuko_VinesGrow",
    "Skill_Kurumi_Purify",       "Skill_Kurumi_Healing",      "Skill_Kurumi_SeedOfLight",
    "Skill_Kiana_IceRain",       "Skill_Kiana_FreezeGem",     "Skill_Kiana_IceShard",
    "Skill_Valkyrie_Cannon",     "Skill_Valkyrie_TargetLock", "Skill_Valkyrie_TargetLockImpact",
    "Skill_Thoerys_GodOrder",    "Skill_Thoerys_TamunEye",    "Skill_Thoerys_TamunEyeActive",
    "Skill_Carly_Sweet",         "Skill_Carly_Nectar",        "Skill_Carly_Ultimate",
    "Skill_Armala_Punch",        "Skill_Armala_Shard"};

// Boss voices: the boss's name followed by one of kBossVoices ("Eri_Skill1"); the bosses of
// kBossesWithNumberedHurt also have "_Hurt_1" up to "_Hurt_<n>". Slimes share "Slime_Hurt",
// "Slime_Win" and "Slime_Lose", and each attacks with its own "<slime>_Attack" ("Slime3_Attack").
inline constexpr std::array<std::string_view, 9> kBosses = {"Eri",      "Edchina", "Yuuko", "Kurumi", "Kiana",
                                                            "Valkyrie", "Thoerys", "Carly", "Armala"};
inline constexpr std::array<std::string_view, 7> kBossVoices = {"_NormalAtk", "_Skill1", "_Skill2", "_Ultimate",
                                                                "_Hurt",      "_Win",    "_Lose"};
struct NumberedHurt {
  std::string_view boss;
  int count;
};
inline constexpr std::array<NumberedHurt, 4> kBossesWithNumberedHurt = {
    NumberedHurt{"Valkyrie", 3}, NumberedHurt{"Armala", 3}, NumberedHurt{"Thoerys", 3}, NumberedHurt{"Carly", 2}};
inline constexpr std::array<std::string_view, 5> kSlimes = {"Slime1", "Slime2", "Slime3", "Slime4", "Slime5"};
inline constexpr std::string_view kSlimeHurt = "Slime_Hurt";
inline constexpr std::string_view kSlimeWin = "Slime_Win";
inline constexpr std::string_view kSlimeLose = "Slime_Lose";

// Rewards and the end of a battle.
inline constexpr std::string_view kCoin = "Coin";
inline constexpr std::string_view kReward = "Reward";
inline constexpr std::string_view kOpenChest = "Open_Chest";
inline constexpr std::string_view kJingleWin = "Jingle_Win";
inline constexpr std::string_view kJingleLose = "Jingle_Lose";

// Music loops, looked up as "Music_" + name.
inline constexpr std::string_view kMusicPrefix = "Music_";
inline constexpr std::string_view kMusicLobby = "Music_Lobby";
inline constexpr std::string_view kMusicBattle = "Music_Battle";

}  // namespace Sounds

// Adds a recipe for every clip above to `bank`. Nothing is synthesised until a clip is asked for;
// the same name always gives the same samples.
void AddGameSounds(SoundBank& bank);

}  // namespace Engine
