#include "services/ads/MobileAdsNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/Runtime.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneManager.h"
#include "services/DebugCustom.h"
#include "services/ads/AdStandIn.h"

namespace Vexlar {

namespace {

void Notify(const std::function<void()>& hook) {
  if (hook) hook();
}

void Notify(const std::function<void(const std::string&)>& hook, const std::string& text) {
  if (hook) hook(text);
}

const char* Kind(AdFormat format) { return format == AdFormat::Rewarded ? "reward" : "inter"; }

}  // namespace

void MobileAdsNetwork::Init() {
  AdStandIn* network = AdStandIn::Instance();
  if (network == nullptr) {
    DebugCustom::LogError("MobileAdsNetwork: no advertising network is running; advertisements stay off");
    return;
  }
  // The stand-in reports every event from its own frame, on the main thread, as asked here.
  Engine::Ref<MobileAdsNetwork> self(this);
  // The callback holds a Ref rather than `this`, so an answer that comes after the component is
  // gone changes nothing.
  network->Initialize([self] {
    if (MobileAdsNetwork* ads = self.Get()) {
      ads->isInit = true;
      DebugCustom::Log("MobileAdsNetwork: initialisation complete");
    }
  });
}

std::shared_ptr<StandInAd>& MobileAdsNetwork::Held(AdFormat format) {
  return format == AdFormat::Rewarded ? rewardedAd : interstitialAd;
}

uint64_t& MobileAdsNetwork::Pending(AdFormat format) {
  return format == AdFormat::Rewarded ? rewardLoad_ : interLoad_;
}

bool MobileAdsNetwork::IsReadyInter() const { return interstitialAd != nullptr && interstitialAd->CanShowAd(); }

bool MobileAdsNetwork::IsReadyReward() const { return rewardedAd != nullptr && rewardedAd->CanShowAd(); }

void MobileAdsNetwork::LoadInterstitial() { Load(AdFormat::Interstitial); }

void MobileAdsNetwork::LoadReward() { Load(AdFormat::Rewarded); }

void MobileAdsNetwork::Load(AdFormat format) {
  const std::string& unitId = format == AdFormat::Rewarded ? _adRewardUnitId : _adInterUnitId;
  // Returning before anything is touched leaves a held ad and a pending request as they were.
  if (unitId.empty()) return;
  std::shared_ptr<StandInAd>& held = Held(format);
  // The old ad goes before the new one is asked for, so the placement is not ready until OnLoaded
  // fills it.
  if (held != nullptr) held->Destroy();
  held = nullptr;
  // This load takes the place of a reload still waiting after a failure, which would otherwise
  // throw away what this one brings.
  timer.Remove(std::string("reload ") + Kind(format));
  Notify(OnAdRequest);
  // Counting starts at 1, which leaves 0 free to mean "none pending". If request 2 is asked while
  // 1 is waiting, answer 1 finds 2 pending and its ad is destroyed. The number must be stored
  // before the answer can come, as it does at once when no network runs.
  const uint64_t request = ++nextRequest_;
  Pending(format) = request;
  AdStandIn* network = AdStandIn::Instance();
  if (network == nullptr) {
    OnLoaded(format, request, nullptr, "no advertising network is running");
    return;
  }
  Engine::Ref<MobileAdsNetwork> self(this);
  network->Load(format, unitId, [self, format, request](std::shared_ptr<StandInAd> ad, const std::string& error) {
    if (MobileAdsNetwork* ads = self.Get()) {
      ads->OnLoaded(format, request, std::move(ad), error);
    } else if (ad != nullptr) {
      // With the component gone nobody else would take this ad.
      ad->Destroy();
    }
  });
}

void MobileAdsNetwork::OnLoaded(AdFormat format, uint64_t request, std::shared_ptr<StandInAd> ad,
                                const std::string& error) {
  if (Pending(format) != request) {
    // A newer load of the placement was asked meanwhile; only its answer counts.
    if (ad != nullptr) ad->Destroy();
    return;
  }
  // Cleared before the outcome is looked at, so the placement does not count as loading during the
  // wait for a reload.
  Pending(format) = 0;
  if (ad == nullptr || !error.empty()) {
    DebugCustom::LogError("MobileAdsNetwork: the {0} ad failed to load ({1}); trying again in {2} s", Kind(format),
                          error, kReloadDelay);
    if (ad != nullptr) ad->Destroy();
    // The name must match the one Load removes; it includes the kind, so the two placements'
    // reloads stay apart.
    timer.After(kReloadDelay, [this, format] { Load(format); }, false, std::string("reload ") + Kind(format));
    return;
  }
  Notify(OnLoadedAds);
  Engine::Ref<MobileAdsNetwork> self(this);
  ad->onShowFailed = [self, format](const std::string& why) {
    DebugCustom::LogError("MobileAdsNetwork: the {0} ad could not be shown ({1})", Kind(format), why);
    if (MobileAdsNetwork* ads = self.Get()) ads->OnShowFailed(format);
  };
  if (format == AdFormat::Rewarded) {
    ad->onClosed = [self] {
      if (MobileAdsNetwork* ads = self.Get()) ads->LoadReward();
    };
  } else {
    // Unlike the rewarded close, this one asks for no new load, and it needs no component, only a
    // current runtime.
    ad->onClosed = [] {
      DebugCustom::Log("Back to lobby");
      if (Engine::Runtime::HasCurrent()) Engine::Runtime::Current().scenes().LoadScene(kLobbyScene);
    };
  }
  Held(format) = std::move(ad);
}

void MobileAdsNetwork::ShowInter() {
  if (!IsReadyInter()) {
    DebugCustom::LogError("Interstitial ad is not ready yet.");
    return;
  }
  DebugCustom::Log("Showing interstitial ad.");
  interstitialAd->Show();
  Notify(OnAdsOpen, "open inter");
}

void MobileAdsNetwork::ShowReward(OnRewardedSuccess onRewardedSuccess) {
  if (!IsReadyReward()) return;
  // The grant belongs to this show: a later show, or a new advertisement loaded meanwhile, can
  // never run it, and the network calls it at most once.
  rewardedAd->Show([onRewardedSuccess = std::move(onRewardedSuccess)](const AdReward& reward) {
    DebugCustom::Log("Rewarded ad rewarded the user. Type: {0}, amount: {1}.", reward.type, reward.amount);
    if (onRewardedSuccess) onRewardedSuccess();
    Notify(OnAdsOpen, "open reward");
  });
}

void MobileAdsNetwork::OnShowFailed(AdFormat format) {
  const bool rewarded = format == AdFormat::Rewarded;
  Notify(OnAdLoadFail, rewarded ? "Load ad reward fail" : "Load ad inter fail");
  DebugCustom::LogError(rewarded ? "Load ad reward fail" : "Load adInter fail");
  ++retryCounting;
  float delay = 0;
  if (!retryTimes.empty()) {
    // The count was raised just above, so a first failure reads index 1 and waits 1 s, and a count
    // past the last index, 7, stays at 64 s. Both placements share the count, which goes back to 0
    // when a retry fires.
    const size_t at = std::min(static_cast<size_t>(retryCounting), retryTimes.size() - 1);
    delay = retryTimes[at];
  }
  timer.After(
      delay,
      [this, format] {
        retryCounting = 0;
        Load(format);
      },
      false, std::string("retry ") + Kind(format));
}

void MobileAdsNetwork::Update(float dt) { timer.Update(dt); }

}  // namespace Vexlar
