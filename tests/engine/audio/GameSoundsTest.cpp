/*
 * Checks the game's synthesised sound effects and music as they come out of a SoundBank. A new
 * bank is filled by AddGameSounds for each test, and clips are made as Get asks for them. One test
 * goes from a hand-written list of names to the bank, while others walk the bank's own Names() to
 * check length, loudness, ending and repeatability. Music is held to its own rule, a smooth join
 * from its last frame to its first, because it loops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/GameSounds.h"
#include "engine/audio/SoundBank.h"

namespace {

using Engine::AudioClip;
using Engine::SoundBank;

// Every name the game's tables ask the bank for, written out here rather than taken from the
// catalogue, so a misspelt recipe name fails.
std::vector<std::string> NamesTheGameAsksFor() {
  std::vector<std::string> names = {
      "Gem_Physic", "Gem_Magic", "Gem_Hp", "Gem_Mana", "Gem_Special", "Open_Chest", "Skill_NormalAttack",
      "Skill_CreateBadTiles", "Valkyrie_BadGem_Create", "BossSkill_Valkyrie", "Skill_Eri_Katana", "Skill_Eri_Shuriken",
      "Skill_Eri_Bleed", "Skill_Edchina_FireBall", "Skill_Edchina_DrainMana", "Skill_Edchina_Chain",
      "Skill_Yuuko_PollenFlare", "Skill_Yuuko_DarkFume", "Skill_Yuuko_VinesGrow", "Skill_Kurumi_Purify",
      "Skill_Kurumi_Healing", "Skill_Kurumi_SeedOfLight", "Skill_Kiana_IceRain", "Skill_Kiana_FreezeGem",
      "Skill_Kiana_IceShard", "Skill_Valkyrie_Cannon", "Skill_Valkyrie_TargetLock", "Skill_Valkyrie_TargetLockImpact",
      "Skill_Thoerys_GodOrder", "Skill_Thoerys_TamunEye", "Skill_Thoerys_TamunEyeActive", "Skill_Carly_Sweet",
      "Skill_Carly_Nectar", "Skill_Carly_Ultimate", "Skill_Armala_Punch", "Skill_Armala_Shard", "Slime_Hurt",
      "Slime_Win", "Slime_Lose",
      // Interface, rewards, battle and music clips the screens use.
      "UI_Click", "UI_Confirm", "UI_Error", "UI_PopupOpen", "UI_PopupClose", "Gem_Swap", "Gem_SwapFail",
      "Battle_SkillCast", "Battle_Hit", "Battle_Heal", "Battle_BossAttack", "Battle_BossHurt", "Coin", "Reward",
      "Jingle_Win", "Jingle_Lose", "Music_Lobby", "Music_Battle"};
  for (int n = 1; n <= 9; ++n) names.push_back("Combo_" + std::to_string(n));
  // Nine bosses times seven endings give 63 names, from "Eri_NormalAtk" to "Armala_Lose".
  for (const char* boss : {"Eri", "Edchina", "Yuuko", "Kurumi", "Kiana", "Valkyrie", "Thoerys", "Carly", "Armala"}) {
    for (const char* voice : {"_NormalAtk", "_Skill1", "_Skill2", "_Ultimate", "_Hurt", "_Win", "_Lose"}) {
      names.push_back(std::string(boss) + voice);
    }
  }
  // These come on top of the plain "Valkyrie_Hurt" and "Armala_Hurt" added by the loop above.
  for (int n = 1; n <= 3; ++n) {
    names.push_back("Valkyrie_Hurt_" + std::to_string(n));
    names.push_back("Armala_Hurt_" + std::to_string(n));
  }
  for (int n = 1; n <= 2; ++n) names.push_back("Carly_Hurt_" + std::to_string(n));
  // Here the number sits inside the name: "Slime1_Attack" to "Slime5_Attack".
  for (int n = 1; n <= 5; ++n) names.push_back("Slime" + std::to_string(n) + "_Attack");
  return names;
}

class GameSounds : public ::testing::Test {
 protected:
  GameSounds() { Engine::AddGameSounds(bank); }
  SoundBank bank;
};

TEST_F(GameSounds, HoldsEveryNameTheGameAsksFor) {
  for (const std::string& name : NamesTheGameAsksFor()) {
    auto clip = bank.Get(name);
    // Has to be an ASSERT, since the next line reads through the pointer.
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
  }
  EXPECT_EQ(bank.Get("Combo_10"), nullptr) << "the tenth clear plays Combo_9; the bank has no more";
  EXPECT_EQ(bank.Get("gem_physic"), nullptr) << "names are case-sensitive";
}

// Length, loudness and ending of every clip in the bank, by family.
TEST_F(GameSounds, EveryClipHasItsFamilysLengthIsAudibleAndEndsQuietly) {
  struct Family {
    std::string_view prefix;  // first matching row wins; "" matches everything
    double minSeconds;
    double maxSeconds;
    int channels;
  };
  // Order matters: the empty prefix matches any name, so its row must stay last or it would hide
  // the rows below it. "UI_Click" fails the first two rows and gets 0.03 to 0.4 s, while "Coin"
  // falls through to the last row.
  const Family families[] = {
      {"Music_", 4.0, 20.0, 2},
      {"Jingle_", 1.0, 3.0, 1},
      {"UI_", 0.03, 0.4, 1},
      {"", 0.05, 1.5, 1},
  };
  for (const std::string& name : bank.Names()) {
    SCOPED_TRACE(name);
    auto clip = bank.Get(name);
    ASSERT_NE(clip, nullptr);
    const Family* family = nullptr;
    for (const Family& f : families) {
      if (name.starts_with(f.prefix)) {
        family = &f;
        break;
      }
    }
    ASSERT_NE(family, nullptr);
    EXPECT_GE(clip->duration(), family->minSeconds);
    EXPECT_LE(clip->duration(), family->maxSeconds);
    EXPECT_EQ(clip->channels(), family->channels);
    EXPECT_GT(clip->Peak(), 0.3f) << "too quiet to hear";

    const std::vector<int16_t>& s = clip->samples();
    double energy = 0;
    // Summed as double because a squared 16-bit sample can reach 2^30, and two of those already
    // overflow a 32-bit int.
    for (int16_t v : s) energy += static_cast<double>(v) * v;
    // Root mean square as a share of full scale. One full-scale sample among 44100 silent ones
    // passes the peak check above but gives only about 0.005 here, so it fails.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())) / 32767.0, 0.01) << "a lone click, not a sound";
    // Music is left out because it runs on into its own start, so its last sample need not be near
    // zero. For the others 330 is about one percent of full scale.
    if (!name.starts_with("Music_")) {
      EXPECT_LT(std::abs(s.back()), 330) << "a one-shot that stops mid-wave clicks";
    }
  }
}

TEST_F(GameSounds, MusicLoopsJoinWithoutAStep) {
  for (const char* name : {"Music_Lobby", "Music_Battle"}) {
    SCOPED_TRACE(name);
    auto clip = bank.Get(name);
    ASSERT_NE(clip, nullptr);
    const std::vector<int16_t>& s = clip->samples();
    const size_t channels = static_cast<size_t>(clip->channels());
    const size_t frames = s.size() / channels;
    // Samples are interleaved, so each channel is checked by itself: in stereo, frame 10 of
    // channel 1 is sample 21. Comparing neighbouring samples directly would mix left with right.
    for (size_t c = 0; c < channels; ++c) {
      auto at = [&](size_t frame) { return static_cast<int>(s[frame * channels + c]); };
      // The seam should look like the last few steps before it; a tail cut off at the end
      // instead of carried round to the start leaves a jump many times larger.
      int nearStep = 4;
      // Reads back to frame frames - 33, so the clip needs at least 33 frames. The starting value
      // of 4 is a floor: a nearly silent ending still allows a seam of 16.
      for (size_t f = frames - 32; f < frames; ++f) nearStep = std::max(nearStep, std::abs(at(f) - at(f - 1)));
      const int seam = std::abs(at(0) - at(frames - 1));
      EXPECT_LE(seam, 4 * nearStep) << "channel " << c << ": the jump from the end back to the start is a click";
    }
  }
}

TEST_F(GameSounds, SynthesisGivesTheSameSamplesEveryTime) {
  SoundBank again;
  Engine::AddGameSounds(again);
  std::vector<std::string> names = bank.Names();
  // Both banks must list the same names in the same order, because the loops below use one bank's
  // names to read clips from the other.
  ASSERT_EQ(again.Names(), names);
  // The second bank builds in the opposite order, so a recipe leaning on shared state shows.
  for (auto it = names.rbegin(); it != names.rend(); ++it) again.Get(*it);
  for (const std::string& name : names) {
    EXPECT_EQ(again.Get(name)->samples(), bank.Get(name)->samples()) << name;
  }
  // Compares the pointers, not the samples, so a second synthesis with equal content would still
  // fail.
  EXPECT_EQ(bank.Get("UI_Click"), bank.Get("UI_Click")) << "a clip is built once and shared";
}

}  // namespace
