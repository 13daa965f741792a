#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "combat/boosters/BoosterInGame.h"
#include "engine/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "services/RewardedAds.h"
#include "services/ads/AdStandIn.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsServices.h"
#include "services/ads/MobileAdsNetwork.h"

namespace Vexlar {
namespace {

using Engine::GameObject;

constexpr float kFrame = 1.0f / 60;

// The advertising services of a run in an empty scene, with every analytics notification, alert and
// grant written down in order as it happens.
class Ads : public ::testing::Test {
 protected:
  // The hooks are set before the services are installed, so a notification raised during
  // installation would be recorded too. "LobbyNew" is registered because closing an interstitial
  // loads that scene.
  Ads() {
    rt.scenes().Register("Test", [](Engine::Scene&) { GameObject::Create("Screen"); });
    rt.scenes().Register("LobbyNew", [](Engine::Scene&) { GameObject::Create("Lobby"); });
    rt.scenes().LoadScene("Test");
    MobileAdsNetwork::OnAdRequest = [this] { events.push_back("request"); };
    MobileAdsNetwork::OnLoadedAds = [this] { events.push_back("loaded"); };
    MobileAdsNetwork::OnAdLoadFail = [this](const std::string& text) { events.push_back(text); };
    MobileAdsNetwork::OnAdsOpen = [this](const std::string& text) { events.push_back(text); };
    AdsManager::showAlert = [this](const std::string& text) { alerts.push_back(text); };
    manager = &InstallAdsServices();
    network = dynamic_cast<MobileAdsNetwork*>(manager->adsNetwork());
    Frames(2);
  }
  ~Ads() override {
    UninstallAdsServices();
    MobileAdsNetwork::OnAdRequest = nullptr;
    MobileAdsNetwork::OnLoadedAds = nullptr;
    MobileAdsNetwork::OnAdLoadFail = nullptr;
    MobileAdsNetwork::OnAdsOpen = nullptr;
    AdsManager::showAlert = nullptr;
    AdStandIn::SetMode(AdStandInMode::Normal);
  }

  // Frames one at a time, noting when the advertisement panel comes up and goes away.
  void Frames(int count) {
    // The panel is looked at after the frame has run, so anything a hook records during a frame
    // comes before the "panel up" or "panel down" of that same frame.
    for (int i = 0; i < count; ++i) {
      rt.Frame(kFrame);
      const bool shown = PanelShown();
      if (shown != panelWasShown_) events.push_back(shown ? "panel up" : "panel down");
      panelWasShown_ = shown;
    }
  }
  // Rounds to whole frames: 0.6 s gives 36 frames and 3.2 s gives 192.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  static bool PanelShown() { return GameObject::Find("AdStandIn/Panel", true) != nullptr; }
  // The flag makes the lookup pass over a hidden button. TapClose() looks without it and so finds
  // the button's place even while this returns false.
  static bool CloseShown() { return GameObject::Find("AdStandIn/Panel/Close", true) != nullptr; }
  // Presses and releases on the close button's place, as a finger would.
  void TapClose() {
    // The press and release go through the input router at the button's centre, so a hidden button
    // is tested as a player would meet it. The frame afterwards lets the result of the tap show up
    // in the events.
    GameObject* close = GameObject::Find("AdStandIn/Panel/Close");
    ASSERT_NE(close, nullptr);
    const Engine::Vec2 centre = close->GetComponent<Engine::RectTransform>()->WorldRect().Center();
    rt.input().Route({Engine::PointerEvent::Kind::Press, centre});
    rt.input().Route({Engine::PointerEvent::Kind::Release, centre});
    Frames(1);
  }
  // A load is answered about 0.5 s after it is asked for, so 0.6 s is enough. A failed ASSERT
  // leaves only this helper, and the calling test carries on.
  void LoadAndWait() {
    manager->CheckLoadAds();
    Seconds(0.6f);
    ASSERT_TRUE(manager->IsLoadedReward());
  }
  // Plays a rewarded video with a grant that notes itself, to its end, and closes it.
  void WatchToTheEnd(const std::string& grant, int& granted) {
    // The grant text is copied into the callback, but the counter is held by reference and must
    // outlive the show. The reward comes between about 2.5 s and 3.1 s, so after 3.2 s it has been
    // paid and the close button is up.
    manager->ShowRewardAd([this, grant, &granted] {
      ++granted;
      events.push_back(grant);
    });
    Seconds(3.2f);
    ASSERT_TRUE(CloseShown());
    TapClose();
  }
  int Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }

