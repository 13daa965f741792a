/*
 * Runs the path of stage buttons for the selected chapter. A CHANGE_CHAPTER event clears the old
 * buttons and builds new ones from the catalogue, reading the chapter from
 * DynamicValue::SelectedChapterLevel, so that value must be set before the event is posted. The
 * buttons are then laid out and one is selected. A tap on an unlocked button comes back through
 * its callback to SelectStage, which moves the ring, fills the detail panel and scrolls the path.
 * The selection has no field of its own: the active state of the ring records it.
 */
#include "lobby/campaign/ChapterDetailsPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "combat/hud/HudWidgets.h"
#include "core/EventDispatcher.h"
#include "data/DynamicValue.h"
#include "data/StaticData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/campaign/CampaignText.h"
#include "lobby/campaign/StageDetailPanel.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

constexpr int32_t kStarsPerStage = 3;
constexpr float kButtonSize = 72;
// The selection ring's reach past the button on every side.
constexpr float kRingReach = 8;
// Measured from one button's left edge to the next, so 96 - 72 = 24 stays free between neighbours.
constexpr float kPathStep = 96;
// The path keeps at least this much of the panel clear at its ends, ring included.
constexpr float kPathMargin = 24;
// A zigzag: every other stage sits lower. Both rows keep the ring inside the 150 px track.
constexpr float kRowHigh = 16;
// With the ring, a high button covers y 8 to 96 and a low one 54 to 142, both within 0 to 150.
constexpr float kRowLow = 62;
// Dots along the path from each stage to the next, in the gap between the two round buttons.
constexpr float kDotPlaces[] = {0.38f, 0.5f, 0.62f};
constexpr float kDotSize = 7;

// StageId returns a reference, so the empty id needs storage that outlives the call.
const std::string& NoId() {
  static const std::string none;
  return none;
}

}  // namespace

// --- ElementStageLevel ---------------------------------------------------------------------------

const std::string& ElementStageLevel::StageId() const { return levelData != nullptr ? levelData->id : NoId(); }

// Keeps a pointer to `stage`, not a copy, so the catalogue's record must outlive the button.
// BuildStageButton has to run first, since the sprite names and parts used here are set there.
void ElementStageLevel::Init(const StageData& stage, std::function<void(const std::string&)> handler, int32_t k) {
  levelData = &stage;
  OnSelectStage = std::move(handler);
  const CampaignDataManager* progress = CampaignProgress();
  // With no progress loaded the stage counts as locked, and OnClick then ignores it.
  isUnlock = progress != nullptr && progress->IsUnlockStage(stage.id, DynamicValue::SelectedChapterLevel());
  if (Engine::GameObject* lock = goLock.Get()) lock->SetActive(!isUnlock);
  // The number and the lock share the middle of the button, so just one of them is shown. Place 0
  // reads "1".
  if (Engine::Text* text = textStage.Get()) {
    text->gameObject().SetActive(isUnlock);
    if (isUnlock) text->text = std::to_string(k + 1);
  }
  const int32_t stars = progress != nullptr ? progress->GetStageStar(stage.id) : 0;
  // With 2 stars, places 0 and 1 are shown and place 2 is hidden. A count above the number of star
  // objects simply shows them all.
  for (size_t i = 0; i < goStars.size(); ++i)
    if (Engine::GameObject* star = goStars[i].Get()) star->SetActive(static_cast<int32_t>(i) < stars);
  if (Engine::Image* icon = imgIcon.Get()) {
    if (isUnlock) icon->sprite = stage.isBoss ? sprIconMapBoss : sprIconMapSlime;
    else icon->sprite = stage.isBoss ? sprLockBoss : sprLockSlime;
  }
  if (Engine::Image* ring = imgSelected.Get()) ring->sprite = stage.isBoss ? sprSelectedBoss : sprSelectedSlime;
  // The ring starts hidden whatever state it had before; the panel selects a stage only after all
  // buttons are made.
  Unselect();
}

void ElementStageLevel::Select() {
  if (Engine::Image* ring = imgSelected.Get()) ring->gameObject().SetActive(true);
}

void ElementStageLevel::Unselect() {
  if (Engine::Image* ring = imgSelected.Get()) ring->gameObject().SetActive(false);
}

// A button without a ring image can never report itself as selected, even after Select.
bool ElementStageLevel::IsSelected() const {
  const Engine::Image* ring = imgSelected.Get();
  return ring != nullptr && ring->gameObject().activeSelf();
}

