/*
 * Turns a lesson's JSON into a checked TutorialTemplate, and a template into the tree of hidden
 * objects that plays it. Parsing goes through one small reader class: the first problem found puts
 * a message into the caller's error string and drops the whole lesson, so a half-read one is never
 * returned. Building does not check its input again, so a template made by other means must keep
 * the parser's rules. The name tables tie enum values to the spellings used in files and messages.
 */
#include "lobby/tutorial/TutorialLessons.h"

#include <array>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "combat/hud/HudWidgets.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/tutorial/Tutorial.h"
#include "lobby/widgets/LobbyUi.h"

namespace Vexlar {
namespace {

// The length is written out, so a new entry must raise it too. A length above the number of
// entries would leave a null name at the end, which FromName cannot compare.
constexpr std::array<std::pair<TutorialType, const char*>, 8> kTypes{{
    {TutorialType::NONE, "NONE"},
    {TutorialType::WELCOME, "WELCOME"},
    {TutorialType::TALENT_TUTORIAL, "TALENT_TUTORIAL"},
    {TutorialType::GUIDE_SWIPE, "GUIDE_SWIPE"},
    {TutorialType::UNLOCK_BB, "UNLOCK_BB"},
    {TutorialType::UPGRADE_BB, "UPGRADE_BB"},
    {TutorialType::USE_BB_SKILL, "USE_BB_SKILL"},
    {TutorialType::EQUIP_BB, "EQUIP_BB"},
}};

constexpr std::array<std::pair<CanvasScaleType, const char*>, 4> kScales{{
    {CanvasScaleType::NONE, "NONE"},
    {CanvasScaleType::FULL_WIDTH, "FULL_WIDTH"},
    {CanvasScaleType::FULL_HEIGHT, "FULL_HEIGHT"},
    {CanvasScaleType::CENTER, "CENTER"},
}};

constexpr std::array<std::pair<TutorialStepTemplate::Kind, const char*>, 3> kKinds{{
    {TutorialStepTemplate::Kind::StepClick, "StepClick"},
    {TutorialStepTemplate::Kind::StepReading, "StepReading"},
    {TutorialStepTemplate::Kind::StepResetBoard, "StepResetBoard"},
}};

// Exact, case-sensitive search in table order: "StepClick" is found, "stepclick" gives nullopt.
template <typename T, size_t N>
std::optional<T> FromName(const std::array<std::pair<T, const char*>, N>& table, const std::string& name) {
  for (const auto& [value, text] : table) {
    if (name == text) return value;
  }
  return std::nullopt;
}

// Joins the names for error messages, with the separator before every name but the first:
// "StepClick, StepReading, StepResetBoard".
template <typename T, size_t N>
std::string NamesOf(const std::array<std::pair<T, const char*>, N>& table) {
  std::string out;
  for (const auto& entry : table) out += (out.empty() ? "" : ", ") + std::string(entry.second);
  return out;
}

// Reads the members of one object, refusing unknown ones and wrong kinds with a message that says
// where.
class Members {
 public:
  // Keeps references to the JSON and the error string, so both must outlive the reader; `where` is
  // copied because callers pass temporaries.
  Members(const nlohmann::json& json, std::string where, std::string& error)
      : json_(json), where_(std::move(where)), error_(error) {}