  // Declared first, so it is destroyed last, and it is still alive while the destructor uninstalls
  // the services.
  Engine::Runtime rt;
  // Neither pointer is owned by the fixture. The network is the manager's own, cast to the
  // concrete type so that tests can reach its unit id and retry counter.
  AdsManager* manager = nullptr;
  MobileAdsNetwork* network = nullptr;
  // Hook texts, grants and panel changes share this list, which is what lets a test check their
  // order against each other.
  std::vector<std::string> events;
  std::vector<std::string> alerts;

 private:
  // The panel state seen after the previous frame, so that only changes are recorded.
  bool panelWasShown_ = false;
};

TEST_F(Ads, LoadsBothPlacementsOnlyAfterTheNetworksDelay) {
  ASSERT_NE(network, nullptr);
  EXPECT_TRUE(network->IsInit());
  EXPECT_NE(dynamic_cast<AdsManagerRewardedAds*>(&RewardedAds::Current()), nullptr);
  Engine::LogCapture log;
  RewardedAds::Current().CheckAndLoad();  // the splash's call reaches the manager
  EXPECT_TRUE(log.Contains("Open app start load ads"));
  // Both requests, rewarded and interstitial, are raised within the call itself, before a single
  // frame has run.
  EXPECT_EQ(events, (std::vector<std::string>{"request", "request"}));
  Seconds(0.4f);
  EXPECT_FALSE(manager->IsLoadedReward());
  EXPECT_FALSE(manager->IsLoadedInter());
  EXPECT_FALSE(RewardedAds::Current().IsRewardedLoaded());
  EXPECT_TRUE(AdsDump()["rewarded"]["loading"].get<bool>());
  // Now 0.6 s after the request, which puts the answer between 0.4 s and 0.6 s.
  Seconds(0.2f);
  EXPECT_TRUE(manager->CheckRewardEndGame());
  EXPECT_TRUE(manager->CheckHasAdInter());
  EXPECT_TRUE(RewardedAds::Current().IsRewardedLoaded());
  EXPECT_EQ(events, (std::vector<std::string>{"request", "request", "loaded", "loaded"}));
  const nlohmann::json dump = AdsDump();
  EXPECT_EQ(dump["rewarded"], (nlohmann::json{{"loaded", true}, {"loading", false}}));
  EXPECT_EQ(dump["mode"], "normal");
  EXPECT_EQ(dump["showing"], "none");

  // Asking again while both are held loads nothing new.
  manager->CheckLoadAds();
  EXPECT_EQ(Count("request"), 2);
}

TEST_F(Ads, ARewardedVideoOpensPaysOnceThenClosesAndTheNextOneLoads) {
  LoadAndWait();
  events.clear();
  int granted = 0;
  manager->ShowRewardAd([&] {
    ++granted;
    events.push_back("grant");
  });
  Frames(1);
  EXPECT_EQ(AdsDump()["showing"], "rewarded");
  // Nothing is ready while it shows, so a second offer shows nothing more.
  EXPECT_FALSE(manager->IsLoadedReward());
  Seconds(2.5f);
  EXPECT_EQ(granted, 0);
  EXPECT_FALSE(CloseShown());
  TapClose();  // where the button will be: nothing there yet
  EXPECT_TRUE(PanelShown());
  Seconds(0.6f);
  EXPECT_EQ(granted, 1);
  EXPECT_TRUE(CloseShown());
  TapClose();
  // "open reward" follows the grant and is absent when a video is closed early, so it marks a paid
  // video rather than an opened panel. "request" precedes "panel down" because the tap asks for
  // the next video before the panel is looked at again.
  EXPECT_EQ(events, (std::vector<std::string>{"panel up", "grant", "open reward", "request", "panel down"}));
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(AdStandIn::Instance()->rewardsReported(), 1);
  Seconds(0.6f);
  EXPECT_TRUE(manager->IsLoadedReward());
}

TEST_F(Ads, EachGrantBelongsToTheShowItWasGivenTo) {
  LoadAndWait();
  int first = 0;
  int second = 0;
  WatchToTheEnd("first", first);
  Seconds(0.6f);
  WatchToTheEnd("second", second);
  // Had the first callback stayed attached to the network, the second video would have raised this
  // counter to 2.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Count("open reward"), 2);
}

TEST_F(Ads, ClosingEarlyPaysNothingAndLoadsTheNextVideo) {
  LoadAndWait();
  // Set after the load, so that only the show runs in this mode. The panel then closes without a
  // tap, and the 5 s also cover the loading of the next video.
  AdStandIn::SetMode(AdStandInMode::EarlyClose);
  events.clear();
  int granted = 0;
  manager->ShowRewardAd([&] { ++granted; });
  Seconds(5);
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"panel up", "request", "panel down", "loaded"}));
  EXPECT_TRUE(manager->IsLoadedReward());
  EXPECT_EQ(AdsDump()["mode"], "early-close");
}

