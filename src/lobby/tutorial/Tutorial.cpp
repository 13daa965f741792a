/*
 * Runs one lesson as a sequence of overlay steps, with a dim cover, a hole over the target and a
 * pointing hand. Tutorial::Begin waits, then ShowCurrentStep initialises and shows the step at
 * curStepIndex; Next moves the index and ends the lesson after the last step. Each frame
 * MaskTarget finds the target's rectangle, lays the mask out again if it changed, and keeps the
 * result for TutorialArrow. The lesson's own timer drives the delays, and a shield blocks touches
 * while they run.
 */
#include "lobby/tutorial/Tutorial.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/loop/GamePlay.h"
#include "combat/hud/HudWidgets.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/tutorial/TutorialController.h"
#include "services/DebugCustom.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

// --- Message -------------------------------------------------------------------------------------

void TutorialMessage::Show(const std::string& key) {
  Engine::Text* text = textMessage.Get();
  if (text == nullptr) return;
  text->text = key;
  Localize(*text, key);
  isAppearing = true;
  gameObject().SetActive(true);
}

// --- Steps ---------------------------------------------------------------------------------------

void TutorialStep::Init(Tutorial& lesson, int32_t stepIndex) {
  controller = &lesson;
  index = stepIndex;
  // A box assigned beforehand is kept; otherwise it is looked up now, since SetMessage below needs
  // it.
  if (!message) {
    message = gameObject().GetComponentInChildren<TutorialMessage>(true);
  }
  SetMessage();
}

void TutorialStep::Show() {
  Tutorial* lesson = controller.Get();
  if (lesson == nullptr) {
    gameObject().SetActive(true);
    return;
  }
  lesson->ActiveShield(true);
  // The index is copied so the delayed call can tell whether the lesson has moved on: if step 1
  // was waiting and curStepIndex is now 2, the call does nothing and leaves the shield to step 2.
  const int32_t shown = index;
  Engine::Ref<TutorialStep> self(this);
  // Between steps the shield takes every touch, so a late tap does not land on the next target.
  lesson->timer().After(
      delayStartTime,
      [self, shown] {
        TutorialStep* step = self.Get();
        if (step == nullptr) return;
        Tutorial* owner = step->controller.Get();
        if (owner == nullptr || owner->curStepIndex != shown) return;
        owner->ActiveShield(false);
        step->gameObject().SetActive(true);
      },
      false, "step");
}

void TutorialStep::Hide() { gameObject().SetActive(false); }

void StepClick::SetMessage() {
  if (TutorialMessage* box = message.Get(); box != nullptr && !mess.empty()) box->Show(mess);
}

void TutorialStepWithNext::Awake() {
  if (Engine::Button* button = btnNext.Get()) button->onClick.Add(*this, [this] { OnClickNext(); });
}

void TutorialStepWithNext::OnClickNext() {
  if (TutorialController* tutorial = TutorialController::Instance()) tutorial->Next();
}

void StepReading::SetMessage() {
  if (TutorialMessage* box = message.Get(); box != nullptr && !mess.empty()) box->Show(mess);
}

void StepResetBoard::OnClickNext() {
  // This may finish the lesson and destroy its objects, so the code after it uses only the battle
  // singleton and none of this step's members.
  TutorialStepWithNext::OnClickNext();
  // The lesson held the turn loop after a clearing; a fresh layout lets it go on.
  if (GamePlay* battle = GamePlay::Instance(); battle != nullptr && battle->IsRunning()) battle->ResetBoard();
}

// --- Mask ----------------------------------------------------------------------------------------

void TutorialMask::Awake() {
  // The panels are built once; a second call must not add four more.
  if (!panels_.empty()) return;
  // The order must match the array from PanelsAround, because Layout pairs panels and rectangles
  // by index.
  for (const char* name : {"Top", "Bottom", "Left", "Right"}) {
    Engine::GameObject& panel = Hud::Box(gameObject(), name, {}, {});
    // A plain fill, not a rounded panel sprite: rounded corners would show as seams where the
    // panels meet.
    Engine::Image& image = Hud::AddImage(panel, "", {0, 0, 0, dim});
    image.raycastTarget = true;
    panels_.emplace_back(&panel);
  }
  Layout();
}

std::array<Engine::Rect, 4> TutorialMask::PanelsAround(const Engine::Rect& hole) {
  constexpr float W = Engine::RectTransform::kCanvasWidth;
  constexpr float H = Engine::RectTransform::kCanvasHeight;
  // Outwards, so the target stays wholly inside the hole.
  const float x0 = std::clamp(std::floor(hole.x), 0.0f, W);
  const float y0 = std::clamp(std::floor(hole.y), 0.0f, H);
  // Using x0 and y0 as lower bounds keeps widths and heights from going negative, even for a hole
  // off the canvas. A hole at (10.4, 20.6) sized 30.2 by 40.1 gives x0 = 10, y0 = 20, x1 = 41, y1
  // = 61: the top panel is 20 high, the bottom one starts at 61, the left one is 10 wide and the
  // right one starts at 41.
  const float x1 = std::clamp(std::ceil(hole.x + hole.w), x0, W);
  const float y1 = std::clamp(std::ceil(hole.y + hole.h), y0, H);
  return {Engine::Rect{0, 0, W, y0}, Engine::Rect{0, y1, W, H - y1}, Engine::Rect{0, y0, x0, y1 - y0},
          Engine::Rect{x1, y0, W - x1, y1 - y0}};
}

