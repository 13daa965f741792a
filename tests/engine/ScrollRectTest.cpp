/*
 * Checks how a scrolling list shares the pointer with the buttons inside it. A press first belongs
 * to the row under it; once the pointer moves far enough along a scrolling axis the list takes
 * over, the row's press ends and no click follows. Button callbacks append row digits to
 * `clicked`, and Top reads the content's position on screen, so a case can check clicking and
 * scrolling together. Events go straight to the input router, and positions are read right after
 * them without running a frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "support/UiRects.h"
#include "engine/ui/ScrollRect.h"

namespace {

using Engine::GameObject;
using Engine::PointerEvent;
using Engine::RectTransform;
using Engine::Vec2;

using TestSupport::TopLeft;

// A 200 x 100 viewport at (0, 100) over a list of ten 50-pixel rows, each a button.
class Scroll : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    GameObject& viewport = GameObject::Create("Viewport", &canvas);
    TopLeft(viewport, {0, 100}, {200, 100});
    viewport.AddComponent<Engine::RectMask>();
    viewport.AddComponent<Engine::Image>();
    GameObject& list = GameObject::Create("Content", &viewport);
    // The content is 500 tall in a 100 tall viewport, which leaves 400 pixels to scroll: its top
    // can go from 100 down to 100 - 400 = -300.
    content = &TopLeft(list, {0, 0}, {200, 500});
    for (int i = 0; i < 10; ++i) {
      GameObject& row = GameObject::Create("Row" + std::to_string(i), &list);
      TopLeft(row, {0, 50.0f * i}, {200, 50});
      row.AddComponent<Engine::Image>();
      auto& button = row.AddComponent<Engine::Button>();
      // Captures i by value, so each button adds its own digit, and the string shows which rows
      // were clicked and in what order.
      button.onClick.Add([this, i] { clicked += std::to_string(i); });
    }
    scroll = &viewport.AddComponent<Engine::ScrollRect>();
    scroll->content = content;
  }

  void Send(PointerEvent::Kind kind, float x, float y) { runtime.input().Route({kind, {x, y}}); }
  // Moves in two steps, halfway and then to the end, so a takeover can happen on one move and
  // scrolling continue on the next. The release comes at the end point.
  void Drag(Vec2 from, Vec2 to) {
    Send(PointerEvent::Kind::Press, from.x, from.y);
    Send(PointerEvent::Kind::Move, (from.x + to.x) / 2, (from.y + to.y) / 2);
    Send(PointerEvent::Kind::Move, to.x, to.y);
    Send(PointerEvent::Kind::Release, to.x, to.y);
  }
  // Both the lookup and the component are dereferenced unchecked, so i has to be 0 to 9 and the
  // row still in the tree.
  Engine::Button& RowButton(int i) {
    return *GameObject::Find("Canvas/Viewport/Content/Row" + std::to_string(i))->GetComponent<Engine::Button>();
  }
  // Falls as the list scrolls towards its end: 100 at the start, 60 after 40 pixels.
  float Top() const { return content->WorldRect().y; }

  Engine::Runtime runtime;
  RectTransform* content = nullptr;
  Engine::ScrollRect* scroll = nullptr;
  std::string clicked;
};

TEST_F(Scroll, APressOnARowThatMovesPastTheThresholdScrollsInsteadOfClicking) {
  bool released = false;
  RowButton(1).onRelease.Add([&] { released = true; });
  // Row 1 covers y 150 to 200 on screen, since the content starts at 100.
  Send(PointerEvent::Kind::Press, 50, 160);
  EXPECT_TRUE(RowButton(1).IsPressedDown());
  Send(PointerEvent::Kind::Move, 50, 150);  // 10 px: still a press on the row
  EXPECT_TRUE(RowButton(1).IsPressedDown());
  EXPECT_EQ(Top(), 100);
  Send(PointerEvent::Kind::Move, 50, 120);  // 40 px up: the list takes over
  EXPECT_FALSE(RowButton(1).IsPressedDown());
  EXPECT_TRUE(released) << "the row's press ends when the list takes it";
  EXPECT_EQ(Top(), 60) << "the whole movement since the press scrolls";
  // 50 pixels above the press, so the top is 100 - 50 = 50. The content moved along with the
  // pointer, so row 1 now covers 100 to 150 and is still under the release at 110, yet gets no
  // click.
  Send(PointerEvent::Kind::Move, 50, 110);
  Send(PointerEvent::Kind::Release, 50, 110);
  EXPECT_EQ(Top(), 50);
  EXPECT_EQ(clicked, "") << "released over another row, and over the pressed one it is no click either";

  // The list is still scrolled to 50, so this press lands on row 2. Going 30 pixels up and back
  // restores the position but does not bring the click back.
  Send(PointerEvent::Kind::Press, 50, 160);
  Send(PointerEvent::Kind::Move, 50, 130);
  Send(PointerEvent::Kind::Move, 50, 160);
  Send(PointerEvent::Kind::Release, 50, 160);
  EXPECT_EQ(clicked, "") << "coming back over the pressed row does not make it a click";
}

TEST_F(Scroll, AMoveWithinTheThresholdStaysAClick) {
  // 8 pixels across and 10 up. The release at y = 150 is right on the upper edge of row 1, which
  // still counts as inside.
  Drag({50, 160}, {58, 150});
  EXPECT_EQ(clicked, "1");
  EXPECT_EQ(Top(), 100);
}

TEST_F(Scroll, TheContentNeverLeavesAGapAtEitherEnd) {
  // In the second case the drag asks for 1090 pixels but stops at 200 - 500 = -300. In the third,
  // 170 pixels sideways do not count towards a takeover, so the press remains a click on row 1.
  struct Case {
    const char* what;
    Vec2 from, to;
    float top;
    const char* clicked;
  } cases[] = {
      {"pulled down from the start", {50, 110}, {50, 190}, 100, ""},
      {"pushed far past the end", {50, 190}, {50, -900}, -300, ""},  // its bottom on the viewport's bottom
      {"sideways on a vertical list", {20, 150}, {190, 150}, 100, "1"},
  };
  for (const Case& c : cases) {
    // The cases share one list, and the second leaves it at the far end, so each starts from a
    // reset position.
    scroll->ResetPosition();
    clicked.clear();
    Drag(c.from, c.to);
    EXPECT_EQ(Top(), c.top) << c.what;
    EXPECT_EQ(content->WorldRect().x, 0) << c.what;
    EXPECT_EQ(clicked, c.clicked) << c.what;
  }
}

TEST_F(Scroll, AListShorterThanItsViewportDoesNotMove) {
  // 80 pixels of content in a 100 pixel viewport leave nothing to scroll, so the top must hold for
  // drags in both directions.
  content->sizeDelta = {200, 80};
  Drag({50, 150}, {50, 110});
  EXPECT_EQ(Top(), 100);
  Drag({50, 110}, {50, 190});
  EXPECT_EQ(Top(), 100);
}

TEST_F(Scroll, ScrollToBringsARowIntoViewAndResetReturnsToTheStart) {
  auto& row7 = *GameObject::Find("Canvas/Viewport/Content/Row7")->GetComponent<RectTransform>();
  // Row 7 covers 350 to 400 within the content, so the top goes to 200 - 400 = -200. Row 2 then
  // lies at -100, above the viewport, and the next call brings it back down to 100.
  scroll->ScrollTo(row7);
  EXPECT_EQ(row7.WorldRect().y + 50, 200) << "a row below comes in at the bottom";
  auto& row2 = *GameObject::Find("Canvas/Viewport/Content/Row2")->GetComponent<RectTransform>();
  scroll->ScrollTo(row2);
  EXPECT_EQ(row2.WorldRect().y, 100) << "a row above comes in at the top";
  scroll->ScrollTo(row2);
  EXPECT_EQ(row2.WorldRect().y, 100) << "a visible row does not move";
  scroll->ResetPosition();
  EXPECT_EQ(Top(), 100);
}

TEST_F(Scroll, AHorizontalListScrollsSidewaysOnly) {
  scroll->vertical = false;
  scroll->horizontal = true;
  // 600 wide in a 200 wide viewport, so x can go from 0 to 200 - 600 = -400.
  content->sizeDelta = {600, 100};
  Drag({150, 120}, {150, 190});
  EXPECT_EQ(clicked, "") << "released outside the row";
  EXPECT_EQ(Top(), 100);
  // 90 pixels left scroll by 90; the 5 pixels of vertical drift are dropped. The last drag starts
  // from -90 and runs into the limit at -400.
  Drag({150, 120}, {60, 125});
  EXPECT_EQ(content->WorldRect().x, -90);
  EXPECT_EQ(Top(), 100);
  Drag({60, 120}, {-900, 120});
  EXPECT_EQ(content->WorldRect().x, -400);
}

}  // namespace
