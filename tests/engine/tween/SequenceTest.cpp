// Sequences as the battle builds them: parts one after another or side by side, callbacks at set
// times, loops of the whole, and callbacks that end the sequence early. Stepped at 1/60 s.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"

namespace Engine {
namespace {

// At this step 0.05 s takes 3 frames and 0.1 s takes 6, which is where the frame numbers in the
// expected logs come from.
constexpr float kFrame = 1.0f / 60;
using Events = std::vector<std::string>;

// Lets a test mark a target dead while the test still owns its memory, so the tween's reaction to
// the mark can be seen on its own.
class Thing : public Object {
 public:
  void Die() { MarkDead(); }
};

class SequenceTest : public testing::Test {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // Counted before the update, so whatever fires in the first Update is logged as frame 1.
      ++frame;
      tweens.Update(kFrame);
    }
  }

  // The returned callback reads the frame when it fires, not when it is made, so each log line
  // carries the time of the event.
  std::function<void()> Note(std::string what) {
    return [this, what] { log.push_back(std::to_string(frame) + " " + what); };
  }

  // A part that only reports when it starts and completes.
  Tween Part(const std::string& name, float duration) {
    return tweens.FromTo(0, 1, duration, [](float) {})
        .OnStart(Note(name + " start"))
        .OnComplete(Note(name + " complete"));
  }

  // A (0.1 s); callback c1; B (0.1 s) with C (0.05 s) alongside; a 0.05 s pause; callback c2;
  // and callback c0 halfway through A. 0.25 s in all.
  Sequence Timeline(Tween b) {
    // Join places C at the start of B, the part appended just before it, and InsertCallback takes
    // a time from the start of the sequence without moving anything. That gives A 0 to 0.1, c1 at
    // 0.1, B 0.1 to 0.2, C 0.1 to 0.15, the pause to 0.25 and c2 at 0.25. B comes from the caller
    // so that a test can give it callbacks of its own.
    return tweens.CreateSequence()
        .Append(Part("A", 0.1f))
        .AppendCallback(Note("c1"))
        .Append(b)
        .Join(Part("C", 0.05f))
        .AppendInterval(0.05f)
        .AppendCallback(Note("c2"))
        .InsertCallback(0.05f, Note("c0"))
        .OnStart(Note("seq start"))
        .OnComplete(Note("seq complete"))
        .OnKill(Note("seq kill"));
  }

  TweenManager tweens;
  int frame = 0;
  Events log;
};

