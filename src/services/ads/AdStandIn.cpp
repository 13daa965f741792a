/*
 * Simulates an advertising network on game time. Load and Present only queue work or set up state;
 * Update later answers loads, reports failures and drives the advertisement on screen from its
 * opening through the countdown to the reward. Close ends the show, from the button or in
 * early-close mode. One advertisement is on screen at a time, held by showing_, and its handlers
 * are called from locals because they may call back into this code.
 */
#include "services/ads/AdStandIn.h"

#include <cmath>
#include <utility>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

constexpr std::string_view kNoFill = "no advertisement to fill the request";

// Anchors and pivot all sit at {0, 0}, so position is the offset between the parent's {0, 0}
// corner and the box's own.
Engine::GameObject& Box(Engine::GameObject& parent, std::string name, Engine::Vec2 position, Engine::Vec2 size) {
  Engine::GameObject& object = Engine::GameObject::Create(std::move(name), &parent);
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.pivot = {0, 0};
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

Engine::Image& AddImage(Engine::GameObject& object, std::string_view sprite, Engine::Color color, bool blocks) {
  auto& image = object.AddComponent<Engine::Image>();
  image.sprite = std::string(sprite);
  image.color = color;
  image.raycastTarget = blocks;
  return image;
}

Engine::Text& AddText(Engine::GameObject& object, std::string text, float fontSize) {
  auto& label = object.AddComponent<Engine::Text>(std::move(text));
  label.fontSize = fontSize;
  label.bold = true;
  return label;
}

}  // namespace

std::string_view AdStandInModeName(AdStandInMode mode) {
  switch (mode) {
    case AdStandInMode::Normal:
      return "normal";
    case AdStandInMode::Fail:
      return "fail";
    case AdStandInMode::EarlyClose:
      return "early-close";
  }
  return "normal";
}

std::optional<AdStandInMode> ParseAdStandInMode(std::string_view word) {
  // Matching goes through AdStandInModeName, so both directions share one spelling: "early-close"
  // parses, "Early-Close" gives nullopt. A new mode has to be added to this list as well as to the
  // switch.
  for (AdStandInMode mode : {AdStandInMode::Normal, AdStandInMode::Fail, AdStandInMode::EarlyClose}) {
    if (word == AdStandInModeName(mode)) return mode;
  }
  return std::nullopt;
}

// --- StandInAd -----------------------------------------------------------------------------------

void StandInAd::Show(std::function<void(const AdReward&)> onEarned) {
  // shared_from_this needs an existing shared_ptr owner; on an advertisement built any other way
  // it throws.
  std::shared_ptr<StandInAd> self = shared_from_this();
  if (AdStandIn* network = AdStandIn::Instance()) {
    network->Present(self, std::move(onEarned));
    return;
  }
  // Without the network there is no later frame to report on.
  shown_ = true;
  DebugCustom::LogError("AdStandIn: no advertising network is running; the advertisement cannot be shown");
  if (onShowFailed) onShowFailed("no advertising network is running");
}

// Leaves showing_ alone, so a running show keeps its countdown and its onEarned callback. Calling
// it twice does no harm.
void StandInAd::Destroy() {
  destroyed_ = true;
  onOpened = nullptr;
  onClosed = nullptr;
  onShowFailed = nullptr;
}

// --- AdStandIn -----------------------------------------------------------------------------------

void AdStandIn::SetMode(AdStandInMode mode) {
  mode_ = mode;
  DebugCustom::Log("AdStandIn: mode {0}", AdStandInModeName(mode));
}

void AdStandIn::Awake() {
  SingletonDD<AdStandIn>::Awake();
  // A duplicate stops here, before it hooks a button or touches a panel.
  if (Instance() != this) return;
  if (Engine::Button* close = btnClose.Get()) {
    close->onClick.Add(*this, [this] {
      // The button only shows once the countdown is over; a stray click before that is nothing.
      if (showing_ != nullptr && rewardReported_) Close();
    });
  }
  SetPanel(false);
}

void AdStandIn::Initialize(std::function<void()> onComplete) {
  // An empty callback becomes a no-op because Update takes a non-empty initDone_ as the sign that
  // initialization was asked for; left empty, initialized_ would never turn true.
  initDone_ = onComplete ? std::move(onComplete) : [] {};
}

