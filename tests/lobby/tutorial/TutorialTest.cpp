/*
 * Drives the lobby's lesson controller through a headless runtime, and checks the lesson files,
 * the mask around a target and the fit of the shipped messages. The controller tests share a
 * fixture that holds two buttons and a replaceable profile: a test may change the profile, the
 * switch or the templates, then calls Begin(), runs frames so that the waits pass, and moves on
 * with Next() or a routed tap. The file tests call the parser on short broken texts and on the
 * real assets. The mask test counts pixels, and the message test builds each shipped lesson once
 * per language.
 */
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/loop/BattleTutorial.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "lobby/tutorial/Tutorial.h"
#include "lobby/tutorial/TutorialController.h"
#include "lobby/tutorial/TutorialLessons.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/localization/Localization.h"
#include "support/LabelFit.h"
#include "data/profile/ProfileFixture.h"

namespace Vexlar::Testing {
namespace {

// Sixty of these make one second of game time, so Frames(60) outlasts the half second opening wait
// set in Lesson() and leaves about 30 frames for the first step's own delay.
constexpr float kFrame = 1.0f / 60;

// The opening wait is fixed at 0.5 seconds, which is 30 frames of kFrame. A longer wait here would
// need larger Frames() counts in the tests that look at the first step.
TutorialTemplate Lesson(TutorialType type, std::vector<TutorialStepTemplate> steps) {
  TutorialTemplate lesson;
  lesson.type = type;
  lesson.delayTimeStart = 0.5f;
  lesson.steps = std::move(steps);
  return lesson;
}

// Sets only the kind and the message key; the step's delay and box position stay at the template's
// defaults, which the frame counts in the tests rely on.
TutorialStepTemplate Reading(std::string key) {
  TutorialStepTemplate step;
  step.kind = TutorialStepTemplate::Kind::StepReading;
  step.mess = std::move(key);
  return step;
}

// The target is a scene path such as "Screen/Target", root canvas first, and must match the names
// given in the fixture. The message key is the same for each click step because these tests look
// at the target and not at the text.
TutorialStepTemplate Click(std::string target) {
  TutorialStepTemplate step;
  step.kind = TutorialStepTemplate::Kind::StepClick;
  step.mess = "tut_welcome";
  step.targets = {std::move(target)};
  return step;
}

// A controller over a fresh profile, with lessons the test gives and a button to aim at.
class TutorialControllerTest : public ::testing::Test {
 protected:
  // The controller gets its settings before the first frame runs, and its templates after it, so
  // the three lessons set at the end are the ones in force whatever that frame did to the list.
  TutorialControllerTest() {
    FreshPlayer();
    {
      Engine::Runtime::ConstructionScope scope;
      Engine::GameObject& screen = LobbyUi::RootCanvas("Screen", 0);
      target = &LobbyUi::AddButton(screen, "Target", {200, 400}, {140, 60}, "button_green", "Go");
      elsewhere = &LobbyUi::AddButton(screen, "Elsewhere", {200, 700}, {140, 60}, "button_green", "No");
      Engine::GameObject& root = LobbyUi::RootCanvas("TutorialCanvas", 90);
      controller = &root.AddComponent<TutorialController>();
      controller->pathPrefabs = "Data/Tutorial/NoSuchFolder";
      // Reads the member at the time of the call. Capturing the pointer's value instead would
      // leave the controller with a destroyed profile after FreshPlayer().
      controller->profile = [this] { return player; };
      controller->isEnableTutorial = [this] { return enabled; };
    }
    target->onClick.Add([this] { ++targetClicks; });
    elsewhere->onClick.Add([this] { ++elsewhereClicks; });
    Frames(1);
    controller->prefabs = {Lesson(TutorialType::WELCOME, {Reading("tut_welcome"), Click("Screen/Target"),
                                                          Reading("tut_swipe_end")}),
                           Lesson(TutorialType::GUIDE_SWIPE, {Reading("tut_swipe")}),
                           Lesson(TutorialType::EQUIP_BB, {Reading("tut_equip_bb")})};
  }

