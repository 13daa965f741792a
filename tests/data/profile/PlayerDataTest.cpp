/*
 * Runs a whole player profile through one or more launches over a single store and checks what is
 * written, when, and what a later launch reads back. Launches owns the store, settings, clock, id
 * counter, notices and alerts, and these outlast the PlayerData that each Launch rebuilds. Tests
 * change the profile through its own methods and its managers, then look at the store's text or
 * launch again. Some damage a key or make a commit fail in between, to see what is kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/profile/BabyBossDataManager.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "data/progress/PlayerTempData.h"
#include "data/progress/TalentDataManager.h"
#include "data/profile/ProfileFixture.h"
#include "engine/store/MemoryStore.h"

namespace Vexlar {
namespace {

using Testing::ShippedGameData;

// Records the red-dot switches as "name:on" / "name:off" per kind.
class RecordingAlerts : public IUserAlert {
 public:
  void SetActiveNotifyUpgrade(std::string_view n) override { upgrade.push_back(std::string(n) + ":on"); }
  void SetOffNotifyUpgrade(std::string_view n) override { upgrade.push_back(std::string(n) + ":off"); }
  void SetActiveNotifyUnlockBaby(std::string_view n) override { unlock.push_back(std::string(n) + ":on"); }
  void SetOffNotifyUnlockBaby(std::string_view n) override { unlock.push_back(std::string(n) + ":off"); }
  void SetActiveNotifyTalent(std::string_view n) override { talent.push_back(std::string(n) + ":on"); }
  void SetOffNotifyTalent(std::string_view n) override { talent.push_back(std::string(n) + ":off"); }
  // Calls are appended in order and the lists are not cleared here. A test assigns a fresh
  // RecordingAlerts when it wants to see the switches of one change alone.
  std::vector<std::string> upgrade, unlock, talent;
};

// Launches of the game over one memory store: each Launch() loads the profile as a new run would.
struct Launches {
  Engine::MemoryStore store;
  // A copy of the shipped settings, so a test can alter it before Launch without affecting other
  // tests.
  GameSetting setting = ShippedGameData().setting();
  std::ostringstream notices;
  double seconds = 0;  // since the program started
  RecordingAlerts alerts;
  int ids = 0;
  // Declared last so that it is destroyed first, while the store, settings, notices and alerts it
  // was given pointers to still exist.
  std::unique_ptr<PlayerData> profile;

  // Destroys the previous profile, so references from an earlier Launch are dead. The clock, id
  // counter, notices and alerts carry on from where they were; a test that set seconds to 10
  // launches again at 10. The services hold pointers into this object and lambdas that capture it,
  // so it must stay in place while a profile is alive.
  PlayerData& Launch() {
    profile.reset();
    ProfileServices services;
    services.store = &store;
    services.catalogue = &ShippedGameData().staticData();
    services.setting = &setting;
    // The counter starts from twelve digits, so the last group keeps its width: the first id ends
    // in 100000000001. It runs on across launches, so a second gift would bring new ids.
    services.newId = [this] { return "00000000-0000-4000-8000-" + std::to_string(100000000000 + ++ids); };
    services.secondsSinceStart = [this] { return seconds; };
    services.notices = &notices;
    services.alerts = &alerts;
    profile = std::make_unique<PlayerData>(std::move(services));
    profile->HandleData();
    return *profile;
  }
  // Sorted by key, so two snapshots compare equal whatever order the store lists its entries in.
  std::map<std::string, Engine::StoreEntry> Keys() const {
    std::map<std::string, Engine::StoreEntry> out;
    for (const Engine::StoreEntry& e : store.Entries()) out[e.key] = e;
    return out;
  }
};

TEST(PlayerData, AFirstPlayIsCommittedWithItsGiftsBeforeAnyTick) {
  Launches game;
  PlayerData& profile = game.Launch();
  EXPECT_EQ(profile.CounterOpenApp(), 1);
  EXPECT_FALSE(profile.isDirty);
  // Nothing was ticked or saved by hand, yet the store already holds the new profile.
  EXPECT_EQ(game.store.GetInt("counteropenapp"), 1);
  const GameSetting& s = game.setting;
  // Compared as exact text, so the order of the currencies and the absence of spaces are part of
  // the check, as is having no entry for other currencies.
  EXPECT_EQ(game.store.GetString("playercurrencydata"),
            "{\"GOLD\":" + std::to_string(s.StartGold) + ",\"DIAMOND\":" + std::to_string(s.StartDiamond) +
                ",\"ENERGY\":" + std::to_string(s.MaxEnergy) + "}");
  SaveJson equipped = SaveJson::parse(game.store.GetString("playergemequip"));
  SaveJson skills = SaveJson::parse(game.store.GetString("playerskillequip"));
  // Both sizes are settled before the loop, which uses one index for the equipped gems and the
  // list of starting gems.
  ASSERT_EQ(equipped.size(), static_cast<size_t>(s.GemMaxSlot));
  ASSERT_EQ(s.StartListGem.size(), equipped.size());
  for (size_t i = 0; i < equipped.size(); ++i) {
    EXPECT_EQ(equipped[i]["gemId"], s.StartListGem[i]->id);
    // A skill slot points at its gem by the gem's user id, not by the design id compared in the
    // line above.
    EXPECT_EQ(skills[i]["uGemId"], equipped[i]["id"]);
    EXPECT_EQ(skills[i]["skillId"], s.StartListGem[i]->arrSkills[0]->id);
  }
  SaveJson boosters = SaveJson::parse(game.store.GetString("playeritemacquire"));
  EXPECT_EQ(boosters.size(), ShippedGameData().staticData().itemData.Data.size());
  for (const auto& b : boosters) EXPECT_EQ(b["quantity"], s.startItemNumb);
  for (const char* key : {"playergemacquire", "playerskillacquire", "playerbabybossequip", "playerbabybossacquire",
                          "playerbabybossfragment", "playeritemequip", "playerchapterlevel", "playercampaignsave",
                          "playerunlockavatarboss", "playertalentlevel", "idhomechar", "idhomebg"})
    EXPECT_TRUE(game.store.HasKey(key)) << key;
  EXPECT_EQ(game.notices.str(), "");
}

TEST(PlayerData, ALaterLaunchCountsItselfAndChangesNothingElse) {
  Launches game;
  game.Launch();
  // Taken after the first launch has committed. Only the open counter may differ later, so it is
  // checked by itself and then removed from both snapshots.
  auto before = game.Keys();
  PlayerData& second = game.Launch();
  EXPECT_EQ(second.CounterOpenApp(), 2);
  second.Save(true);
  auto after = game.Keys();
  EXPECT_EQ(after["counteropenapp"].intValue, 2);
  after.erase("counteropenapp");
  before.erase("counteropenapp");
  EXPECT_EQ(after, before);  // every key byte for byte: no second gift, same ids, same order
}

TEST(PlayerData, WalletStartingValuesAndAddingToAMissingEntry) {
  Launches game;
  game.Launch();
  // Only the wallet goes. The open counter stays in the store, so the next launch is not taken for
  // a first play, which would hand out a new wallet.
  game.store.DeleteKey("playercurrencydata");  // a later launch with no wallet saved
  PlayerData& profile = game.Launch();
  EXPECT_FALSE(profile.isDirty);  // a load that changed nothing is clean
  ASSERT_TRUE(profile.dictCurrency.empty());
  EXPECT_EQ(profile.GetCurrency(Currency::GOLD), game.setting.StartGold);
  EXPECT_EQ(profile.GetCurrency(Currency::ENERGY), game.setting.MaxEnergy);
  EXPECT_EQ(profile.GetCurrency(Currency::FRAG), 0);
  // Each read of a missing currency put its starting value into the map, taking it from empty to
  // three entries.
  EXPECT_EQ(profile.dictCurrency.size(), 3u);
  EXPECT_FALSE(profile.isDirty);  // reading a starting value is not a change
  // DIAMOND must not be read before this line. A read would enter the starting value first, and
  // the 100 would then be added to it, as happens with GOLD below.
  profile.AddCurrency(Currency::DIAMOND, 100);
  EXPECT_EQ(profile.GetCurrency(Currency::DIAMOND), 100);  // not added to a starting value
  profile.AddCurrency(Currency::GOLD, -50000);
  EXPECT_EQ(profile.GetCurrency(Currency::GOLD), game.setting.StartGold - 50000);  // no lower bound
  EXPECT_TRUE(profile.isDirty);
}

TEST(PlayerData, RewardsAreGrantedByKindAndMultiplied) {
  Launches game;
  PlayerData& profile = game.Launch();
  const StaticData& catalogue = ShippedGameData().staticData();
  ASSERT_FALSE(catalogue.itemData.Data.empty());
  ASSERT_FALSE(catalogue.babyBossData.Data.empty());
  const ItemData* item = catalogue.itemData.Data.front();
  const BabyBossData* baby = catalogue.babyBossData.Data.front();
  std::vector<PriceData> rewards(4);
  rewards[0] = PriceData(3, Currency::FRAG);
  rewards[0].bbFrag = baby;
  rewards[1] = PriceData(2, Currency::ITEM);
  rewards[1].item = item;
  rewards[2] = PriceData(100, Currency::GOLD);
  rewards[3] = PriceData(7, Currency::DIAMOND);  // not a reward kind: skipped
  // The first play has already handed out gifts, so the checks compare against these balances
  // instead of fixed totals.
  const int gold = profile.GetCurrency(Currency::GOLD);
  const int diamond = profile.GetCurrency(Currency::DIAMOND);
  const int frags = profile.babyBossDataManager->GetFragCount(baby->id);
  ItemDataManager::ItemPtr owned;
  ASSERT_TRUE(profile.itemDataManager->IsUnlock(item->id, owned));
  const int units = owned->quantity;

  // With a multiplier of 2, 3 fragments become 6, 2 boosters become 4 and 100 gold becomes 200.
  profile.GainArrReward(rewards, 2);
  EXPECT_EQ(profile.babyBossDataManager->GetFragCount(baby->id), frags + 6);
  // owned is the shared record found before the grant, so the new units show without looking it up
  // again.
  EXPECT_EQ(owned->quantity, units + 4);
  EXPECT_EQ(profile.GetCurrency(Currency::GOLD), gold + 200);
  EXPECT_EQ(profile.GetCurrency(Currency::DIAMOND), diamond);
}

TEST(PlayerData, SavesACleanProfileOnlyInTheFirstSecondsOfARun) {
  Launches game;
  PlayerData& profile = game.Launch();
  // Written straight to the store, so the profile does not know of it and stays clean. Whether
  // this text survives tells if a save wrote anything.
  game.store.SetString("idhomebg", "changed behind the profile's back");
  game.seconds = 10;
  // True here means that nothing failed, not that something was written.
  EXPECT_TRUE(profile.Save(false));
  EXPECT_EQ(game.store.GetString("idhomebg"), "changed behind the profile's back");  // clean: nothing written
  game.seconds = 1;
  EXPECT_TRUE(profile.Save(false));
  // At one second even a clean profile is written, and its own empty value replaces the foreign
  // text.
  EXPECT_EQ(game.store.GetString("idhomebg"), "");
  game.seconds = 10;
  profile.SetHomeBG("bg_night");
  EXPECT_TRUE(profile.Save(false));
  EXPECT_EQ(game.store.GetString("idhomebg"), "bg_night");
  EXPECT_FALSE(profile.isDirty);
}

TEST(PlayerData, AFailedCommitKeepsThePreviousProfileAndIsRetried) {
  Launches game;
  PlayerData& profile = game.Launch();
  auto before = game.Keys();
  // Past the early seconds in which a clean profile is saved too, so the saves below depend on
  // isDirty.
  game.seconds = 10;
  profile.AddCurrency(Currency::GOLD, 500);
  profile.SetHomeChar("bb_x");
  // The commit breaks before the first write, after one and after five. In each case the store
  // must match the old snapshot, so a batch lands whole or not at all. The profile stays dirty,
  // which is what makes the next save try again.
  for (size_t failAfter : {0u, 1u, 5u}) {
    game.store.FailNextApplyAfter(failAfter);
    EXPECT_FALSE(profile.Save(false));
    EXPECT_TRUE(profile.isDirty);
    EXPECT_EQ(game.Keys(), before) << "after " << failAfter << " writes";
  }
  const std::string said = game.notices.str();
  // The first and last match being at the same place means the text occurs at most once. The next
  // check rules out its not occurring at all.
  EXPECT_EQ(said.find("could not be saved"), said.rfind("could not be saved")) << "one notice per failing stretch";
  EXPECT_NE(said.find("could not be saved"), std::string::npos);
  EXPECT_TRUE(profile.Save(false));  // the next tick's retry
  EXPECT_FALSE(profile.isDirty);
  EXPECT_EQ(game.store.GetString("idhomechar"), "bb_x");
  EXPECT_NE(game.notices.str().find("saved again"), std::string::npos);
}

TEST(PlayerData, TheEnergyStepAndItsSaveAreOneCommit) {
  Launches game;
  game.setting.TimeMineOneEnergyUnit = 1;
  PlayerData& profile = game.Launch();
  game.seconds = 10;
  profile.AddCurrency(Currency::ENERGY, -5);
  profile.Save(false);
  // The clock is due one second ago: the tick pays a point and moves the clock.
  game.store.SetString("timemineenergy", "1");
  PlayerData& relaunched = game.Launch();
  game.seconds = 10;
  auto before = game.Keys();
  // The commit fails partway through its batch. If clock and wallet were saved separately, one
  // could reach the store without the other, and a point could be lost or paid twice. The failure
  // is set for the next commit only, so the second tick goes through.
  game.store.FailNextApplyAfter(2);
  relaunched.TickEnergyAndSave();
  EXPECT_EQ(game.Keys(), before);  // neither the clock nor the energy moved on disk
  relaunched.TickEnergyAndSave();
  EXPECT_EQ(relaunched.GetCurrency(Currency::ENERGY), game.setting.MaxEnergy);
  EXPECT_EQ(game.store.GetString("timemineenergy"), "-1");
  EXPECT_NE(game.store.GetString("playercurrencydata").find("\"ENERGY\":" + std::to_string(game.setting.MaxEnergy)),
            std::string::npos);
}

TEST(PlayerData, AnUnreadableKeyFallsBackAndIsKeptAside) {
  Launches game;
  game.Launch();
  // Valid JSON with text where a number belongs, so the key is rejected for its contents although
  // it parses.
  game.store.SetString("playercurrencydata", "{\"GOLD\":\"lots\"}");
  PlayerData& profile = game.Launch();
  EXPECT_EQ(profile.quarantinedKeys(), std::vector<std::string>{"playercurrencydata"});
  // No partial wallet is kept. The map is left empty, and starting values are filled in as
  // currencies are read.
  EXPECT_TRUE(profile.dictCurrency.empty());
  EXPECT_EQ(game.store.GetString("playercurrencydata.corrupt"), "{\"GOLD\":\"lots\"}");
  EXPECT_NE(game.notices.str().find("playercurrencydata"), std::string::npos);
  EXPECT_TRUE(profile.isDirty);  // the default goes back to the store at the next save
  EXPECT_EQ(profile.CounterOpenApp(), 2);
}

TEST(PlayerData, AnUnreadableCounterNextToACollectionIsNotAFirstPlay) {
  Launches game;
  PlayerData& first = game.Launch();
  // The saved gems are the sign of an earlier profile that must outweigh the unreadable counter.
  const std::string gems = game.store.GetString("playergemacquire");
  first.AddCurrency(Currency::GOLD, 1234);
  first.Save(true);
  game.store.SetString("counteropenapp", "three");
  PlayerData& profile = game.Launch();
  EXPECT_FALSE(profile.IsFirstPlay());
  // The lost count comes back as 2, not as the 1 of a first play.
  EXPECT_EQ(profile.CounterOpenApp(), 2);
  profile.Save(true);
  EXPECT_EQ(game.store.GetString("playergemacquire"), gems);  // the collection is not replaced by gifts
  EXPECT_EQ(game.store.GetString("counteropenapp.corrupt"), "three");
}

TEST(PlayerData, RedDotsWaitForTheLoadThenFollowTheWallet) {
  Launches game;
  // With no starting companions, the first play owns none, and the unlock check below can expect a
  // switch for the whole catalogue.
  game.setting.StartListOwnerBBIds.clear();
  PlayerData& profile = game.Launch();
  EXPECT_TRUE(game.alerts.upgrade.empty());
  EXPECT_TRUE(game.alerts.unlock.empty());
  EXPECT_TRUE(game.alerts.talent.empty());

  game.alerts = RecordingAlerts();
  // Adding the negated balance brings gold to exactly 0, whatever the first play gave.
  profile.AddCurrency(Currency::GOLD, -profile.GetCurrency(Currency::GOLD));  // broke
  const StaticData& catalogue = ShippedGameData().staticData();
  ASSERT_EQ(game.alerts.talent.size(), catalogue.TalentStaticData.Data.size());
  for (const std::string& t : game.alerts.talent) EXPECT_TRUE(t.ends_with(":off")) << t;
  // No companion is owned: each catalogue companion gets an unlock switch, off without fragments.
  EXPECT_EQ(game.alerts.unlock.size(), catalogue.babyBossData.Data.size());
  game.alerts = RecordingAlerts();
  profile.AddCurrency(Currency::GOLD, 1'000'000);
  for (const std::string& t : game.alerts.talent) EXPECT_TRUE(t.ends_with(":on")) << t;
  const BabyBossData* baby = catalogue.babyBossData.Data.front();
  game.alerts = RecordingAlerts();
  profile.babyBossDataManager->AddFrag(baby->id, 10);
  // Switches are named after the companion's enum name, not its id, so the expected entry is built
  // from that.
  const std::string name(EnumName(baby->babyName));
  EXPECT_NE(std::find(game.alerts.unlock.begin(), game.alerts.unlock.end(), name + ":on"), game.alerts.unlock.end());
}

TEST(PlayerData, ProgressAndTalentsReloadAsTheyWereSaved) {
  Launches game;
  PlayerData& profile = game.Launch();
  // Three stars on every stage of the first chapter: enough to open the next one.
  const DataChap* chapter = ShippedGameData().staticData().campaignData.GetChapterData(game.setting.StartChapter);
  ASSERT_NE(chapter, nullptr);
  ASSERT_GE(chapter->arrStage.size(), 2u);
  bool isNew = false;
  for (const auto& stage : chapter->arrStage) profile.campaignDataManager->RecordFinishStage(stage.id, 3, isNew);
  profile.campaignDataManager->RecordFinishStage(chapter->arrStage[1].id, 1, isNew);  // not a better record
  // Passing 4 has to leave the talent at level 5, which is read after the relaunch.
  profile.talentDataManager->UpLevelTalent(TalentType::HP_MAX, 4);
  // Read after the talent has gone up, so the relaunched profile must work out the raised value
  // again from the stored level.
  const int hp = profile.tempData->HpMax();
  ASSERT_TRUE(profile.isDirty);
  profile.Save(false);

  // These are copies because the next Launch destroys the profile they come from; references would
  // dangle. Stars are held as a list of pairs, so the comparison covers their order too.
  const std::vector<std::pair<std::string, int32_t>> stars = profile.campaignDataManager->dictStar;
  const std::vector<std::string> avatars = profile.campaignDataManager->listUnlockAvatar;
  const int chapterLevel = profile.campaignDataManager->CurChapterlevel();
  PlayerData& again = game.Launch();
  EXPECT_EQ(again.campaignDataManager->dictStar, stars);
  EXPECT_EQ(again.campaignDataManager->listUnlockAvatar, avatars);
  EXPECT_EQ(again.campaignDataManager->CurChapterlevel(), chapterLevel);
  EXPECT_EQ(again.GetLevelTalent(TalentType::HP_MAX), 5);
  EXPECT_EQ(again.tempData->HpMax(), hp);  // the derived stats follow the reloaded levels
  EXPECT_FALSE(again.isDirty);
}

}  // namespace
}  // namespace Vexlar
