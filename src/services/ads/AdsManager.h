#pragma once

#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "services/Singleton.h"
#include "services/ads/IAdsNetwork.h"

namespace Vexlar {

// The game's advertising service: whether a rewarded video or an interstitial is ready, loading
// them and showing them through the network found on its object or its children when it wakes.
// Persistent. A rewarded offer asks `PopupCannotLoadAdsReward()` first and, when it answers true,
// `ShowRewardAd` with the action that grants the bonus; the action runs only when the network
// reports the reward earned.
class AdsManager : public SingletonDD<AdsManager> {
 public:
  static constexpr const char* kNoVideos = "There are no videos available at the moment.\n Please try again later.";

  // The message box the player sees; the launcher joins it to the alert popup (services cannot see
  // the lobby). Unset, the message is only logged.
  static inline std::function<void(const std::string&)> showAlert;

  // The network, or null when none was found (or it is gone).
  IAdsNetwork* adsNetwork() const;

  void Awake() override;
  void Start() override;

  void CheckLoadAds();
  bool IsLoadedReward() const;
  bool IsLoadedInter() const;
  bool CheckRewardEndGame() const { return IsLoadedReward(); }
  bool CheckHasAdInter() const { return IsLoadedInter(); }
  void LoadRewardAd();
  void LoadInterstitial();
  // True when a rewarded video is ready; otherwise shows the "no videos" alert and answers false.
  bool PopupCannotLoadAdsReward();
  void ShowRewardAd(IAdsNetwork::OnRewardedSuccess onRewardSuccess);
  void ShowInterstitialAd();

 private:
  // The component that carries the network, so a destroyed one is never called.
  Engine::Ref<Engine::Component> networkHost_;
  IAdsNetwork* network_ = nullptr;
};

}  // namespace Vexlar