TEST_F(Ads, AnOfferWithNoVideoReadyShowsTheAlertAndNothingElse) {
  // The order matters: a loaded video stays loaded, so the empty case has to come first.
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "a video loaded" : "nothing loaded");
    if (loaded) LoadAndWait();
    alerts.clear();
    // The return value says that a video is ready: true with no alert, false with one.
    EXPECT_EQ(manager->PopupCannotLoadAdsReward(), loaded);
    const std::vector<std::string> expected =
        loaded ? std::vector<std::string>{}
               : std::vector<std::string>{"There are no videos available at the moment.\n Please try again later."};
    EXPECT_EQ(alerts, expected);
  }
}

TEST_F(Ads, ShowingWhileNothingIsReadyDoesNothing) {
  int granted = 0;
  Engine::LogCapture log;
  // The rewarded video is tried both through the manager and through the RewardedAds seam, as
  // neither way may show or pay without a loaded video.
  manager->ShowRewardAd([&] { ++granted; });
  RewardedAds::Current().ShowRewarded([&] { ++granted; });
  manager->ShowInterstitialAd();
  Seconds(5);
  EXPECT_EQ(granted, 0);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Interstitial ad is not ready yet."));
}

TEST_F(Ads, AFailedLoadTriesAgainEveryFiveSecondsUntilOneLoads) {
  AdStandIn::SetMode(AdStandInMode::Fail);
  // Without an interstitial unit only the rewarded placement makes requests, so the counts below
  // belong to one chain of retries.
  network->_adInterUnitId.clear();
  manager->CheckLoadAds();
  Seconds(0.6f);
  EXPECT_FALSE(manager->IsLoadedReward());
  EXPECT_EQ(Count("request"), 1);
  Seconds(4.8f);  // 5.4 s in: the retry is due 5 s after the failure at 0.5 s
  EXPECT_EQ(Count("request"), 1);
  Seconds(0.2f);
  EXPECT_EQ(Count("request"), 2);
  Seconds(0.6f);  // the second answer is a failure too
  EXPECT_FALSE(manager->IsLoadedReward());
  EXPECT_EQ(Count("loaded"), 0);
  AdStandIn::SetMode(AdStandInMode::Normal);
  // The second request went out at 5.5 s and failed at 6 s, so the third is due at 11 s and loads
  // at about 11.5 s. This wait ends at 11.8 s.
  Seconds(5.6f);
  EXPECT_EQ(Count("request"), 3);
  EXPECT_TRUE(manager->IsLoadedReward());
  // The failed loads are not failed shows.
  EXPECT_EQ(network->retryCounting, 0);
  EXPECT_EQ(Count("Load ad reward fail"), 0);
}

