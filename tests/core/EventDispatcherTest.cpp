/*
 * Checks the event bus from registration through posting to removal, including listeners that
 * throw, remove themselves, or lose their owner halfway through a post. Probes append their names
 * to one log shared through the fixture, so a single comparison shows who ran and in what order.
 * The bus is reached through a shared instance, while probes and the sender are components on game
 * objects created under the fixture's runtime. Later tests cover rejected arguments by exact
 * message text, and a last one without the fixture pins event numbers and names.
 */
#include "core/EventDispatcher.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"
#include "services/DebugCustom.h"

namespace Vexlar {
namespace {

using Log = std::vector<std::string>;

// A listening component: OnEvent records its name and runs its extra work; OnOther is a second
// method of the same object.
class Probe : public Engine::Component {
 public:
  Probe(std::string name, Log& log) : name(std::move(name)), log(log) {}

  // The name is logged before the extra work runs, so a probe whose onEvent throws still shows up
  // in the log. The sender and payload are stored before it too.
  void OnEvent(Engine::Component& sender, const std::any& param) {
    log.push_back(name);
    lastSender = &sender;
    lastParam = param;
    // Calling an empty std::function throws std::bad_function_call, so a probe with no extra work
    // needs this check.
    if (onEvent) onEvent();
  }
  void OnOther() { log.push_back(name + ".other"); }

  // Builds a new Listener at each call. Removal in these tests passes such a fresh value, so it
  // depends on matching owner and method rather than on keeping the registered one.
  Listener Bound() { return Listener::Bind(this, &Probe::OnEvent); }

  std::string name;
  // A reference to the fixture's list, so entries from different probes interleave in call order.
  Log& log;
  std::function<void()> onEvent;
  Engine::Component* lastSender = nullptr;
  std::any lastParam;
};

class EventDispatcherTest : public ::testing::Test {
 protected:
  // The name goes to both the game object and the probe, so log entries and engine messages can be
  // matched to the same object.
  Probe& MakeProbe(const std::string& name) {
    return Engine::GameObject::Create(name).AddComponent<Probe>(name, log);
  }
  void Post(EventID id = EventID::CHANGE_ITEM, const std::any& param = {}) { bus.PostEvent(id, &sender, param); }

  // Members are constructed in declaration order and destroyed in reverse. The runtime comes first
  // so that it exists before the sender's game object is created and outlives the members below
  // it.
  Engine::Runtime rt;
  Engine::LogCapture capture;
  EventDispatcher& bus = EventDispatcher::Instance();
  Engine::Component& sender = Engine::GameObject::Create("Sender").AddComponent<Engine::Component>();
  Log log;
};

// The probes are registered in the opposite order to their creation, which tells registration
// order apart from creation order. The CHANGE_FRAG registration must add nothing to the log when
// CHANGE_ITEM is posted.
TEST_F(EventDispatcherTest, CallsListenersInRegistrationOrderWithSenderAndPayload) {
  Probe& first = MakeProbe("first");
  Probe& second = MakeProbe("second");
  bus.RegisterListener(EventID::CHANGE_ITEM, second.Bound());
  bus.RegisterListener(EventID::CHANGE_ITEM, first.Bound());
  bus.RegisterListener(EventID::CHANGE_FRAG, first.Bound());

  // The explicit std::string matters: a bare literal would be stored in the std::any as const
  // char*, and the any_cast<std::string> below would throw std::bad_any_cast.
  Post(EventID::CHANGE_ITEM, std::string("slot"));

  EXPECT_EQ(log, (Log{"second", "first"}));
  EXPECT_EQ(first.lastSender, &sender);
  EXPECT_EQ(std::any_cast<std::string>(first.lastParam), "slot");
}

TEST_F(EventDispatcherTest, ExtensionPostsWithTheGivenSender) {
  Probe& probe = MakeProbe("probe");
  bus.RegisterListener(EventID::BOSS_CHANGE_PHASE, probe.Bound());

  EventDispatcherExtension::PostEvent(sender, EventID::BOSS_CHANGE_PHASE, 1);

  EXPECT_EQ(log, (Log{"probe"}));
  EXPECT_EQ(probe.lastSender, &sender);
  EXPECT_EQ(std::any_cast<int>(probe.lastParam), 1);
}

TEST_F(EventDispatcherTest, PostWithoutListenersOnlyWarns) {
  Post(EventID::TICK_TIMER);
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "PostEvent, event : TICK_TIMER, no listener for this event"));
}