  // Must run before the readers below, which take it as given that the JSON is an object.
  bool Check(std::initializer_list<const char*> known) {
    if (!json_.is_object()) return Fail("is not an object");
    // Copied into strings so that the lookup compares text and not pointers.
    std::set<std::string> names(known.begin(), known.end());
    for (const auto& [name, value] : json_.items()) {
      if (names.count(name) == 0) return Fail("has an unknown member \"" + name + "\"");
    }
    return true;
  }
  bool String(const char* name, std::string& out, bool required = false) {
    // A missing optional member returns true and leaves `out` at its default; a missing required
    // one goes on to Fail and returns false. Looking first matters, because [] on a const JSON
    // object must not be given an absent key.
    if (!json_.contains(name)) return !required || Fail("lacks \"" + std::string(name) + "\"");
    if (!json_[name].is_string()) return Fail("\"" + std::string(name) + "\" is not a string");
    out = json_[name].get<std::string>();
    return true;
  }
  bool Number(const char* name, float& out, float min) {
    if (!json_.contains(name)) return true;
    if (!json_[name].is_number()) return Fail("\"" + std::string(name) + "\" is not a number");
    out = json_[name].get<float>();
    // Written as a negated >= so that NaN is refused too. `out` already holds the refused value by
    // then, so callers must discard it on false.
    if (!(out >= min)) return Fail("\"" + std::string(name) + "\" is below " + std::to_string(min));
    return true;
  }
  bool Bool(const char* name, bool& out) {
    if (!json_.contains(name)) return true;
    if (!json_[name].is_boolean()) return Fail("\"" + std::string(name) + "\" is not true or false");
    out = json_[name].get<bool>();
    return true;
  }
  bool Pair(const char* name, Engine::Vec2& out) {
    if (!json_.contains(name)) return true;
    const nlohmann::json& v = json_[name];
    // The size is tested before the elements are touched; indexing past the end of a const array
    // is undefined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      return Fail("\"" + std::string(name) + "\" is not a pair of numbers");
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
  }
  bool Strings(const char* name, std::vector<std::string>& out) {
    if (!json_.contains(name)) return true;
    const nlohmann::json& v = json_[name];
    if (!v.is_array()) return Fail("\"" + std::string(name) + "\" is not a list");
    for (const nlohmann::json& item : v) {
      if (!item.is_string() || item.get<std::string>().empty())
        return Fail("\"" + std::string(name) + "\" holds something that is not a non-empty string");
      // Appends to `out`, so a list that fails at its third item leaves the first two behind; the
      // caller drops the whole step then.
      out.push_back(item.get<std::string>());
    }
    return true;
  }
  // Always returns false, so a reader can report and fail in one return statement.
  bool Fail(const std::string& what) {
    error_ = where_ + " " + what;
    return false;
  }