TEST_F(Ads, ALoadAskedWhileAReloadWaitsTakesItsPlace) {
  AdStandIn::SetMode(AdStandInMode::Fail);
  manager->LoadRewardAd();
  Seconds(0.6f);
  AdStandIn::SetMode(AdStandInMode::Normal);
  manager->LoadRewardAd();
  Seconds(0.6f);
  ASSERT_TRUE(manager->IsLoadedReward());
  // The reload the failure had set up would have thrown this video away.
  Seconds(6);
  EXPECT_EQ(Count("request"), 2);
  EXPECT_EQ(Count("loaded"), 1);
  EXPECT_TRUE(manager->IsLoadedReward());
}

TEST_F(Ads, AFailedShowCountsAndLoadsAgainAfterItsRetryTime) {
  manager->CheckLoadAds();
  Seconds(0.6f);
  ASSERT_TRUE(manager->IsLoadedInter());
  AdStandIn::SetMode(AdStandInMode::Fail);
  events.clear();
  manager->ShowInterstitialAd();
  Frames(1);
  // "open inter" is raised even though the show fails, whereas a failed rewarded show raises only
  // its failure text.
  EXPECT_EQ(events, (std::vector<std::string>{"open inter", "Load ad inter fail"}));
  EXPECT_EQ(network->retryCounting, 1);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(manager->IsLoadedInter());
  AdStandIn::SetMode(AdStandInMode::Normal);
  Seconds(0.9f);
  EXPECT_EQ(Count("request"), 0);
  Seconds(0.2f);  // 1 s after the failure: the counter back to 0 and a new load
  EXPECT_EQ(network->retryCounting, 0);
  EXPECT_EQ(Count("request"), 1);
  Seconds(0.6f);
  EXPECT_TRUE(manager->IsLoadedInter());
  // Only a closed interstitial leads to the lobby; after a failed show the scene stays as it was.
  EXPECT_EQ(rt.scenes().ActiveSceneName(), "Test");
}

TEST_F(Ads, ARunOfFailedShowsWaitsLongerEachTimeUpToTheLastRetryTime) {
  struct Case {
    int countBefore;
    float wait;
  };
  // The wait is 2 to the power of the count before the failure, with the power held at 6: count 1
  // gives 2 s, count 6 gives 64 s, and counts 7 and 30 still give 64 s.
  for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{6, 64}, Case{7, 64}, Case{30, 64}}) {
    SCOPED_TRACE(c.countBefore);
    manager->CheckLoadAds();
    Seconds(0.6f);
    ASSERT_TRUE(manager->IsLoadedReward());
    network->retryCounting = c.countBefore;
    AdStandIn::SetMode(AdStandInMode::Fail);
    events.clear();
    manager->ShowRewardAd([] { ADD_FAILURE() << "a failed show paid"; });
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"Load ad reward fail"});
    EXPECT_EQ(network->retryCounting, c.countBefore + 1);
    // Back to normal before the retry is due, so that the new load succeeds and the next case has
    // a video to show.
    AdStandIn::SetMode(AdStandInMode::Normal);
    Seconds(c.wait - 0.1f);
    EXPECT_EQ(Count("request"), 0);
    Seconds(0.2f);
    // The interstitial loaded in the first case is still held, so this one request is the rewarded
    // retry.
    EXPECT_EQ(Count("request"), 1);
    EXPECT_EQ(network->retryCounting, 0);
  }
}

TEST_F(Ads, WithNoInterstitialUnitNoInterstitialEverLoads) {
  network->_adInterUnitId.clear();
  manager->CheckLoadAds();
  manager->LoadInterstitial();
  Seconds(6);
  EXPECT_FALSE(manager->CheckHasAdInter());
  EXPECT_TRUE(manager->IsLoadedReward());
  // The single request is the rewarded one; without a unit id the interstitial does not even raise
  // the notification.
  EXPECT_EQ(Count("request"), 1);
}

