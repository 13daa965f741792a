#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "engine/object/Component.h"
#include "services/ads/IAdsNetwork.h"

namespace Vexlar {

class StandInAd;
enum class AdFormat;

// The game's advertising network over the stand-in network (`AdStandIn`). Each placement is empty,
// loading or held; a failed load tries again after `kReloadDelay` seconds for as long as the game
// runs; a failed show tries a new load after `retryTimes[retryCounting]` seconds. A rewarded video
// pays through the callback given to the show that put it on screen, and only when the network
// reports the reward; its close loads the next one. An interstitial's close goes back to the lobby.
class MobileAdsNetwork : public Engine::Component, public IAdsNetwork {
 public:
  static constexpr float kReloadDelay = 5;
  static constexpr const char* kLobbyScene = "Game/Scenes/LobbyNew";

  // Placement identifiers: the network's configuration. An empty one is never loaded.
  std::string _adBannerUnitId = "vexlar-standin-banner";
  std::string _adInterUnitId = "vexlar-standin-interstitial";
  std::string _adRewardUnitId = "vexlar-standin-rewarded";

  std::shared_ptr<StandInAd> interstitialAd;
  std::shared_ptr<StandInAd> rewardedAd;
  // Advanced by this component's frames (game time), so a retry pending dies with it.
  Timer timer;
  std::vector<float> retryTimes{0.1f, 1, 2, 4, 8, 16, 32, 64};
  int32_t retryCounting = 0;
  bool isInit = false;

  // Analytics notifications; unset until the analytics service joins them.
  static inline std::function<void()> OnAdRequest;
  static inline std::function<void()> OnLoadedAds;
  static inline std::function<void(const std::string&)> OnAdLoadFail;
  static inline std::function<void(const std::string&)> OnAdsOpen;

  void Init() override;
  bool IsInit() const { return isInit; }
  bool IsReadyInter() const override;
  bool IsReadyReward() const override;
  void LoadInterstitial() override;
  void ShowInter() override;
  void LoadReward() override;
  void ShowReward(OnRewardedSuccess onRewardedSuccess) override;

  // A load asked and not answered yet.
  bool IsLoadingInter() const { return interLoad_ != 0; }
  bool IsLoadingReward() const { return rewardLoad_ != 0; }

  void Update(float dt) override;

 private:
  void Load(AdFormat format);
  void OnLoaded(AdFormat format, uint64_t request, std::shared_ptr<StandInAd> ad, const std::string& error);
  void OnShowFailed(AdFormat format);
  std::shared_ptr<StandInAd>& Held(AdFormat format);
  uint64_t& Pending(AdFormat format);

  // The request whose answer counts, per placement (0: none); an answer to an older one is dropped.
  uint64_t interLoad_ = 0;
  uint64_t rewardLoad_ = 0;
  uint64_t nextRequest_ = 0;
};

}  // namespace Vexlar
