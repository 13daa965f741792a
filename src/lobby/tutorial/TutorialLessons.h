#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/profile/UserProfileData.h"
#include "engine/math/Vec2.h"

namespace Engine {
class GameObject;
}

namespace Vexlar {

enum class CanvasScaleType : int32_t;
class Tutorial;

// One step of a lesson as its file describes it.
struct TutorialStepTemplate {
  enum class Kind { StepClick, StepReading, StepResetBoard };
  Kind kind = Kind::StepReading;
  std::string mess;                  // a text key (shown as it is when the table lacks it)
  std::vector<std::string> targets;  // object paths, or "cell X Y" for a board cell
  Engine::Vec2 holeSize{0, 0};       // canvas size of a world target; 0: the board's cell
  float holePadding = 6;
  bool hand = true;
  Engine::Vec2 handOffset{0, -64};
  float messageY = 600;  // top of the message box on the canvas
  float delayStartTime = 0.2f;
  bool logFinish = false;  // its next button reports the end of the whole tutorial
};

// A lesson template: a file of the lesson folder.
struct TutorialTemplate {
  TutorialType type = TutorialType::NONE;
  CanvasScaleType canvasScale{};
  float delayTimeStart = 1;
  std::vector<TutorialStepTemplate> steps;
  std::string source;  // the file it came from, for messages
};

// A lesson file: {"type": "WELCOME", "canvasScale": "CENTER", "delayTimeStart": 1, "steps": [
// {"kind": "StepClick", "mess": KEY, "targets": [PATH, "cell 3 2"], "holeSize": [w, h],
// "holePadding": n, "hand": bool, "handOffset": [x, y], "messageY": y, "delayStartTime": s,
// "logFinish": bool}, ...]}. Unknown members are refused, so a misspelt one is not silently lost.
std::optional<TutorialTemplate> ParseTutorialTemplate(const nlohmann::json& json, const std::string& source,
                                                      std::string& error);

// Names used in the files and the diagnostics.
const char* TutorialTypeName(TutorialType type);
std::optional<TutorialType> ParseTutorialType(const std::string& name);

// A copy of the template under `parent`: the lesson object "Lesson" with its shield and one hidden
// child per step ("Step0", ...), each with its mask, hand, message and, for the reading kinds, its
// "Next" button.
Tutorial& BuildTutorial(const TutorialTemplate& lesson, Engine::GameObject& parent);

}  // namespace Vexlar
