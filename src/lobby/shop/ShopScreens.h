#pragma once

namespace Engine {
class GameObject;
}

namespace Vexlar {

class BasePopup;

// The shop's debug aids: with this off (a player's game) their buttons are not built at all.
struct ShopCheats {
  static inline bool debugCheats = false;
};

// The shop screen ("shoppopup": "FreeGold/...", "Market/Entry0/Buy", "Reroll", "Chests/One",
// "Chests/Ten", "Chests/Free") under the lobby's canvas, inactive until the registry opens it.
BasePopup& BuildShopPopup(Engine::GameObject& parent);
// The chest result popup ("showergachapopup", its close button "OK").
BasePopup& BuildPopupShowListFragment(Engine::GameObject& parent);

}  // namespace Vexlar
