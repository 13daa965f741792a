#include "lobby/loading/SplashScene.h"

#include "combat/hud/HudWidgets.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Graphic.h"
#include "engine/time/Clock.h"
#include "lobby/loading/FakeLoadingBar.h"
#include "lobby/loading/FakeLoadingGamePlay.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/DayClock.h"
#include "services/RewardedAds.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

void SplashScreen::Update(float dt) {
  if (shown_) return;
  elapsed_ += dt;
  if (elapsed_ < delay) return;
  shown_ = true;
  if (Engine::GameObject* logo = splashZantic.Get()) logo->SetActive(false);
  if (Engine::GameObject* bar = loadingBar.Get()) bar->SetActive(true);
  RewardedAds::Current().CheckAndLoad();
}

void BuildSplashScene(Engine::Scene&) {
  Engine::GameObject& canvas = LobbyUi::RootCanvas("Canvas", 0);
  Hud::AddImage(canvas, Engine::Sprites::PanelBackground, {0.10f, 0.09f, 0.18f, 1});
  auto& splash = canvas.AddComponent<SplashScreen>();

  Engine::Text& logo = LobbyUi::AddLabel(canvas, "Title", {20, 400}, {500, 90}, "Vexlar", 56);
  splash.splashZantic = &logo.gameObject();

  Engine::GameObject& bar = Hud::Box(canvas, "Loading", {70, 700}, {400, 90});
  Hud::AddImage(Hud::Box(bar, "Back", {0, 0}, {400, 28}), Engine::Sprites::BarBack);
  auto& fill = Hud::AddImage(Hud::Box(bar, "Fill", {0, 0}, {400, 28}), Engine::Sprites::BarFill);
  fill.fillMethod = Engine::Image::FillMethod::Horizontal;
  auto& loading = bar.AddComponent<FakeLoadingBar>();
  loading.imgForeGround = &fill;
  loading.tmpProcessing = &LobbyUi::AddLabel(bar, "Text", {0, 40}, {400, 40}, "", 26);
  // The four seconds of loading keep the game's name on screen and give a tip to read, rather than
  // a bare bar on an empty screen. The tip follows the wall clock's minute, so a scripted run with a
  // fixed clock always shows the same one, and it leaves the lobby's random draws alone.
  LobbyUi::AddLabel(bar, "Name", {-50, -300}, {500, 90}, "Vexlar", 56);
  const std::vector<std::string>& tips = BattleLoadingTips();
  const std::vector<std::string>& keys = BattleLoadingTipKeys();
  if (!tips.empty()) {
    const size_t pick = static_cast<size_t>(Engine::Clock::ToLocal(DayClock::Now()).tm_min) % tips.size();
    Engine::Text& tip = LobbyUi::AddLabel(bar, "Tip", {-50, -130}, {500, 70}, tips[pick], 22);
    if (pick < keys.size()) Localize(tip, keys[pick]);
  }
  bar.SetActive(false);
  splash.loadingBar = &bar;
}

}  // namespace Vexlar
