#include "lobby/loading/SplashScene.h"

#include "combat/hud/HudWidgets.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Graphic.h"
#include "lobby/loading/FakeLoadingBar.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/RewardedAds.h"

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
  bar.SetActive(false);
  splash.loadingBar = &bar;
}

}  // namespace Vexlar
