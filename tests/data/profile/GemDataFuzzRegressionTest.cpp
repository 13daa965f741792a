#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/profile/GemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/profile/ProfileFixture.h"

namespace Vexlar {
namespace {

// Owned gems stored without an id, or sharing one, made the equipped slots link to whichever gem was
// found first, so a save, load and save put another gem in a slot. Each owned gem now gets its own id
// at load, and what was saved then loads and saves the same.
TEST(GemDataManager, OwnedGemsWithoutOrSharingAnIdGetTheirOwnAndSaveTheSameAgain) {
  struct Case {
    const char* name;
    const char* owned;
    const char* equipped;
  };
  const Case cases[] = {
      {"no ids, no slots stored", R"([{},{"gemId":"gem_special"}])", ""},
      {"one id twice, a slot on it",
       R"([{"id":"a","gemId":"gem_physic","level":1},{"id":"a","gemId":"gem_mana","level":2}])",
       R"([{"id":"a","gemId":"gem_mana","level":2},null,null,null,null])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::MemoryProfile game;
    game.LoadProfile();  // the first play
    game.store.SetString("playergemacquire", c.owned);
    game.store.SetString("playergemequip", c.equipped);

    PlayerData& profile = game.LoadProfile();
    std::set<std::string> ids;
    for (const auto& gem : profile.gemDataManager->AcquireUserGem) {
      EXPECT_FALSE(gem->id.empty());
      EXPECT_TRUE(ids.insert(gem->id).second) << "repeated id " << gem->id;
    }
    ASSERT_TRUE(profile.Save(true));
    const std::string owned = game.store.GetString("playergemacquire");
    const std::string equipped = game.store.GetString("playergemequip");

    ASSERT_TRUE(game.LoadProfile().Save(true));
    EXPECT_EQ(game.store.GetString("playergemacquire"), owned);
    EXPECT_EQ(game.store.GetString("playergemequip"), equipped);
    EXPECT_EQ(game.notices.str(), "");
  }
}

// The same for unlocked skills: one skill id under two gems made an equipped skill slot link to
// either of them.
TEST(GemDataManager, UnlockedSkillsSharingAnIdGetTheirOwnAndSaveTheSameAgain) {
  Testing::MemoryProfile game;
  game.LoadProfile();  // the first play
  game.store.SetString("playergemacquire", R"([{"id":"g1","gemId":"gem_physic"},{"id":"g2","gemId":"gem_mana"}])");
  game.store.SetString("playerskillacquire",
                       R"({"g1":[{"id":"s","skillId":"skill_physic_heavy_strike","uGemId":"g1"}],)"
                       R"("g2":[{"id":"s","skillId":"skill_mana_surge","uGemId":"g2"}]})");
  game.store.SetString("playerskillequip", R"([{"id":"s","skillId":"skill_mana_surge","uGemId":"g2"},null,null,null,null])");

  PlayerData& profile = game.LoadProfile();
  std::set<std::string> ids;
  for (const auto& [gem, skills] : profile.gemDataManager->DictUserSkillData)
    for (const auto& skill : skills) EXPECT_TRUE(ids.insert(skill->id).second) << "repeated id " << skill->id;
  ASSERT_TRUE(profile.Save(true));
  const std::string equipped = game.store.GetString("playerskillequip");
  ASSERT_TRUE(game.LoadProfile().Save(true));
  EXPECT_EQ(game.store.GetString("playerskillequip"), equipped);
  EXPECT_EQ(game.notices.str(), "");
}

}  // namespace
}  // namespace Vexlar