// The callback runs before the tutorial step, so the chosen stage is already in the detail panel
// when the tutorial moves on. During WELCOME a tap on any unlocked stage advances it.
void ElementStageLevel::OnClick() {
  if (levelData == nullptr || !isUnlock) return;
  if (OnSelectStage) OnSelectStage(levelData->id);
  if (LobbyTutorial().Current() == TutorialType::WELCOME) LobbyTutorial().Next();
}

namespace {

// Where stage `k` sits on a path beginning `start` pixels into the scrolled content.
Engine::Vec2 StagePlace(int32_t k, float start) {
  // Starting at 24, stage 0 sits at (24, 16), stage 1 at (120, 62) and stage 2 at (216, 16).
  return {start + kPathStep * static_cast<float>(k), k % 2 == 0 ? kRowHigh : kRowLow};
}

}  // namespace

// Makes the parts and wires the tap, but shows no stage data until Init is called.
ElementStageLevel& BuildStageButton(Engine::GameObject& container, int32_t k) {
  // A provisional place: the final start depends on how many buttons there are, which LayOutPath
  // knows only once all are made.
  const Engine::Vec2 at = StagePlace(k, kPathMargin);
  Engine::GameObject& object = Hud::Box(container, "Stage" + std::to_string(k + 1), at, {kButtonSize, kButtonSize});
  Engine::Image& icon = Hud::AddImage(object, Engine::Sprites::BadgeRound);
  icon.raycastTarget = true;
  Engine::Button& button = object.AddComponent<Engine::Button>();
  ElementStageLevel& element = object.AddComponent<ElementStageLevel>();
  element.imgIcon = &icon;
  element.btnClick = &button;
  element.sprIconMapSlime = std::string(Engine::Sprites::BadgeRound);
  element.sprIconMapBoss = std::string(Engine::Sprites::BadgeRed);
  element.sprLockSlime = std::string(Engine::Sprites::ButtonGrey);
  element.sprLockBoss = std::string(Engine::Sprites::ButtonRed);
  element.sprSelectedSlime = std::string(Engine::Sprites::FxRing);
  element.sprSelectedBoss = std::string(Engine::Sprites::FxGlow);

  // Dots towards the next stage's place; the last stage's are hidden when the path is laid out.
  Engine::GameObject& trail = Hud::Box(object, "Trail", {0, 0}, {kButtonSize, kButtonSize});
  // The next stage is on the other row, so the dots go 46 down from an even place and 46 up from
  // an odd one.
  const float rise = k % 2 == 0 ? kRowLow - kRowHigh : kRowHigh - kRowLow;
  int32_t dot = 0;
  for (float t : kDotPlaces) {
    // Measured from the middle of this button towards the middle of the next. For an even place,
    // the dot at 0.5 is centred on (36 + 48, 36 + 23) = (84, 59), and its 7 wide box starts at
    // (80.5, 55.5).
    const Engine::Vec2 centre{kButtonSize / 2 + kPathStep * t, kButtonSize / 2 + rise * t};
    Hud::AddImage(Hud::Box(trail, "Dot" + std::to_string(++dot), {centre.x - kDotSize / 2, centre.y - kDotSize / 2},
                           {kDotSize, kDotSize}),
                  Engine::Sprites::BadgeRound, {1, 0.9f, 0.55f, 0.85f});
  }
  // What the list scrolls into view for this stage: the button with half a step on each side, so
  // a chosen stage never sits against the panel's edge.
  Hud::Box(object, "Reach", {-kPathStep / 2, -kRingReach}, {kButtonSize + kPathStep, kButtonSize + 2 * kRingReach});

  Engine::GameObject& ring = Hud::Box(object, "Selected", {-kRingReach, -kRingReach},
                                      {kButtonSize + 2 * kRingReach, kButtonSize + 2 * kRingReach});
  element.imgSelected = &Hud::AddImage(ring, Engine::Sprites::FxRing, {1, 0.9f, 0.4f, 1});
  ring.SetActive(false);

  Engine::GameObject& number = Hud::Box(object, "Number", {0, 10}, {kButtonSize, 40});
  element.textStage = &Hud::AddText(number, "", 30);

  // The row is 72 - 12 = 60 wide, just enough for three stars of 20. Changing kStarsPerStage means
  // changing this spacing too.
  Engine::GameObject& stars = Hud::Box(object, "Stars", {6, kButtonSize - 20}, {kButtonSize - 12, 20});
  for (int32_t i = 0; i < kStarsPerStage; ++i) {
    Engine::GameObject& star = Hud::Box(stars, "Star" + std::to_string(i), {static_cast<float>(i) * 20, 0}, {20, 20});
    Hud::AddImage(star, Engine::Sprites::IconStar);
    star.SetActive(false);
    element.goStars.emplace_back(&star);
  }

  // Centred across the button but raised a little: it ends at y 48, clear of the star row that
  // begins at 52.
  Engine::GameObject& lock = Hud::Box(object, "Lock", {kButtonSize / 2 - 16, kButtonSize / 2 - 20}, {32, 32});
  Hud::AddImage(lock, Engine::Sprites::IconLock);
  element.goLock = &lock;

  Engine::Ref<ElementStageLevel> self(&element);
  button.onClick.Add(element, [self] {
    if (ElementStageLevel* e = self.Get()) e->OnClick();
  });
  return element;
}

