/*
 * Pins down the order in which the state machine calls its hooks, by comparing the text log that
 * recording states write into a shared context. The fixture registers three such states under keys
 * A, B and C; each test calls Change and Update, then checks the log and the current state.
 * Changes made from inside a hook are covered too, since there one Change call runs within
 * another. Key::Missing has no state registered, so it serves as the lookup that fails.
 */
#include "core/StateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vexlar {
namespace {

enum class Key { A, B, C, Missing };

struct Context : StateContextBase {
  std::vector<std::string> log;
};

// Records its hooks in the context's log; a hook can be given extra work.
class RecordingState : public StateBase<Context> {
 public:
  explicit RecordingState(std::string name) : name_(std::move(name)) {}

  std::function<void()> onEnter;
  std::function<void()> onExit;
  Context* seenContext() const { return context; }

 protected:
  // The context pointer is used unchecked, so the machine must have set it before it calls this
  // hook. The entry is logged before the extra work, so whatever a nested Change logs comes after
  // it.
  void OnEnter() override {
    context->log.push_back(name_ + ".enter");
    if (onEnter) onEnter();
  }
  void OnExit() override {
    context->log.push_back(name_ + ".exit");
    if (onExit) onExit();
  }
  void OnUpdate(float /*dt*/) override { context->log.push_back(name_ + ".update"); }

 private:
  std::string name_;
};

class StateMachineTest : public ::testing::Test {
 protected:
  std::shared_ptr<RecordingState> a = std::make_shared<RecordingState>("A");
  std::shared_ptr<RecordingState> b = std::make_shared<RecordingState>("B");
  std::shared_ptr<RecordingState> c = std::make_shared<RecordingState>("C");
  StateMachine<Key, Context> machine{{{Key::A, a}, {Key::B, b}, {Key::C, c}}};
  Context context;

  using Log = std::vector<std::string>;
};

TEST_F(StateMachineTest, NothingRunsBeforeTheFirstChange) {
  machine.Update(0.1f);
  EXPECT_EQ(machine.currentState(), nullptr);

  machine.Change(Key::A, context);
  machine.Update(0.1f);
  EXPECT_EQ(context.log, (Log{"A.enter", "A.update"}));
  EXPECT_EQ(machine.currentState(), a.get());
  EXPECT_EQ(a->seenContext(), &context);
}

TEST_F(StateMachineTest, UnknownKeyKeepsTheCurrentStateAndCallsNoHook) {
  machine.Change(Key::A, context);
  context.log.clear();

  machine.Change(Key::Missing, context);
  machine.Update(0.1f);

  EXPECT_EQ(context.log, (Log{"A.update"}));
  EXPECT_EQ(machine.currentState(), a.get());
  EXPECT_EQ(machine.currentStateName(), Key::A);
}

TEST_F(StateMachineTest, ChangingStatesSharesOneContext) {
  machine.Change(Key::A, context);
  machine.Change(Key::B, context);

  EXPECT_EQ(context.log, (Log{"A.enter", "A.exit", "B.enter"}));
  EXPECT_EQ(b->seenContext(), &context);
  EXPECT_EQ(machine.currentStateName(), Key::B);
}

TEST_F(StateMachineTest, SameKeyExitsAndReentersTheSameObject) {
  machine.Change(Key::A, context);
  machine.Change(Key::A, context);

  EXPECT_EQ(context.log, (Log{"A.enter", "A.exit", "A.enter"}));
  EXPECT_EQ(machine.currentState(), a.get());
}

TEST_F(StateMachineTest, ChangeFromEnterRunsAtOnceAndWins) {
  a->onEnter = [&] { machine.Change(Key::B, context); };

  machine.Change(Key::A, context);
  context.log.push_back("returned");

  EXPECT_EQ(context.log, (Log{"A.enter", "A.exit", "B.enter", "returned"}));
  EXPECT_EQ(machine.currentState(), b.get());
}

TEST_F(StateMachineTest, ChangeFromExitWinsWithoutExitingTwice) {
  machine.Change(Key::A, context);
  // Set once A is already current, so it runs while A is being left for B. The nested change to C
  // has to cancel the outer one: B is never entered, and A.exit is logged once although A was
  // still being left when C was requested.
  a->onExit = [&] { machine.Change(Key::C, context); };
  context.log.clear();

  machine.Change(Key::B, context);

  EXPECT_EQ(context.log, (Log{"A.exit", "C.enter"}));
  EXPECT_EQ(machine.currentState(), c.get());
  EXPECT_EQ(machine.currentStateName(), Key::C);
}

}  // namespace
}  // namespace Vexlar
