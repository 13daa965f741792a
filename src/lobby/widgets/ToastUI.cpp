#include "lobby/widgets/ToastUI.h"

#include "combat/hud/HudWidgets.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/widgets/LobbyUi.h"

namespace Vexlar {

void ToastUI::OnAwake() {
  if (Engine::GameObject* panel = goMain.Get()) {
    if (const auto* rect = panel->GetComponent<Engine::RectTransform>()) posOrigin = rect->anchoredPosition;
  }
}

void ToastUI::Show(const std::string& content, float time) {
  Engine::GameObject* panel = goMain.Get();
  if (panel == nullptr) return;
  auto* rect = panel->GetComponent<Engine::RectTransform>();
  if (rect == nullptr) return;
  // A toast shown over another starts again; the first one's end must not hide this one.
  Engine::Runtime::Current().tweens().Kill(static_cast<const void*>(this));
  panel->SetActive(true);
  if (Engine::Text* text = tmpContent.Get()) text->text = content;
  rect->anchoredPosition = posOrigin;
  Engine::Ref<Engine::GameObject> hide(panel);
  // The canvas grows downwards, so floating up is a smaller y.
  Engine::Tweens::MoveAnchored(*rect, {posOrigin.x, posOrigin.y - kRise}, time)
      .SetEase(Engine::Ease::OutQuad)
      .SetId(static_cast<const void*>(this))
      .OnComplete([hide] {
        if (hide) hide->SetActive(false);
      });
}

ToastUI& BuildToast(Engine::GameObject& parent) {
  Engine::GameObject& root = Hud::Cover(parent, "ToastUI");
  auto& toast = root.AddComponent<ToastUI>();
  Engine::GameObject& panel = Hud::Box(root, "Toast", {70, 440}, {400, 70});
  Hud::AddImage(panel, Engine::Sprites::PanelDark, {1, 1, 1, 0.9f});
  toast.goMain = &panel;
  // Also here: built outside a scene, the toast has woken before it had a panel.
  toast.posOrigin = panel.GetComponent<Engine::RectTransform>()->anchoredPosition;
  toast.tmpContent = &Hud::AddText(Hud::Cover(panel, "Content"), "", 24);
  toast.tmpContent->wrap = true;
  panel.SetActive(false);
  return toast;
}

}  // namespace Vexlar