void AdStandIn::Load(AdFormat format, const std::string& unitId, LoadDone done) {
  // The delay is copied into the entry, so changing loadDelay later affects only new requests.
  loads_.push_back({format, unitId, std::move(done), loadDelay});
}

std::optional<AdFormat> AdStandIn::ShowingFormat() const {
  if (showing_ == nullptr) return std::nullopt;
  return showing_->format();
}

void AdStandIn::Present(const std::shared_ptr<StandInAd>& ad, std::function<void(const AdReward&)> onEarned) {
  // Read before shown_ is set, since CanShowAd would be false afterwards. Every attempt uses the
  // advertisement up, even one refused because another is on screen, so the caller must load a new
  // one to try again.
  const bool spent = !ad->CanShowAd();
  ad->shown_ = true;
  std::string error;
  if (spent) {
    error = "the advertisement was already shown";
  } else if (showing_ != nullptr) {
    error = "another advertisement is on screen";
  } else if (mode_ == AdStandInMode::Fail) {
    error = "the network could not show the advertisement";
  }
  if (!error.empty()) {
    // The queue holds only a weak reference: if the owner lets go of the advertisement or destroys
    // it before the next frame, the failure is dropped silently.
    std::weak_ptr<StandInAd> weak = ad;
    failures_.push_back([weak, error] {
      std::shared_ptr<StandInAd> failed = weak.lock();
      if (failed == nullptr || failed->destroyed_ || !failed->onShowFailed) return;
      // Runs a copy, because the handler may call Destroy, which clears onShowFailed while it
      // would still be executing.
      auto report = failed->onShowFailed;
      report(error);
    });
    return;
  }
  showing_ = ad;
  onEarned_ = std::move(onEarned);
  // The mode is fixed for this show; SetMode during the countdown affects later shows and the
  // loads still waiting.
  showingMode_ = mode_;
  elapsed_ = 0;
  openReported_ = false;
  rewardReported_ = false;
  SetPanel(true);
}

void AdStandIn::SetPanel(bool shown) {
  if (Engine::GameObject* object = panel.Get()) object->SetActive(shown);
  // Hidden whether the panel opens or closes; Update brings the button back once the countdown is
  // over.
  if (Engine::Button* close = btnClose.Get()) close->gameObject().SetActive(false);
  if (!shown) return;
  const bool rewarded = showing_ != nullptr && showing_->format() == AdFormat::Rewarded;
  if (Engine::Text* title = textTitle.Get()) title->text = rewarded ? "Rewarded video" : "Advertisement";
  if (Engine::Text* text = textCountdown.Get()) text->text = "";
}

void AdStandIn::Close() {
  // All show state is cleared before onClosed runs, so the handler can show another advertisement
  // at once without being refused. The local pointer keeps this one alive until the report
  // returns.
  std::shared_ptr<StandInAd> ad = std::move(showing_);
  showing_ = nullptr;
  onEarned_ = nullptr;
  SetPanel(false);
  if (ad != nullptr && !ad->destroyed_ && ad->onClosed) {
    auto report = ad->onClosed;
    report();
  }
}

