#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/profile/PlayerData.h"
#include "engine/Runtime.h"
#include "engine/random/Random.h"
#include "engine/time/Clock.h"
#include "engine/util/Log.h"
#include "services/DayClock.h"
#include "services/RewardedAds.h"

namespace Vexlar {
class ShopPopup;
class PopupShowListFragment;
class UIManager;
}  // namespace Vexlar

namespace Vexlar::Testing {

// An advertising service whose readiness the test sets; a shown advertisement is watched to the end.
class ShopAds : public IRewardedAds {
 public:
  bool loaded = true;
  int shown = 0;
  bool IsRewardedLoaded() const override { return loaded; }
  void ShowRewarded(std::function<void()> onWatched) override {
    ++shown;
    onWatched();
  }
};

// A local wall-clock moment.
DayClock::TimePoint LocalTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);

// The shop in a small lobby: "LobbyCanvas" with the shop, the chest result popup and a counting
// booster information popup, the registry and the alert, over a first-play profile of the shipped
// catalogue in the runtime's memory store. The wall clock is fixed (Start sets it) and the shared
// generator seeded. Relaunch() builds the lobby anew over the same store and profile, as the next
// lobby load does.
class ShopLobby : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  inline static const std::string kShop = "LobbyCanvas/ShopPopup/";

  ShopLobby();
  ~ShopLobby() override;

  // Fixes the clock at `now`, builds the lobby and opens the shop.
  void Start(DayClock::TimePoint now);
  void Relaunch();
  void OpenShop();

  void Frames(int count);
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  void Tap(const std::string& path);
  bool Shown(const std::string& path) const;
  std::string TextAt(const std::string& path) const;
  std::string AlertText() const;
  void CloseAlert();

  std::optional<std::string> Stored(const std::string& key);
  std::optional<int> StoredInt(const std::string& key);
  void StoreString(const std::string& key, const std::string& value);
  void StoreInt(const std::string& key, int value);
  int32_t Gold() const;
  void SetGold(int32_t amount);
  // Which of the free-gold buttons are shown, by name.
  std::vector<std::string> FreeGoldButtons() const;
  void CloseGainPopup();

  Engine::Runtime runtime;
  Engine::LogCapture log;
  std::shared_ptr<ShopAds> ads = std::make_shared<ShopAds>();
  std::ostringstream notices;
  int ids = 0;
  PlayerData* profile = nullptr;
  UIManager* registry = nullptr;
  ShopPopup* shop = nullptr;
  PopupShowListFragment* result = nullptr;
  int previewOpens = 0;

 private:
  void Build();
};

}  // namespace Vexlar::Testing