// --- ChapterDetailsPanel -------------------------------------------------------------------------

void ChapterDetailsPanel::OnEnable() {
  // Without this guard a repeated enable would register a second listener and every event would
  // rebuild the path twice. Enabling builds nothing by itself; the path stays empty until the next
  // CHANGE_CHAPTER.
  if (listening_) return;
  EventDispatcher::Instance().RegisterListener(EventID::CHANGE_CHAPTER,
                                               Listener::Bind(this, &ChapterDetailsPanel::OnChangeChapter));
  listening_ = true;
}

void ChapterDetailsPanel::OnDisable() {
  // Exists is asked first so that Instance is not called once the dispatcher is gone. The flag is
  // reset either way, which lets a later enable register again.
  if (listening_ && EventDispatcher::Exists())
    EventDispatcher::Instance().RemoveListener(EventID::CHANGE_CHAPTER,
                                               Listener::Bind(this, &ChapterDetailsPanel::OnChangeChapter));
  listening_ = false;
  // When the panel itself is being destroyed its buttons go with it.
  if (!gameObject().IsDestroyQueued()) ClearStages();
}

// The clear must come first: CreateStages only appends, so without it the old buttons would stay
// in the list and on the path beside the new ones.
void ChapterDetailsPanel::OnChangeChapter(const std::any&) {
  ClearStages();
  CreateStages();
}

void ChapterDetailsPanel::ClearStages() {
  for (const auto& ref : stageElements) {
    if (ElementStageLevel* element = ref.Get()) {
      Engine::GameObject& object = element->gameObject();
      // Out of sight at once; freed at the end of the frame.
      object.SetActive(false);
      // The old object lives on until the end of the frame while its replacements are built, so it
      // gives up its name to keep "Stage1" and the like unique for lookups.
      object.SetName("RemovedStage");
      Engine::GameObject::Destroy(&object);
    }
  }
  stageElements.clear();
  if (StageDetailPanel* detail = stageDetailPanel.Get()) detail->Clear();
}

void ChapterDetailsPanel::CreateStages() {
  StageDetailPanel* detail = stageDetailPanel.Get();
  // Hidden before any of the early returns below, so a chapter that cannot be shown leaves no
  // earlier stage's detail on screen.
  if (detail != nullptr) detail->gameObject().SetActive(false);
  const StaticData* catalogue = CampaignCatalogue();
  const int32_t level = DynamicValue::SelectedChapterLevel();
  const DataChap* chapter = catalogue != nullptr ? catalogue->campaignData.GetChapterData(level) : nullptr;
  // Reached both when no catalogue is loaded and when it has no chapter for this level.
  if (chapter == nullptr) {
    DebugCustom::LogError("Data chapter null");
    return;
  }
  if (chapter->arrStage.empty()) {
    DebugCustom::LogError("Stage equal 0");
    return;
  }
  Engine::GameObject* container = tfContainer.Get();
  if (container == nullptr) return;

  Engine::Ref<ChapterDetailsPanel> self(this);
  auto onSelect = [self](const std::string& stageId) {
    if (ChapterDetailsPanel* panel = self.Get()) panel->SelectStage(stageId);
  };
  // Counts buttons while `i` counts records, so a skipped record leaves no gap: if the second of
  // three has no id, the third becomes place 1 and is numbered 2.
  int32_t k = 0;
  for (size_t i = 0; i < chapter->arrStage.size(); ++i) {
    const StageData& stage = chapter->arrStage[i];
    // A stage without an id is a record the loader could not place; it has no progress to show.
    if (stage.id.empty()) {
      DebugCustom::LogError("Element " + std::to_string(i) + " null data");
      continue;
    }
    ElementStageLevel& element = BuildStageButton(*container, k);
    element.Init(stage, onSelect, k);
    stageElements.emplace_back(&element);
    ++k;
  }
  // Must come before SelectStage, which scrolls to a button's final position; laying out
  // afterwards would also reset that scroll.
  LayOutPath(*container);
  if (stageElements.empty()) return;

  const CampaignDataManager* progress = CampaignProgress();
  // Stands when each stage has a star. With stars 3, 1, 0, 0 the loop stops at the third stage;
  // with no progress loaded it stops at the first.
  const ElementStageLevel* chosen = stageElements.back().Get();
  for (const auto& ref : stageElements) {
    const ElementStageLevel* element = ref.Get();
    if (element != nullptr && (progress == nullptr || progress->GetStageStar(element->StageId()) <= 0)) {
      chosen = element;
      break;
    }
  }
  if (chosen != nullptr) SelectStage(chosen->StageId());
}

