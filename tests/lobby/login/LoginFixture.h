/*
 * Gives the login tests a small running game in memory. The constructor pins the clock, loads the
 * profile, then installs the advertisements and builds the canvases; after that a test moves time
 * with Frames and presses widgets with Tap. The advertisement service and the alert canvas are
 * reached through static calls and not owned by the fixture, so the destructor resets both for the
 * next test.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/StaticData.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/profile/ProfileFixture.h"
#include "engine/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "lobby/login/LoginWidgets.h"
#include "lobby/widgets/AlertCanvas.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/RewardedAds.h"

namespace Vexlar::Testing {

// A rewarded advertisement the test controls: loaded or not, and whether the player watches it.
class FakeRewardedAds : public IRewardedAds {
 public:
  bool loaded = true;
  bool watches = true;
  int shown = 0;
  bool IsRewardedLoaded() const override { return loaded; }
  // Runs the callback before returning, so a test sees its effect right after the press. An
  // advertisement that is not watched still counts as shown.
  void ShowRewarded(std::function<void()> onWatched) override {
    ++shown;
    if (watches && onWatched) onWatched();
  }
};

// A runtime with a pinned local clock, a fresh profile in memory over the shipped catalogue, a
// seeded generator, a lobby canvas to build on and a fake advertisement service.
struct LoginFixture {
  explicit LoginFixture(const std::string& localTime = "2026-06-15T10:00:00") {
    // The clock is fixed before the profile loads, so a date read while loading is already the
    // test's day.
    SetTime(localTime);
    profile.LoadProfile();
    RewardedAds::Install(ads);
    canvas = &LobbyUi::RootCanvas("LobbyCanvas", 0);
    BuildAlertCanvas();
  }
  ~LoginFixture() {
    RewardedAds::Install(nullptr);
    AlertCanvas::Reset();
  }

  void SetTime(const std::string& localTime) { runtime.clock().Fix(*Engine::Clock::ParseLocal(localTime)); }

  // The result points into this fixture's members, so it must not be used once the fixture is
  // gone.
  LoginServices Services() {
    LoginServices services;
    services.store = &profile.store;
    services.catalogue = &catalogue();
    services.profile = profile.profile.get();
    services.random = &random;
    services.notices = &notices;
    return services;
  }

  void Frames(int count, float dt = 1.0f / 20) {
    for (int i = 0; i < count; ++i) runtime.Frame(dt);
  }
  // Sends the press to the middle of the target through the input routing, so a cover lying on top
  // can take it. It also runs one frame, 0.05 s. A missing path ends only this function, and the
  // calling test runs on.
  void Tap(const std::string& path) {
    Engine::GameObject* target = Engine::GameObject::Find(path, true);
    ASSERT_NE(target, nullptr) << path;
    const Engine::Vec2 at = target->GetComponent<Engine::RectTransform>()->WorldRect().Center();
    runtime.input().Route({Engine::PointerEvent::Kind::Press, at});
    runtime.input().Route({Engine::PointerEvent::Kind::Release, at});
    Frames(1);
  }
  static bool Active(const std::string& path) {
    Engine::GameObject* o = Engine::GameObject::Find(path);
    return o != nullptr && o->activeInHierarchy();
  }

  const StaticData& catalogue() const { return ShippedGameData().staticData(); }
  PlayerData& player() { return *profile.profile; }
  int32_t Gold() { return player().GetCurrency(Currency::GOLD); }
  int32_t Boosters(const std::string& id) {
    ItemDataManager::ItemPtr item;
    return player().itemDataManager->IsUnlock(id, item) ? item->quantity : 0;
  }
  int32_t Frags(const std::string& id) { return player().babyBossDataManager->GetFragCount(id); }
  std::string Stored(std::string_view key) const { return profile.store.GetString(key); }

  // Declared first, so it is built before the other members and destroyed after them.
  Engine::Runtime runtime;
  MemoryProfile profile;
  Engine::Random random{11};
  std::ostringstream notices;
  std::shared_ptr<FakeRewardedAds> ads = std::make_shared<FakeRewardedAds>();
  Engine::GameObject* canvas = nullptr;
};

}  // namespace Vexlar::Testing