void TutorialMask::Layout() {
  const std::array<Engine::Rect, 4> parts = PanelsAround(maskRect);
  for (size_t i = 0; i < panels_.size() && i < parts.size(); ++i) {
    Engine::GameObject* panel = panels_[i].Get();
    if (panel == nullptr) continue;
    // A hole touching the left edge leaves a left panel of zero width, which is switched off like
    // the others are when the cover is open.
    const bool show = !open && parts[i].w > 0 && parts[i].h > 0;
    if (panel->activeSelf() != show) panel->SetActive(show);
    if (auto* rect = panel->GetComponent<Engine::RectTransform>()) {
      rect->anchoredPosition = {parts[i].x, parts[i].y};
      rect->sizeDelta = {parts[i].w, parts[i].h};
    }
  }
}

// --- Target --------------------------------------------------------------------------------------

namespace {

// Accepts the word "cell", two integers and optional trailing blanks. "cell 3 4" is a cell, while
// "cell 3 4 x" fails and is then treated as an object path.
bool ParseCell(const std::string& text, int32_t& x, int32_t& y) {
  std::istringstream in(text);
  std::string word;
  if (!(in >> word) || word != "cell" || !(in >> x >> y)) return false;
  return in.eof() || (in >> std::ws).eof();
}

Engine::Rect Around(Engine::Vec2 centre, Engine::Vec2 size) {
  return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b) {
  const float x0 = std::min(a.x, b.x);
  const float y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w);
  const float y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void MaskTarget::SetTarget(std::vector<std::string> targets) {
  target = std::move(targets);
  // Forces Follow to read the new names, and calling it at once moves the hole without waiting for
  // the next frame.
  parsed_ = false;
  warned_ = false;
  Follow();
}

// Leaves `rect` untouched when nothing was found, so callers must check the result first.
bool MaskTarget::Located(Engine::Rect& rect) const {
  if (found_) rect = rect_;
  return found_;
}

bool MaskTarget::Locate(Engine::Rect& rect) const {
  bool found = false;
  Engine::Camera* camera = Engine::Camera::Main();
  for (const Aim& aim : aims_) {
    std::optional<Engine::Rect> one;
    if (aim.isCell) {
      GamePlay* battle = GamePlay::Instance();
      GameBoard* board = battle != nullptr ? battle->gameBoard.Get() : nullptr;
      TileComponent* tile = board != nullptr ? board->GetTile(aim.x, aim.y) : nullptr;
      if (tile != nullptr && camera != nullptr) {
        const float ppu = camera->PixelsPerUnit();
        // Only worldSize.x decides whether the set size is used; otherwise one cell's spacing is
        // converted to pixels, so a spacing of 1 at 100 pixels per unit gives 100.
        const Engine::Vec2 size =
            worldSize.x > 0 ? worldSize : Engine::Vec2{board->distanceX * ppu, board->distanceY * ppu};
        one = Around(camera->WorldToCanvas(tile->WorldPosition()), size);
      }
    } else if (Engine::GameObject* object = Engine::GameObject::Find(aim.path);
               object != nullptr && object->activeInHierarchy()) {
      if (const auto* box = object->GetComponent<Engine::RectTransform>()) {
        one = box->WorldRect();
      } else if (camera != nullptr) {
        const Engine::Vec2 size = worldSize.x > 0 ? worldSize : Engine::Vec2{80, 80};
        one = Around(camera->WorldToCanvas(object->transform().position()), size);
      }
    }
    // A target that cannot be found is skipped, so the step still points at the ones that can.
    if (!one) continue;
    rect = found ? Union(rect, *one) : *one;
    found = true;
  }
  // Padding is added once, around the union: with 6, a 100 by 50 rectangle at (200, 300) becomes
  // 112 by 62 at (194, 294).
  if (found) rect = {rect.x - padding, rect.y - padding, rect.w + 2 * padding, rect.h + 2 * padding};
  return found;
}

void MaskTarget::Follow() {
  if (!parsed_) {
    // The names are read once; the objects they name are looked for every frame.
    aims_.clear();
    for (const std::string& name : target) {
      Aim aim;
      aim.isCell = ParseCell(name, aim.x, aim.y);
      if (!aim.isCell) aim.path = name;
      aims_.push_back(std::move(aim));
    }
    parsed_ = true;
  }
  TutorialMask* cover = mask.Get();
  if (target.empty()) return;
  found_ = Locate(rect_);
  if (found_) {
    // Seeing the target again rearms the warning, so each disappearance is logged once and not on
    // every frame.
    warned_ = false;
    WarnIfCovered();
  } else if (!warned_) {
    warned_ = true;
    DebugCustom::LogWarning("Tutorial: the step's target is not on the screen; the cover stays open");
  }
  // The search comes before this check because the hand reads its result even when the step has no
  // mask.
  if (cover == nullptr) return;
  const bool open = !found_;
  // Panels are laid out only when something changed. While the cover is open its old rectangle is
  // irrelevant, so it is not compared.
  if (cover->open == open && (!found_ || cover->maskRect == rect_)) return;
  cover->open = open;
  if (found_) cover->maskRect = rect_;
  cover->Layout();
}

void MaskTarget::WarnIfCovered() {
  Engine::GameObject* box = message.Get();
  // A hidden box does not use up the single report; the check is made again on later frames.
  if (warnedCovered_ || box == nullptr || !box->activeInHierarchy()) return;
  const auto* rect = box->GetComponent<Engine::RectTransform>();
  if (rect == nullptr) return;
  const Engine::Rect shown = rect->WorldRect();
  // The comparisons are strict, so a box ending at x = 100 does not overlap a hole starting at
  // 100.
  const bool overlaps = shown.x < rect_.x + rect_.w && rect_.x < shown.x + shown.w && shown.y < rect_.y + rect_.h &&
                        rect_.y < shown.y + shown.h;
  if (!overlaps) return;
  warnedCovered_ = true;
  DebugCustom::LogWarning("Tutorial: the step's message covers its target; move its \"messageY\"");
}

// --- Hand ----------------------------------------------------------------------------------------

void TutorialArrow::Update(float dt) {
  MaskTarget* aim = target.Get();
  auto* rect = gameObject().GetComponent<Engine::RectTransform>();
  if (aim == nullptr || rect == nullptr) return;
  Engine::Rect hole;
  const bool found = aim->Located(hole);
  // The children are switched rather than the hand's own object, so this component stays active to
  // bring them back.
  for (const auto& child : gameObject().children()) {
    if (child->activeSelf() != found) child->SetActive(found);
  }
  if (!found) return;
  // A gentle bob towards the target, so the eye finds it.
  phase_ = std::fmod(phase_ + dt, 1.0f);
  // One swing takes a second: the offset is 8 at phase 0.25 and -8 at 0.75.
  const float bob = 8 * std::sin(phase_ * 6.2831853f);
  const Engine::Vec2 centre = hole.Center();
  const Engine::Vec2 size = rect->sizeDelta;
  // Half the hand's size is subtracted to centre it: hole centre 200, offset 10 and width 60 give
  // x = 180.
  rect->anchoredPosition = {centre.x + offset.x - size.x / 2, centre.y + offset.y - size.y / 2 + bob};
}

// --- Finish report -------------------------------------------------------------------------------

void LogTrackFinishTutorial::LogFinishTut() {
  if (OnFinishTutorial) OnFinishTutorial("Finished");
}

// --- Lesson --------------------------------------------------------------------------------------

void Tutorial::Begin() {
  ActiveShield(true);
  curStepIndex = 0;
  completed_ = false;
  gameObject().SetActive(true);
  for (const Engine::Ref<TutorialStep>& step : steps) {
    if (TutorialStep* s = step.Get()) s->gameObject().SetActive(false);
  }
  // The callback can hold a bare `this` because the timer is a member of the lesson and is ticked
  // only by its Update.
  timer_.After(delayTimeStart, [this] { ShowCurrentStep(); }, false, "begin");
}

void Tutorial::ShowCurrentStep() {
  ActiveShield(false);
  for (size_t i = 0; i < steps.size(); ++i) {
    TutorialStep* step = steps[i].Get();
    if (step == nullptr) continue;
    if (static_cast<int32_t>(i) == curStepIndex) {
      // Init must come before Show, which reads the controller and index it sets. Show also raises
      // the shield again for the step's own delay.
      step->Init(*this, static_cast<int32_t>(i));
      step->Show();
    } else {
      step->Hide();
    }
  }
}

void Tutorial::Next() {
  if (completed_) return;
  // With three steps, index 2 is the last: 2 + 1 >= 3 ends the lesson. An empty lesson ends on the
  // first call.
  if (curStepIndex + 1 >= static_cast<int32_t>(steps.size())) {
    completed_ = true;
    timer_.Clear();
    gameObject().SetActive(false);
    // The controller's callback destroys this lesson's object, so nothing here may use the lesson
    // afterwards; completed_ is set earlier so that it runs once.
    if (onComplete) onComplete(type);
    return;
  }
  // Moving the index first also disarms a delayed show still pending for the previous step.
  ++curStepIndex;
  // A lesson advanced before its first step appeared skips the opening wait.
  timer_.Remove("begin");
  ShowCurrentStep();
}

void Tutorial::ActiveShield(bool isOn) {
  if (Engine::GameObject* shield = bgShield.Get()) shield->SetActive(isOn);
}

TutorialStep* Tutorial::CurrentStep() const {
  if (curStepIndex < 0 || curStepIndex >= static_cast<int32_t>(steps.size())) return nullptr;
  return steps[static_cast<size_t>(curStepIndex)].Get();
}

}  // namespace Vexlar