  // A new first-play profile (a new player).
  void FreshPlayer() {
    // Assigning the new profile destroys the old one, so a PlayerData pointer kept from before the
    // call is no longer valid. That is why player is set again at once.
    memory = std::make_unique<MemoryProfile>();
    player = &memory->LoadProfile();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
  }
  // Press and release are routed at the same point with no frame between them, so a test can read
  // the click counters right after the call.
  void TapAt(Engine::Vec2 point) {
    runtime.input().Route({Engine::PointerEvent::Kind::Press, point});
    runtime.input().Route({Engine::PointerEvent::Kind::Release, point});
  }
  Engine::Vec2 CentreOf(Engine::Button* button) {
    return button->gameObject().GetComponent<Engine::RectTransform>()->WorldRect().Center();
  }
  // Count may be 0 to 3, the length of the stage list. The stages are finished in order from the
  // first, and the isNew answer is not used.
  void WinStages(int count) {
    const char* stages[] = {"stage_1_1", "stage_1_2", "stage_1_3"};
    bool isNew = false;
    for (int i = 0; i < count; ++i) player->campaignDataManager->RecordFinishStage(stages[i], 1, isNew);
  }
  // Gives the zero-based index of the current step, or -1 when no lesson copy exists, so a failed
  // comparison tells a wrong step from a lesson that has ended.
  int32_t ShownStep() const {
    const Tutorial* lesson = controller->tutorialInstance.Get();
    return lesson != nullptr ? lesson->curStepIndex : -1;
  }