void AdStandIn::Update(float dt) {
  if (initDone_) {
    initialized_ = true;
    // Moved out and cleared first, so a handler that calls Initialize again queues a new report
    // instead of losing it.
    auto report = std::move(initDone_);
    initDone_ = nullptr;
    report();
  }

  // The queue is emptied before reporting: a handler whose new show is refused adds its failure to
  // failures_ for the next frame, not to the vector being walked.
  std::vector<std::function<void()>> failures = std::move(failures_);
  failures_.clear();
  for (auto& report : failures) report();

  // Loads requested from inside a report wait for the next frame.
  std::vector<PendingLoad> due;
  for (auto it = loads_.begin(); it != loads_.end();) {
    // With a delay of 0.5 and frames of 0.2, left goes 0.3, 0.1, -0.1, so the load is answered on
    // the third update.
    it->left -= dt;
    if (it->left <= 0) {
      // Due entries leave loads_ before any is answered, since a done handler may call Load and
      // grow the vector.
      due.push_back(std::move(*it));
      it = loads_.erase(it);
    } else {
      ++it;
    }
  }
  for (PendingLoad& load : due) {
    if (!load.done) continue;
    // The mode is read when the answer falls due, not when the load was requested, so switching to
    // Fail also refuses loads already waiting.
    if (mode_ == AdStandInMode::Fail) {
      load.done(nullptr, std::string(kNoFill));
    } else {
      load.done(std::make_shared<StandInAd>(load.format, load.unitId), "");
    }
  }

  if (showing_ == nullptr) return;
  // This extra owner keeps the advertisement alive through the handlers below, even if showing_ is
  // reset.
  std::shared_ptr<StandInAd> ad = showing_;
  if (!openReported_) {
    openReported_ = true;
    if (!ad->destroyed_ && ad->onOpened) {
      auto report = ad->onOpened;
      report();
    }
    if (showing_ != ad) return;
  }
  // The frame that reports the opening already counts toward the countdown.
  elapsed_ += dt;
  if (rewardReported_) return;
  // Tested before the countdown, and Close drops onEarned_, so no reward follows. This needs
  // earlyCloseAfter to be no greater than countdown; with a larger value the countdown can finish
  // first and pay.
  if (showingMode_ == AdStandInMode::EarlyClose && elapsed_ >= earlyCloseAfter) {
    DebugCustom::Log("AdStandIn: the player closed the advertisement before its end");
    Close();
    return;
  }
  if (elapsed_ < countdown) {
    // Rounding up keeps the text from reaching 0 while time remains: with a countdown of 3, 0.4
    // elapsed shows 3 and 2.5 elapsed shows 1.
    const int left = static_cast<int>(std::ceil(countdown - elapsed_));
    const bool rewarded = ad->format() == AdFormat::Rewarded;
    if (Engine::Text* text = textCountdown.Get())
      text->text = (rewarded ? "Reward in " : "Close in ") + std::to_string(left);
    return;
  }
  // Watched to the end: the reward comes before the close, as the network promises.
  rewardReported_ = true;
  if (Engine::Text* text = textCountdown.Get()) text->text = "";
  if (Engine::Button* close = btnClose.Get()) close->gameObject().SetActive(true);
  // Set for interstitials too, rewardReported_ marks the end of the countdown; only a rewarded
  // show with a callback pays and raises the counter.
  if (ad->format() == AdFormat::Rewarded && onEarned_) {
    auto earned = std::move(onEarned_);
    onEarned_ = nullptr;
    ++rewardsReported_;
    earned(reward);
  }
}

AdStandIn& BuildAdStandIn() {
  if (AdStandIn* live = AdStandIn::Instance()) return *live;
  // Holds back waking until the function returns, because Awake hooks btnClose and hides panel,
  // and both references are filled in below.
  Engine::Runtime::ConstructionScope scope;
  Engine::GameObject& root = Engine::GameObject::Create("AdStandIn");
  root.AddComponent<Engine::Canvas>().sortingOrder = AdStandIn::kSortingOrder;
  root.AddComponent<Engine::RectTransform>().Stretch();
  auto& standIn = root.AddComponent<AdStandIn>();

  Engine::GameObject& panel = Engine::GameObject::Create("Panel", &root);
  panel.AddComponent<Engine::RectTransform>().Stretch();
  // Full screen and opaque to the pointer: nothing under an advertisement can be touched.
  AddImage(panel, Engine::Sprites::PanelWhite, {0.02f, 0.02f, 0.05f, 0.96f}, true);
  standIn.panel = &panel;
  standIn.textTitle = &AddText(Box(panel, "Title", {20, 120}, {500, 60}), "", 36);
  Engine::GameObject& body = Box(panel, "Body", {60, 260}, {420, 320});
  AddImage(body, Engine::Sprites::PanelDark, Engine::Color::White(), false);
  AddText(Box(body, "Label", {20, 20}, {380, 280}), "Sponsored video", 30);
  standIn.textCountdown = &AddText(Box(panel, "Countdown", {20, 640}, {500, 50}), "", 30);
  Engine::GameObject& close = Box(panel, "Close", {170, 760}, {200, 70});
  AddImage(close, Engine::Sprites::ButtonGrey, Engine::Color::White(), true);
  standIn.btnClose = &close.AddComponent<Engine::Button>();
  AddText(Box(close, "Label", {0, 0}, {200, 70}), "Close", 30);
  return standIn;
}

}  // namespace Vexlar
