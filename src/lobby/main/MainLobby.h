#pragma once

#include "engine/object/Ref.h"
#include "lobby/ui/BasePopup.h"

namespace Vexlar {

class BtnMainMenuLobby;

// The lobby's tab bar and currency header. `Instance` is the live one (null outside the lobby).
class MainLobby : public BasePopup {
 public:
  static inline Engine::Ref<MainLobby> Instance;

  Engine::Ref<BtnMainMenuLobby> btnMenuCollection;
  Engine::Ref<BtnMainMenuLobby> btnMenuCampaign;

  // Every tab label to its default look.
  void UnActiveAll();
  // The campaign's total-stars badge, shown by the campaign screens.
  void ActiveTotalStars();
  void OffTotalStars();
};

}  // namespace Vexlar
