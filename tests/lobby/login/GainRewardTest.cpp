/*
 * Checks how the reward popup spends its time: icons come one after another, a cover holds off
 * closing for the first second, and closing cancels what has not appeared yet. Each test opens the
 * popup with a list of prices, runs a number of frames and reads back the names of the active
 * icons. Time moves only through Frames and Tap, so the frame counts are the schedule, and an
 * extra Tap shifts the checks after it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/result/PopupResult.h"
#include "engine/ui/Graphic.h"
#include "lobby/login/LoginFixture.h"
#include "lobby/login/PopupGainReward.h"

namespace Vexlar::Testing {
namespace {

// The popup built on the lobby canvas, with 0.25 s between icons and closing blocked for 1 s; the
// frames are 0.05 s long.
struct GainPopup : LoginFixture {
  GainPopup() : popup(BuildPopupGainReward(*canvas)) { popup.catalogue = &catalogue(); }

  // Looks at each icon's own active flag, not its parents', so an empty result after closing means
  // the icons themselves are gone or off, not merely hidden with the popup.
  std::vector<std::string> Icons() const {
    std::vector<std::string> names;
    for (const auto& child : popup.posContainReward->children())
      if (child->activeSelf()) names.push_back(child->name());
    return names;
  }
  std::vector<PriceData> ThreeRewards() const {
    PriceData booster(2, Currency::ITEM);
    booster.item = catalogue().itemData.Data.front();
    PriceData frags(5, Currency::FRAG);
    frags.bbFrag = catalogue().babyBossData.Data.front();
    return {PriceData(300, Currency::GOLD), booster, frags};
  }

  PopupGainReward& popup;
};

using Names = std::vector<std::string>;

TEST(GainReward, ShowsEachRewardInTurnAndBlocksClosingUntilItsDelay) {
  GainPopup game;
  game.popup.OpenPopup(game.ThreeRewards());
  EXPECT_TRUE(game.Active("LobbyCanvas/PopupGainReward"));
  EXPECT_TRUE(game.Icons().empty()) << "nothing shows at once";

  // The checks fall 0.05 s after the icons are due at 0.25, 0.50 and 0.75 s, so rounding in the
  // summed steps cannot decide them.
  game.Frames(6);  // 0.30 s
  EXPECT_EQ(game.Icons(), Names{"Reward0"});
  game.Frames(5);  // 0.55 s
  EXPECT_EQ(game.Icons(), (Names{"Reward0", "Reward1"}));
  game.Frames(5);  // 0.80 s
  EXPECT_EQ(game.Icons(), (Names{"Reward0", "Reward1", "Reward2"}));
  const auto* gold = game.popup.posContainReward->Child(0)->GetComponent<RewardEndGame>();
  EXPECT_EQ(gold->textQuantity->text, "300");

  game.Tap("LobbyCanvas/PopupGainReward/Window/Close");
  EXPECT_TRUE(game.popup.IsOpen()) << "the cover takes the press for the first second";
  // The press above ran a frame of its own: 0.80 + 0.05 + 4 x 0.05 = 1.05 s.
  game.Frames(4);  // past 1 s
  EXPECT_FALSE(game.Active("LobbyCanvas/PopupGainReward/Window/BlockClose"));
  game.Tap("LobbyCanvas/PopupGainReward/Window/Close");
  EXPECT_FALSE(game.popup.IsOpen());
  EXPECT_TRUE(game.Icons().empty()) << "closing takes the icons away";
}

TEST(GainReward, ASecondOpenWhileShownIsIgnoredAndAReopenStartsAfresh) {
  GainPopup game;
  game.popup.OpenPopup(game.ThreeRewards());
  game.Frames(6);
  game.popup.OpenPopup({PriceData(9, Currency::GOLD)});
  game.Frames(20);
  EXPECT_EQ(game.Icons().size(), 3u) << "the first list runs on, the second is dropped";

  game.popup.ClosePopup();
  game.popup.OpenPopup({PriceData(9, Currency::GOLD)});
  EXPECT_TRUE(game.Active("LobbyCanvas/PopupGainReward/Window/BlockClose"));
  game.Frames(6);
  ASSERT_EQ(game.Icons(), Names{"Reward0"});
  // Reads the last child, so inactive children left ahead of the new icon would not matter.
  EXPECT_EQ(game.popup.posContainReward->Child(game.popup.posContainReward->childCount() - 1)
                ->GetComponent<RewardEndGame>()
                ->textQuantity->text,
            "9");
}

TEST(GainReward, ClosingBeforeTheIconsCameLeavesNoneToAppearLater) {
  GainPopup game;
  game.popup.OpenPopup(game.ThreeRewards());
  // 0.10 s is before the first icon is due, and the 1.5 s after closing would cover all three.
  game.Frames(2);
  game.popup.ClosePopup();
  game.Frames(30);
  EXPECT_TRUE(game.Icons().empty());
  EXPECT_FALSE(game.popup.IsOpen());
}

TEST(GainReward, ARewardWhoseRecordIsMissingIsNotShown) {
  GainPopup game;
  PriceData unknownBooster(1, Currency::ITEM);
  unknownBooster.itemId = "item_that_is_gone";
  PriceData unknownCompanion(1, Currency::FRAG);
  unknownCompanion.bbFragId = "bb_that_is_gone";
  game.popup.OpenPopup({unknownBooster, PriceData(50, Currency::GOLD), unknownCompanion});
  game.Frames(20);
  // The gold is second in the list yet is named Reward0: the number counts icons shown, not places
  // in the list.
  ASSERT_EQ(game.Icons(), Names{"Reward0"});
  EXPECT_EQ(game.popup.posContainReward->Child(0)->GetComponent<RewardEndGame>()->textQuantity->text, "50");
}

}  // namespace
}  // namespace Vexlar::Testing
