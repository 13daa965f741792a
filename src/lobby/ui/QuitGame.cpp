#include "lobby/ui/QuitGame.h"

#include "data/DesignText.h"
#include "data/GameData.h"
#include "data/profile/PlayerData.h"
#include "engine/Runtime.h"
#include "engine/util/Log.h"
#include "lobby/widgets/AlertPopupUI.h"

namespace Vexlar {

bool SaveProfileForQuit() {
  // Looked up now: a save wipe may have replaced the profile loaded at start.
  GameData* data = GameData::Instance();
  PlayerData* profile = data != nullptr ? data->playerData() : nullptr;
  if (profile == nullptr || !profile->isDirty) return true;
  return profile->Save(true);
}

void AskToQuit() {
  AlertPopupUI* alert = AlertPopupUI::Instance();
  if (alert == nullptr) {
    Engine::Log::Warning("quit: no alert box to ask in; the game goes on");
    return;
  }
  alert->Show(
      DesignText("label_quit_game_des"),
      [] {
        if (!SaveProfileForQuit()) {
          // Quitting now would lose the progress; the player can try again.
          if (AlertPopupUI* again = AlertPopupUI::Instance()) again->Show(DesignText("label_save_failed"), nullptr, "");
          return;
        }
        Engine::Runtime::Current().RequestQuit(0);
      },
      [] {}, DesignText("label_quit_game"));
}

}  // namespace Vexlar
