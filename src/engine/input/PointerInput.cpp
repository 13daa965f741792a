/*
 * Turns pointer events into calls on the handlers of the object they concern. Route runs a hit
 * test, climbs from the hit to the nearest object with a live handler, updates the hover target,
 * then acts on the kind of event. The press target is remembered from press to release, so drags
 * and the release go there wherever the pointer is, unless a handler above takes the drag over.
 * Targets are held as Refs and replaced before the callbacks run, since a handler may destroy
 * objects.
 */
#include "engine/input/PointerInput.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace Engine {

namespace {

// A point outside a mask above the object is not on it: a row scrolled out of a list is hidden.
bool InsideMasks(const GameObject& o, Vec2 point) {
  // Starts at the parent, so a mask on the object itself does not count.
  for (const GameObject* p = o.parent(); p != nullptr; p = p->parent()) {
    if (p->GetComponent<RectMask>() == nullptr) continue;
    const auto* rect = p->GetComponent<RectTransform>();
    if (rect != nullptr && !rect->WorldRect().Contains(point)) return false;
  }
  return true;
}

bool HasLiveHandler(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (dynamic_cast<IPointerHandler*>(c.get()) != nullptr && c->IsActiveAndEnabled()) return true;
  }
  return false;
}

// Calls fn on the target's live handlers in component order. Liveness is tested right before a
// call, so a handler disabled by an earlier one is passed over, and the rest are skipped once the
// target is gone.
template <typename Fn>
void ForEachHandler(GameObject* target, Fn fn) {
  if (target == nullptr) return;
  Ref<GameObject> keep(target);
  // Snapshot: a handler may add or destroy components while it runs.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target->components()) {
    if (dynamic_cast<IPointerHandler*>(c.get()) != nullptr) handlers.emplace_back(c.get());
  }
  for (auto& ref : handlers) {
    Component* c = ref.Get();
    if (c == nullptr || !c->IsActiveAndEnabled() || !keep) continue;
    fn(*dynamic_cast<IPointerHandler*>(c));
  }
}

// The nearest handler above `target` that takes the moving press over, or null.
GameObject* DragTaker(GameObject* target, const PointerEventData& data) {
  if (target == nullptr) return nullptr;
  for (GameObject* o = target->parent(); o != nullptr; o = o->parent()) {
    bool takes = false;
    ForEachHandler(o, [&](IPointerHandler& h) { takes = takes || h.TakesOverDrag(data); });
    if (takes) return o;
  }
  return nullptr;
}

}  // namespace

void PointerInput::ProcessQueued() {
  auto events = std::move(queue_);
  queue_.clear();
  for (const auto& e : events) Route(e);
}

GameObject* PointerInput::HandlerTarget(GameObject* hit) {
  for (GameObject* o = hit; o != nullptr; o = o->parent()) {
    if (HasLiveHandler(*o)) return o;
  }
  return nullptr;
}

GameObject* PointerInput::HitTest(Vec2 point) const {
  std::vector<GameObject*> candidates;
  for (GameObject* root : RootsInDrawOrder()) {
    root->Walk([&](GameObject& o) {
      if (!o.activeInHierarchy()) return false;
      if (const auto* group = o.GetComponent<CanvasGroup>(); group != nullptr && !group->blocksRaycasts) return false;
      candidates.push_back(&o);
      return true;
    });
  }
  // Backwards through the draw order, so what is drawn last wins. The graphic found need not have
  // a handler: it still covers what lies behind it, raycasters included.
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    GameObject* o = *it;
    const auto* graphic = o->GetComponent<Graphic>();
    if (graphic == nullptr || !graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
    const auto* rect = o->GetComponent<RectTransform>();
    if (rect == nullptr || !rect->WorldRect().Contains(point) || !InsideMasks(*o, point)) continue;
    return o;
  }
  for (const auto& [id, raycaster] : raycasters_) {
    if (GameObject* hit = raycaster(point)) return hit;
  }
  return nullptr;
}

int PointerInput::AddRaycaster(Raycaster raycaster) {
  raycasters_.emplace_back(nextRaycaster_, std::move(raycaster));
  return nextRaycaster_++;
}

void PointerInput::RemoveRaycaster(int id) {
  std::erase_if(raycasters_, [&](const auto& r) { return r.first == id; });
}

// Drops the press and the hover silently: no OnPointerUp or OnPointerExit is sent.
void PointerInput::Reset() {
  queue_.clear();
  pressed_ = false;
  pressTarget_ = nullptr;
  hoverTarget_ = nullptr;
}

void PointerInput::Route(const PointerEvent& event) {
  position_ = event.position;
  GameObject* under = HandlerTarget(HitTest(event.position));
  PointerEventData data{event.position, lastPress_, pressed_, pressTarget_.Get()};

  // Enter and exit follow the pointer on every event, pressed or not.
  if (Ref<GameObject>(under) != hoverTarget_) {
    GameObject* old = hoverTarget_.Get();
    hoverTarget_ = under;
    ForEachHandler(old, [&](IPointerHandler& h) { h.OnPointerExit(data); });
    ForEachHandler(under, [&](IPointerHandler& h) { h.OnPointerEnter(data); });
  }

  switch (event.kind) {
    case PointerEvent::Kind::Press: {
      pressed_ = true;
      lastPress_ = event.position;
      pressTarget_ = under;
      data = {event.position, lastPress_, true, under};
      ForEachHandler(under, [&](IPointerHandler& h) { h.OnPointerDown(data); });
      break;
    }
    case PointerEvent::Kind::Move: {
      if (!pressed_) break;
      // The next move climbs from the taker, so a handler further up can take over in turn.
      if (GameObject* taker = DragTaker(pressTarget_.Get(), data)) {
        // The press below ends without a click; it never sees this drag.
        GameObject* old = pressTarget_.Get();
        pressTarget_ = taker;
        ForEachHandler(old, [&](IPointerHandler& h) { h.OnPointerUp(data); });
        data.pressTarget = taker;
      }
      ForEachHandler(pressTarget_.Get(), [&](IPointerHandler& h) { h.OnDrag(data); });
      break;
    }
    case PointerEvent::Kind::Release: {
      if (!pressed_) break;
      // Cleared before the callbacks, so a handler that reads IsPressed() already sees the
      // release.
      pressed_ = false;
      GameObject* target = pressTarget_.Get();
      pressTarget_ = nullptr;
      data = {event.position, lastPress_, false, target};
      ForEachHandler(target, [&](IPointerHandler& h) { h.OnPointerUp(data); });
      // `under` was found before OnPointerUp ran, so what that call changes does not alter the
      // click's target. After a takeover the target is the taker, so a release over the object
      // first pressed is no click.
      if (target != nullptr && target == under) {
        ForEachHandler(target, [&](IPointerHandler& h) { h.OnPointerClick(data); });
      }
      break;
    }
  }
}

}  // namespace Engine
