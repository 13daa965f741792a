#pragma once

#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "services/RewardedAds.h"
#include "services/ads/AdStandIn.h"

namespace Vexlar {

class AdsManager;

// The advertising services of one run, made at start-up and kept through every scene: the stand-in
// network in `mode`, the "AdsManager" object with its "MobileAdsNetwork" child, and the manager
// installed behind the rewarded-advertisement seam. Installing again in the same run keeps the live
// objects and only sets the mode.
AdsManager& InstallAdsServices(AdStandInMode mode = AdStandInMode::Normal);
// Puts the seam back to "no service" (at the end of a run).
void UninstallAdsServices();

// What the seam's callers reach: the live `AdsManager`, or nothing loaded while there is none.
class AdsManagerRewardedAds : public IRewardedAds {
 public:
  bool IsRewardedLoaded() const override;
  // Nothing when no video is ready; callers show the "no videos" alert themselves.
  void ShowRewarded(std::function<void()> onWatched) override;
  void CheckAndLoad() override;
};

// The script command `ads normal|fail|early-close` (the stand-in's behaviour from then on) and the
// dump's member "ads": the mode, which placements are loaded or loading, what shows, the
// failed-show counter and how many rewards the network reported.
void RegisterAdsTools();
nlohmann::json AdsDump();

}  // namespace Vexlar
