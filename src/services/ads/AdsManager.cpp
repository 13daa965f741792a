/*
 * Finds an advertising network in its own object tree on waking, initializes it in Start and
 * forwards the game's requests to it. Each request fetches the network through adsNetwork(), so
 * without one the queries answer false and the load and show calls do nothing.
 */
#include "services/ads/AdsManager.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "services/DebugCustom.h"

namespace Vexlar {

// network_ is a raw pointer that is never cleared; the weak networkHost_ reads empty once the
// component is destroyed, and that keeps the stale pointer from being used.
IAdsNetwork* AdsManager::adsNetwork() const { return networkHost_.Get() != nullptr ? network_ : nullptr; }

void AdsManager::Awake() {
  SingletonDD<AdsManager>::Awake();
  if (Instance() != this) return;
  gameObject().Walk([this](Engine::GameObject& object) {
    if (network_ != nullptr) return false;
    for (const auto& component : object.components()) {
      // The interface is looked for on each component by dynamic_cast, so any network type will
      // do. The first match wins and later ones are ignored.
      if (auto* network = dynamic_cast<IAdsNetwork*>(component.get())) {
        network_ = network;
        networkHost_ = component.get();
        return false;
      }
    }
    return network_ == nullptr;
  });
  if (network_ == nullptr)
    DebugCustom::LogError("AdsManager: no advertising network on its object; advertisements stay off");
}

void AdsManager::Start() {
  if (IAdsNetwork* network = adsNetwork()) network->Init();
}

void AdsManager::CheckLoadAds() {
  DebugCustom::Log("Open app start load ads");
  IAdsNetwork* network = adsNetwork();
  if (network == nullptr) return;
  // Each kind is requested only when it is not ready, so repeated calls keep what is already
  // loaded.
  if (!network->IsReadyReward()) network->LoadReward();
  if (!network->IsReadyInter()) network->LoadInterstitial();
}

bool AdsManager::IsLoadedReward() const {
  IAdsNetwork* network = adsNetwork();
  return network != nullptr && network->IsReadyReward();
}

bool AdsManager::IsLoadedInter() const {
  IAdsNetwork* network = adsNetwork();
  return network != nullptr && network->IsReadyInter();
}

void AdsManager::LoadRewardAd() {
  if (IAdsNetwork* network = adsNetwork()) network->LoadReward();
}

void AdsManager::LoadInterstitial() {
  if (IAdsNetwork* network = adsNetwork()) network->LoadInterstitial();
}

bool AdsManager::PopupCannotLoadAdsReward() {
  if (IsLoadedReward()) return true;
  if (showAlert) {
    showAlert(kNoVideos);
  } else {
    DebugCustom::Log("Alert (no message widget yet): {0}", kNoVideos);
  }
  return false;
}

void AdsManager::ShowRewardAd(IAdsNetwork::OnRewardedSuccess onRewardSuccess) {
  // With no network the callback is dropped unrun, so callers must not wait for an answer.
  if (IAdsNetwork* network = adsNetwork()) network->ShowReward(std::move(onRewardSuccess));
}

void AdsManager::ShowInterstitialAd() {
  if (IAdsNetwork* network = adsNetwork()) network->ShowInter();
}

}  // namespace Vexlar
