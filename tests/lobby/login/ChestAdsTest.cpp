/*
 * Checks the chests opened by watching an advertisement: their stored opening times, their
 * cooldowns and what an opening pays. The fixture builds the panel over the stored profile, and
 * each opening of the panel works out from the stored times which chests are blocked. From then on
 * the countdown runs on frame time, while a watched advertisement pays the rewards, stamps the
 * chest's time and brings up the reward popup. Tests that prepare a stored list must therefore
 * write it before they show the panel. The last test samples the chest animations directly,
 * without a panel.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/profile/PrefsKey.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "lobby/login/ChestAds.h"
#include "lobby/login/ChestAdsUI.h"
#include "lobby/login/LoginFixture.h"
#include "lobby/login/LoginScreens.h"
#include "lobby/widgets/AlertPopupUI.h"

namespace Vexlar::Testing {
namespace {

using Chests = std::vector<DataPlayerChestAds>;
const std::string kPanel = "LobbyCanvas/PopupChestAds";

// The chest panel over the shipped chests (wood 1800 s, silver 7200 s, gold 21600 s), the clock at
// 10:00 on 15 June 2026.
struct ChestPanel : LoginFixture {
  ChestPanel() : panel(static_cast<PopupChestAds&>(BuildPopupChestAds(*canvas))) {
    panel.services = [this] { return Services(); };
    panel.popupRewardChestAds->catalogue = &catalogue();
  }
  // These callbacks belong to the classes and outlive the fixture, so they are cleared here to
  // keep one test's panel from being called in the next.
  ~ChestPanel() {
    PrefChestAds::onWatchChestAds = nullptr;
    PrefChestAds::onShowDetailChest = nullptr;
    PrefDetailChestAds::onWatchDetailChestAds = nullptr;
  }

  void StoreChests(const Chests& chests) {
    profile.store.SetString(std::string(PrefsKey::PLAYER_CHEST_ADS), ChestsAdsToJson(chests).dump());
  }
  Chests StoredChests() const { return ChestsAdsFromJson(SaveJson::parse(Stored(PrefsKey::PLAYER_CHEST_ADS))); }
  // (Re)opens the panel; no frame has run on it yet.
  void Show() {
    // Closing first makes this a true reopening even when the panel is already open, so the
    // cooldowns are worked out again from the stored times.
    panel.Close();
    panel.Open();
  }
  bool Blocked(size_t slot) const { return Active(kPanel + "/Chests/Chest" + std::to_string(slot) + "/Block"); }
  // The text is minutes and seconds with no hours, so a long wait reads as 350:00.
  std::string Countdown(size_t slot) const {
    return Engine::GameObject::Find(kPanel + "/Chests/Chest" + std::to_string(slot) + "/Block/Time")
        ->GetComponent<Engine::Text>()
        ->text;
  }
  // Totals over all boosters, and over all fragments below, let a test check how many were given
  // without knowing which kind the chest held.
  int32_t AllBoosters() {
    int32_t sum = 0;
    for (const auto& item : player().itemDataManager->AcquireItems) sum += item->quantity;
    return sum;
  }
  int32_t AllFrags() {
    int32_t sum = 0;
    for (const BabyBossData* baby : catalogue().babyBossData.Data) sum += Frags(baby->id);
    return sum;
  }

  PopupChestAds& panel;
};

TEST(ChestAds, AFirstOpeningStoresEveryChestAsOpenedADayAgoAndAllAreReady) {
  ChestPanel game;
  game.Show();
  // One day back is enough for every chest, since the longest cooldown, gold's 21600 s, is six
  // hours.
  EXPECT_EQ(game.StoredChests(), (Chests{{"chest_wood", "2026-06-14T10:00:00"},
                                         {"chest_silver", "2026-06-14T10:00:00"},
                                         {"chest_gold", "2026-06-14T10:00:00"}}));
  ASSERT_EQ(game.panel.arrChestAds.size(), 3u);
  for (size_t slot = 0; slot < 3; ++slot) EXPECT_FALSE(game.Blocked(slot)) << slot;
}

// An empty list (the debug reset stores ""), "[]", "null" or an unreadable one is rebuilt with every
// chest ready; an unreadable one is kept aside first.
TEST(ChestAds, AStoredListThatIsEmptyOrUnreadableIsRebuiltReady) {
  for (const char* stored : {"", "[]", "null", "{\"idChest\":1}", "[{\"idChest\":7}]"}) {
    SCOPED_TRACE(stored);
    ChestPanel game;
    game.profile.store.SetString(std::string(PrefsKey::PLAYER_CHEST_ADS), stored);
    game.Show();
    EXPECT_EQ(game.StoredChests().size(), 3u);
    for (size_t slot = 0; slot < 3; ++slot) EXPECT_FALSE(game.Blocked(slot)) << slot;
    // Only the last two strings contain idChest: an object where a list belongs, and an id that is
    // a number. They alone must leave a copy under the .corrupt key.
    const bool unreadable = std::string(stored).find("idChest") != std::string::npos;
    EXPECT_EQ(game.profile.store.HasKey(std::string(PrefsKey::PLAYER_CHEST_ADS) + ".corrupt"), unreadable);
  }
}

// Cooldowns come from the stored time of the last opening, in the one stored form; a time that
// cannot be read is no cooldown, and a time ahead of the clock (moved back) waits no longer than the
// cooldown itself.
TEST(ChestAds, TheCooldownLeftFollowsTheStoredOpeningTime) {
  struct Case {
    const char* lastTimeWatch;
    bool blocked;
    const char* countdown;
  };
  // Wood waits 30 minutes from the stored time: 09:50 gives 10:20, so 20:00 is left at 10:00,
  // while 09:29 ended at 09:59. A stored 11:00 would leave 90 minutes and is cut to 30:00.
  const Case cases[] = {
      {"2026-06-15T09:50:00", true, "20:00"},  // ten minutes ago
      {"2026-06-15T09:29:00", false, ""},      // the half hour has passed
      {"2026-06-15T11:00:00", true, "30:00"},  // an hour ahead: the clock was moved back
      {"2026-06-16T10:00:00", true, "30:00"},
      {"15/06/2026 09:50:00", false, ""},      // another form: unreadable
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastTimeWatch);
    ChestPanel game;
    game.StoreChests({{"chest_wood", c.lastTimeWatch}});
    game.Show();
    EXPECT_EQ(game.Blocked(0), c.blocked);
    if (c.blocked) {
      EXPECT_EQ(game.Countdown(0), c.countdown);
    }
  }
}

TEST(ChestAds, ACooldownCountsDownWithFrameTimeAndFreesTheChestAtTheEnd) {
  ChestPanel game;
  // Opened at 09:31:02, wood is ready at 10:01:02, which is 62 s after the fixture's 10:00:00.
  game.StoreChests({{"chest_wood", "2026-06-15T09:31:02"}});  // 62 s left
  game.Show();
  ASSERT_TRUE(game.Blocked(0));
  EXPECT_EQ(game.Countdown(0), "01:02");
  game.Frames(3, 1.0f);
  EXPECT_EQ(game.Countdown(0), "00:59");
  // Sixty more seconds outlast the 59 left, so the block is lifted by the countdown itself, with
  // no reopening.
  game.Frames(60, 1.0f);
  EXPECT_FALSE(game.Blocked(0));
}

TEST(ChestAds, StoredChestsAreMatchedByIdAddingMissingOnesAndKeepingUnknownIdsAside) {
  ChestPanel game;
  // The stored order differs from the panel's on purpose of the check: slots stay wood, silver,
  // gold, whatever the list's order, and the retired chest gets no slot.
  game.StoreChests({{"chest_gold", "2026-06-15T09:50:00"},
                    {"chest_retired", "2026-06-15T09:59:00"},
                    {"chest_wood", "2026-06-15T09:00:00"}});
  game.Show();
  EXPECT_FALSE(game.Blocked(0)) << "wood was opened an hour ago";
  EXPECT_FALSE(game.Blocked(1)) << "silver was never stored";
  ASSERT_TRUE(game.Blocked(2));
  EXPECT_EQ(game.Countdown(2), "350:00") << "gold: six hours less ten minutes";
  // The stored entries keep their order and times, the retired one included, and silver is
  // appended at the end as opened a day ago.
  EXPECT_EQ(game.StoredChests(), (Chests{{"chest_gold", "2026-06-15T09:50:00"},
                                         {"chest_retired", "2026-06-15T09:59:00"},
                                         {"chest_wood", "2026-06-15T09:00:00"},
                                         {"chest_silver", "2026-06-14T10:00:00"}}));
}

TEST(ChestAds, OpeningForAWatchedAdvertisementPaysStampsAndShowsTheChest) {
  ChestPanel game;
  game.Show();
  // The balances are taken before the tap because the rewards are paid during it.
  const int32_t gold = game.Gold();
  const int32_t boosters = game.AllBoosters();
  const int32_t frags = game.AllFrags();

  game.Tap(kPanel + "/Chests/Chest0/Open");
  EXPECT_TRUE(game.Blocked(0));
  // Only the minutes are compared, because a little time has already run off the countdown by the
  // time the tap returns.
  EXPECT_EQ(game.Countdown(0).substr(0, 3), "29:") << "the countdown started from the full half hour";
  EXPECT_GE(game.Gold() - gold, 300);
  EXPECT_LT(game.Gold() - gold, 600);
  EXPECT_EQ(game.AllBoosters() - boosters, 1);
  EXPECT_EQ(game.AllFrags() - frags, 2);
  EXPECT_EQ(game.StoredChests()[0], (DataPlayerChestAds{"chest_wood", "2026-06-15T10:00:00"}));
  EXPECT_EQ(game.StoredChests()[1].lastTimeWatch, "2026-06-14T10:00:00") << "the others are untouched";

  ASSERT_TRUE(game.Active(kPanel + "/RewardChest"));
  ASSERT_EQ(game.panel.listPrice.size(), 3u);
  // The popup's third entry is the gold, and it must show the very amount paid, which varies from
  // 300 up to but not including 600.
  EXPECT_EQ(game.panel.listPrice[2].price, game.Gold() - gold);
  EXPECT_EQ(game.panel.popupRewardChestAds->posContain->childCount(), 0u) << "they come out of the opened chest";
  game.Frames(30);  // 1.5 s: the chest has opened
  EXPECT_EQ(game.panel.popupRewardChestAds->posContain->childCount(), 3u);
  // At 30 frames of 0.05 s the popup is about 1.5 s old and still ignores Close; the 12 frames
  // that follow add 0.6 s and take it past the two seconds.
  game.Tap(kPanel + "/RewardChest/Close");
  EXPECT_TRUE(game.Active(kPanel + "/RewardChest")) << "locked for two seconds";
  game.Frames(12);
  game.Tap(kPanel + "/RewardChest/Close");
  EXPECT_FALSE(game.Active(kPanel + "/RewardChest"));

  game.Show();
  EXPECT_TRUE(game.Blocked(0)) << "reopened, the cooldown comes from the stored time";
  // The time was stamped at 10:00:00, so the missing three seconds are the frames and taps since
  // then. A countdown started afresh would read 30:00.
  EXPECT_EQ(game.Countdown(0), "29:57");
}

TEST(ChestAds, WithoutAWatchedAdvertisementNothingIsGivenOrStored) {
  // Both failures must leave the profile alone, but only a missing advertisement brings up the
  // alert; one broken off early ends silently.
  for (bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "not watched to the end" : "none loaded");
    ChestPanel game;
    game.ads->loaded = loaded;
    game.ads->watches = false;
    game.Show();
    const Chests stored = game.StoredChests();
    const int32_t gold = game.Gold();
    game.Tap(kPanel + "/Chests/Chest0/Open");
    EXPECT_EQ(AlertPopupUI::Instance()->IsShown(), !loaded);
    EXPECT_TRUE(game.Blocked(0)) << "the panel's countdown runs until it is reopened";
    EXPECT_EQ(game.Gold(), gold);
    EXPECT_EQ(game.StoredChests(), stored);
    EXPECT_FALSE(game.Active(kPanel + "/RewardChest"));
    // Nothing was stamped, so wood still counts as opened a day ago and the reopened panel frees
    // it.
    game.Show();
    EXPECT_FALSE(game.Blocked(0));
  }
}

TEST(ChestAds, TheDetailShowsTheChestAndOpeningThereRestartsThePanelsChestToo) {
  ChestPanel game;
  game.StoreChests({{"chest_wood", "2026-06-15T09:50:00"}});
  game.Show();
  game.Tap(kPanel + "/Chests/Chest0/Detail");
  ASSERT_TRUE(game.Active(kPanel + "/Detail/Window/Content/Chest"));
  EXPECT_TRUE(game.Active(kPanel + "/Detail/Window/Content/Chest/Block")) << "the detail shows the same countdown";
  game.Tap(kPanel + "/Detail/Window/Back");

  // Silver was not in the stored list, so it was added as ready and its detail shows no block,
  // unlike wood's above.
  game.Tap(kPanel + "/Chests/Chest1/Detail");
  ASSERT_FALSE(game.Active(kPanel + "/Detail/Window/Content/Chest/Block"));
  const int32_t gold = game.Gold();
  game.Tap(kPanel + "/Detail/Window/Content/Chest/Open");
  EXPECT_FALSE(game.Active(kPanel + "/Detail")) << "the detail gives way to the opening";
  EXPECT_TRUE(game.Blocked(1));
  EXPECT_EQ(game.Countdown(1).substr(0, 4), "119:") << "silver restarts its two hours";
  EXPECT_GT(game.Gold(), gold);
  // Index 1 is silver because the list held only wood and the missing chests were appended after
  // it.
  EXPECT_EQ(game.StoredChests()[1], (DataPlayerChestAds{"chest_silver", "2026-06-15T10:00:00"}));
}

// The lid is a plank of its own: through every animation it must stay on the chest (not float
// above it), the shut chests keep it closed, and the opened chest of the reward popup keeps it open.
TEST(ChestAdsLook, TheLidRestsOnTheChestAndStaysOpenOnlyInTheRewardPopup) {
  struct Case {
    const char* skeleton;
    std::shared_ptr<const Engine::SkeletonData> data;
    bool idleOpen;
  };
  const Case cases[] = {{"list", ChestAdsSkeleton(), false}, {"reward popup", ChestAdsOpenedSkeleton(), true}};
  for (const Case& c : cases) {
    const int lid = c.data->FindBone("lid");
    // The index is cast to an unsigned type below, so a negative answer for a missing bone has to
    // stop the test here.
    ASSERT_GE(lid, 0);
    for (const char* name : {"Chest Pop", "Chest Idle", "Chest Open"}) {
      SCOPED_TRACE(std::string(c.skeleton) + " " + name);
      const Engine::AnimationData* animation = c.data->FindAnimation(name);
      ASSERT_NE(animation, nullptr);
      Engine::Skeleton skeleton(c.data);
      // A new skeleton and state for each animation keep the pose of the previous one from leaking
      // into the samples.
      Engine::AnimationState state(c.data);
      state.SetAnimation(0, name, false);
      Engine::Skeleton::BonePose pose;
      // Each pass applies the pose before moving time on, so the start at 0 is checked too. After
      // the loop `pose` holds the last sample, which the rotation checks below take as the
      // animation's end.
      for (float t = 0; t <= animation->duration; t += 0.05f) {
        state.Apply(skeleton);
        pose = skeleton.bones()[static_cast<size_t>(lid)];
        // The chest's drawn rim is about 0.43 above its centre: a plank centred higher floats.
        EXPECT_LT(pose.position.y, 0.43f) << "at " << t;
        EXPECT_GE(pose.position.y, 0.2f) << "at " << t;
        EXPECT_LE(std::abs(pose.position.x), 0.1f) << "at " << t;
        state.Update(0.05f);
      }
      if (std::string(name) == "Chest Open") {
        EXPECT_GT(pose.rotation, 0) << "an opened chest ends with its lid tipped back";
      } else if (std::string(name) == "Chest Idle") {
        EXPECT_EQ(pose.rotation > 0, c.idleOpen);
      }
    }
  }
}

}  // namespace
}  // namespace Vexlar::Testing
