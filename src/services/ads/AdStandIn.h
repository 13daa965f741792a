#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "services/Singleton.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Vexlar {

// How the stand-in network behaves: `Normal` loads and shows; `Fail` refuses every load and every
// show (a network that is down); `EarlyClose` shows, but the player closes the advertisement before
// it ends, so no reward is ever earned.
enum class AdStandInMode { Normal, Fail, EarlyClose };
std::string_view AdStandInModeName(AdStandInMode mode);
std::optional<AdStandInMode> ParseAdStandInMode(std::string_view word);

enum class AdFormat { Interstitial, Rewarded };

// What a rewarded advertisement pays, as the network reports it.
struct AdReward {
  std::string type;
  double amount = 0;
};

class AdStandIn;

// One advertisement handed out by the stand-in after a load. It can be shown once. Its events come
// from the stand-in's frame, never from inside the call that caused them. Destroying it drops its
// events; a show already on screen still finishes (and still pays what it was promised).
class StandInAd : public std::enable_shared_from_this<StandInAd> {
 public:
  StandInAd(AdFormat format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {}

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  // Loaded, never shown, not destroyed.
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  bool destroyed() const { return destroyed_; }

  // An interstitial has no reward; a rewarded one reports it to `onEarned`, the callback of this
  // very show, before it reports the close.
  void Show(std::function<void(const AdReward&)> onEarned = {});
  void Destroy();

  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void(const std::string& error)> onShowFailed;

 private:
  friend class AdStandIn;
  AdFormat format_;
  std::string unitId_;
  bool shown_ = false;
  bool destroyed_ = false;
};

// The advertising network of this build: a simulated one, so every path of the game's advertising
// code runs the same headless and windowed, driven only by game time. A load answers after
// `loadDelay`; a show puts a full-screen panel above everything ("AdStandIn", sorting order 200)
// with a countdown; when it ends a rewarded video reports its reward, then the "Close" button
// appears and a tap on it reports the close. Persistent: one lives through every scene.
class AdStandIn : public SingletonDD<AdStandIn> {
 public:
  using LoadDone = std::function<void(std::shared_ptr<StandInAd> ad, const std::string& error)>;

  static constexpr int kSortingOrder = 200;
  float loadDelay = 0.5f;
  float countdown = 3;
  // In early-close mode the player gives up this long into the countdown.
  float earlyCloseAfter = 1;
  AdReward reward{"coins", 1};

  Engine::Ref<Engine::GameObject> panel;
  Engine::Ref<Engine::Text> textTitle;
  Engine::Ref<Engine::Text> textCountdown;
  Engine::Ref<Engine::Button> btnClose;

  // The process-wide behaviour, set by the launcher option and the script command.
  static AdStandInMode Mode() { return mode_; }
  static void SetMode(AdStandInMode mode);

  // Reports completion on the next frame.
  void Initialize(std::function<void()> onComplete);
  bool initialized() const { return initialized_; }
  void Load(AdFormat format, const std::string& unitId, LoadDone done);

  bool IsShowing() const { return showing_ != nullptr; }
  std::optional<AdFormat> ShowingFormat() const;
  int rewardsReported() const { return rewardsReported_; }

  void Awake() override;
  void Update(float dt) override;

 private:
  friend class StandInAd;
  struct PendingLoad {
    AdFormat format;
    std::string unitId;
    LoadDone done;
    float left;
  };
  void Present(const std::shared_ptr<StandInAd>& ad, std::function<void(const AdReward&)> onEarned);
  void Close();
  void SetPanel(bool shown);

  inline static AdStandInMode mode_ = AdStandInMode::Normal;

  std::function<void()> initDone_;
  bool initialized_ = false;
  std::vector<PendingLoad> loads_;
  // Show failures wait for the next frame, as every other report does.
  std::vector<std::function<void()>> failures_;

  std::shared_ptr<StandInAd> showing_;
  std::function<void(const AdReward&)> onEarned_;
  AdStandInMode showingMode_ = AdStandInMode::Normal;
  float elapsed_ = 0;
  bool openReported_ = false;
  bool rewardReported_ = false;
  int rewardsReported_ = 0;
};

// The stand-in's persistent root canvas with its hidden panel, unless one lives already; answers
// the live one.
AdStandIn& BuildAdStandIn();

}  // namespace Vexlar
