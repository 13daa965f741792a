/*
 * Tests the older mode and chapter chooser, which is reached through static hooks rather than
 * direct calls. The fixture builds it under a canvas and runs one frame, after which the hooks can
 * be called with a map of modes or chapters to fill a popup with rows. Clicking a row reports or
 * logs the choice. Since hooks and callbacks are static, every test has to leave them cleared for
 * the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Campaign.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "lobby/campaign/OlderChooser.h"

namespace Vexlar {
namespace {

using Strings = std::vector<std::string>;

DataChap Chapter(const std::string& picture) {
  DataChap chapter;
  chapter.iconBgChapter = picture;
  return chapter;
}

// The chooser started (one frame run), with a mode map of Normal and Boss and two Normal chapters.
struct Chooser {
  // The hooks are cleared first, so that those the tests call can only come from the chooser built
  // here, and the frame must run before any test uses them.
  Chooser() {
    ChooserHooks::Reset();
    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::RectTransform>().Stretch();
    event = &BuildOlderChooser(canvas);
    runtime.Frame(1.0f / 60);
    chapters.map()[1] = Chapter("panel_light");
    chapters.map()[2] = Chapter("panel_dark");
    modes.map()[ModeGame::Normal].dictMode = chapters;
    // Indexing alone creates the entry, with default data, which is enough for Boss to be listed.
    modes.map()[ModeGame::Boss];
  }
  // The hooks outlive this object, so without the reset the next test could reach a chooser that
  // is gone.
  ~Chooser() { ChooserHooks::Reset(); }

  // Popup 0 lists the modes and popup 1 the chapters; popup 2 stays empty in these tests.
  PopupRegisterEvent& Popup(size_t i) const { return *event->popups[i].Get(); }
  // A row without a text is left out, so this list can be shorter than Rows().
  Strings RowTexts(size_t popup) const {
    Strings texts;
    for (Engine::GameObject* row : Popup(popup).Rows())
      if (auto* text = row->GetComponentInChildren<Engine::Text>()) texts.push_back(text->text);
    return texts;
  }

  // Members are built before the constructor's body runs, so the runtime already exists when the
  // body creates objects.
  Engine::Runtime runtime;
  PopupEvent* event = nullptr;
  MapDataDictionary chapters;
  ModeGameDictionary modes;
};

TEST(OlderChooser, ListsTheModesAndKeepsTheFirstDataItWasShownWith) {
  Chooser chooser;
  ASSERT_TRUE(ChooserHooks::showPopupModeGame);
  ChooserHooks::showPopupModeGame(chooser.modes);
  EXPECT_TRUE(chooser.Popup(0).gameObject().activeSelf());
  EXPECT_EQ(chooser.RowTexts(0), (Strings{"Normal", "Boss"}));

  // Holds Boss only, so the unchanged rows show that a second call neither replaces the list nor
  // adds to it.
  ModeGameDictionary other;
  other.map()[ModeGame::Boss];
  ChooserHooks::showPopupModeGame(other);
  EXPECT_EQ(chooser.RowTexts(0), (Strings{"Normal", "Boss"}));

  // A chosen mode is reported; with nobody to play it, it is only logged.
  ModeGame chosen = ModeGame::Normal;
  PrefabModePlay::onChooseMode = [&](ModeGame mode) { chosen = mode; };
  chooser.Popup(0).Rows()[1]->GetComponent<Engine::Button>()->ClickInvoke();
  EXPECT_EQ(chosen, ModeGame::Boss);
  // Must be cleared before the test ends, because the lambda refers to a local variable. It also
  // sets up the case with no listener.
  PrefabModePlay::onChooseMode = nullptr;
  Engine::LogCapture log;
  chooser.Popup(0).Rows()[0]->GetComponent<Engine::Button>()->ClickInvoke();
  EXPECT_TRUE(log.Contains("mode Normal chosen"));
}

TEST(OlderChooser, ListsTheChaptersAndEndsThereWhenOneIsChosen) {
  Chooser chooser;
  ASSERT_TRUE(ChooserHooks::showPopupChapter);
  ChooserHooks::showPopupChapter(chooser.chapters);
  EXPECT_EQ(chooser.RowTexts(1), (Strings{"Chapter 1", "Chapter 2"}));
  const auto* second = chooser.Popup(1).Rows()[1]->GetComponent<PrefabChapter>();
  EXPECT_EQ(second->imgChapter->sprite, "panel_dark");

  Engine::LogCapture log;
  chooser.Popup(1).Rows()[1]->GetComponent<Engine::Button>()->ClickInvoke();
  EXPECT_TRUE(log.Contains("chapter 2 chosen"));
  // Choosing a chapter goes no further than the log: the next popup is neither shown nor filled.
  EXPECT_FALSE(chooser.Popup(2).gameObject().activeSelf());
  EXPECT_TRUE(chooser.Popup(2).Rows().empty());
}

TEST(OlderChooser, TurningOffEmptiesAndHidesEveryShownPopup) {
  // The shared hook and the direct call must have the same effect, so each gets a fresh chooser.
  for (bool throughHook : {true, false}) {
    Chooser chooser;
    ChooserHooks::showPopupModeGame(chooser.modes);
    ChooserHooks::showPopupChapter(chooser.chapters);
    chooser.runtime.Frame(1.0f / 60);  // the shown popups start and install their turn-off
    if (throughHook) ChooserHooks::turnOffPopupMap.Invoke();
    else chooser.event->TurnOffAll();
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_FALSE(chooser.Popup(i).gameObject().activeSelf()) << i << throughHook;
      EXPECT_TRUE(chooser.Popup(i).Rows().empty()) << i << throughHook;
    }
  }
}

TEST(OlderChooser, AStageRowShowsItsNumberAndStarsOutOfThree) {
  Engine::Runtime runtime;
  Engine::GameObject& row = Engine::GameObject::Create("Level");
  PrefabLevel& level = row.AddComponent<PrefabLevel>();
  // Both texts are wired by hand before Init, which writes into them.
  level.textLevel = &Engine::GameObject::Create("Number", &row).AddComponent<Engine::Text>();
  level.textStars = &Engine::GameObject::Create("Stars", &row).AddComponent<Engine::Text>();
  level.Init(4, 2);
  EXPECT_EQ(level.textLevel->text, "Level 4");
  EXPECT_EQ(level.textStars->text, "2/3 stars");
}

}  // namespace
}  // namespace Vexlar