// Registering the same owner and method twice is kept as two entries, so one post logs the probe
// twice. One removal leaves one entry, and the next post logs it once.
TEST_F(EventDispatcherTest, DuplicatesRunTwiceAndOneRemoveRemovesOne) {
  Probe& probe = MakeProbe("probe");
  bus.RegisterListener(EventID::CHANGE_ITEM, probe.Bound());
  bus.RegisterListener(EventID::CHANGE_ITEM, probe.Bound());
  Post();
  EXPECT_EQ(log, (Log{"probe", "probe"}));

  bus.RemoveListener(EventID::CHANGE_ITEM, Listener::Bind(&probe, &Probe::OnEvent));
  log.clear();
  Post();
  EXPECT_EQ(log, (Log{"probe"}));
}

TEST_F(EventDispatcherTest, RemovalMatchesOwnerAndMethod) {
  Probe& probe = MakeProbe("probe");
  Probe& stranger = MakeProbe("stranger");
  bus.RegisterListener(EventID::CHANGE_ITEM, probe.Bound());

  // Three near misses that must leave the registration alone: another owner with the same method,
  // the same owner with another method, and a keyed lambda whose key merely spells the method's
  // name.
  bus.RemoveListener(EventID::CHANGE_ITEM, stranger.Bound());
  bus.RemoveListener(EventID::CHANGE_ITEM, Listener::Bind(&probe, &Probe::OnOther));
  bus.RemoveListener(EventID::CHANGE_ITEM, Listener::Make(&probe, "OnEvent", [](Engine::Component&, const std::any&) {}));
  Post();
  EXPECT_EQ(log, (Log{"probe"}));

  bus.RemoveListener(EventID::CHANGE_ITEM, probe.Bound());
  EXPECT_EQ(bus.ListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, KeyedLambdaListenersAreRemovedByOwnerAndKey) {
  Probe& probe = MakeProbe("probe");
  // Each call makes a new lambda, so removal has to match on owner and key. The key is captured by
  // value because the parameter ends when make returns, while the listener runs later.
  auto make = [&](const char* key) {
    return Listener::Make(&probe, key, [&, key](Engine::Component&, const std::any&) { log.push_back(key); });
  };
  bus.RegisterListener(EventID::CHANGE_ITEM, make("a"));
  bus.RegisterListener(EventID::CHANGE_ITEM, make("b"));

  bus.RemoveListener(EventID::CHANGE_ITEM, make("a"));
  Post();
  EXPECT_EQ(log, (Log{"b"}));
}

TEST_F(EventDispatcherTest, RemovingTheLastListenerRemovesTheEntry) {
  Probe& probe = MakeProbe("probe");
  bus.RegisterListener(EventID::CHANGE_ITEM, probe.Bound());
  bus.RegisterListener(EventID::CHANGE_GEM_SKILL, probe.Bound());
  EXPECT_EQ(bus.ListenerCount(), 2u);

  bus.RemoveListener(EventID::CHANGE_ITEM, probe.Bound());
  EXPECT_EQ(bus.ListenerCount(), 1u);

  // The listener is already gone, so this second removal changes nothing and is expected to warn.
  bus.RemoveListener(EventID::CHANGE_ITEM, probe.Bound());
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "RemoveListener, event : CHANGE_ITEM, no listener found"));
}

TEST_F(EventDispatcherTest, ThrowingListenerIsRemovedAndTheNextStillRuns) {
  Probe& thrower = MakeProbe("thrower");
  Probe& next = MakeProbe("next");
  thrower.onEvent = [] { throw std::runtime_error("boom"); };
  // The thrower sits between two registrations of the same probe, at index 0, 1 and 2. That gives
  // the "at 1" in the expected error and shows that listeners on both sides still run.
  bus.RegisterListener(EventID::CHANGE_ITEM, next.Bound());
  bus.RegisterListener(EventID::CHANGE_ITEM, thrower.Bound());
  bus.RegisterListener(EventID::CHANGE_ITEM, next.Bound());

  Post();
  EXPECT_EQ(log, (Log{"next", "thrower", "next"}));
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "Error when PostEvent : CHANGE_ITEM, message : boom"));
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Remove listener at 1 that cause the exception, message: boom"));
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "thrower (Probe)"));

  // After clearing, a second post proves the thrower was really unregistered: only the two entries
  // of next remain.
  log.clear();
  Post();
  EXPECT_EQ(log, (Log{"next", "next"}));
}

TEST_F(EventDispatcherTest, LoneThrowingListenerTakesItsEntryWithIt) {
  Probe& thrower = MakeProbe("thrower");
  thrower.onEvent = [] { throw std::runtime_error("boom"); };
  bus.RegisterListener(EventID::CHANGE_ITEM, thrower.Bound());

  // The exception must stay inside the dispatcher, and removing the only listener must bring the
  // count to zero.
  EXPECT_NO_THROW(Post());
  EXPECT_EQ(bus.ListenerCount(), 0u);
}

