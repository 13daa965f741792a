#pragma once

#include <map>
#include <memory>
#include <utility>

#include "core/State.h"

namespace Vexlar {

// Something that is stepped with the frame delta.
template <typename T>
class StateMachineBase {
 public:
  virtual ~StateMachineBase() = default;
  virtual void Update(float dt) = 0;
};

// A keyed state machine. It owns its states (shared, so the owner may keep typed handles to them)
// and is given all of them at construction; no state is current until the first Change.
//
// Change(key, context): a key without a state is ignored (no hook runs). Otherwise the current
// state's Exit runs, the keyed state becomes current and its Enter runs before Change returns;
// changing to the current key exits and re-enters the same object. Hooks may call Change: from
// Enter, the nested change runs at once and wins; from Exit, the nested change also wins and the
// outer one is dropped (so every state that was entered is exited once, and Exit never recurses).
template <typename TKey, typename TContext>
class StateMachine : public StateMachineBase<TContext> {
 public:
  using State = IState<TContext>;
  using States = std::map<TKey, std::shared_ptr<State>>;

  explicit StateMachine(States states) : states_(std::move(states)) {}

  void Change(TKey name, TContext& context) {
    auto it = states_.find(name);
    if (it == states_.end() || it->second == nullptr) return;
    if (State* leaving = currentState_) {
      currentState_ = nullptr;
      leaving->Exit();
      if (currentState_ != nullptr) return;  // Exit changed the state itself
    }
    currentState_ = it->second.get();
    currentStateName_ = name;
    currentState_->Enter(context);
  }

  void Update(float dt) override {
    if (currentState_ != nullptr) currentState_->Update(dt);
  }

  // The running state, or null before the first Change; the key it was entered under.
  State* currentState() const { return currentState_; }
  const TKey& currentStateName() const { return currentStateName_; }

 private:
  States states_;
  State* currentState_ = nullptr;
  TKey currentStateName_{};
};

}  // namespace Vexlar
