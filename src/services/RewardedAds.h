#pragma once

#include <functional>
#include <memory>

namespace Vexlar {

// The rewarded advertisement: whether one is ready, and showing one, calling `onWatched` only when
// the player watched it to the end. The game ships without an advertising service; a platform
// build installs one, tests install a fake.
class IRewardedAds {
 public:
  virtual ~IRewardedAds() = default;
  virtual bool IsRewardedLoaded() const = 0;
  virtual void ShowRewarded(std::function<void()> onWatched) = 0;
  // Asked once when the game starts: check the service and start loading advertisements.
  virtual void CheckAndLoad() {}
};

// What runs while nothing is installed: never loaded, shows nothing, and says so in the log.
class NoRewardedAds : public IRewardedAds {
 public:
  bool IsRewardedLoaded() const override;
  void ShowRewarded(std::function<void()> onWatched) override;
  void CheckAndLoad() override;
};

// The process-wide service. Install(nullptr) puts the default back.
namespace RewardedAds {
IRewardedAds& Current();
void Install(std::shared_ptr<IRewardedAds> service);
}  // namespace RewardedAds

}  // namespace Vexlar
