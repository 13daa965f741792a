#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"

namespace Engine {

class GameObject;

// What a pointer handler is told. Positions are in reference-canvas pixels.
struct PointerEventData {
  Vec2 position;
  Vec2 pressPosition;
  bool pressed = false;
  GameObject* pressTarget = nullptr;
};

// Implemented by components that take pointer events (buttons, cells, drag areas). The event goes
// to the nearest object, from the hit one up its parents, that has a live handler.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  // Asked, while a press held on an object below this one moves, whether this handler takes the
  // drag over (a scrolling list once the pointer has moved far enough). Taking it over ends the
  // press on the object below without a click; the rest of the drag and the release come here.
  virtual bool TakesOverDrag(const PointerEventData&) { return false; }
};

struct PointerEvent {
  enum class Kind { Press, Move, Release };
  Kind kind = Kind::Press;
  Vec2 position;
};

// The single path every pointer takes, mouse, touch and scripted alike: the platform queues events
// and the frame routes them first thing; a script routes its own at once, between frames.
// Press goes to the handler under the pointer; release goes to the pressed handler, and is a click
// when it ends over that same handler; enter and exit follow the pointer. A moving press can be
// taken over by a handler above the pressed one (see IPointerHandler::TakesOverDrag).
class PointerInput {
 public:
  void Queue(PointerEvent event) { queue_.push_back(event); }
  void ProcessQueued();
  void Route(const PointerEvent& event);

  // The topmost object under `point` that takes presses (an interface graphic with raycastTarget,
  // or what a world-space raycaster reports), or null.
  GameObject* HitTest(Vec2 point) const;
  // The object that will receive the events of a hit on `hit`.
  static GameObject* HandlerTarget(GameObject* hit);

  // World-space hit tests (board cells, the boss), asked after the interface when nothing of it is
  // hit. Returns a hit object or null.
  using Raycaster = std::function<GameObject*(Vec2 canvasPoint)>;
  int AddRaycaster(Raycaster raycaster);
  void RemoveRaycaster(int id);

  bool IsPressed() const { return pressed_; }
  Vec2 lastPressPosition() const { return lastPress_; }
  Vec2 position() const { return position_; }
  void Reset();

 private:
  std::vector<PointerEvent> queue_;
  std::vector<std::pair<int, Raycaster>> raycasters_;
  int nextRaycaster_ = 1;
  bool pressed_ = false;
  Vec2 lastPress_;
  Vec2 position_;
  Ref<GameObject> pressTarget_;
  Ref<GameObject> hoverTarget_;
};

}  // namespace Engine
