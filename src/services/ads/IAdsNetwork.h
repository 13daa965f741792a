#pragma once

#include <functional>

namespace Vexlar {

// What `AdsManager` asks of an advertising network: start it, load and show the two full-screen
// kinds. Every answer and callback comes on the main thread, between frames' updates.
class IAdsNetwork {
 public:
  using OnRewardedSuccess = std::function<void()>;

  virtual ~IAdsNetwork() = default;
  virtual void Init() = 0;
  virtual bool IsReadyInter() const = 0;
  virtual bool IsReadyReward() const = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInter() = 0;
  virtual void LoadReward() = 0;
  // Runs `onRewardedSuccess` only when the network reports the reward earned; nothing at all when
  // no rewarded video is ready.
  virtual void ShowReward(OnRewardedSuccess onRewardedSuccess) = 0;
};

}  // namespace Vexlar