  Engine::Runtime runtime;
  std::unique_ptr<MemoryProfile> memory;
  PlayerData* player = nullptr;
  // This and the two button pointers do not own anything: they point at components of the objects
  // built in the constructor.
  TutorialController* controller = nullptr;
  Engine::Button* target = nullptr;
  Engine::Button* elsewhere = nullptr;
  int targetClicks = 0;
  int elsewhereClicks = 0;
  bool enabled = true;
};

// The fixture has a template for each of these types, so a missing template cannot be what refuses
// them.
TEST_F(TutorialControllerTest, WithTheTutorialSwitchedOffNoLessonEverRuns) {
  enabled = false;
  for (TutorialType type : {TutorialType::WELCOME, TutorialType::GUIDE_SWIPE, TutorialType::EQUIP_BB}) {
    EXPECT_FALSE(controller->Begin(type));
    EXPECT_FALSE(controller->isActivating());
  }
}

TEST_F(TutorialControllerTest, ALessonRunsItsStepsAndIsRecordedDoneAtItsEnd) {
  ASSERT_TRUE(controller->Begin(TutorialType::WELCOME));
  EXPECT_EQ(controller->curTutorialType, TutorialType::WELCOME);
  // A second lesson waits for the first; the first keeps running.
  EXPECT_FALSE(controller->Begin(TutorialType::EQUIP_BB));
  EXPECT_EQ(controller->curTutorialType, TutorialType::WELCOME);

  Frames(60);  // the opening wait and the step's own delay
  ASSERT_NE(Engine::GameObject::Find("TutorialCanvas/Lesson/Step0", true), nullptr);
  // No frame runs between these calls, so Next() moves the index from 0 to 1 to 2 without waiting
  // for the delay of the step it enters.
  controller->Next();
  controller->Next();
  EXPECT_EQ(ShownStep(), 2);
  EXPECT_FALSE(player->profile.IsCompletedTutorial(TutorialType::WELCOME));
  controller->Next();  // the third Next after the first step showed ends a three-step lesson

  EXPECT_FALSE(controller->isActivating());
  EXPECT_TRUE(player->profile.IsCompletedTutorial(TutorialType::WELCOME));
  EXPECT_FALSE(controller->Begin(TutorialType::WELCOME)) << "a lesson done in this launch does not run again";
  // The lesson stops being active inside Next() itself, but its object is only required to be gone
  // after one more frame.
  Frames(1);
  EXPECT_EQ(Engine::GameObject::Find("TutorialCanvas/Lesson"), nullptr) << "the lesson's copy is gone";
  controller->Next();  // nothing runs: nothing happens
  EXPECT_FALSE(controller->isActivating());
}

// The tap goes through the input routing instead of calling Next() directly, so it also proves
// that the button can be reached while the lesson's own cover is up.
TEST_F(TutorialControllerTest, TheNextButtonOfAReadingStepMovesTheLessonOn) {
  ASSERT_TRUE(controller->Begin(TutorialType::WELCOME));
  Frames(60);
  Engine::GameObject* next = Engine::GameObject::Find("TutorialCanvas/Lesson/Step0/Message/Next", true);
  ASSERT_NE(next, nullptr);
  TapAt(next->GetComponent<Engine::RectTransform>()->WorldRect().Center());
  EXPECT_EQ(ShownStep(), 1);
}

TEST_F(TutorialControllerTest, TheMaskLetsATouchThroughOnlyOverItsTarget) {
  ASSERT_TRUE(controller->Begin(TutorialType::WELCOME));
  Frames(60);
  controller->Next();  // the click step aimed at "Screen/Target"

  // While the step waits for its delay the shield takes every touch.
  TapAt(CentreOf(target));
  EXPECT_EQ(targetClicks, 0);
  // Half a second lets the click step's delay run out, after which the hole is open. The outside
  // tap comes first, so no click on the target can have moved the lesson on before the cover is
  // tested.
  Frames(30);
  TapAt(CentreOf(elsewhere));
  EXPECT_EQ(elsewhereClicks, 0) << "the cover catches a touch outside the hole";
  TapAt(CentreOf(target));
  EXPECT_EQ(targetClicks, 1) << "the hole lets the touch reach its target";
}

// A message box laid over the step's own target hides what the player must press: the lesson
// says so once, so a misplaced "messageY" shows in any run's log.
TEST_F(TutorialControllerTest, AMessageOverItsTargetIsReported) {
  const struct {
    float messageY;
    bool reported;
  } cases[] = {{600, false}, {380, true}, {290, true}};
  // The report depends on the extent of the box and not on equal positions: the target is placed
  // at y 400, yet a messageY of 380 or 290 is reported, while 600 is clear of it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.messageY);
    TutorialStepTemplate click = Click("Screen/Target");
    click.messageY = c.messageY;
    controller->prefabs = {Lesson(TutorialType::WELCOME, {click, Reading("tut_welcome")})};
    FreshPlayer();
    // Created anew in each round, so a message logged for an earlier case cannot satisfy a later
    // one.
    Engine::LogCapture log;
    ASSERT_TRUE(controller->Begin(TutorialType::WELCOME));
    Frames(60);
    EXPECT_EQ(log.Contains("covers its target"), c.reported);
    // A running lesson makes Begin() refuse, so the next round depends on this call.
    controller->Abandon();
  }
}

// Compare the mask test, where a tap on the same button is caught. Here the target path finds
// nothing, and after the delay the tap must get through.
TEST_F(TutorialControllerTest, AStepWhoseTargetIsGoneDoesNotTrapThePlayer) {
  controller->prefabs = {Lesson(TutorialType::WELCOME, {Click("Screen/NotThere"), Reading("tut_welcome")})};
  ASSERT_TRUE(controller->Begin(TutorialType::WELCOME));
  Frames(60);
  TapAt(CentreOf(elsewhere));
  EXPECT_EQ(elsewhereClicks, 1);
}

// WELCOME begins only with no stage won. One win refuses both WELCOME and GUIDE_SWIPE but still
// lets EQUIP_BB begin, and a second win refuses that too.
TEST_F(TutorialControllerTest, ProgressMarksLessonsDoneBeforeTheyBegin) {
  struct Case {
    int won;
    TutorialType type;
    bool begins;
  };
  const Case cases[] = {
      {0, TutorialType::WELCOME, true},   {1, TutorialType::WELCOME, false},
      {1, TutorialType::GUIDE_SWIPE, false}, {1, TutorialType::EQUIP_BB, true},
      {2, TutorialType::EQUIP_BB, false},
  };
  for (const Case& c : cases) {
    FreshPlayer();
    WinStages(c.won);
    EXPECT_EQ(controller->Begin(c.type), c.begins) << c.won << " won, lesson " << TutorialTypeName(c.type);
    // Runs after a refused Begin() as well, so Abandon() is also called with no lesson active.
    controller->Abandon();
  }
}

TEST_F(TutorialControllerTest, TheSwipeFlagFollowsTheSwipeLessonOnly) {
  // A returning player (two stages won) whose preparation asks for the equip lesson: refused, and
  // the swipe lesson is done, so the battle's special gem must not wait for it.
  WinStages(2);
  EXPECT_FALSE(controller->Begin(TutorialType::EQUIP_BB));
  EXPECT_FALSE(controller->isOnActiveTutorialSwipe);

  // The two wins above already count the swipe lesson as done, so it can begin only on a new
  // profile.
  FreshPlayer();
  std::shared_ptr<IBattleTutorial> battle = MakeBattleTutorial();
  ASSERT_TRUE(controller->Begin(TutorialType::GUIDE_SWIPE));
  EXPECT_TRUE(controller->isOnActiveTutorialSwipe);
  EXPECT_TRUE(battle->IsOnActiveTutorialSwipe());
  // The battle side sees the running lesson as a number: 3 while GUIDE_SWIPE runs, and -1 once no
  // lesson does.
  EXPECT_EQ(battle->CurrentTutorial(), 3);
  // The lesson has a single step, so one call ends it, even though no frame has run and the
  // opening wait is not over.
  controller->Next();
  EXPECT_FALSE(controller->isOnActiveTutorialSwipe);
  EXPECT_FALSE(battle->IsOnActiveTutorialSwipe());
  EXPECT_EQ(battle->CurrentTutorial(), -1);
}

// Abandon() clears the same running state as a normal end but leaves no completion record, and
// that record is what would make the second Begin() refuse.
TEST_F(TutorialControllerTest, AnAbandonedLessonIsNotDoneAndRunsAgain) {
  ASSERT_TRUE(controller->Begin(TutorialType::GUIDE_SWIPE));
  controller->Abandon();
  EXPECT_FALSE(controller->isActivating());
  EXPECT_FALSE(controller->isOnActiveTutorialSwipe);
  EXPECT_FALSE(player->profile.IsCompletedTutorial(TutorialType::GUIDE_SWIPE));
  Frames(1);
  EXPECT_TRUE(controller->Begin(TutorialType::GUIDE_SWIPE));
}

TEST_F(TutorialControllerTest, AMissingTemplateRefusesTheLesson) {
  EXPECT_FALSE(controller->Begin(TutorialType::UNLOCK_BB));
  EXPECT_FALSE(controller->isActivating());
}

// --- Lesson files ------------------------------------------------------------------------------

TEST(TutorialLessonFiles, BrokenFilesAreRefusedWithAMessageThatSaysWhere) {
  struct Case {
    const char* json;
    const char* expected;  // a part of the message
  };
  // Each text is well-formed JSON, so the refusal comes from the lesson parser and not from the
  // JSON library. Steps are counted from zero in the messages: the second of two steps is reported
  // as "step 1".
  const Case cases[] = {
      {R"({"type": "WELCOME", "steps": [{"kind": "StepReading"}], "colour": 1})", "unknown member \"colour\""},
      {R"({"type": "HELLO", "steps": [{"kind": "StepReading"}]})", "the type \"HELLO\""},
      {R"({"type": "NONE", "steps": [{"kind": "StepReading"}]})", "NONE is no lesson"},
      {R"({"type": "WELCOME", "steps": []})", "at least one step"},
      {R"({"type": "WELCOME", "steps": [{"kind": "StepJump"}]})", "step 0 has the kind \"StepJump\""},
      {R"({"type": "WELCOME", "steps": [{"kind": "StepReading"}, {"kind": "StepClick"}]})",
       "step 1 is a StepClick without \"targets\""},
      {R"({"type": "WELCOME", "steps": [{"kind": "StepReading", "messageY": 2000}]})", "below the bottom"},
      {R"({"type": "WELCOME", "steps": [{"kind": "StepReading", "delayStartTime": -1}]})", "is below"},
      {R"({"type": "WELCOME", "steps": [{"kind": "StepClick", "targets": [""]}]})", "non-empty string"},
      {R"({"type": "WELCOME", "steps": [{"kind": "StepReading", "handOffset": [1]}]})", "pair of numbers"},
      {R"([1, 2])", "is not an object"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseTutorialTemplate(nlohmann::json::parse(c.json), "test.json", error)) << c.json;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << " gave: " << error;
    EXPECT_NE(error.find("test.json"), std::string::npos) << error;
  }
}

TEST(TutorialLessonFiles, TheShippedLessonsCoverEveryLessonTheGameBegins) {
  const Engine::AssetSource assets(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets");
  std::vector<TutorialType> found;
  for (const std::string& file : assets.ListFolder("Data/Tutorial/Lessons", ".json")) {
    std::string error;
    auto lesson = ParseTutorialTemplate(assets.ReadJson(file), file, error);
    ASSERT_TRUE(lesson) << error;
    found.push_back(lesson->type);
    // After a clearing only a board reset moves a held battle on, so a battle lesson ends on one.
    if (lesson->type == TutorialType::GUIDE_SWIPE || lesson->type == TutorialType::USE_BB_SKILL) {
      // Taking the last step is valid because the parser refuses a lesson with no steps, and the
      // assertion above has already stopped the test on a refused file.
      EXPECT_EQ(lesson->steps.back().kind, TutorialStepTemplate::Kind::StepResetBoard) << file;
    }
  }
  // The check goes one way: each listed type needs a file, while a file of another type does not
  // fail here. A lesson newly begun by the game has to be added to this list to be covered.
  for (TutorialType type : {TutorialType::WELCOME, TutorialType::GUIDE_SWIPE, TutorialType::UNLOCK_BB,
                            TutorialType::USE_BB_SKILL, TutorialType::EQUIP_BB}) {
    EXPECT_NE(std::find(found.begin(), found.end(), type), found.end()) << TutorialTypeName(type);
  }
}

// The panels around holes that fall between canvas pixels, or run off its edges: together with
// the hole they must cover the canvas exactly once, or a bright gap or a darker band shows.
TEST(TutorialMaskPanels, ThePanelsTileTheCanvasAroundTheHoleWithoutGapOrOverlap) {
  constexpr float W = Engine::RectTransform::kCanvasWidth;
  constexpr float H = Engine::RectTransform::kCanvasHeight;
  const Engine::Rect holes[] = {
      {300.4f, 507.6f, 59.3f, 120.9f},  // a board cell's fractional position
      {0.2f, 0.7f, 80.5f, 40.25f},      // touching the top left corner
      {-20.5f, 880.5f, 600, 200},       // running off three sides
      {200, 400, 140, 60},              // already on whole pixels
  };
  for (const Engine::Rect& hole : holes) {
    SCOPED_TRACE(testing::Message() << hole.x << "," << hole.y << " " << hole.w << "x" << hole.h);
    const std::array<Engine::Rect, 4> panels = TutorialMask::PanelsAround(hole);
    // Every canvas pixel is counted once: in the hole or in exactly one panel.
    std::vector<int> cover(static_cast<size_t>(W * H), 0);
    for (const Engine::Rect& p : panels) {
      // Whole edges also keep the count below exact, since its loops cut the coordinates to
      // integers.
      for (float v : {p.x, p.y, p.w, p.h}) EXPECT_EQ(v, std::round(v)) << "an edge between pixels";
      // The ranges leave out their far edge, so two panels that share an edge do not both count
      // its pixels, and a panel of zero width or height counts nothing. The row-by-row index holds
      // only for panels that lie inside the canvas.
      for (int y = static_cast<int>(p.y); y < static_cast<int>(p.y + p.h); ++y)
        for (int x = static_cast<int>(p.x); x < static_cast<int>(p.x + p.w); ++x)
          ++cover[static_cast<size_t>(y * static_cast<int>(W) + x)];
    }
    int overlaps = 0;
    int holePixels = 0;
    for (int y = 0; y < static_cast<int>(H); ++y) {
      for (int x = 0; x < static_cast<int>(W); ++x) {
        const int count = cover[static_cast<size_t>(y * static_cast<int>(W) + x)];
        // Adds one for each pixel covered more than once, however many panels lie on it.
        overlaps += count > 1;
        // A pixel belongs to the hole if its square touches it at all. With the hole's left edge
        // at 300.4, pixel 300 passes because 301 is greater than 300.4, while pixel 299 ends at
        // 300 and would be a gap.
        if (count == 0) {
          ++holePixels;
          // An uncovered pixel must be the hole's, or the cover shows a seam.
          EXPECT_TRUE(x + 1 > hole.x && x < hole.x + hole.w && y + 1 > hole.y && y < hole.y + hole.h)
              << "gap at " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(overlaps, 0);
    // The target stays wholly uncovered: the hole grows to whole pixels, it never shrinks.
    const float x0 = std::max(0.0f, std::floor(hole.x)), x1 = std::min(W, std::ceil(hole.x + hole.w));
    const float y0 = std::max(0.0f, std::floor(hole.y)), y1 = std::min(H, std::ceil(hole.y + hole.h));
    // For the board cell hole, x runs from 300.4 to 359.7 and grows to 300 to 360, and y runs from
    // 507.6 to 628.5 and grows to 507 to 629. That gives 60 by 122, or 7320 pixels. For the hole
    // that runs off the canvas, the clamping drops the part outside first.
    EXPECT_EQ(holePixels, static_cast<int>((x1 - x0) * (y1 - y0)));
  }
}

// Every shipped step, in each language, shows its whole message on the canvas and its text fits
// the box.
class ShippedLessonMessages : public ::testing::TestWithParam<const char*> {
 protected:
  // The real assets are set in the constructor so that they are in place before the test body
  // chooses a language and builds any text.
  ShippedLessonMessages() {
    runtime.SetAssets(std::make_unique<Engine::AssetSource>(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"));
  }
  Engine::Runtime runtime;
};

TEST_P(ShippedLessonMessages, EveryStepShowsItsWholeMessageOnTheScreen) {
  // The language is chosen before any lesson is built, so the labels are made and measured in the
  // language under test.
  ASSERT_TRUE(Localization::SetLanguage(std::string(GetParam())));
  const Engine::AssetSource assets(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets");
  Engine::GameObject* canvas = nullptr;
  {
    Engine::Runtime::ConstructionScope scope;
    canvas = &LobbyUi::RootCanvas("TutorialCanvas", 90);
  }
  for (const std::string& file : assets.ListFolder("Data/Tutorial/Lessons", ".json")) {
    std::string error;
    auto lesson = ParseTutorialTemplate(assets.ReadJson(file), file, error);
    ASSERT_TRUE(lesson) << error;
    Tutorial& built = BuildTutorial(*lesson, *canvas);
    built.gameObject().SetActive(true);
    for (size_t i = 0; i < built.steps.size(); ++i) {
      SCOPED_TRACE(file + " step " + std::to_string(i));
      TutorialStep* step = built.steps[i].Get();
      ASSERT_NE(step, nullptr);
      // Only one step is active at a time, and it is switched off again after its checks, so each
      // message is measured without its neighbours. Init() is called by hand because no controller
      // runs the lesson here.
      step->gameObject().SetActive(true);
      step->Init(built, static_cast<int32_t>(i));
      const auto* box = step->message->gameObject().GetComponent<Engine::RectTransform>();
      const Engine::Rect rect = box->WorldRect();
      EXPECT_GE(rect.x, 0);
      EXPECT_GE(rect.y, 0);
      // A box that ends exactly on the canvas edge still passes.
      EXPECT_LE(rect.x + rect.w, Engine::RectTransform::kCanvasWidth);
      EXPECT_LE(rect.y + rect.h, Engine::RectTransform::kCanvasHeight);
      const std::string path = TestSupport::PathOf(step->message->gameObject());
      // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
      // labels that overflow.
      EXPECT_EQ(TestSupport::OverflowingLabels(path), std::vector<std::string>{}) << GetParam();
      step->gameObject().SetActive(false);
    }
    built.gameObject().SetActive(false);
  }
}

// Each value is passed to SetLanguage(), so a further language is covered only once its code is
// added here.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ShippedLessonMessages, ::testing::Values("vn", "en"));

}  // namespace
}  // namespace Vexlar::Testing
