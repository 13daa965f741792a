#pragma once

#include <cstdint>

namespace Vexlar {

// The running lesson, as the battle asks about it (the lesson numbers are the tutorial's own:
// GameBoard::TutorialGuideSwipe, GameBoard::TutorialUseBbSkill). The lobby's tutorial controller
// implements it; NoBattleTutorial (battles on their own, tests) says that no lesson runs.
class IBattleTutorial {
 public:
  virtual ~IBattleTutorial() = default;
  // The lesson now running, or -1 for none.
  virtual int32_t CurrentTutorial() const = 0;
  // Moves the running lesson on by one step.
  virtual void Next() = 0;
  // The battle starts a lesson by the number of chapters completed (0: swipe, 1: companion skill);
  // answers the lesson it asked for (whether or not it runs), or -1.
  virtual int32_t StartBattleTutorial() = 0;
  // The swipe lesson is running and carries the flow on after a special gem.
  virtual bool IsOnActiveTutorialSwipe() const = 0;
};

class NoBattleTutorial : public IBattleTutorial {
 public:
  int32_t CurrentTutorial() const override { return -1; }
  void Next() override {}
  int32_t StartBattleTutorial() override { return -1; }
  bool IsOnActiveTutorialSwipe() const override { return false; }
};

}  // namespace Vexlar
