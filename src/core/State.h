#pragma once

namespace Vexlar {

// A state of a keyed state machine over a context type T. The machine calls Enter with the shared
// context when the state becomes current, Update every step while it is current, and Exit when it
// stops being current. The context is passed by reference: every state of one machine works on the
// same object, which the machine's owner keeps alive.
template <typename T>
class IState {
 public:
  virtual ~IState() = default;
  virtual void Enter(T& context) = 0;
  virtual void Update(float dt) = 0;
  virtual void Exit() = 0;
};

// The usual base of a state: Enter remembers the context (for the hooks to use) and then calls
// OnEnter; Update and Exit forward to OnUpdate and OnExit.
template <typename T>
class StateBase : public IState<T> {
 public:
  void Enter(T& newContext) override {
    context = &newContext;
    OnEnter();
  }
  void Update(float dt) override { OnUpdate(dt); }
  void Exit() override { OnExit(); }

 protected:
  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;
  virtual void OnUpdate(float dt) = 0;

  T* context = nullptr;  // the context of the last Enter
};

// A state that does nothing.
template <typename T>
class EmptyState : public IState<T> {
 public:
  void Enter(T& /*context*/) override {}
  void Update(float /*dt*/) override {}
  void Exit() override {}
};

// The base of state machine contexts.
class StateContextBase {
 public:
  virtual ~StateContextBase() = default;
};

}  // namespace Vexlar
