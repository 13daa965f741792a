/*
 * Ties buttons to counters of the red-dot tree: an item binds a callback to one node, and each
 * change of that node updates the dot and its text. Values set here go to the tree and come back
 * to the dot through that callback. At most one callback is held per item, so every path change
 * unbinds before it binds again.
 */
#include "lobby/reddot/RedDotItem.h"

#include <utility>

#include "combat/hud/HudWidgets.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// Node paths are kept without the root: "Hall" becomes "Root/Hall".
std::string FullPath(std::string_view nodePath) { return "Root/" + std::string(nodePath); }

}  // namespace

void RedDotItem::Start() {
  if (!hasUpdateNodePath) Refresh();
}

void RedDotItem::OnDestroy() { Unbind(); }

void RedDotItem::Refresh() {
  // Unbinding comes first, since registering again would overwrite the only id by which the old
  // callback can be removed.
  Unbind();
  if (Engine::GameObject* dot = dotObj.Get()) dot->SetActive(false);
  if (Engine::Text* count = dotCountText.Get()) count->text.clear();
  RedDotSystem* system = RedDotSystem::Instance;
  if (nodePath.empty() || system == nullptr) return;
  const std::string path = FullPath(nodePath);
  // Checked before registering because AddRedDotCallback logs an error for a path without a node,
  // and here such a path just leaves the dot hidden.
  if (!system->IsPathValid(path)) return;
  // The callback holds a handle, not the item: a tree that outlives the item never calls a dead one.
  Engine::Ref<RedDotItem> self(this);
  callbackId_ = system->AddRedDotCallback(path, [self](RedDotNode& node) {
    if (RedDotItem* item = self.Get()) item->OnCountChange(node);
  });
  // Remembered apart from nodePath, which is public and may change before the callback is removed.
  boundPath_ = path;
  // Registering does not call the callback, so the current count has to be read once by hand.
  const int32_t count = system->GetRedDotCount(path);
  if (Engine::GameObject* dot = dotObj.Get()) dot->SetActive(count >= 1);
  if (Engine::Text* text = dotCountText.Get()) text->text = std::to_string(count);
}

void RedDotItem::UpdateNodePath(std::string newPath) {
  Unbind();
  nodePath = std::move(newPath);
  hasUpdateNodePath = true;
  Refresh();
}

void RedDotItem::SetValue(int32_t value) {
  if (RedDotSystem* system = RedDotSystem::Instance) system->Set(FullPath(nodePath), value);
}

bool RedDotItem::IsShown() const {
  const Engine::GameObject* dot = dotObj.Get();
  return dot != nullptr && dot->activeSelf();
}

void RedDotItem::OnCountChange(RedDotNode& node) {
  if (Engine::GameObject* dot = dotObj.Get()) dot->SetActive(node.rdCount > 0);
  if (Engine::Text* text = dotCountText.Get()) text->text = std::to_string(node.rdCount);
  onTrigger.Invoke(node);
}

void RedDotItem::Unbind() {
  // Id 0 means nothing is bound. The tree may already be destroyed, and its callbacks with it.
  if (callbackId_ != 0 && RedDotSystem::Instance != nullptr)
    RedDotSystem::Instance->RemoveRedDotCallback(boundPath_, callbackId_);
  callbackId_ = 0;
  boundPath_.clear();
}

void RedDotNodeSetter::SetValue(int32_t value) {
  if (RedDotSystem* system = RedDotSystem::Instance) system->Set(FullPath(nodePath), value);
}

RedDotItem& AddRedDot(Engine::GameObject& button, std::string nodePath) {
  constexpr float kSize = 26;
  // Pinned to the top right corner, so it stays there when a tab grows as it is selected.
  Engine::GameObject& dot = Hud::Box(button, "RedDot", {-4, 4}, {kSize, kSize});
  auto* rect = dot.GetComponent<Engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = {1, 0};
  rect->pivot = {1, 0};
  // The dot lies over the button, so it must not catch the taps meant for it.
  Hud::AddImage(dot, Engine::Sprites::BadgeRed).raycastTarget = false;
  Engine::Text& count = Hud::AddText(Hud::Cover(dot, "Count"), "", 16);
  count.bold = true;
  dot.SetActive(false);

  // The item sits on the button, not on the dot, so hiding the dot does not deactivate the item's
  // own object. hasUpdateNodePath stays false, which leaves the binding to Start.
  auto& item = button.AddComponent<RedDotItem>();
  item.nodePath = std::move(nodePath);
  item.dotObj = &dot;
  item.dotCountText = &count;
  return item;
}

void AddLobbyRedDots(Engine::GameObject& lobbyCanvas) {
  struct Entry {
    const char* button;
    const char* nodePath;
  };
  const Entry entries[] = {{"MainLobby/TabBar/Home", "LobbyUnlock"},
                           {"MainLobby/TabBar/Collection", "Hall"},
                           {"MainLobby/TabBar/Talent", "Talent"}};
  for (const Entry& entry : entries) {
    if (Engine::GameObject* button = lobbyCanvas.FindChild(entry.button))
      AddRedDot(*button, entry.nodePath);
    else
      DebugCustom::LogWarning("red dots: no button {0} under {1}; it gets no dot", entry.button, lobbyCanvas.name());
  }
}

}  // namespace Vexlar
