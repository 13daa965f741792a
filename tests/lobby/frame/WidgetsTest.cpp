/*
 * Exercises the lobby's alert, tooltip, toast, tab bar and hide button through routed presses,
 * back-key deliveries and frames, then reads back active flags, texts, positions and sizes.
 * Objects are found by path, so the tests depend on the names the builders give them. The alert
 * and the tooltip are reached through static instances, which the fixture resets after each test.
 * Where a test sets a widget's fields after adding it, a construction scope holds back its start
 * until they are filled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/hud/HudWidgets.h"
#include "core/EventDispatcher.h"
#include "engine/Runtime.h"
#include "engine/input/KeyInput.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/ui/BackKeys.h"
#include "lobby/widgets/AlertCanvas.h"
#include "lobby/widgets/AlertPopupUI.h"
#include "lobby/widgets/GroupButtonToggerZoom.h"
#include "lobby/widgets/HideLobby.h"
#include "lobby/widgets/LobbyUi.h"
#include "lobby/widgets/ToastUI.h"
#include "lobby/widgets/TooltipUI.h"

namespace Vexlar {
namespace {

using Engine::GameObject;
using Engine::PointerEvent;

constexpr float kFrame = 1.0f / 60;

class Widgets : public ::testing::Test {
 protected:
  // The destructor's body runs before the runtime member is destroyed, so the static instances are
  // let go while the objects behind them still exist.
  ~Widgets() override {
    AlertCanvas::Reset();
    TooltipUI::Reset();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
  }
  // Routes a press to the centre of the target's rectangle and does not call the button itself, so
  // anything lying above it would take the press. The ASSERT leaves only this helper; the test
  // that called it goes on.
  void Tap(const std::string& path) {
    GameObject* target = GameObject::Find(path, true);
    ASSERT_NE(target, nullptr) << path;
    Press(target->GetComponent<Engine::RectTransform>()->WorldRect().Center());
  }
  void Press(Engine::Vec2 at) {
    runtime.input().Route({PointerEvent::Kind::Press, at});
    runtime.input().Route({PointerEvent::Kind::Release, at});
  }
  // A missing object counts as inactive, so a path that is expected to be inactive must be spelled
  // exactly. An object under a hidden parent is inactive too.
  static bool Active(const std::string& path) {
    GameObject* o = GameObject::Find(path);
    return o != nullptr && o->activeInHierarchy();
  }
  // The path must exist and carry a Text, as neither is checked.
  static std::string Text(const std::string& path) { return GameObject::Find(path)->GetComponent<Engine::Text>()->text; }

  Engine::Runtime runtime;
};

TEST_F(Widgets, TheAlertShowsOneOrTwoButtonsAndEachClickRunsItsOwnCallbackAndCloses) {
  {
    Engine::Runtime::ConstructionScope scope;
    BuildAlertCanvas();
  }
  AlertPopupUI& alert = *AlertPopupUI::Instance();
  std::vector<std::string> clicks;
  struct Case {
    const char* title;
    const char* shown;
  } titles[] = {{"", "Alert"}, {"  \t", "Alert"}, {"Oops", "Oops"}};
  // Show is called three times with no click between, and the tap below adds "ok" only once, so a
  // later alert replaces the earlier one and its callback.
  for (const Case& c : titles) {
    alert.Show("Not enough gold", [&] { clicks.push_back("ok"); }, c.title);
    EXPECT_EQ(Text("AlertCanvas/Alert/Box/Title"), c.shown) << "'" << c.title << "'";
  }
  EXPECT_EQ(Text("AlertCanvas/Alert/Box/Description"), "Not enough gold");
  // The box has two sets of buttons: OK2 alone for a message, OK and Cancel for a question.
  // Showing one set has to switch the other off.
  EXPECT_FALSE(Active("AlertCanvas/Alert/Box/OK"));
  EXPECT_FALSE(Active("AlertCanvas/Alert/Box/Cancel"));
  Tap("AlertCanvas/Alert/Box/OK2");
  EXPECT_EQ(clicks, std::vector<std::string>{"ok"});
  EXPECT_FALSE(alert.IsShown());

  // The first callback belongs to OK and the second to Cancel, so the taps below add "no" and then
  // "yes".
  alert.Show("Buy it?", [&] { clicks.push_back("yes"); }, [&] { clicks.push_back("no"); }, "");
  EXPECT_EQ(Text("AlertCanvas/Alert/Box/Title"), "") << "the confirmation shows its title as given";
  EXPECT_FALSE(Active("AlertCanvas/Alert/Box/OK2"));
  Tap("AlertCanvas/Alert/Box/Cancel");
  alert.Show("Buy it?", [&] { clicks.push_back("yes"); }, [&] { clicks.push_back("no"); }, "Shop");
  Tap("AlertCanvas/Alert/Box/OK");
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "no", "yes"}));

  alert.Show("Again", nullptr, "");
  Tap("AlertCanvas/Alert/Box/OK2");
  EXPECT_FALSE(alert.IsShown()) << "no callback: the click only closes";

  // A callback that opens the next alert keeps it on screen.
  alert.Show("First", [&] { alert.Show("Second", nullptr, ""); }, "");
  // The box must not be hidden after the callback has run, or "Second" would vanish together with
  // "First".
  Tap("AlertCanvas/Alert/Box/OK2");
  EXPECT_TRUE(alert.IsShown());
  EXPECT_EQ(Text("AlertCanvas/Alert/Box/Description"), "Second");
}

// The back key over the message widgets: the tooltip goes first, then the alert answers as the
// button a player would use to back out (a confirmation's Cancel, a message's only button); with
// neither shown the press passes on.
TEST_F(Widgets, TheBackKeyDismissesTheTooltipThenTheAlertAsItsWayOut) {
  {
    Engine::Runtime::ConstructionScope scope;
    BuildAlertCanvas();
    AddTooltipBackKey(BuildTooltipUI());
  }
  AlertPopupUI& alert = *AlertPopupUI::Instance();
  std::vector<std::string> clicks;
  auto back = [&] {
    const bool taken = runtime.keys().DeliverBack();
    Frames(1);
    return taken;
  };
  EXPECT_FALSE(back()) << "nothing shown: the screen below gets it";

  alert.Show("Buy it?", [&] { clicks.push_back("yes"); }, [&] { clicks.push_back("no"); }, "Shop");
  // Both widgets are up at once and each press may take down only one. Had the first press reached
  // the alert as well, clicks would not hold a single "no" after the second.
  TooltipUI::Instance()->Open("Deals 20 damage", "", false, TooltipType::MEDIUM);
  EXPECT_TRUE(back());
  EXPECT_FALSE(Active("TooltipUI/Medium"));
  EXPECT_TRUE(alert.IsShown()) << "the tooltip was on top";
  EXPECT_TRUE(back());
  EXPECT_FALSE(alert.IsShown());
  EXPECT_EQ(clicks, std::vector<std::string>{"no"});

  alert.Show("Not enough gold", [&] { clicks.push_back("ok"); }, "");
  EXPECT_TRUE(back());
  EXPECT_FALSE(alert.IsShown());
  EXPECT_EQ(clicks, (std::vector<std::string>{"no", "ok"}));
  EXPECT_FALSE(back());
}

TEST_F(Widgets, TheAlertCanvasOutlivesTheSceneAndIsBuiltOnce) {
  runtime.scenes().Register("Other", [](Engine::Scene&) {});
  {
    Engine::Runtime::ConstructionScope scope;
    BuildAlertCanvas();
  }
  GameObject* first = GameObject::Find("AlertCanvas");
  runtime.scenes().LoadScene("Other");
  // Comparing pointers, not just finding the name, tells the surviving canvas from one built
  // again.
  EXPECT_EQ(GameObject::Find("AlertCanvas"), first);
  EXPECT_EQ(&BuildAlertCanvas(), first);
}

TEST_F(Widgets, ASecondToastRestartsFromTheOriginAndOnlyItsOwnEndHidesThePanel) {
  GameObject& canvas = LobbyUi::RootCanvas("LobbyCanvas", 0);
  ToastUI& toast = BuildToast(canvas);
  auto& rect = *GameObject::Find("LobbyCanvas/ToastUI/Toast")->GetComponent<Engine::RectTransform>();
  const Engine::Vec2 origin = toast.posOrigin;
  EXPECT_EQ(origin, rect.anchoredPosition);

  // Each toast lasts 60 frames. The first would end at frame 60, but the second starts at frame 30
  // and ends at 90. The checks fall at 70, where the first one's end must not have hidden the
  // panel, and at 95, where the second one's must have.
  toast.Show("first", 1);
  Frames(30);
  // Y grows downwards, so a smaller y is higher up; the rise ends exactly kRise above the origin.
  EXPECT_LT(rect.anchoredPosition.y, origin.y) << "it floats up";
  toast.Show("second", 1);
  EXPECT_EQ(rect.anchoredPosition, origin);
  EXPECT_EQ(Text("LobbyCanvas/ToastUI/Toast/Content"), "second");
  Frames(40);  // past the first toast's end
  EXPECT_TRUE(Active("LobbyCanvas/ToastUI/Toast"));
  Frames(25);
  EXPECT_FALSE(Active("LobbyCanvas/ToastUI/Toast"));
  EXPECT_EQ(rect.anchoredPosition.y, origin.y - ToastUI::kRise);

  toast.goMain = nullptr;
  toast.Show("nowhere", 1);  // no panel: nothing happens
}

TEST_F(Widgets, TheTooltipOpensTheFirstPanelOfItsSizeAtTheLastPressAndCloses) {
  {
    Engine::Runtime::ConstructionScope scope;
    BuildTooltipUI();
  }
  TooltipUI& tooltip = *TooltipUI::Instance();
  ASSERT_EQ(tooltip.tooltips.size(), 3u);
  // The height on screen of the panel's pivot: its top plus the pivot's share of its height. A top
  // of 350, a height of 100 and a pivot of 1 would give 450. Measuring the pivot keeps the result
  // free of the panel's own height.
  auto pivotY = [](const char* panel) {
    const auto* rect = GameObject::Find(std::string("TooltipUI/") + panel)->GetComponent<Engine::RectTransform>();
    const Engine::Rect r = rect->WorldRect();
    return r.y + r.h * rect->pivot.y;
  };
  auto left = [](const char* panel) {
    return GameObject::Find(std::string("TooltipUI/") + panel)->GetComponent<Engine::RectTransform>()->WorldRect().x;
  };
  // Taken before anything is opened, as the x that the presses at 120 and 300 must not change.
  const float mediumX = left("Medium");

  // The pivot lands 50 units from the press, on the side asked for: 500 - 50 = 450 above it and
  // 200 + 50 = 250 below it.
  struct Case {
    Engine::Vec2 press;
    bool isBelow;
    float y;
  } cases[] = {{{120, 500}, false, 450}, {{300, 200}, true, 250}};
  for (const Case& c : cases) {
    Press(c.press);  // nothing under it takes presses: the tooltip is closed
    Frames(1);
    tooltip.Open("Deals 20 damage", "", c.isBelow, TooltipType::MEDIUM);
    EXPECT_TRUE(Active("TooltipUI/Medium"));
    EXPECT_EQ(pivotY("Medium"), c.y);
    EXPECT_EQ(left("Medium"), mediumX) << "the panel keeps its own x";
    EXPECT_EQ(Text("TooltipUI/Medium/Content"), "Deals 20 damage");
    EXPECT_TRUE(Active("TooltipUI/Close"));
    tooltip.Close();
  }

  tooltip.Open("a", "Title", false, TooltipType::LARGE);
  tooltip.Open("b", "Title", false, TooltipType::SMALL);
  EXPECT_TRUE(Active("TooltipUI/Small"));
  EXPECT_FALSE(Active("TooltipUI/Large")) << "a panel of another size closes";
  EXPECT_EQ(Text("TooltipUI/Small/Title"), "Title");
  Tap("TooltipUI/Close");
  for (const char* path : {"TooltipUI/Close", "TooltipUI/Small", "TooltipUI/Medium", "TooltipUI/Large"})
    EXPECT_FALSE(Active(path)) << path;
}

// Three tabs (the middle one locked in some cases) under a zooming bar whose default is the first.
class ZoomBar : public Widgets {
 protected:
  // Builds the tabs first and then the bar, with the scope open throughout, so that the enabling
  // which selects the default tab already sees the tabs, both styles and the locks. The locks are
  // indexes of tabs, so {1} locks the middle one.
  void Build(std::vector<int> locks) {
    Engine::Runtime::ConstructionScope scope;
    GameObject& root = LobbyUi::RootCanvas("Bar", 0);
    for (int i = 0; i < 3; ++i) {
      GameObject& tab = Hud::Box(root, "Tab" + std::to_string(i), {100.0f * i, 0}, {90, 90});
      Hud::AddImage(tab, "panel").raycastTarget = true;
      Hud::AddImage(Hud::Box(tab, "Icon", {0, 0}, {40, 40}), "icon_star");
      GameObject& glow = Hud::Cover(tab, "Glow");
      Hud::AddImage(glow, "panel_light");
      Hud::AddText(Hud::Cover(tab, "Label"), "Tab", 20);
      tab.AddComponent<ButtonZoom>();
    }
    bar = &root.AddComponent<GroupButtonToggerZoom>();
    bar->indexDefaul = 0;
    bar->indexCampaign = 2;
    bar->indexLocks = std::move(locks);
    // A style gives, in order, whether the glow is hidden, the glow's sprite, the label's colour,
    // the tab's width and height and the icon's width and height. A normal tab is thus 90 by 90
    // with a 40 by 40 icon and no glow; the selected one is 120 by 100 with a 60 by 60 icon and
    // its glow on.
    bar->btnNormal = {true, "panel_light", {0, 0, 0, 0}, 90, 90, 40, 40};
    bar->btnHighlight = {false, "fx_glow", {1, 0.8f, 0, 1}, 120, 100, 60, 60};
  }
  // Without a part this reads the tab itself, otherwise the child of that name.
  Engine::Vec2 Size(int tab, const char* part = nullptr) const {
    std::string path = "Bar/Tab" + std::to_string(tab) + (part ? std::string("/") + part : "");
    return GameObject::Find(path)->GetComponent<Engine::RectTransform>()->sizeDelta;
  }
  bool GlowShown(int tab) const { return GameObject::Find("Bar/Tab" + std::to_string(tab) + "/Glow")->activeSelf(); }

  GroupButtonToggerZoom* bar = nullptr;
};

TEST_F(ZoomBar, TheSelectedTabGrowsAndTheOneBeforeShrinksBack) {
  Build({});
  EXPECT_EQ(bar->lastIndexHighlight, 0) << "enabled: the default tab";
  EXPECT_EQ(Size(0), Engine::Vec2(120, 100));
  EXPECT_EQ(Size(0, "Icon"), Engine::Vec2(60, 60));
  EXPECT_TRUE(GlowShown(0));
  EXPECT_EQ(GameObject::Find("Bar/Tab0/Glow")->GetComponent<Engine::Image>()->sprite, "fx_glow");
  EXPECT_EQ(GameObject::Find("Bar/Tab0/Label")->GetComponent<Engine::Text>()->color, (Engine::Color{1, 0.8f, 0, 1}));

  Tap("Bar/Tab1");
  EXPECT_EQ(bar->lastIndexHighlight, 1);
  EXPECT_EQ(Size(1), Engine::Vec2(120, 100));
  EXPECT_EQ(Size(0), Engine::Vec2(90, 90));
  EXPECT_EQ(Size(0, "Icon"), Engine::Vec2(40, 40));
  EXPECT_FALSE(GlowShown(0));
  EXPECT_EQ(GameObject::Find("Bar/Tab0/Label")->GetComponent<Engine::Text>()->color, (Engine::Color{1, 0.8f, 0, 1}))
      << "the all-zero colour leaves the text alone";

  // The event names no tab; the bar turns to its own indexCampaign, which Build set to 2.
  EventDispatcher::Instance().PostEvent(EventID::CHANGE_TO_CAMPAIGN_SCREEN, bar);
  EXPECT_EQ(bar->lastIndexHighlight, 2);
  EXPECT_EQ(Size(1), Engine::Vec2(90, 90));

  bar->gameObject().SetActive(false);
  bar->gameObject().SetActive(true);
  EXPECT_EQ(bar->lastIndexHighlight, 0) << "each enabling goes back to the default";
  EXPECT_EQ(Size(2), Engine::Vec2(90, 90));
}

TEST_F(ZoomBar, ALockedTabOrADisabledBarIgnoresTheSelection) {
  Build({1});
  Tap("Bar/Tab1");
  EXPECT_EQ(bar->lastIndexHighlight, 0);
  EXPECT_EQ(Size(1), Engine::Vec2(90, 90));
  EXPECT_EQ(Size(0), Engine::Vec2(120, 100));

  bar->isDisableClick = true;
  Tap("Bar/Tab2");
  // The tap and the event both aim at tab 2, so an index still at 0 shows that each was ignored.
  // The same tap works once the flag is off, so it was the flag that held it back and not the tab.
  EventDispatcher::Instance().PostEvent(EventID::CHANGE_TO_CAMPAIGN_SCREEN, bar);
  EXPECT_EQ(bar->lastIndexHighlight, 0);
  bar->isDisableClick = false;
  Tap("Bar/Tab2");
  EXPECT_EQ(bar->lastIndexHighlight, 2);
}

TEST_F(Widgets, HideLobbyHidesItsObjectsUntilTheWayBackIsPressed) {
  {
    Engine::Runtime::ConstructionScope scope;
    GameObject& root = LobbyUi::RootCanvas("Lobby", 0);
    GameObject& header = Hud::Box(root, "Header", {0, 0}, {540, 80});
    GameObject& tabs = Hud::Box(root, "Tabs", {0, 860}, {540, 100});
    // This button sits inside the header that it hides, so the way back has to hang from the root,
    // outside the hidden objects.
    Engine::Button& hide = LobbyUi::AddButton(header, "Hide", {0, 0}, {80, 80}, "button_blue", "Hide");
    Engine::Button& back = LobbyUi::AddButton(root, "ShowLobby", {0, 400}, {540, 200}, "button_blue", "Back");
    back.gameObject().SetActive(false);
    auto& hider = root.AddComponent<HideLobby>();
    hider.arrObjectsHide = {&header, &tabs};
    // No click handler is added here for the way back: the component is given only the object and
    // has to find the button on it.
    hider.objActiveLobby = &back.gameObject();
    hider.btnHide = &hide;
  }
  Tap("Lobby/Header/Hide");
  EXPECT_FALSE(Active("Lobby/Header"));
  EXPECT_FALSE(Active("Lobby/Tabs"));
  EXPECT_TRUE(Active("Lobby/ShowLobby"));
  Tap("Lobby/ShowLobby");
  EXPECT_TRUE(Active("Lobby/Header"));
  EXPECT_TRUE(Active("Lobby/Tabs"));
  EXPECT_FALSE(Active("Lobby/ShowLobby"));
}

}  // namespace
}  // namespace Vexlar
