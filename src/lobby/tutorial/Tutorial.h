#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "data/profile/UserProfileData.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Vexlar {

// How a lesson's overlay canvas matches the screen.
enum class CanvasScaleType : int32_t { NONE = 0, FULL_WIDTH = 1, FULL_HEIGHT = 2, CENTER = 3 };

class Tutorial;

// The text box of a step.
class TutorialMessage : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> textMessage;
  float speed = 3;  // kept from the design; the text appears whole
  bool isAppearing = false;

  // Shows `key`'s text in the player's language (the key itself when the table lacks it).
  void Show(const std::string& key);
};

// One step's overlay. The lesson shows one step at a time; a step waits for its own next button or
// for the real action on the screen beneath, which the screen reports to the controller.
class TutorialStep : public Engine::Component {
 public:
  float delayStartTime = 0.2f;
  bool isPauseUnits = false;
  int32_t index = 0;
  Engine::Ref<Tutorial> controller;
  Engine::Ref<TutorialMessage> message;

  virtual void Init(Tutorial& lesson, int32_t stepIndex);
  virtual void Show();
  virtual void Hide();
  virtual void SetMessage() {}
};

// Waits for the real action beneath its hole.
class StepClick : public TutorialStep {
 public:
  std::string mess;
  void SetMessage() override;
};

// Waits for its next button.
class TutorialStepWithNext : public TutorialStep {
 public:
  Engine::Ref<Engine::Button> btnNext;
  void Awake() override;
  virtual void OnClickNext();
};

class StepReading : public TutorialStepWithNext {
 public:
  std::string mess;
  void SetMessage() override;
};

// Its next button also lays the board out again, which moves a held battle on.
class StepResetBoard : public StepReading {
 public:
  void OnClickNext() override;
};

// The dim cover with a hole: a press inside `maskRect` (canvas pixels) reaches the screen beneath,
// one anywhere else is caught. Four panels around the hole do the catching; with `open` set there is
// no cover at all (a step whose target is not on the screen must not trap the player). Its target
// lays it out again whenever the hole moves.
class TutorialMask : public Engine::Component {
 public:
  Engine::Rect maskRect;
  bool open = false;
  float dim = 0.55f;

  void Awake() override;
  void Layout();

  // The four panels (top, bottom, left, right) around `hole`: edges on whole canvas pixels, the hole
  // grown to them, so the panels meet without a bright gap or a darker overlap. Empty ones have no
  // area.
  static std::array<Engine::Rect, 4> PanelsAround(const Engine::Rect& hole);

 private:
  std::vector<Engine::Ref<Engine::GameObject>> panels_;
};

// Where a step points: an interface object's rectangle, a world object or a board cell ("cell X Y")
// seen through the main camera. The union of the targets' rectangles, grown by `padding`, found
// once a frame and kept for the hand.
class MaskTarget : public Engine::Component {
 public:
  std::vector<std::string> target;
  Engine::Vec2 worldSize{0, 0};  // canvas size of a target without a rectangle; 0: a board cell
  float padding = 6;
  Engine::Ref<TutorialMask> mask;
  // The step's message box: a hole under it is reported once, as the lesson file places it badly.
  Engine::Ref<Engine::GameObject> message;

  void SetTarget(std::vector<std::string> targets);
  // The targets' rectangle as last found; false when none of them was on the screen.
  bool Located(Engine::Rect& rect) const;
  void Start() override { Follow(); }
  void Update(float) override { Follow(); }

 private:
  struct Aim {
    bool isCell = false;
    int32_t x = 0;
    int32_t y = 0;
    std::string path;
  };
  void Follow();
  bool Locate(Engine::Rect& rect) const;
  void WarnIfCovered();
  std::vector<Aim> aims_;
  bool parsed_ = false;
  bool found_ = false;
  Engine::Rect rect_;
  bool warned_ = false;
  bool warnedCovered_ = false;
};

// The pointing hand: kept at the target's centre plus `offset`.
class TutorialArrow : public Engine::Component {
 public:
  Engine::Ref<MaskTarget> target;
  Engine::Vec2 offset{0, 0};
  void Update(float dt) override;

 private:
  float phase_ = 0;
};

// The finish report of the last lesson's last control.
class LogTrackFinishTutorial : public Engine::Component {
 public:
  static inline std::function<void(const std::string&)> OnFinishTutorial;
  void LogFinishTut();
};

// A running lesson: its steps in order, shown one at a time over the real screens.
class Tutorial : public Engine::Component {
 public:
  CanvasScaleType canvasScale = CanvasScaleType::NONE;
  TutorialType type = TutorialType::NONE;
  float delayTimeStart = 1;
  Engine::Ref<Engine::GameObject> bgShield;
  std::vector<Engine::Ref<TutorialStep>> steps;
  int32_t curStepIndex = 0;
  // Called once when the last step is advanced.
  std::function<void(TutorialType)> onComplete;

  void Begin();
  void Next();
  void ActiveShield(bool isOn);
  void ShowCurrentStep();
  // The step now shown (its overlay may still be waiting for its delay), or null.
  TutorialStep* CurrentStep() const;
  Timer& timer() { return timer_; }
  void Update(float dt) override { timer_.Update(dt); }

 private:
  Timer timer_;
  bool completed_ = false;
};

}  // namespace Vexlar
