#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "data/DesignRecords.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "lobby/login/LoginWidgets.h"
#include "lobby/ui/BasePopup.h"
#include "services/DayClock.h"

namespace Engine {
class GameObject;
class Text;
struct SkeletonData;
}  // namespace Engine

namespace Vexlar {

class SkeletonAnimOT;
class PopupRewardChestAds;

// What a chest of the panel and the same chest in the detail share: its countdown, the cover over
// its open button while it runs, and its animation.
class ChestAdsBase : public Engine::Component {
 public:
  Timer timer;
  Engine::Ref<Engine::Text> textTimeCd;
  Engine::Ref<Engine::GameObject> btnBlock;
  Engine::Ref<SkeletonAnimOT> skeletonChest;
  float baseCooldownChest = 1800;
  float cdChest = 0;  // seconds left; below 0: ready
  std::string keyChest;

  // Shows the chest as `secondsLeft` from ready (below 0: ready now), cooling down `baseCooldown`.
  void SetUp(const std::string& key, float secondsLeft, float baseCooldown);
  // The countdown runs from the full cooldown again, under the cover.
  void RestartCooldown();
  void Update(float dt) override;
};

// A chest of the panel: "Open" (for an advertisement) and "Detail".
class PrefChestAds : public ChestAdsBase {
 public:
  // Pointed at the panel while it is shown.
  static inline std::function<void(const std::string& key)> onWatchChestAds;
  static inline std::function<void(const std::string& key, float secondsLeft)> onShowDetailChest;

  // The countdown starts at once, whether or not the advertisement is then watched; the stored
  // opening time changes only when it is.
  void WatchAds();
  void ShowDetailChest();

  void OnEnable() override;
  void OnDisable() override;
};

// The chest shown by the detail popup: "Open" restarts the panel's copy too.
class PrefDetailChestAds : public ChestAdsBase {
 public:
  static inline std::function<void(const std::string& key)> onWatchDetailChestAds;
  // Every shown panel chest with that key restarts its countdown.
  static void onResetChest(const std::string& key);

  void WatchAds();
};

// The chest-opening popup: the chest opens, then its rewards appear; it can be closed 2 s after.
class PopupRewardChestAds : public Engine::Component {
 public:
  Timer timer;
  Engine::Ref<SkeletonAnimOT> skeletonChest;
  Engine::Ref<Engine::GameObject> posContain;
  Engine::Ref<Engine::GameObject> objLockClose;
  float timeDelayClose = 2;
  // Where the icons' pictures come from; null: the running game's catalogue.
  const StaticData* catalogue = nullptr;

  void OpenChest(const std::vector<PriceData>& entries, const std::string& skin);
  void ClosePopup();
  bool IsOpen() const;
  void OnEnable() override;
  void Update(float dt) override { timer.Update(dt); }

 private:
  void ShowRewards(const std::vector<PriceData>& entries);
};

// The advertisement chests' panel ("chestads"), opened from the home screen: one chest per designed
// chest ("Chests/Chest0".."ChestN"), their detail ("Detail") and the opening popup ("RewardChest").
class PopupChestAds : public BasePopup {
 public:
  // Makes one panel chest under `parent`, named for its slot, with its buttons wired.
  using ChestBuilder = std::function<ChestAdsBase&(Engine::GameObject& parent, const DataChestAds& chest, size_t slot)>;

  std::vector<const DataChestAds*> chestDict;
  Engine::Ref<Engine::GameObject> posContainChest;
  Engine::Ref<Engine::GameObject> popupDetailChest;
  Engine::Ref<Engine::GameObject> posDetailChest;
  std::vector<Engine::Ref<PrefChestAds>> arrChestAds;
  DayClock::TimePoint currentTime{};
  Engine::Ref<PopupRewardChestAds> popupRewardChestAds;
  std::vector<PriceData> listPrice;
  ChestBuilder prefChest;
  ChestBuilder prefDetail;
  // What it reads and pays into; unset: the running game.
  std::function<LoginServices()> services;

  // Rebuilds the chests from the stored times (also whenever the panel is shown).
  void Refresh();
  // Opens the chest for an advertisement: nothing at all unless the advertisement is watched.
  void OpenChestForAds(const std::string& key);
  void ShowDetail(const std::string& key, float secondsLeft);

  void OnEnable() override;

 private:
  LoginServices Services() const;
  void OnWatched(const std::string& key);
};

// The chest animation: skins per chest ("Wood", "Silver", "Gold"), "Chest Pop" (ready, looping),
// "Chest Idle" and "Chest Open".
std::shared_ptr<const Engine::SkeletonData> ChestAdsSkeleton();
// The same chest for the opening popup: its "Chest Idle" keeps the lid open.
std::shared_ptr<const Engine::SkeletonData> ChestAdsOpenedSkeleton();

}  // namespace Vexlar
