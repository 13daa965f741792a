#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexlar {

enum class TutorialType : int32_t {
  NONE = 0,
  WELCOME = 1,
  TALENT_TUTORIAL = 2,
  GUIDE_SWIPE = 3,
  UNLOCK_BB = 4,
  UPGRADE_BB = 5,
  USE_BB_SKILL = 6,
  EQUIP_BB = 7,
};

struct BaseUserData {
  bool isDataChanged = false;
};

// The tutorials completed in this launch, by their enum keys ("dictkey" and the value). Made empty at
// every launch and never stored: the tutorial marks lessons done again from campaign progress.
struct UserProfileData : BaseUserData {
  std::vector<std::string> completedTutorials;

  bool IsCompletedTutorial(TutorialType type) const;
  void SetCompleteTutorial(TutorialType type, bool isComplete);
};

}  // namespace Vexlar
