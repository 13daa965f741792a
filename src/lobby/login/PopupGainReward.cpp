/*
 * Builds the gain popup and plays its list of rewards, one icon at a time. OpenPopup filters the
 * list and puts each icon, and the lifting of the close block, on the popup's timer, which moves
 * only while Update is called. Hiding the object by any path ends in OnDisable, which drops what
 * is pending and removes the icons, so the next opening starts empty.
 */
#include "lobby/login/PopupGainReward.h"

#include <algorithm>
#include <string>

#include "combat/hud/HudWidgets.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "lobby/login/LoginWidgets.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

namespace {

constexpr int kIconsPerRow = 4;
constexpr float kIconStep = 100;
constexpr float kRowWidth = 420;

// Rows of up to four icons, each row centred.
Engine::Vec2 IconPosition(size_t index, size_t count) {
  const size_t row = index / kIconsPerRow;
  // The index must be below the count. For index 5 of 6, the row is 1 and holds 2 icons, so left
  // is (420 - 200) / 2 = 110 and the icon lands at x 215, y 110.
  const size_t inRow = std::min<size_t>(kIconsPerRow, count - row * kIconsPerRow);
  const float left = (kRowWidth - static_cast<float>(inRow) * kIconStep) / 2;
  return {left + static_cast<float>(index % kIconsPerRow) * kIconStep + 5, static_cast<float>(row) * 110};
}

}  // namespace

void PopupGainReward::OpenPopup(const std::vector<PriceData>& listRewards) {
  if (IsOpen()) return;
  const StaticData* catalogue = this->catalogue != nullptr ? this->catalogue : LoginUi::Catalogue();
  std::vector<PriceData> shown;
  // Filtered before anything is scheduled, so a dropped entry leaves neither a gap in the rows nor
  // a pause in the sequence.
  for (const PriceData& reward : listRewards)
    if (LoginUi::IsUsable(reward, catalogue)) shown.push_back(reward);

  timer.Clear();
  if (Engine::GameObject* block = objBlockClose.Get()) block->SetActive(true);
  // Moved behind its siblings in order, so it is drawn over them.
  gameObject().SetAsLastSibling();
  gameObject().SetActive(true);

  Engine::Ref<PopupGainReward> self(this);
  for (size_t i = 0; i < shown.size(); ++i) {
    const PriceData reward = shown[i];
    const size_t count = shown.size();
    // The reward and the count are captured by value because the local list is gone when the timer
    // fires. The popup is held by reference handle and looked up again.
    timer.After(delayEachItem * static_cast<float>(i + 1), [self, reward, i, count, catalogue] {
      PopupGainReward* popup = self.Get();
      Engine::GameObject* row = popup != nullptr ? popup->posContainReward.Get() : nullptr;
      if (row == nullptr) return;
      LoginUi::AddRewardIcon(*row, "Reward" + std::to_string(i), IconPosition(i, count), reward, catalogue);
    });
  }
  timer.After(delayBlockClose, [self] {
    PopupGainReward* popup = self.Get();
    if (Engine::GameObject* block = popup != nullptr ? popup->objBlockClose.Get() : nullptr) block->SetActive(false);
  });
}

// Needs no cleanup of its own: deactivating the object leads to OnDisable.
void PopupGainReward::ClosePopup() { gameObject().SetActive(false); }

bool PopupGainReward::IsOpen() const { return gameObject().activeSelf(); }

void PopupGainReward::OnDisable() {
  timer.Clear();
  if (Engine::GameObject* row = posContainReward.Get()) LoginUi::ClearChildren(*row);
}

PopupGainReward& BuildPopupGainReward(Engine::GameObject& parent) {
  Engine::Runtime::ConstructionScope scope;
  Engine::GameObject& root = LobbyUi::Backdrop(parent, "PopupGainReward");
  auto& popup = root.AddComponent<PopupGainReward>();
  Engine::GameObject& window = Hud::Box(root, "Window", {40, 300}, {460, 400});
  Hud::AddImage(window, Engine::Sprites::Panel).raycastTarget = true;
  Localize(LobbyUi::AddLabel(window, "Title", {20, 16}, {420, 50}, "Rewards", 34), "label_rewards");
  popup.posContainReward = &Hud::Box(window, "Rewards", {20, 80}, {kRowWidth, 220});
  Engine::Button& close =
      LobbyUi::AddButton(window, "Close", {145, 320}, {170, 60}, Engine::Sprites::ButtonGreen, "OK");
  LobbyUi::LocalizeCaption(close, "btn_ok");
  close.onClick.Add(popup, [&popup] { popup.ClosePopup(); });
  // Over the window, so a press meant for "Close" lands here until the rewards had their moment.
  Engine::GameObject& block = Hud::Cover(window, "BlockClose");
  // Fully transparent, yet still a raycast target, so it stops presses without being seen.
  Hud::AddImage(block, "panel_white", {0, 0, 0, 0}).raycastTarget = true;
  popup.objBlockClose = &block;
  block.SetActive(false);
  // It must start hidden, since IsOpen reads the active flag and OpenPopup does nothing on an open
  // popup.
  root.SetActive(false);
  return popup;
}

}  // namespace Vexlar
