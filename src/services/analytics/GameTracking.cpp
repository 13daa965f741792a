/*
 * Turns the game's hooks into named analytics events and counts ad requests and loads. On waking,
 * a tracker registers its handlers and becomes the live one; on destruction it takes them off
 * again. Events pass through the static Log, which drops them until analytics is ready, while the
 * ad counters belong to the tracker and grow regardless.
 */
#include "services/analytics/GameTracking.h"

#include <utility>

#include "engine/object/Ref.h"
#include "services/DebugCustom.h"
#include "services/SingletonSupport.h"
#include "lobby/debug/CheatManager.h"
#include "services/ads/MobileAdsNetwork.h"
#include "services/analytics/AnalyticsInitial.h"
#include "services/analytics/OwnedHook.h"

namespace Vexlar {

namespace {
Engine::Ref<GameTracking>& LiveTracker() {
  static Engine::Ref<GameTracking> live;
  return live;
}
}  // namespace

const char* GameTracking::EventName(TrackedEvent event) {
  // With no default case, a compiler that warns about unhandled enumeration values can point out
  // an event added without a name.
  switch (event) {
    case TrackedEvent::StagePlay: return LOG_STAGE_PLAY;
    case TrackedEvent::StageWin: return LOG_STAGE_WIN;
    case TrackedEvent::StageLose: return LOG_STAGE_LOSE;
    case TrackedEvent::SkillGemInGame: return SKILL_GEM_IN_GAME;
    case TrackedEvent::BabyUsedInGame: return BABY_USED_IN_GAME;
    case TrackedEvent::BoosterUsed: return BOOSTER_USED_IN_GAME;
    case TrackedEvent::BoosterReset: return BOOSTER_RESET_IN_GAME;
    case TrackedEvent::BuyBooster: return BUY_BOOSTER;
    case TrackedEvent::BuyBoosterFree: return BUY_BOOSTER_FREE;
    case TrackedEvent::OpenChestFrag: return OPEN_CHEST_FRAG;
    case TrackedEvent::UpdateTalent: return UPDATE_TALENT;
    case TrackedEvent::UpdateLvlBaby: return UPDATE_LVL_BABY;
    case TrackedEvent::UnlockSkillGem: return UNLOCK_SKILL_GEM;
    case TrackedEvent::TutorialStart: return TUTORIAL_START;
    case TrackedEvent::TutorialWelcome: return TUTORIAL_WELCOME;
    case TrackedEvent::TutorialUnlockBb: return TUTORIAL_UNLOCK_BB;
    case TrackedEvent::TutorialEquipBb: return TUTORIAL_EQUIP_BB;
    case TrackedEvent::TutorialFinish: return TUTORIAL_FINISH;
    case TrackedEvent::TutorialSwipeStep: return TUTORIAL_SWIPE_STEP;
    case TrackedEvent::AdOpen: return AD_OPEN;
    case TrackedEvent::AdFailed: return AD_FAILED;
  }
  return "unknown";
}

void GameTracking::Awake() {
  SingletonSupport::SurviveSceneChanges(*this);
  FillReportHooks(*this, [](TrackedEvent event, AnalyticsParams params) { Log(EventName(event), params); });
  Engine::Ref<GameTracking> self(this);
  // Raised for every load that goes ahead, reloads included, whereas OnLoadedAds is raised only on
  // success. A load that fails once and then succeeds gives 2 requests and 1 loaded.
  FillOwnedHook(MobileAdsNetwork::OnAdRequest, *this, std::function<void()>([self] {
                  if (GameTracking* tracker = self.Get()) ++tracker->countAdsRequest;
                }));
  FillOwnedHook(MobileAdsNetwork::OnLoadedAds, *this, std::function<void()>([self] {
                  if (GameTracking* tracker = self.Get()) ++tracker->countAdsLoaded;
                }));
  FillOwnedHook(CheatManager::OnCheckAdsRequest, *this, std::function<void()>([] { LogAdsCounters(); }));
  LiveTracker() = self;
}

void GameTracking::OnDestroy() {
  EmptyReportHooks(*this);
  // These three hooks are filled outside FillReportHooks, so EmptyReportHooks does not reach them.
  EmptyOwnedHook(MobileAdsNetwork::OnAdRequest, this);
  EmptyOwnedHook(MobileAdsNetwork::OnLoadedAds, this);
  EmptyOwnedHook(CheatManager::OnCheckAdsRequest, this);
  // If another tracker has woken since, the reference names that one and must stay.
  if (LiveTracker().Address() == this) LiveTracker() = nullptr;
}

void GameTracking::Log(const std::string& message, const AnalyticsParams& param) {
  // All the Log forms end here, so this one test holds back every event; held events are not
  // queued for later.
  if (!AnalyticsInitial::isAnalyticsReady) return;
  Analytics::Current().LogEvent(message, param);
}

void GameTracking::Log(const std::string& message, const std::string& key, const std::string& value) {
  Log(message, AnalyticsParams{{key, AnalyticsValue(value)}});
}
void GameTracking::Log(const std::string& message, const std::string& key, const char* value) {
  // A std::string must not be built from a null pointer, so null is sent as an empty text.
  Log(message, key, std::string(value != nullptr ? value : ""));
}
// Without this form an int argument would be ambiguous between the int64_t and double ones.
void GameTracking::Log(const std::string& message, const std::string& key, int32_t value) {
  Log(message, key, static_cast<int64_t>(value));
}
void GameTracking::Log(const std::string& message, const std::string& key, int64_t value) {
  Log(message, AnalyticsParams{{key, AnalyticsValue(value)}});
}
void GameTracking::Log(const std::string& message, const std::string& key, double value) {
  Log(message, AnalyticsParams{{key, AnalyticsValue(value)}});
}
void GameTracking::Log(const std::string& message) { Log(message, AnalyticsParams{}); }

void GameTracking::LogAdsCounters() {
  // The hook that calls this has no tracker to hand, so the counters are read from the live one,
  // if there is one.
  const GameTracking* tracker = Current();
  if (tracker == nullptr) {
    DebugCustom::Log("so ads: no analytics tracker is running");
    return;
  }
  DebugCustom::Log("so ads request {0}", tracker->countAdsRequest);
  DebugCustom::Log("so ads loaded {0}", tracker->countAdsLoaded);
}

GameTracking* GameTracking::Current() { return LiveTracker().Get(); }

}  // namespace Vexlar
