#pragma once

#include <string>
#include <string_view>

#include "data/profile/UserProfileData.h"

namespace Engine {
class Component;
}

namespace Vexlar {

class IManagerUI;
class PlayerData;
class StaticData;
struct UserBabyBoss;

// What the team screens share: the loaded profile and catalogue (null before the profile loads; every
// caller then does nothing), the lobby's toast, the registry a screen belongs to and the tutorial
// steps they advance.
PlayerData* TeamProfile();
const StaticData* TeamCatalogue();
// A one-second toast, when the lobby has a toast widget.
void ShowTeamToast(const std::string& text);
// The registry of the lobby popup `component` sits in, or null outside one.
IManagerUI* RegistryOf(const Engine::Component& component);
void OpenPopupFrom(const Engine::Component& component, const std::string& popupTitle);
bool TutorialIs(TutorialType type);
void AdvanceTutorialIf(TutorialType type);
// A companion's information popup, from a slot or an entry; not while the lesson that equips the
// first companion keeps the player on the team.
void OpenCompanionInfo(const Engine::Component& from, const UserBabyBoss* owned);

// The long press of a chooser entry: holding for `timeRequireActive` seconds fires once (and ends the
// hold); the release that follows a fired hold is not a click.
struct LongPress {
  float timeStart = 0;
  float timeRequireActive = 1;
  bool onHoldDown = false;

  void Press();
  void Release();
  // Advances a running hold; true on the frame it fires.
  bool Step(float dt);
  // True (once) when a click belongs to a press whose hold already fired.
  bool SwallowClick();

 private:
  bool pressed_ = false;
  bool fired_ = false;
};

}  // namespace Vexlar
