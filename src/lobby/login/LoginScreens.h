#pragma once

namespace Engine {
class GameObject;
}

namespace Vexlar {

class BasePopup;

// The daily login reward popup ("dailyrewards", a Popup2DailyRewards) covering `parent`, hidden: the
// window with "Close", the cells "Day1".."Day7" (each with "DayText", "Rewards" and "Claimed"),
// "Claim" and "Double" under their covers "ClaimCover" and "DoubleCover", and its own
// "PopupGainReward" showing what a claim gave.
BasePopup& BuildPopup2DailyRewards(Engine::GameObject& parent);

// The advertisement chests' panel ("chestads", a PopupChestAds) covering `parent`, hidden: the window
// with "Close" and "Chests" ("Chest0".."ChestN", made when shown, each with "Open", its cover "Block"
// and its countdown "Block/Time", and "Detail"), the detail popup "Detail" ("Window/Content/Chest"
// with the same buttons, and "Window/Back") and the opening popup "RewardChest" ("Rewards", "Close"
// under "LockClose").
BasePopup& BuildPopupChestAds(Engine::GameObject& parent);

}  // namespace Vexlar
