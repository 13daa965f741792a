/*
 * Shows the time left until energy regenerates, in a small strip of the lobby header.
 * AddEnergyTimePanel builds the panel, which then works from two events: the status event shows or
 * hides `goMain`, and the tick rewrites the text. `goMain` is a child of the panel's object, so
 * hiding it leaves the panel itself active and listening.
 */
#include "lobby/talent/TimePanel.h"

#include <cstdint>
#include <cstdio>

#include "combat/hud/HudWidgets.h"
#include "core/EventDispatcher.h"
#include "data/profile/EnergyManager.h"
#include "data/profile/PlayerData.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Graphic.h"
#include "lobby/collection/CollectionSupport.h"
#include "lobby/team/TeamSupport.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

constexpr EventID kStatusEvent = EventID::UPDATE_STATUS_MINE_ENERGY;
constexpr EventID kTickEvent = EventID::TICK_TIMER;

}  // namespace

void TimePanel::Awake() {
  if (imgIconEnergy) imgIconEnergy->sprite = CollectionUi::CurrencyIcon(Currency::ENERGY);
}

void TimePanel::OnEnable() {
  listening_ = true;
  EventDispatcher::Instance().RegisterListener(kStatusEvent, Listener::Bind(this, &TimePanel::CheckStatus));
  EventDispatcher::Instance().RegisterListener(kTickEvent, Listener::Bind(this, &TimePanel::OnTick));
  // A status event posted while the panel was disabled never reached it, so the state is read once
  // here.
  CheckStatus();
}

void TimePanel::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  if (!EventDispatcher::Exists()) return;
  EventDispatcher::Instance().RemoveListener(kStatusEvent, Listener::Bind(this, &TimePanel::CheckStatus));
  EventDispatcher::Instance().RemoveListener(kTickEvent, Listener::Bind(this, &TimePanel::OnTick));
}

void TimePanel::CheckStatus() {
  PlayerData* profile = TeamProfile();
  // A missing profile or energy manager counts as not regenerating, which hides the panel.
  const bool mining = profile != nullptr && profile->energyManager != nullptr && profile->energyManager->IsMineEnergy();
  if (goMain) goMain->SetActive(mining);
}

void TimePanel::OnTick() {
  PlayerData* profile = TeamProfile();
  if (profile == nullptr || profile->energyManager == nullptr || !tmpTimer) return;
  int64_t seconds = 0;
  // When no time is given, the last text stays.
  if (!profile->energyManager->GetRemainningTime(seconds)) return;
  if (seconds < 0) seconds = 0;
  char text[32];
  // 125 seconds read "02:05". Minutes are not folded into hours, so 3700 seconds read "61:40".
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  tmpTimer->text = text;
}

void AddEnergyTimePanel(Engine::GameObject& lobbyCanvas) {
  // If either object is missing, no panel is made and the lobby goes on without a timer.
  Engine::GameObject* header = lobbyCanvas.FindChild("MainLobby");
  header = header != nullptr ? header->FindChild("Header") : nullptr;
  if (header == nullptr) {
    DebugCustom::LogWarning("lobby: no header for the energy timer");
    return;
  }
  // Under the energy amount (x 362..532), in the header's last strip.
  Engine::GameObject& object = Hud::Box(*header, "EnergyTimer", {362, 66}, {170, 14});
  auto& panel = object.AddComponent<TimePanel>();
  Engine::GameObject& main = Hud::Cover(object, "Main");
  panel.imgIconEnergy = &Hud::AddImage(Hud::Box(main, "Icon", {40, 0}, {14, 14}), Engine::Sprites::IconEnergy);
  panel.tmpTimer = &Hud::AddText(Hud::Box(main, "Timer", {58, 0}, {72, 14}), "", 13);
  panel.goMain = &main;
}

}  // namespace Vexlar