 private:
  const nlohmann::json& json_;
  std::string where_;
  std::string& error_;
};

// Reads one step over the defaults of TutorialStepTemplate, so a file needs to name only "kind"
// and what differs. `where` already carries the step's number for the messages.
std::optional<TutorialStepTemplate> ParseStep(const nlohmann::json& json, const std::string& where,
                                              std::string& error) {
  Members m(json, where, error);
  if (!m.Check({"kind", "mess", "targets", "holeSize", "holePadding", "hand", "handOffset", "messageY",
                "delayStartTime", "logFinish"}))
    return std::nullopt;
  TutorialStepTemplate step;
  std::string kind;
  if (!m.String("kind", kind, true)) return std::nullopt;
  const auto parsed = FromName(kKinds, kind);
  if (!parsed) {
    m.Fail("has the kind \"" + kind + "\"; known kinds: " + NamesOf(kKinds));
    return std::nullopt;
  }
  step.kind = *parsed;
  // The chain stops at the first failure, so the error names that member and no later one
  // overwrites it.
  if (!m.String("mess", step.mess) || !m.Strings("targets", step.targets) || !m.Pair("holeSize", step.holeSize) ||
      !m.Number("holePadding", step.holePadding, 0) || !m.Bool("hand", step.hand) ||
      !m.Pair("handOffset", step.handOffset) || !m.Number("messageY", step.messageY, 0) ||
      !m.Number("delayStartTime", step.delayStartTime, 0) || !m.Bool("logFinish", step.logFinish))
    return std::nullopt;
  // Number checks only the lower limit, so the upper one is checked here; a value equal to the
  // canvas height still passes.
  if (step.messageY > Engine::RectTransform::kCanvasHeight) {
    m.Fail("\"messageY\" is below the bottom of the screen");
    return std::nullopt;
  }
  // A step that waits for a real action needs something to point at.
  if (step.kind == TutorialStepTemplate::Kind::StepClick && step.targets.empty()) {
    m.Fail("is a StepClick without \"targets\"");
    return std::nullopt;
  }
  return step;
}

}  // namespace

// Returns text from the static table or a literal, so the pointer stays valid; a value without an
// entry gives "UNKNOWN" rather than null.
const char* TutorialTypeName(TutorialType type) {
  for (const auto& [value, text] : kTypes) {
    if (value == type) return text;
  }
  return "UNKNOWN";
}

std::optional<TutorialType> ParseTutorialType(const std::string& name) { return FromName(kTypes, name); }

std::optional<TutorialTemplate> ParseTutorialTemplate(const nlohmann::json& json, const std::string& source,
                                                      std::string& error) {
  Members m(json, "lesson file " + source, error);
  if (!m.Check({"type", "canvasScale", "delayTimeStart", "steps"})) return std::nullopt;
  TutorialTemplate lesson;
  lesson.source = source;
  std::string type;
  if (!m.String("type", type, true)) return std::nullopt;
  const auto parsedType = ParseTutorialType(type);
  // NONE is in the table for the diagnostics, so it parses as a name and has to be refused
  // separately.
  if (!parsedType || *parsedType == TutorialType::NONE) {
    m.Fail("has the type \"" + type + "\"; known types: " + NamesOf(kTypes) + " (NONE is no lesson)");
    return std::nullopt;
  }
  lesson.type = *parsedType;
  // A file without "canvasScale" goes through the same lookup as one that says "NONE".
  std::string scale = "NONE";
  if (!m.String("canvasScale", scale)) return std::nullopt;
  const auto parsedScale = FromName(kScales, scale);
  if (!parsedScale) {
    m.Fail("has the canvasScale \"" + scale + "\"; known: " + NamesOf(kScales));
    return std::nullopt;
  }
  lesson.canvasScale = *parsedScale;
  if (!m.Number("delayTimeStart", lesson.delayTimeStart, 0)) return std::nullopt;
  if (!json.contains("steps") || !json["steps"].is_array() || json["steps"].empty()) {
    m.Fail("needs \"steps\", a list of at least one step");
    return std::nullopt;
  }
  const nlohmann::json& steps = json["steps"];
  for (size_t i = 0; i < steps.size(); ++i) {
    // Steps are numbered from 0 in messages, matching the "Step0", "Step1" objects that
    // BuildTutorial makes.
    auto step = ParseStep(steps[i], "lesson file " + source + ", step " + std::to_string(i), error);
    if (!step) return std::nullopt;
    lesson.steps.push_back(std::move(*step));
  }
  return lesson;
}

Tutorial& BuildTutorial(const TutorialTemplate& lesson, Engine::GameObject& parent) {
  using Kind = TutorialStepTemplate::Kind;
  // Every field is set before the objects wake, as a copied template would be.
  Engine::Runtime::ConstructionScope scope;
  Engine::GameObject& root = Hud::Cover(parent, "Lesson");
  Tutorial& tutorial = root.AddComponent<Tutorial>();
  tutorial.type = lesson.type;
  tutorial.canvasScale = lesson.canvasScale;
  tutorial.delayTimeStart = lesson.delayTimeStart;

  for (size_t i = 0; i < lesson.steps.size(); ++i) {
    const TutorialStepTemplate& data = lesson.steps[i];
    Engine::GameObject& object = Hud::Cover(root, "Step" + std::to_string(i));
    // Each kind must set this in the switch, since it is dereferenced right after; a new kind
    // needs its own case.
    TutorialStep* step = nullptr;
    switch (data.kind) {
      case Kind::StepClick: {
        auto& click = object.AddComponent<StepClick>();
        click.mess = data.mess;
        step = &click;
        break;
      }
      case Kind::StepReading:
      case Kind::StepResetBoard: {
        // Both branches bind to StepReading&, so the reset step shares the reading step's setup
        // and differs only in its component.
        StepReading& reading = data.kind == Kind::StepReading ? object.AddComponent<StepReading>()
                                                              : object.AddComponent<StepResetBoard>();
        reading.mess = data.mess;
        step = &reading;
        break;
      }
    }
    step->delayStartTime = data.delayStartTime;
    step->index = static_cast<int32_t>(i);

    Engine::GameObject& maskObject = Hud::Cover(object, "Mask");
    auto& mask = maskObject.AddComponent<TutorialMask>();
    auto& target = maskObject.AddComponent<MaskTarget>();
    target.target = data.targets;
    target.worldSize = data.holeSize;
    target.padding = data.holePadding;
    target.mask = &mask;

    // The hand follows the mask's target, so a reading step without targets gets none even though
    // `hand` defaults to true.
    if (data.hand && !data.targets.empty()) {
      Engine::GameObject& hand = Hud::Box(object, "Hand", {}, {72, 72});
      auto& arrow = hand.AddComponent<TutorialArrow>();
      arrow.target = &target;
      arrow.offset = data.handOffset;
      Engine::GameObject& ring = Hud::Cover(hand, "Ring");
      // The ring and the finger let taps through, so the hand does not block what it points at.
      Hud::AddImage(ring, Engine::Sprites::FxRing, {1, 0.92f, 0.45f, 1}).raycastTarget = false;
      Engine::GameObject& finger = Hud::Box(hand, "Finger", {26, 40}, {20, 44});
      Hud::AddImage(finger, Engine::Sprites::PanelWhite, {1, 0.95f, 0.85f, 1}).raycastTarget = false;
    }

    const bool reading = data.kind != Kind::StepClick;
    // Reading kinds need the taller box for their button: the label ends at 14 + 104 = 118 and the
    // button spans 124 to 176, inside 190. A click step has no button, so 130 is enough.
    Engine::GameObject& box = Hud::Box(object, "Message", {30, data.messageY}, {480, reading ? 190.0f : 130.0f});
    Hud::AddImage(box, Engine::Sprites::Panel).raycastTarget = true;
    target.message = &box;
    auto& message = box.AddComponent<TutorialMessage>();
    message.textMessage = &LobbyUi::AddLabel(box, "Text", {20, 14}, {440, 104}, data.mess, 24);
    step->message = &message;
    if (reading) {
      Engine::Button& next =
          LobbyUi::AddButton(box, "Next", {300, 124}, {160, 52}, Engine::Sprites::ButtonGreen, "Next", 24);
      LobbyUi::LocalizeCaption(next, "btn_next");
      // The cast is unchecked and holds only because `reading` excludes StepClick; a new kind
      // without a next button must be excluded there as well.
      static_cast<TutorialStepWithNext*>(step)->btnNext = &next;
      // Only reading kinds get here, so "logFinish" has no effect on a StepClick.
      if (data.logFinish) {
        auto& report = next.gameObject().AddComponent<LogTrackFinishTutorial>();
        // The handler keeps a Ref and tests it on each click instead of holding a raw pointer to
        // the component.
        Engine::Ref<LogTrackFinishTutorial> keep(&report);
        next.onClick.Add(report, [keep] {
          if (LogTrackFinishTutorial* r = keep.Get()) r->LogFinishTut();
        });
      }
    }
    // Added in file order, so a step's place in this list equals its `index`.
    tutorial.steps.emplace_back(step);
    object.SetActive(false);
  }

  // The shield is last, so between steps it lies over everything the lesson shows.
  Engine::GameObject& shield = Hud::Cover(root, "Shield");
  // Fully transparent but still a raycast target: it shows nothing, yet catches taps while active.
  Hud::AddImage(shield, Engine::Sprites::PanelWhite, {0, 0, 0, 0}).raycastTarget = true;
  tutorial.bgShield = &shield;
  shield.SetActive(false);
  // The lesson is returned hidden, with its steps and shield switched off as well; whoever runs it
  // has to activate them.
  root.SetActive(false);
  return tutorial;
}

}  // namespace Vexlar