// The fault this guards against: walking the live list with the count taken at the start skipped
// the listener after one that removed itself, and read past the end after removals.
TEST_F(EventDispatcherTest, RemovalsDuringAPostAreSafe) {
  struct Case {
    const char* name;
    int remover;  // index of the probe whose call removes
    int removed;  // index of the probe it removes
    Log expected;
  };
  // Probes p0, p1 and p2 are registered in that order. With remover 0 and removed 1, p0 runs and
  // takes out p1 before its turn, so the log is p0, p2. With remover 2 and removed 0, p0 has
  // already run, so the current post still logs all three.
  const Case cases[] = {
      {"self-removal does not skip the next", 0, 0, {"p0", "p1", "p2"}},
      {"removing a later listener skips it", 0, 1, {"p0", "p2"}},
      {"removing an earlier listener changes nothing now", 2, 0, {"p0", "p1", "p2"}},
      {"last removes itself", 2, 2, {"p0", "p1", "p2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bus and the fixture live across the loop, so listeners left from the previous case would
    // otherwise run again in this one.
    bus.ClearAllListener();
    log.clear();
    std::vector<Probe*> probes;
    for (int i = 0; i < 3; ++i) probes.push_back(&MakeProbe("p" + std::to_string(i)));
    for (Probe* p : probes) bus.RegisterListener(EventID::CHANGE_ITEM, p->Bound());
    Probe* removed = probes[static_cast<size_t>(c.removed)];
    // The callback stays set for the second post as well. Where the remover is still registered,
    // it asks again for a listener that is already gone, which must not disturb the delivery.
    probes[static_cast<size_t>(c.remover)]->onEvent = [&, removed] {
      bus.RemoveListener(EventID::CHANGE_ITEM, removed->Bound());
    };

    Post();
    EXPECT_EQ(log, c.expected);

    log.clear();
    Post();
    // The second post should reach the survivors in their original order, for example p1, p2 once
    // p0 has been removed.
    Log after;
    for (Probe* p : probes) {
      if (p != removed) after.push_back(p->name);
    }
    EXPECT_EQ(log, after);
  }
}

TEST_F(EventDispatcherTest, ListenerAddedDuringAPostWaitsForTheNextPost) {
  Probe& adder = MakeProbe("adder");
  Probe& late = MakeProbe("late");
  bool added = false;
  adder.onEvent = [&] {
    // The flag stops the second post from registering late again, since duplicates are accepted.
    if (!added) bus.RegisterListener(EventID::CHANGE_ITEM, late.Bound());
    added = true;
  };
  bus.RegisterListener(EventID::CHANGE_ITEM, adder.Bound());

  Post();
  EXPECT_EQ(log, (Log{"adder"}));
  Post();
  // The log is not cleared between posts: the first adder comes from the first post, and adder,
  // late from the second.
  EXPECT_EQ(log, (Log{"adder", "adder", "late"}));
}

// The post made inside outer finishes before the outer post moves on, so inner is logged ahead of
// tail.
TEST_F(EventDispatcherTest, NestedPostRunsToCompletionInsideTheListener) {
  Probe& outer = MakeProbe("outer");
  Probe& inner = MakeProbe("inner");
  Probe& tail = MakeProbe("tail");
  outer.onEvent = [&] { Post(EventID::CHANGE_FRAG); };
  bus.RegisterListener(EventID::CHANGE_ITEM, outer.Bound());
  bus.RegisterListener(EventID::CHANGE_ITEM, tail.Bound());
  bus.RegisterListener(EventID::CHANGE_FRAG, inner.Bound());

  Post(EventID::CHANGE_ITEM);
  EXPECT_EQ(log, (Log{"outer", "inner", "tail"}));
}

TEST_F(EventDispatcherTest, DestroyedOwnerIsNeverCalledAndIsDropped) {
  Probe& gone = MakeProbe("gone");
  Probe& kept = MakeProbe("kept");
  bus.RegisterListener(EventID::CHANGE_ITEM, gone.Bound());
  bus.RegisterListener(EventID::CHANGE_ITEM, kept.Bound());
  Engine::GameObject::Destroy(&gone.gameObject());
  // Flushing completes the destruction before the post, so the bus meets a listener whose owner is
  // already gone.
  rt.FlushDestroys();

  Post();
  EXPECT_EQ(log, (Log{"kept"}));

  // Removing kept explicitly can bring the count to zero only if the post had already dropped the
  // dead entry; otherwise one would remain.
  bus.RemoveListener(EventID::CHANGE_ITEM, kept.Bound());
  EXPECT_EQ(bus.ListenerCount(), 0u) << "the dead listener was dropped by the post";
}

TEST_F(EventDispatcherTest, OwnerDestroyedDuringAPostIsNotCalled) {
  Probe& killer = MakeProbe("killer");
  Probe& victim = MakeProbe("victim");
  // The victim is still alive when the post starts and is destroyed before its turn, so the owner
  // has to be checked just before each call, not once at the start.
  killer.onEvent = [&] {
    Engine::GameObject::Destroy(&victim.gameObject());
    rt.FlushDestroys();
  };
  bus.RegisterListener(EventID::CHANGE_ITEM, killer.Bound());
  bus.RegisterListener(EventID::CHANGE_ITEM, victim.Bound());

  Post();
  EXPECT_EQ(log, (Log{"killer"}));
}

TEST_F(EventDispatcherTest, RemoveRedundanciesDropsListenersOfDestroyedOwners) {
  Probe& gone = MakeProbe("gone");
  Probe& kept = MakeProbe("kept");
  bus.RegisterListener(EventID::CHANGE_ITEM, gone.Bound());
  bus.RegisterListener(EventID::CHANGE_FRAG, gone.Bound());
  bus.RegisterListener(EventID::CHANGE_FRAG, kept.Bound());
  Engine::GameObject::Destroy(&gone.gameObject());
  rt.FlushDestroys();

  // No post happens between the destruction and this call, so the sweep itself must drop both
  // entries of gone, including the one that shares CHANGE_FRAG with kept.
  bus.RemoveRedundancies();
  EXPECT_EQ(bus.ListenerCount(), 1u);
  Post(EventID::CHANGE_FRAG);
  EXPECT_EQ(log, (Log{"kept"}));
}

TEST_F(EventDispatcherTest, MisuseFailsWithTheExactText) {
  Probe& probe = MakeProbe("probe");
  auto& deadSender = Engine::GameObject::Create("DeadSender").AddComponent<Engine::Component>();
  // The reference is taken while the sender is alive. After the flush it must be treated as null,
  // giving the same kind of message as a literal nullptr.
  Engine::Ref<Engine::Component> deadRef(&deadSender);
  Engine::GameObject::Destroy(&deadSender.gameObject());
  rt.FlushDestroys();

  struct Case {
    const char* expected;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"PostEvent, event = None !!", [&] { bus.PostEvent(EventID::NONE, &sender); }},
      {"PostEvent, event CHANGE_ITEM, sender = null !!", [&] { bus.PostEvent(EventID::CHANGE_ITEM, deadRef); }},
      {"PostEvent, event BOSS_HURT, sender = null !!", [&] { bus.PostEvent(EventID::BOSS_HURT, nullptr); }},
      {"AddListener, event CHANGE_ITEM, callback = null !!",
       [&] { bus.RegisterListener(EventID::CHANGE_ITEM, Listener()); }},
      {"RegisterListener, event = None !!", [&] { bus.RegisterListener(EventID::NONE, probe.Bound()); }},
      {"RemoveListener, event CHANGE_ITEM, callback = null !!",
       [&] { bus.RemoveListener(EventID::CHANGE_ITEM, Listener()); }},
      {"AddListener, event = None !!", [&] { bus.RemoveListener(EventID::NONE, probe.Bound()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    try {
      c.call();
      // Reached only when the call returns normally. ADD_FAILURE is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "no failure";
    } catch (const AssertionFailed& failure) {
      EXPECT_STREQ(failure.what(), c.expected);
    }
  }
  // None of the rejected calls may leave a listener behind.
  EXPECT_EQ(bus.ListenerCount(), 0u);
}

TEST(EventIDTest, NamesAndFixedNumbers) {
  struct Case {
    EventID id;
    int32_t number;
    const char* name;
  };
  // The numbers are spelled out so that inserting or reordering events cannot shift them
  // unnoticed. The last row uses 9, a value expected to have no name, and its text falls back to
  // the digits.
  const Case cases[] = {
      {EventID::NONE, 0, "NONE"},
      {EventID::CHANGE_GEM_SKILL, 10, "CHANGE_GEM_SKILL"},
      {EventID::BOSS_CHANGE_PHASE, 50, "BOSS_CHANGE_PHASE"},
      {EventID::ACTIVE_SKILL_GEM, 140, "ACTIVE_SKILL_GEM"},
      {EventID::ACTIVE_CURSE_NEGATE_REGEN_HP, 271, "ACTIVE_CURSE_NEGATE_REGEN_HP"},
      {static_cast<EventID>(9), 9, "9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int32_t>(c.id), c.number);
    EXPECT_EQ(EventName(c.id), c.name);
  }
}

}  // namespace
}  // namespace Vexlar
