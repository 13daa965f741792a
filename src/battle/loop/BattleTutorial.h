#pragma once

#include <cstdint>

namespace Vexlar {

// The running lesson, as the battle asks about it (the lesson numbers are the tutorial's own:
// GameBoard::TutorialGuideSwipe, GameBoard::TutorialUseBbSkill). The tutorial's issue implements it
// over its controller; until then NoBattleTutorial says that no lesson runs.
class IBattleTutorial {
 public:
  virtual ~IBattleTutorial() = default;
  // The lesson now running, or -1 for none.
  virtual int32_t CurrentTutorial() const = 0;
  // Moves the running lesson on by one step.
  virtual void Next() = 0;
  // The battle starts a lesson by the number of chapters completed (0: swipe, 1: companion skill).
  virtual void StartBattleTutorial() = 0;
};

class NoBattleTutorial : public IBattleTutorial {
 public:
  int32_t CurrentTutorial() const override { return -1; }
  void Next() override {}
  void StartBattleTutorial() override {}
};

}  // namespace Vexlar
