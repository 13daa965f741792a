/*
 * Holds the process-wide rewarded-ad service in a function-local static that starts out as the
 * logging default, so Current() has an object to call even before any install. Installing null
 * builds a fresh default, which keeps the slot filled.
 */
#include "services/RewardedAds.h"

#include <utility>

#include "services/DebugCustom.h"

namespace Vexlar {

bool NoRewardedAds::IsRewardedLoaded() const {
  DebugCustom::Log("RewardedAds: no advertising service is present; no advertisement is loaded");
  return false;
}

void NoRewardedAds::ShowRewarded(std::function<void()> /*onWatched*/) {
  // Nothing is watched, so the reward never comes.
  DebugCustom::Log("RewardedAds: no advertising service is present; nothing is shown");
}

void NoRewardedAds::CheckAndLoad() {
  DebugCustom::Log("RewardedAds: no advertising service is installed; nothing is loaded");
}

namespace {

std::shared_ptr<IRewardedAds>& Installed() {
  static std::shared_ptr<IRewardedAds> service = std::make_shared<NoRewardedAds>();
  return service;
}

}  // namespace

namespace RewardedAds {

// The reference is borrowed: a later Install can free the object behind it, so look it up for each
// use.
IRewardedAds& Current() { return *Installed(); }

void Install(std::shared_ptr<IRewardedAds> service) {
  Installed() = service ? std::move(service) : std::make_shared<NoRewardedAds>();
}

}  // namespace RewardedAds

}  // namespace Vexlar
