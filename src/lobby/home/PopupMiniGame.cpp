/*
 * Builds the mini-game's objects and ties them to the battle's phase event. BuildPopupMiniGame
 * makes an active root that carries the listener and, under it, a hidden game with its target and
 * two sets of rings. When the event arrives, OnBossChangePhase checks its parameter and hands the
 * phase to MiniGameTouch::StartPhase, which shows the game object.
 */
#include "lobby/home/PopupMiniGame.h"

#include <string>

#include "combat/battle/BossRig.h"
#include "combat/hud/HudWidgets.h"
#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/home/MiniGameTouch.h"
#include "lobby/home/TouchArena.h"
#include "services/DebugCustom.h"

namespace Vexlar {
namespace {

constexpr float kRingSize = 110;

void AddRings(Engine::GameObject& phase, std::initializer_list<Engine::Vec2> centres) {
  int index = 0;
  for (Engine::Vec2 centre : centres) {
    // Centres become top-left corners: a ring centred at {140, 480} gets its box at {85, 425}.
    Engine::GameObject& object = Hud::Box(phase, "Ring" + std::to_string(index++),
                                          {centre.x - kRingSize / 2, centre.y - kRingSize / 2}, {kRingSize, kRingSize});
    auto& ring = object.AddComponent<TouchArena>();
    Engine::Image& image = Hud::AddImage(object, Engine::Sprites::FxRing, {1, 0.9f, 0.4f, TouchArena::kHiddenAlpha});
    // The image has to take raycasts for a press to reach the ring's OnPointerDown.
    image.raycastTarget = true;
    ring.imgRing = &image;
    object.SetActive(false);
  }
}

}  // namespace

void PopupMiniGame::OnEnable() {
  listening_ = true;
  EventDispatcher::Instance().RegisterListener(EventID::BOSS_CHANGE_PHASE,
                                               Listener::Bind(this, &PopupMiniGame::OnBossChangePhase));
}

void PopupMiniGame::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  // The dispatcher may be gone before this object, and then there is no registration left to
  // remove.
  if (!EventDispatcher::Exists()) return;
  EventDispatcher::Instance().RemoveListener(EventID::BOSS_CHANGE_PHASE,
                                             Listener::Bind(this, &PopupMiniGame::OnBossChangePhase));
}

void PopupMiniGame::OnBossChangePhase(const std::any& param) {
  // The cast matches the exact type: an int64_t or an enum in the event gives null here, not a
  // converted number or an exception.
  const auto* phase = std::any_cast<int32_t>(&param);
  if (phase == nullptr) {
    DebugCustom::LogWarning("Mini-game: the phase change carries no phase number");
    return;
  }
  // Tested after the parameter, so a malformed event is logged even while games are switched off.
  if (!CanStartGame) return;
  if (MiniGameTouch* game = touchGame.Get()) game->StartPhase(*phase);
}

PopupMiniGame& BuildPopupMiniGame(Engine::GameObject& parent) {
  Engine::Runtime::ConstructionScope scope;
  Engine::GameObject& root = Hud::Cover(parent, "PopupMiniGame");
  auto& popup = root.AddComponent<PopupMiniGame>();

  Engine::GameObject& gameObject = Hud::Cover(root, "MiniGameTouch");
  auto& game = gameObject.AddComponent<MiniGameTouch>();
  // An easier entry first; the game plays entry `level`.
  game.gameTouchSettings = {GameTouchSetting{0, 4, 1200, 600, 800}, GameTouchSetting{}};

  Engine::GameObject& target = Hud::Box(gameObject, "Target", {120, 90}, {300, 300});
  auto& rig = target.AddComponent<Engine::SkeletonGraphic>(BattleBossSkeleton());
  game.skeletonGraphic = &rig;

  Engine::GameObject& phase1 = Hud::Cover(gameObject, "Phase1");
  AddRings(phase1, {{140, 480}, {400, 480}, {140, 700}, {400, 700}});
  game.tfPhase1 = &phase1;
  Engine::GameObject& phase2 = Hud::Cover(gameObject, "Phase2");
  AddRings(phase2, {{100, 450}, {270, 560}, {440, 450}, {140, 740}, {400, 740}});
  game.tfPhase2 = &phase2;

  // Only the game object is hidden; making the root inactive would disable the popup and with it
  // the listener.
  gameObject.SetActive(false);
  popup.touchGame = &game;
  return popup;
}

}  // namespace Vexlar