void ChapterDetailsPanel::LayOutPath(Engine::GameObject& container) {
  const int32_t count = static_cast<int32_t>(stageElements.size());
  // Five stages need 4 * 96 + 72 = 456. With margins that is 504, so in a 520 wide view the
  // content stays 520 and the path starts at 32. Six need 552, making the content 600 wide with a
  // start of 24.
  const float pathWidth = count > 0 ? kPathStep * static_cast<float>(count - 1) + kButtonSize : 0;
  float viewWidth = 0;
  if (Engine::ScrollRect* scroll = scrollView.Get())
    if (auto* view = scroll->gameObject().GetComponent<Engine::RectTransform>()) viewWidth = view->sizeDelta.x;
  // A chapter that fits is centred in the panel; a longer one scrolls with the same margin at both ends.
  const float width = std::max(viewWidth, pathWidth + 2 * kPathMargin);
  const float start = (width - pathWidth) / 2;
  for (int32_t k = 0; k < count; ++k) {
    ElementStageLevel* element = stageElements[static_cast<size_t>(k)].Get();
    if (element == nullptr) continue;
    if (auto* rect = element->gameObject().GetComponent<Engine::RectTransform>())
      rect->anchoredPosition = StagePlace(k, start);
    // The last stage has nothing to lead to, so its dots are hidden.
    if (Engine::GameObject* trail = element->gameObject().FindChild("Trail")) trail->SetActive(k + 1 < count);
  }
  if (auto* rect = container.GetComponent<Engine::RectTransform>()) rect->sizeDelta.x = width;
  if (Engine::ScrollRect* scroll = scrollView.Get()) scroll->ResetPosition();
}

// Goes through all buttons even after a match, because the others must lose their ring. An unknown
// id therefore leaves none selected and the detail panel as it was. The lock is not checked here;
// OnClick does that for taps.
void ChapterDetailsPanel::SelectStage(const std::string& stageId) {
  const ElementStageLevel* chosen = nullptr;
  for (const auto& ref : stageElements) {
    ElementStageLevel* element = ref.Get();
    if (element == nullptr) continue;
    if (element->StageId() == stageId) {
      element->Select();
      chosen = element;
    } else {
      element->Unselect();
    }
  }
  if (chosen == nullptr || chosen->levelData == nullptr) return;
  if (StageDetailPanel* detail = stageDetailPanel.Get()) {
    detail->gameObject().SetActive(true);
    detail->Init(*chosen->levelData);
  }
  if (Engine::ScrollRect* scroll = scrollView.Get()) {
    // The Reach box is 168 by 88 around the 72 wide button, so part of the neighbouring stages
    // comes into view too. The button itself is the fallback target.
    const Engine::GameObject* reach = chosen->gameObject().FindChild("Reach");
    const auto* rect = (reach != nullptr ? reach : &chosen->gameObject())->GetComponent<Engine::RectTransform>();
    if (rect != nullptr) scroll->ScrollTo(*rect);
  }
}

// Derived from the rings on each call, so it follows Select and Unselect without a second record
// to keep in step.
ElementStageLevel* ChapterDetailsPanel::Selected() const {
  for (const auto& ref : stageElements)
    if (ElementStageLevel* element = ref.Get(); element != nullptr && element->IsSelected()) return element;
  return nullptr;
}

}  // namespace Vexlar