// Several events share a frame, and their order within it is part of the check: on frame 6 A
// completes, then c1 fires, then B and C start in the order they were added. The five frames after
// the end at frame 15 show that nothing fires twice.
TEST_F(SequenceTest, PartsAndCallbacksFireInOrderOnTheirFrames) {
  Sequence seq = Timeline(Part("B", 0.1f));
  EXPECT_FLOAT_EQ(seq.Duration(), 0.25f);
  Step(20);
  EXPECT_EQ(log, (Events{"1 seq start", "1 A start", "3 c0", "6 A complete", "6 c1", "6 B start", "6 C start",
                         "9 C complete", "12 B complete", "15 c2", "15 seq complete", "15 seq kill"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KilledFromInsideAPart) {
  struct Case {
    bool complete;
    Events tail;  // after "6 B start"
  };
  const std::vector<Case> cases = {
      // Stops at once: C, alongside B, never starts.
      {false, {"6 seq kill"}},
      // The rest of the Update's move runs, then the sequence plays through to its end.
      {true, {"6 C start", "6 B complete", "6 C complete", "6 c2", "6 seq complete", "6 seq kill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.complete);
    // Both cases use the same manager and log, so the log and the frame count start over for each.
    log.clear();
    frame = 0;
    // Declared before it is assigned because B's callback captures it by reference; by frame 6,
    // when the callback runs, it holds the finished sequence.
    Sequence seq;
    // This OnStart takes the place of the one Part set, so the lambda has to write the "B start"
    // line itself.
    seq = Timeline(Part("B", 0.1f).OnStart([&] {
      log.push_back(std::to_string(frame) + " B start");
      seq.Kill(c.complete);
    }));
    Step(20);
    Events expected = {"1 seq start", "1 A start", "3 c0", "6 A complete", "6 c1", "6 B start"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(log, expected);
  }
}

// The delay takes 3 frames and each loop 12, so the loops run from frame 3 to 15 and from 15 to
// 27. The halfway callback is due 3 frames into each, on frames 6 and 18.
TEST_F(SequenceTest, RestartLoopsPutThePartsBackAndFireThemAgain) {
  float x = -1;
  int halfway = 0;
  Sequence seq = tweens.CreateSequence()
                     .Append(tweens.FromTo(0, 10, 0.1f, [&](float v) { x = v; }))
                     .Append(tweens.FromTo(10, 20, 0.1f, [&](float v) { x = v; }))
                     .InsertCallback(0.05f, [&] { ++halfway; })
                     .SetDelay(0.05f)  // once, not before every loop
                     .SetLoops(2, LoopType::Restart)
                     .OnStepComplete(Note("loop"));
  Step(9);
  EXPECT_EQ(x, 10);
  Step(6);  // 0.25 s: the second loop starts
  // The end of the first loop is also the start of the second, and x shows the start: the first
  // part has been put back to 0 rather than left at 20.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(halfway, 1);
  Step();
  // One frame into the second loop is a sixth of the first part's 0.1 s, hence 10 / 6.
  EXPECT_NEAR(x, 10.0f / 6, 1e-4f);
  Step(11);
  // After the last loop there is no return to the start, so the end value stays.
  EXPECT_EQ(x, 20);
  EXPECT_EQ(halfway, 2);
  EXPECT_EQ(log, (Events{"15 loop", "27 loop"}));
  EXPECT_FALSE(seq.IsActive());
}

// Each pass takes 12 frames: forwards to frame 12, backwards to 24, forwards to 36. The backward
// pass crosses the halfway point and the end of the first part too, yet both counters stop at 2,
// one for each forward pass.
TEST_F(SequenceTest, PingPongPlaysBackwardsSilentlyAndForwardsAgain) {
  float x = -1;
  int halfway = 0;
  int firstDone = 0;
  tweens.CreateSequence()
      .Append(tweens.FromTo(0, 10, 0.1f, [&](float v) { x = v; }).OnComplete([&] { ++firstDone; }))
      .Append(tweens.FromTo(10, 20, 0.1f, [&](float v) { x = v; }))
      .InsertCallback(0.05f, [&] { ++halfway; })
      .SetLoops(3, LoopType::Yoyo);
  const std::vector<std::pair<int, float>> samples = {{6, 10}, {12, 20}, {18, 10}, {21, 5}, {24, 0},
                                                      {30, 10}, {36, 20}};
  for (auto [at, expected] : samples) {
    // The samples are absolute frames, so only the frames still missing are stepped.
    Step(at - frame);
    EXPECT_NEAR(x, expected, 1e-4f) << "frame " << at;
  }
  EXPECT_EQ(x, 20);
  EXPECT_EQ(halfway, 2) << "forward passes only";
  EXPECT_EQ(firstDone, 2);
}

TEST_F(SequenceTest, LayoutOfPrependInsertAndNestedSequences) {
  Sequence inner = tweens.CreateSequence().Append(Part("i1", 0.1f)).Append(Part("i2", 0.05f)).OnStart(Note("inner start"));
  Sequence outer = tweens.CreateSequence()
                       .Append(Part("a", 0.1f))
                       .Append(inner)
                       .Insert(0.05f, Part("x", 0.1f))
                       .Prepend(Part("p", 0.05f))
                       .PrependInterval(0.05f)
                       .OnComplete(Note("outer complete"));
  Tween kept = outer;
  EXPECT_FLOAT_EQ(kept.Duration(), 0.35f);
  Step(30);
  EXPECT_EQ(log, (Events{"3 p start", "6 p complete", "6 a start", "9 x start", "12 a complete", "12 inner start",
                         "12 i1 start", "15 x complete", "18 i1 complete", "18 i2 start", "21 i2 complete",
                         "21 outer complete"}));
}

// The kill comes at frame 3, halfway through the first part. Without completion x stays at 5; with
// it x jumps to 10 and the completion callback fires on that frame. Either way the dead part keeps
// its place in the timeline, so the second still starts on frame 6.
TEST_F(SequenceTest, KillingAPartMutesItAndTheRestKeepsItsTiming) {
  struct Case {
    bool complete;
    float xAfter;
  };
  for (const Case& c : {Case{false, 5}, Case{true, 10}}) {
    SCOPED_TRACE(c.complete);
    log.clear();
    frame = 0;
    float x = -1;
    float y = -1;
    Tween first = tweens.FromTo(0, 10, 0.1f, [&](float v) { x = v; }).OnComplete(Note("first complete"));
    Tween second = tweens.FromTo(0, 10, 0.1f, [&](float v) { y = v; }).OnStart(Note("second start"));
    Sequence seq = tweens.CreateSequence().Append(first).Append(second).OnComplete(Note("seq complete"));
    Step(3);
    first.Kill(c.complete);
    EXPECT_FALSE(first.IsActive());
    // The second part has not started yet, but waiting inside a live sequence counts as active.
    EXPECT_TRUE(second.IsActive());
    Step(9);
    EXPECT_FLOAT_EQ(x, c.xAfter);
    EXPECT_EQ(y, 10);
    Events expected = {"6 second start", "12 seq complete"};
    if (c.complete) expected.insert(expected.begin(), "3 first complete");
    EXPECT_EQ(log, expected);
  }
}

TEST_F(SequenceTest, PartReadsItsStartValueWhenReached) {
  float x = 100;
  tweens.CreateSequence()
      .Append(tweens.FromTo(0, 4, 0.1f, [&](float v) { x = v; }))
      .Append(tweens.To([&] { return x; }, [&](float v) { x = v; }, 10, 0.1f));
  Step(9);
  // Frame 9 is 3 of the second part's 6 frames: 4 + (10 - 4) / 2 = 7. A start value read when the
  // tween was built would give 55.
  EXPECT_NEAR(x, 7, 1e-4f);  // halfway from 4, not from 100
}

// The two writes are those of frames 1 and 2. The dead part reports no completion, while the part
// beside it plays its full 12 frames and completes the sequence.
TEST_F(SequenceTest, PartOfADeadTargetIsSkippedAndTheSequenceGoesOn) {
  auto thing = std::make_unique<Thing>();
  int writes = 0;
  tweens.CreateSequence()
      .Append(tweens.FromTo(0, 1, 0.1f, [&](float) { ++writes; }).SetTarget(thing.get()).OnComplete(Note("dead complete")))
      .Join(Part("alive", 0.2f))
      .OnComplete(Note("seq complete"));
  Step(2);
  thing->Die();
  Step(10);
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(log, (Events{"1 alive start", "12 alive complete", "12 seq complete"}));
}

// The target is on the sequence, not on its parts, yet the parts stop with it. The log ends at c0
// with no "seq kill": a sequence dropped for a dead target does not call OnKill, unlike one that
// is killed or completes.
TEST_F(SequenceTest, SequenceOfADeadTargetIsDroppedWhole) {
  auto thing = std::make_unique<Thing>();
  Sequence seq = Timeline(Part("B", 0.1f)).SetTarget(thing.get());
  Step(4);
  thing->Die();
  Step(20);
  EXPECT_EQ(log, (Events{"1 seq start", "1 A start", "3 c0"}));
  EXPECT_FALSE(seq.IsActive());
}

// With no length to play, everything happens in the first Update, all three loops included. The
// second frame shows that nothing repeats.
TEST_F(SequenceTest, EmptyAndCallbackOnlySequences) {
  tweens.CreateSequence().OnComplete(Note("empty complete"));
  tweens.CreateSequence().AppendCallback(Note("tick")).SetLoops(3).OnComplete(Note("ticks complete"));
  Step(2);
  EXPECT_EQ(log, (Events{"1 empty complete", "1 tick", "1 tick", "1 tick", "1 ticks complete"}));
}

TEST_F(SequenceTest, RefusesPartsItCannotTake) {
  LogCapture capture;
  Tween started = tweens.FromTo(0, 1, 1, [](float) {});
  Tween nested = tweens.FromTo(0, 1, 1, [](float) {});
  Sequence holder = tweens.CreateSequence().Append(nested);
  // This update sets started and holder playing; fresh is created after it, so its refusals are
  // due to the parts and not to fresh having started.
  Step();
  Sequence fresh = tweens.CreateSequence();
  fresh.Append(started);  // already playing
  fresh.Append(nested);   // already in a sequence
  fresh.Append(fresh);    // itself
  fresh.Append(Tween());  // inert
  // One line for each refused Append, and the duration of 0 shows that none of them took up time.
  EXPECT_EQ(capture.lines().size(), 4u);
  EXPECT_EQ(fresh.Duration(), 0);
  EXPECT_TRUE(started.IsActive()) << "a refused tween goes on playing on its own";

  capture.Clear();
  holder.AppendInterval(1).AppendCallback([] {});  // the holder has started
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "started playing"));
  // Still the 1 s of the nested part; accepting the interval would have made it 2.
  EXPECT_FLOAT_EQ(holder.Duration(), 1);
}

}  // namespace
}  // namespace Engine
