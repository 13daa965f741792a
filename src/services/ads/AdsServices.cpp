/*
 * Wires the advertising pieces together: the simulated network, the manager with its network
 * child, and an adapter that serves the game's rewarded-ad interface through the manager. It also
 * registers a script command that switches the simulation's mode and a dump section that reports
 * the current state. The adapter and the dump look the instances up on each use and hold no
 * pointers, so they cope with a manager that is gone.
 */
#include "services/ads/AdsServices.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/script/Dump.h"
#include "engine/script/ScriptRunner.h"
#include "services/DebugCustom.h"
#include "services/ads/AdsManager.h"
#include "services/ads/MobileAdsNetwork.h"

namespace Vexlar {

namespace {

using Args = std::vector<std::string>;

constexpr const char* kUsage = "usage: ads normal|fail|early-close";

MobileAdsNetwork* Network() {
  AdsManager* manager = AdsManager::Instance();
  if (manager == nullptr) return nullptr;
  // Null when the manager has no network or carries one of another type; the dump then reports its
  // defaults.
  return dynamic_cast<MobileAdsNetwork*>(manager->adsNetwork());
}

Engine::ScriptRunner::Command AdsCommand() {
  return {[](const Args& args) -> std::optional<std::string> {
            // Takes exactly one known mode word; anything else gives the usage text. The step
            // below dereferences the parsed mode without a test and relies on this check.
            if (args.size() != 1 || !ParseAdStandInMode(args[0])) return std::string(kUsage);
            return std::nullopt;
          },
          [](Engine::ScriptHost&, const Args& args) {
            AdStandIn::SetMode(*ParseAdStandInMode(args[0]));
            return Engine::ScriptStep::Next();
          }};
}

nlohmann::json Placement(bool loaded, bool loading) { return {{"loaded", loaded}, {"loading", loading}}; }

}  // namespace

AdsManager& InstallAdsServices(AdStandInMode mode) {
  AdStandIn::SetMode(mode);
  BuildAdStandIn();
  RewardedAds::Install(std::make_shared<AdsManagerRewardedAds>());
  // The instances are weak references: those of an earlier run read empty once its objects went.
  if (AdsManager* live = AdsManager::Instance()) return *live;

  AdsManager* made = nullptr;
  {
    // The network is on its child before the manager wakes and looks for it.
    Engine::Runtime::ConstructionScope scope;
    Engine::GameObject& root = Engine::GameObject::Create("AdsManager");
    Engine::GameObject::Create("MobileAdsNetwork", &root).AddComponent<MobileAdsNetwork>();
    // The manager searches for its network once, in Awake. Adding the child after the scope has
    // closed would leave it without one for good.
    made = &root.AddComponent<AdsManager>();
  }
  return *made;
}

void UninstallAdsServices() { RewardedAds::Install(nullptr); }

bool AdsManagerRewardedAds::IsRewardedLoaded() const {
  AdsManager* manager = AdsManager::Instance();
  return manager != nullptr && manager->IsLoadedReward();
}

void AdsManagerRewardedAds::ShowRewarded(std::function<void()> onWatched) {
  AdsManager* manager = AdsManager::Instance();
  if (manager == nullptr) {
    DebugCustom::Log("RewardedAds: the advertising service is gone; nothing is shown");
    // onWatched is dropped without being called, so no reward is granted.
    return;
  }
  manager->ShowRewardAd(std::move(onWatched));
}

void AdsManagerRewardedAds::CheckAndLoad() {
  if (AdsManager* manager = AdsManager::Instance()) manager->CheckLoadAds();
}

// Every key is written even when objects are missing, with false, 0 or "none" in place of live
// values, so the shape of the output stays the same.
nlohmann::json AdsDump() {
  nlohmann::json out = nlohmann::json::object();
  out["mode"] = std::string(AdStandInModeName(AdStandIn::Mode()));
  const MobileAdsNetwork* network = Network();
  out["initialised"] = network != nullptr && network->IsInit();
  out["rewarded"] =
      Placement(network != nullptr && network->IsReadyReward(), network != nullptr && network->IsLoadingReward());
  out["interstitial"] =
      Placement(network != nullptr && network->IsReadyInter(), network != nullptr && network->IsLoadingInter());
  out["retryCounting"] = network != nullptr ? network->retryCounting : 0;
  const AdStandIn* standIn = AdStandIn::Instance();
  std::optional<AdFormat> showing = standIn != nullptr ? standIn->ShowingFormat() : std::nullopt;
  out["showing"] = !showing ? "none" : *showing == AdFormat::Rewarded ? "rewarded" : "interstitial";
  out["rewardsReported"] = standIn != nullptr ? standIn->rewardsReported() : 0;
  return out;
}

void RegisterAdsTools() {
  Engine::ScriptRunner::RegisterCommand("ads", AdsCommand());
  // The lambda builds the section afresh on each call, so a dump shows the state at that moment,
  // not at registration.
  Engine::Dump::RegisterSection("ads", [](nlohmann::json& member) { member = AdsDump(); });
}

}  // namespace Vexlar
