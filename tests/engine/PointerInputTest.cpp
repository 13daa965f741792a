/*
 * Feeds press, move and release events into the runtime's pointer input and checks which object
 * hears about them. Recorders append "name:event" to a shared log, so a comparison covers both the
 * receiver and the order. Hover events go to whatever is under the pointer, while drag and release
 * stay with the object that took the press. The cases then vary what lies under the pointer:
 * canvas order, a pass-through group, a mask, a destroyed handler and a raycaster outside the
 * interface.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::GameObject;
using Engine::PointerEvent;
using Engine::Vec2;

// A handler that writes every event it gets, tagged with its object's name.
class Recorder : public Engine::Component, public Engine::IPointerHandler {
 public:
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  void OnPointerDown(const Engine::PointerEventData&) override { Note("down"); }
  void OnPointerUp(const Engine::PointerEventData&) override { Note("up"); }
  void OnPointerClick(const Engine::PointerEventData&) override { Note("click"); }
  // The pressed flag separates sliding onto an object with the pointer held down from plain
  // hovering.
  void OnPointerEnter(const Engine::PointerEventData& d) override { Note(d.pressed ? "enter-pressed" : "enter"); }
  void OnPointerExit(const Engine::PointerEventData&) override { Note("exit"); }
  void OnDrag(const Engine::PointerEventData&) override { Note("drag"); }

 private:
  void Note(const char* what) { log_.push_back(gameObject().name() + ":" + what); }
  std::vector<std::string>& log_;
};

// Two side-by-side cells (left 0..270, right 270..540, top half), and an overlay canvas.
class Pointer : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::RectTransform>().Stretch();
    left = &Cell(canvas, "Left", {0, 0});
    right = &Cell(canvas, "Right", {0.5f, 0});

    overlay = &GameObject::Create("Overlay");
    // The order places this canvas above the cells, so it takes the press wherever both are hit.
    overlay->AddComponent<Engine::Canvas>().sortingOrder = 5;
    overlay->AddComponent<Engine::RectTransform>().Stretch();
    overlay->AddComponent<Engine::Image>();
    overlay->AddComponent<Recorder>(log);
    // Left off by default, since it covers the whole area and would hide the cells from the other
    // cases.
    overlay->SetActive(false);
  }

  GameObject& Cell(GameObject& parent, const char* name, Vec2 anchor) {
    GameObject& cell = GameObject::Create(name, &parent);
    auto& rect = cell.AddComponent<Engine::RectTransform>();
    rect.anchorMin = anchor;
    // The anchors span half the parent each way and sizeDelta is zero, so the rectangle is exactly
    // the anchored area. Right runs from 0.5 to 1 across, which is 270 to 540 on a width of 540.
    rect.anchorMax = {anchor.x + 0.5f, 0.5f};
    rect.pivot = {0, 0};
    rect.sizeDelta = {0, 0};
    cell.AddComponent<Engine::Image>();
    cell.AddComponent<Recorder>(log);
    return cell;
  }

  void Send(PointerEvent::Kind kind, float x, float y) { runtime.input().Route({kind, {x, y}}); }

  // Declared before the runtime so that it is destroyed after the recorders that hold a reference
  // to it.
  std::vector<std::string> log;
  Engine::Runtime runtime;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  GameObject* overlay = nullptr;
};

TEST_F(Pointer, DragAcrossCellsEntersWhilePressedAndReleasesToThePressedOne) {
  Send(PointerEvent::Kind::Press, 100, 100);
  // x = 400 lies in Right, so Left gets exit and Right gets enter. The drag, and later the up,
  // still go to Left because it took the press.
  Send(PointerEvent::Kind::Move, 400, 100);
  Send(PointerEvent::Kind::Release, 400, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:down", "Left:exit", "Right:enter-pressed",
                                           "Left:drag", "Left:up"}))
      << "no click: released over another cell";
  EXPECT_EQ(runtime.input().lastPressPosition(), Vec2(100, 100));
}

TEST_F(Pointer, TopmostCanvasTakesThePressAndInactiveOrPassThroughOnesDoNot) {
  overlay->SetActive(true);
  Send(PointerEvent::Kind::Press, 100, 100);
  Send(PointerEvent::Kind::Release, 100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"Overlay:enter", "Overlay:down", "Overlay:up", "Overlay:click"}));

  log.clear();
  // Overlay was still hovered from the previous release, so the next press first sends it an exit
  // and then enters Left beneath it.
  overlay->AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
  Send(PointerEvent::Kind::Press, 100, 100);
  Send(PointerEvent::Kind::Release, 100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"Overlay:exit", "Left:enter", "Left:down", "Left:up", "Left:click"}));
}

TEST_F(Pointer, ARowScrolledOutOfItsMaskCannotBePressed) {
  GameObject& viewport = GameObject::Create("Viewport", GameObject::Find("Canvas"));
  auto& rect = viewport.AddComponent<Engine::RectTransform>();
  // With anchors and pivot all in one corner, sizeDelta is the plain size and anchoredPosition the
  // plain offset. The viewport covers x 0 to 270 and y 0 to 100.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.sizeDelta = {270, 100};
  viewport.AddComponent<Engine::RectMask>();
  GameObject& row = GameObject::Create("Row", &viewport);
  auto& rowRect = row.AddComponent<Engine::RectTransform>();
  rowRect.anchorMin = rowRect.anchorMax = rowRect.pivot = {0, 0};
  // The row covers y 60 to 140, but the mask ends at 100. A press at 80 hits the visible part; one
  // at 120 is inside the row yet clipped, so it falls through to Left.
  rowRect.anchoredPosition = {0, 60};
  rowRect.sizeDelta = {270, 80};
  row.AddComponent<Engine::Image>();
  row.AddComponent<Recorder>(log);

  Send(PointerEvent::Kind::Press, 100, 80);
  Send(PointerEvent::Kind::Release, 100, 80);
  Send(PointerEvent::Kind::Press, 100, 120);
  EXPECT_EQ(log, (std::vector<std::string>{"Row:enter", "Row:down", "Row:up", "Row:click", "Row:exit", "Left:enter",
                                           "Left:down"}))
      << "below the mask the press goes to what is visible there";
}

TEST_F(Pointer, AHandlerDestroyedWhilePressedGetsNothingMore) {
  Send(PointerEvent::Kind::Press, 100, 100);
  GameObject::Destroy(left);
  // Completes the destroy between press and release, so the input still has a press open for an
  // object that no longer exists. Neither up nor click may follow.
  runtime.FlushDestroys();
  Send(PointerEvent::Kind::Release, 100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:down"}));
}

TEST_F(Pointer, WorldRaycastersAnswerWhereTheInterfaceHasNothing) {
  GameObject& boss = GameObject::Create("Boss");
  boss.AddComponent<Recorder>(log);
  // The cells fill the top half and the overlay is off, so at y = 700 nothing in the interface is
  // hit and this callback decides. Boss has no canvas or rectangle; being returned here is enough
  // for it to get the full event sequence.
  runtime.input().AddRaycaster([&](Vec2 p) { return p.y > 600 ? &boss : nullptr; });
  Send(PointerEvent::Kind::Press, 100, 700);
  Send(PointerEvent::Kind::Release, 100, 700);
  EXPECT_EQ(log, (std::vector<std::string>{"Boss:enter", "Boss:down", "Boss:up", "Boss:click"}));
}

}  // namespace
