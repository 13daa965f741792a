#pragma once

#include "data/profile/UserProfileData.h"

namespace Vexlar {

// The tutorial as the lobby drives it: the tabs advance it, the lobby's start check begins it, the
// fight button and the screens ask which lesson runs. The tutorial controller implements it
// (InstallTutorial); without one, NoLobbyTutorial runs no lesson.
class ILobbyTutorial {
 public:
  virtual ~ILobbyTutorial() = default;
  // The lesson now running (NONE when none).
  virtual TutorialType Current() const = 0;
  // Starts a lesson if it can; false when refused.
  virtual bool Begin(TutorialType type) = 0;
  // Moves the running lesson on by one step.
  virtual void Next() = 0;
  virtual bool IsCompleted(TutorialType type) const = 0;
};

class NoLobbyTutorial : public ILobbyTutorial {
 public:
  TutorialType Current() const override { return TutorialType::NONE; }
  bool Begin(TutorialType type) override;
  void Next() override {}
  // Lessons are marked done on the launch's profile record; nothing marks them without the tutorial.
  bool IsCompleted(TutorialType type) const override;
};

// The tutorial the lobby talks to; NoLobbyTutorial until another is set. Never null.
ILobbyTutorial& LobbyTutorial();
// Replaces it (null puts NoLobbyTutorial back). The caller keeps ownership.
void SetLobbyTutorial(ILobbyTutorial* tutorial);

}  // namespace Vexlar
