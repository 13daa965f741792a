/*
 * Switches a lobby tab's caption between its two colours and shows or hides the new chapter
 * banner.
 */
#include "lobby/main/BtnMainMenuLobby.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "services/DebugCustom.h"

namespace Vexlar {

void BtnMainMenuLobby::SetOff() {
  if (Engine::Text* text = textMenu.Get()) text->color = colorDefault;
  if (Engine::GameObject* marker = objActive.Get()) marker->SetActive(false);
}

void BtnMainMenuLobby::SetOnActive() {
  if (Engine::Text* text = textMenu.Get()) text->color = colorActive;
}

// The banner closes itself through a Button on its own object; without one it still opens, but a
// tap does nothing.
void MainLobbyUnlockChapter::Awake() {
  if (auto* button = gameObject().GetComponent<Engine::Button>()) button->onClick.Add(*this, [this] { Close(); });
}

void MainLobbyUnlockChapter::Open(int chapter) {
  gameObject().SetActive(true);
  if (Engine::Text* text = tmp.Get()) text->text = DebugCustom::Format(kFormat, std::to_string(chapter));
}

void MainLobbyUnlockChapter::Close() { gameObject().SetActive(false); }

}  // namespace Vexlar
