/*
 * Exercises the element panel alone, with shared integers as entries and a small hand-built
 * element as the prefab. Fill hands the entries to Init, the panel makes one child per entry named
 * by its index, and touches are routed through the runtime's input so that they travel the same
 * way as a player's. Clicks on an element arrive in the panel's callback, while those on its
 * information button stay with the element. Replaced elements leave the container only when a
 * frame has run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/hud/HudWidgets.h"
#include "engine/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/ui/ElementList.h"
#include "lobby/widgets/LobbyUi.h"

namespace Vexlar {
namespace {

using Entry = std::shared_ptr<int>;

// Keeps the slot of each information touch, so a test can tell such a touch from a click on the
// element itself.
class NumberElement : public BaseElementInfoButtonUI<Entry> {
 public:
  void OnClickInfor() override { infos.push_back(slot); }
  std::vector<int32_t> infos;
};

NumberElement& NumberPrefab(Engine::GameObject& parent) {
  Engine::GameObject& object = Hud::Box(parent, "Element", {0, 0}, {10, 10});
  // The image has to accept raycasts for a touch on the element's area to reach its button.
  Hud::AddImage(object, "panel").raycastTarget = true;
  auto& element = object.AddComponent<NumberElement>();
  element.btnClick = &object.AddComponent<Engine::Button>();
  Engine::GameObject& glow = Hud::Cover(object, "HighLight");
  element.imgHighLight = &Hud::AddImage(glow, "fx_glow");
  element.btnInfor = &LobbyUi::AddButton(object, "Info", {0, 0}, {20, 20}, "button_blue", "");
  return element;
}

// A grid of two columns of 100 x 50 cells 10 apart, in a container at the canvas's top left.
class ElementPanel : public ::testing::Test {
 protected:
  ElementPanel() {
    Engine::GameObject& canvas = LobbyUi::RootCanvas("Canvas", 0);
    panel = &canvas.AddComponent<BaseStoreElementPanel<Entry>>();
    // Starts with no size, so the width and height measured later come from the panel's own
    // fitting.
    panel->tfContainer = &Hud::Box(canvas, "Content", {0, 0}, {0, 0});
    panel->prefabSlot = [](Engine::GameObject& parent) -> BaseElementUI<Entry>& { return NumberPrefab(parent); };
    panel->cellSize = {100, 50};
    panel->columns = 2;
  }
  void Fill(std::vector<Entry> entries) {
    panel->Init(std::move(entries), [this](int32_t index) { clicks.push_back(index); });
  }
  Engine::GameObject* Find(const std::string& name) { return Engine::GameObject::Find("Canvas/Content/" + name, true); }
  void Tap(Engine::GameObject& object) {
    // Press and release go to the same point, the centre of the object's rectangle, so the object
    // must be laid out and not covered there.
    const Engine::Vec2 centre = object.GetComponent<Engine::RectTransform>()->WorldRect().Center();
    runtime.input().Route({Engine::PointerEvent::Kind::Press, centre});
    runtime.input().Route({Engine::PointerEvent::Kind::Release, centre});
  }

  Engine::Runtime runtime;
  BaseStoreElementPanel<Entry>* panel = nullptr;
  std::vector<int32_t> clicks;
};

TEST_F(ElementPanel, BuildsOneNamedElementPerEntryInRowsAndFitsTheContainer) {
  Fill({std::make_shared<int>(1), nullptr, std::make_shared<int>(3)});
  ASSERT_NE(Find("Entry2"), nullptr);
  EXPECT_EQ(Find("Entry3"), nullptr);
  // With two columns, entry 2 opens the second row: x is 0 and y is 50 + 10 = 60. Entry 1 sits one
  // cell and one gap to the right, at 110.
  const Engine::Rect third = Find("Entry2")->GetComponent<Engine::RectTransform>()->WorldRect();
  EXPECT_FLOAT_EQ(third.x, 0);
  EXPECT_FLOAT_EQ(third.y, 60);
  EXPECT_FLOAT_EQ(Find("Entry1")->GetComponent<Engine::RectTransform>()->WorldRect().x, 110);
  const Engine::Rect content = panel->tfContainer->GetComponent<Engine::RectTransform>()->WorldRect();
  // The gap after the last cell is counted too: 2 x (100 + 10) = 220 wide and 2 x (50 + 10) = 120
  // high. The lone third entry still takes a full row.
  EXPECT_FLOAT_EQ(content.w, 220);
  EXPECT_FLOAT_EQ(content.h, 120);
  // The information button only where there is something to tell about.
  EXPECT_NE(Find("Entry0/Info"), nullptr);
  // Entry 1 is the null one: it keeps its place in the grid but offers no information.
  EXPECT_EQ(Find("Entry1/Info"), nullptr);
}

TEST_F(ElementPanel, TouchesReachThePanelWithTheElementsIndex) {
  Fill({std::make_shared<int>(1), std::make_shared<int>(2), std::make_shared<int>(3)});
  Tap(*Find("Entry2"));
  Tap(*Find("Entry0"));
  EXPECT_EQ(clicks, (std::vector<int32_t>{2, 0}));
  Tap(*Find("Entry1/Info"));
  // The touch on the information button must not count as a choice of the element below it.
  EXPECT_TRUE(clicks.size() == 2);
  EXPECT_EQ(static_cast<NumberElement*>(panel->ElementAt(1))->infos, std::vector<int32_t>{1});

  panel->HighLightElement(1);
  // Highlighting one element takes the highlight off the one before, so at most one is lit.
  panel->HighLightElement(2);
  EXPECT_EQ(Find("Entry1/HighLight"), nullptr);
  EXPECT_NE(Find("Entry2/HighLight"), nullptr);
  panel->UnHighLightElements();
  EXPECT_EQ(Find("Entry2/HighLight"), nullptr);
}

TEST_F(ElementPanel, ARefillReplacesTheElementsAtOnce) {
  Fill({std::make_shared<int>(1), std::make_shared<int>(2), std::make_shared<int>(3)});
  // Kept only to compare addresses; after the frame below the object it points to is gone.
  Engine::GameObject* oldFirst = Find("Entry0");
  Fill({std::make_shared<int>(9)});
  // The old elements are switched off at once and gone after the frame, so a path finds the new.
  EXPECT_NE(Find("Entry0"), oldFirst);
  EXPECT_EQ(Find("Entry1"), nullptr);
  EXPECT_EQ(*panel->ElementAt(0)->data, 9);
  runtime.Frame(1.0f / 60);
  // The children are counted only after a frame, because the old elements remain in the container
  // until then.
  ASSERT_EQ(panel->tfContainer->childCount(), 1u);
  Tap(*Find("Entry0"));
  EXPECT_EQ(clicks, std::vector<int32_t>{0});

  // An empty list is valid input and leaves no elements behind.
  Fill({});
  runtime.Frame(1.0f / 60);
  EXPECT_EQ(panel->tfContainer->childCount(), 0u);
}

}  // namespace
}  // namespace Vexlar
