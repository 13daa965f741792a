/*
 * Checks the lobby's popup registry by calling it as screens and buttons would, then comparing
 * which popups are open with what its two stacks hold. The stacks keep the order of calls, while
 * Open() follows the order of registration, so the two are checked apart. The base fixture makes
 * bare popups and lets the registry start over them. The back-key fixture adds a popup with a real
 * button and a cover, since that key must answer as a tap on the screen would.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/script/Dump.h"
#include "lobby/ui/BasePopup.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "lobby/ui/UIManager.h"
#include "lobby/widgets/LobbyUi.h"

namespace Vexlar {
namespace {

// Screens "home" and "campaign", popups "a" and "b", and the static "bar": the registry made over
// them starts on "home".
class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry component is added before its list and default title are filled, so the scope
    // stays open to the end of SetUp and the registry starts on finished fields.
    Engine::Runtime::ConstructionScope scope;
    auto& ui = Engine::GameObject::Create("UIManager").AddComponent<UIManager>();
    for (const char* id : {"home", "campaign", "a", "b", "bar"}) {
      auto& popup = Engine::GameObject::Create(id).AddComponent<BasePopup>();
      popup.title = id;
      // Only "bar" is static, which is why it stands in every expected list of open popups, even
      // when no screen is open.
      popup.isStaticScreen = std::string(id) == "bar";
      ui.basePopups.emplace_back(&popup);
      popups[id] = &popup;
    }
    ui.defaultPopupTitle = "home";
    registry = &ui;
  }

  // The ids of the open popups, in the registry's order.
  std::vector<std::string> Open() const {
    // The order is that of registration: opening "b" and then "a" would still read home, a, b,
    // bar.
    std::vector<std::string> open;
    for (const auto& ref : registry->basePopups) {
      if (ref->IsOpen()) open.push_back(ref->title);
    }
    return open;
  }

  Engine::Runtime runtime;
  UIManager* registry = nullptr;
  std::map<std::string, BasePopup*> popups;
};

using Ids = std::vector<std::string>;

TEST_F(Registry, StartsOnTheDefaultScreenWithEveryOtherClosedAndEachPopupKnowingIt) {
  EXPECT_EQ(Open(), (Ids{"home", "bar"})) << "a static screen is never closed";
  EXPECT_EQ(registry->stackScreen, Ids{"home"});
  EXPECT_TRUE(registry->stackPopup.empty());
  for (const auto& [id, popup] : popups) EXPECT_EQ(popup->manager, registry) << id;
}

TEST_F(Registry, AScreenOpenedOverTwoPopupsClosesThemAndTheOldScreen) {
  registry->OpenPopup("a");
  registry->OpenPopup("b");
  EXPECT_EQ(Open(), (Ids{"home", "a", "b", "bar"})) << "popups open over the screen";
  registry->OpenScreen("campaign");
  EXPECT_EQ(Open(), (Ids{"campaign", "bar"}));
  EXPECT_EQ(registry->stackScreen, (Ids{"home", "campaign"})) << "screens are pushed, never removed";
  EXPECT_TRUE(registry->stackPopup.empty());
  registry->PopupBack();
  EXPECT_EQ(Open(), (Ids{"campaign", "bar"})) << "nothing is left to go back from";
}

TEST_F(Registry, PopupBackClosesOnlyTheTopmostAndAnUnknownIdStillTakesItsPlace) {
  registry->OpenPopup("a");
  // The id is pushed although no popup has that title, so two entries stand for one visible popup.
  // The first PopupBack below uses up "nowhere" and only the second reaches "a".
  registry->OpenPopup("nowhere");
  EXPECT_EQ(registry->stackPopup, (Ids{"a", "nowhere"}));
  EXPECT_EQ(Open(), (Ids{"home", "a", "bar"}));
  registry->PopupBack();
  EXPECT_EQ(Open(), (Ids{"home", "a", "bar"})) << "popping the unknown id closes nothing";
  registry->PopupBack();
  EXPECT_EQ(Open(), (Ids{"home", "bar"}));
  registry->OpenScreen("Campaign");
  EXPECT_EQ(Open(), (Ids{"bar"})) << "ids are case-sensitive: the old screen closed, none opened";
}

TEST_F(Registry, TheDumpShowsBothStacksWhileTheRegistryLives) {
  registry->OpenScreen("campaign");
  registry->OpenPopup("a");
  nlohmann::json dump = Engine::Dump::Build(runtime);
  EXPECT_EQ(dump["screens"], nlohmann::json({"home", "campaign"}));
  EXPECT_EQ(dump["popups"], nlohmann::json({"a"}));

  // Destroy only queues the object, so a frame has to run before the second dump. The registry
  // pointer must not be used after that.
  Engine::GameObject::Destroy(&registry->gameObject());
  runtime.Frame(1.0f / 60);
  dump = Engine::Dump::Build(runtime);
  EXPECT_EQ(dump["screens"], nlohmann::json::array());
  EXPECT_EQ(dump["popups"], nlohmann::json::array());
}

// A lesson that is always running, for the back key's "nothing under a cover".
class RunningLesson : public NoLobbyTutorial {
 public:
  TutorialType Current() const override { return TutorialType::WELCOME; }
};

// The back key closes the popup the player sees as its own way out would: "shop" has a "Close"
// that also counts (as a popup's button may advance a lesson or light a red dot), "a" has none.
class RegistryBackKey : public Registry {
 protected:
  // The base SetUp must come first, as it makes the registry. That registry has already started
  // when "shop" is added, so the steps it took for the first five are done by hand here: list it,
  // Init it, Close it.
  void SetUp() override {
    Registry::SetUp();
    Engine::Runtime::ConstructionScope scope;
    Engine::GameObject& canvas = LobbyUi::RootCanvas("Canvas", 0);
    Engine::GameObject& object = Engine::GameObject::Create("Shop", &canvas);
    object.AddComponent<Engine::RectTransform>().Stretch();
    shop = &object.AddComponent<BasePopup>();
    shop->title = "shop";
    // The counter tells the two ways out apart: both pop the stack, but only a click on this
    // button raises closes.
    LobbyUi::AddButton(object, "Close", {400, 100}, {60, 60}, Engine::Sprites::ButtonRed, "X").onClick.Add(object, [this] {
      ++closes;
      registry->PopupBack();
    });
    // Made after the button under the same parent, the cover lies over it and takes its presses
    // while active.
    cover = &Engine::GameObject::Create("Cover", &object);
    cover->AddComponent<Engine::RectTransform>().Stretch();
    cover->AddComponent<Engine::Image>().raycastTarget = true;
    cover->SetActive(false);
    registry->basePopups.emplace_back(shop);
    shop->Init(*registry);
    shop->Close();
    registry->onBackAtRoot = [this] { ++roots; };
  }
  // The lesson is a local of its test while the tutorial setting is global, so it is cleared here
  // however the test ended.
  void TearDown() override { SetLobbyTutorial(nullptr); }

  BasePopup* shop = nullptr;
  Engine::GameObject* cover = nullptr;
  int closes = 0;
  int roots = 0;
};

TEST_F(RegistryBackKey, TheTopPopupClosesByItsOwnButtonElseByPopupBack) {
  registry->OpenPopup("a");
  registry->OpenPopup("shop");
  registry->OpenPopup("nowhere");  // shows nothing, so the player means "shop"
  // One press turns {a, shop, nowhere} into {a}. The button's handler pops a single entry, so the
  // registry itself must drop "nowhere" before it clicks "shop".
  EXPECT_TRUE(registry->HandleBack());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(registry->stackPopup, Ids{"a"});
  EXPECT_TRUE(registry->HandleBack());
  EXPECT_TRUE(registry->stackPopup.empty());
  EXPECT_EQ(Open(), (Ids{"home", "bar"}));
  EXPECT_EQ(roots, 0);
}

TEST_F(RegistryBackKey, NothingHappensWhereAPlayerCouldNotTapEither) {
  registry->OpenPopup("shop");
  cover->SetActive(true);
  EXPECT_TRUE(registry->HandleBack()) << "taken, so nothing under the popup answers";
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(registry->stackPopup, Ids{"shop"});

  cover->SetActive(false);
  RunningLesson lesson;
  SetLobbyTutorial(&lesson);
  EXPECT_TRUE(registry->HandleBack());
  EXPECT_EQ(closes, 0) << "the lesson's cover lets only its target through";
  SetLobbyTutorial(nullptr);
  EXPECT_TRUE(registry->HandleBack());
  EXPECT_EQ(closes, 1);
}

TEST_F(RegistryBackKey, WithoutAPopupItGoesToTheDefaultScreenThenAsksAtTheRoot) {
  registry->OpenScreen("campaign");
  // The first press only changes the screen; the root handler is called by the second, when "home"
  // is already showing.
  EXPECT_TRUE(registry->HandleBack());
  EXPECT_EQ(registry->CurrentScreen(), "home");
  EXPECT_EQ(roots, 0);
  EXPECT_TRUE(registry->HandleBack());
  EXPECT_EQ(roots, 1);
  EXPECT_EQ(Open(), (Ids{"home", "bar"}));
}

}  // namespace
}  // namespace Vexlar
