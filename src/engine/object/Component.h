#pragma once

#include "engine/object/Object.h"

namespace Engine {

class GameObject;
class Transform;

// A behaviour attached to a game object. The engine calls, in this order: Awake when the object
// first becomes active in the hierarchy (at once when it is created active, after a whole template
// or scene is built otherwise), OnEnable whenever the component becomes enabled and active,
// Start once before its first Update, Update every frame with the frame delta while enabled and
// active, OnDisable, and OnDestroy when it is destroyed (at the end of the frame).
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, on an object active in the hierarchy, and woken.
  bool IsActiveAndEnabled() const { return live_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The default does nothing and notes so, and the frame's pass then leaves the component out:
  // most components (transforms, pictures, texts) never update. An override never sets the note.
  virtual void Update(float dt);
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Runtime;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyQueued_ = false;
  bool updateIsNoOp_ = false;  // the default Update ran: nothing to call every frame
};

}  // namespace Engine