TEST_F(Ads, AClosedInterstitialGoesBackToTheLobbyAndPaysNothing) {
  manager->CheckLoadAds();
  Seconds(0.6f);
  Engine::LogCapture log;
  events.clear();
  manager->ShowInterstitialAd();
  EXPECT_TRUE(log.Contains("Showing interstitial ad."));
  Seconds(3.2f);
  EXPECT_EQ(AdStandIn::Instance()->rewardsReported(), 0);
  TapClose();
  EXPECT_TRUE(log.Contains("Back to lobby"));
  EXPECT_EQ(rt.scenes().ActiveSceneName(), "LobbyNew");
  EXPECT_EQ(events, (std::vector<std::string>{"open inter", "panel up", "panel down"}));
  // The stand-in lives on across the load, and the next interstitial waits to be asked for.
  EXPECT_NE(AdStandIn::Instance(), nullptr);
  EXPECT_FALSE(manager->IsLoadedInter());
  EXPECT_EQ(Count("request"), 0);
}

TEST_F(Ads, TheSeamFallsBackToNothingOnceTheServicesAreGone) {
  LoadAndWait();
  EXPECT_TRUE(RewardedAds::Current().IsRewardedLoaded());
  int granted = 0;
  RewardedAds::Current().ShowRewarded([&] { ++granted; });
  Seconds(3.2f);
  EXPECT_EQ(granted, 1);
  TapClose();
  // Lets the next video load, so that the false result below comes from the missing manager and
  // not from an empty placement.
  Seconds(0.6f);
  // From here on the manager pointer must not be used. The services are still installed, so the
  // seam has to cope with a manager that is gone.
  GameObject::Destroy(&manager->gameObject());
  Frames(1);
  EXPECT_FALSE(RewardedAds::Current().IsRewardedLoaded());
  RewardedAds::Current().ShowRewarded([&] { ++granted; });
  Seconds(4);
  EXPECT_EQ(granted, 1);
  // The destructor uninstalls again, so a second call has to be harmless.
  UninstallAdsServices();
  EXPECT_NE(dynamic_cast<NoRewardedAds*>(&RewardedAds::Current()), nullptr);
}

// The battle's booster re-use over the real service: its overlay goes only when the stand-in
// reports the reward.
TEST_F(Ads, TheBoosterReUseIsPaidOnlyWhenTheNetworkReportsTheReward) {
  struct Case {
    const char* name;
    AdStandInMode mode;
    bool paid;
    bool alert;
  };
  // The failing case comes first because a video loaded by an earlier case would still be ready.
  // Its own reload is due only 5 s after the failure, later than the case lasts.
  const Case cases[] = {
      {"nothing loads", AdStandInMode::Fail, false, true},
      {"watched to the end", AdStandInMode::Normal, true, false},
      {"closed early", AdStandInMode::EarlyClose, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdStandIn::SetMode(c.mode);
    std::vector<std::string> boosterAlerts;
    // The callback refers to a list that lives for one pass of the loop, so ClearCallbacks() has
    // to run before the pass ends.
    BoosterInGame::showAlert = [&](const std::string& text) { boosterAlerts.push_back(text); };
    GameObject& slotObject = GameObject::Create(std::string("Slot ") + c.name);
    auto& slot = slotObject.AddComponent<PrefabBoosterUse>();
    GameObject& overlay = GameObject::Create("Overlay", &slotObject);
    slot.objAdsReUse = &overlay;
    slot.timesActive = 1;
    manager->CheckLoadAds();
    Seconds(0.6f);

    slot.WatchAdsReset();
    Seconds(2.5f);
    EXPECT_TRUE(overlay.activeSelf());  // still counting down, or already closed unpaid
    Seconds(1);
    EXPECT_EQ(overlay.activeSelf(), !c.paid);
    EXPECT_EQ(boosterAlerts.size(), c.alert ? 1u : 0u);
    // Only the video watched to its end is still on screen here; closing it leaves the screen free
    // for the next case.
    if (CloseShown()) TapClose();
    BoosterInGame::ClearCallbacks();
  }
}

}  // namespace
}  // namespace Vexlar
