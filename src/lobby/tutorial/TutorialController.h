#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/profile/UserProfileData.h"
#include "engine/object/Ref.h"
#include "lobby/tutorial/TutorialLessons.h"
#include "services/Singleton.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

class IBattleTutorial;
class PlayerData;
class Tutorial;

// The scaler of the lesson overlay's canvas. The canvas is letterboxed whole, so the match only
// records what the lesson asked for.
struct TutorialCanvasScaler {
  float matchWidthOrHeight = 1;
};

// Runs at most one lesson at a time over the real screens, for the whole process. Lessons are
// marked done for this launch only; every Begin first marks them done from campaign progress, so a
// returning player does not see them again.
class TutorialController : public SingletonDD<TutorialController> {
 public:
  TutorialCanvasScaler canvasScaler;
  std::string pathPrefabs = "Data/Tutorial/Lessons";
  TutorialType curTutorialType = TutorialType::NONE;
  std::vector<TutorialTemplate> prefabs;
  Engine::Ref<Tutorial> tutorialInstance;
  // The swipe lesson is really pending; the battle's special gem then leaves the flow to it.
  bool isOnActiveTutorialSwipe = false;

  // The player's profile and whether lessons run; the launcher sets them, tests replace them.
  std::function<PlayerData*()> profile;
  std::function<bool()> isEnableTutorial;

  bool isActivating() const { return curTutorialType != TutorialType::NONE; }

  void Awake() override;
  void Update(float dt) override;
  // Reads every lesson template of `pathPrefabs` (a broken file is reported and left out).
  void LoadPrefabs();

  bool Begin(TutorialType type);
  void Next();
  void SetComplete(TutorialType type);
  bool IsCompleted(TutorialType type) const;
  void PauseUnits() {}
  void ResumeUnits() {}
  // Drops a running lesson without marking it done (its screen went away under it, e.g. a battle
  // left in the middle of its lesson); it runs again when it next begins.
  void Abandon();

 private:
  void MarkDoneFromProgress(PlayerData& player);
  PlayerData* Player() const;
  std::string lessonScene_;  // the scene the running lesson began in
};

// The persistent overlay canvas ("TutorialCanvas") with its controller, unless one lives already;
// installs it as the lobby's and the battle's tutorial. `enabled` false keeps every lesson off for
// the run, as the script command `tutorial off` does.
TutorialController& InstallTutorial(bool enabled = true);
void UninstallTutorial();

// The battle's view of the controller (what GamePlay takes as its tutorial).
std::shared_ptr<IBattleTutorial> MakeBattleTutorial();

// Script command `tutorial on|off|next` and the dump's "tutorial" member.
void RegisterTutorialTools();

}  // namespace Vexlar
