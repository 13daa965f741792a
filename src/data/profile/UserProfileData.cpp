#include "data/profile/UserProfileData.h"

#include <algorithm>

#include "services/Extentions.h"

namespace Vexlar {

bool UserProfileData::IsCompletedTutorial(TutorialType type) const {
  const std::string& key = Extentions::ToDictionaryKey(static_cast<int32_t>(type));
  return std::find(completedTutorials.begin(), completedTutorials.end(), key) != completedTutorials.end();
}

void UserProfileData::SetCompleteTutorial(TutorialType type, bool /*isComplete*/) {
  // The flag is carried for the callers' sake; marking is one-way within a launch.
  if (IsCompletedTutorial(type)) return;
  completedTutorials.push_back(Extentions::ToDictionaryKey(static_cast<int32_t>(type)));
  isDataChanged = true;
}

}  // namespace Vexlar
