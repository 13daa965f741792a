/*
 * Moves tweens along their timelines and ends them. GoTo is the entry for a move: Play goes
 * forwards loop by loop and fires callbacks, while SetSilently jumps without firing any. Both use
 * Locate to turn time into a loop and a position, and Seek to apply it; a sequence's Seek calls
 * GoTo on its parts, so nested timelines recurse the same way. A kill requested during a node's
 * own move waits in pending_ until its outermost GoTo is done.
 */
#include "engine/tween/TweenNode.h"

#include <cmath>
#include <limits>

namespace Engine::TweenDetail {

void Node::Lock() {
  if (locked) return;
  locked = true;
  OnLock();
  if (loops == 0) loops = 1;
  if (loops < -1) loops = -1;
  // Endless loops of nothing would never let an Update finish, and a sequence cannot end around an
  // endless part.
  if (loops < 0 && (duration < kReachSlack || parent != nullptr)) loops = 1;
}

double Node::TotalDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  // Lock may not have run yet, so 0 loops count as one here. A delay of 0.5 and 3 loops of 2 give
  // 6.5.
  return delay + std::max(loops, 1) * duration;
}

bool Node::TargetGone() const { return hasTarget && target.Get() == nullptr; }

bool Node::Stopped() const {
  for (const Node* n = this; n != nullptr; n = n->parent) {
    // A pending completion does not count, since the running move is to finish first; nor does
    // `dying`, since the last move of a completing kill still fires callbacks.
    if (n->killed || n->pending_ == Pending::Kill || n->TargetGone()) return true;
  }
  return false;
}

bool Node::IsActive() const {
  const Node* root = this;
  for (const Node* n = this; n != nullptr; n = n->parent) {
    if (n->killed || n->dying || n->pending_ != Pending::None || n->TargetGone()) return false;
    root = n;
  }
  // Only the root's completion matters: a completed part may be played again when its sequence
  // loops.
  return !root->completed;
}

bool Node::Encloses(const Node* other) const {
  for (const Node* n = other; n != nullptr; n = n->parent) {
    if (n == this) return true;
  }
  return false;
}

double Node::ContentPosition(int64_t k, double pos) const {
  // Odd loops of a ping-pong are mirrored: with a duration of 2, position 0.5 in loop 1 becomes
  // 1.5.
  return loopType == LoopType::Yoyo && k % 2 == 1 ? duration - pos : pos;
}

LoopPlace Node::Locate(double t) const {
  // With delay 1, duration 2 and 3 loops, time 4.5 gives u = 3.5, so loop 1 at 1.5; time 7 gives
  // loop 2 at 2, marked as the end.
  double u = t - delay;
  if (loops >= 0 && u >= loops * duration - kReachSlack) return {loops - 1, duration, true};
  if (duration <= 0) return {};
  double k = std::max(std::floor(u / duration), 0.0);
  double r = u - k * duration;
  if (r >= duration - kReachSlack) {
    k += 1;
    r = 0;
  }
  // Only what this Update shows is rounded, never the time kept, so nothing accumulates.
  if (r < kReachSlack) r = 0;
  return {static_cast<int64_t>(k), std::min(r, duration), false};
}

void Node::GoTo(double newTime, bool fire) {
  if (killed || TargetGone()) return;
  ++busy_;
  if (fire && newTime >= time) {
    Play(newTime);
  } else {
    SetSilently(newTime);
  }
  --busy_;
  if (busy_ == 0 && pending_ != Pending::None) {
    bool complete = pending_ == Pending::Complete;
    // Cleared first, because a completing KillNow calls GoTo again, which would find the same
    // request.
    pending_ = Pending::None;
    KillNow(complete);
  }
}

void Node::Play(double newTime) {
  time = newTime;
  if (completed) return;
  if (!started) {
    if (newTime - delay < -kReachSlack) return;
    started = true;
    loop = 0;
    position = 0;
    Enter();
    if (!Fire(onStart)) return;
  }
  LoopPlace to = Locate(newTime);
  // Loops are crossed one at a time: a first step of 0.5 over endless loops of 0.2 without delay
  // fires onStepComplete twice, then shows loop 2 at 0.1.
  while (loop < to.loop) {
    Seek(loop, ContentPosition(loop, position), ContentPosition(loop, duration), true);
    position = duration;
    if (!Fire(onStepComplete)) return;
    ++loop;
    position = 0;
    NextLoop(loop);
    if (Stopped()) return;
  }
  Seek(loop, ContentPosition(loop, position), ContentPosition(loop, to.position), true);
  position = to.position;
  if (!Fire(onUpdate)) return;
  if (to.end) ReachTheEnd();
}

void Node::ReachTheEnd() {
  completed = true;
  if (!ReachEnd()) return;
  if (!Fire(onStepComplete)) return;
  Fire(onComplete);
}

void Node::SetSilently(double newTime) {
  time = newTime;
  if (newTime - delay < -kReachSlack) {
    // Going back before the start undoes the pass, so the next forward one runs Enter and onStart
    // again.
    if (started) {
      ResetToStart();
      started = false;
      completed = false;
      loop = 0;
      position = 0;
    }
    return;
  }
  if (!started) {
    started = true;
    loop = 0;
    position = 0;
    Enter();
  }
  LoopPlace to = Locate(newTime);
  if (completed && to.end) return;
  Seek(to.loop, ContentPosition(loop, position), ContentPosition(to.loop, to.position), false);
  loop = to.loop;
  position = to.position;
  completed = to.end;
}

void Node::Kill(bool complete) {
  // A plain kill replaces a waiting completion, but not the reverse.
  if (killed || dying || pending_ == Pending::Kill) return;
  if (busy_ > 0) {
    pending_ = complete ? Pending::Complete : Pending::Kill;
    return;
  }
  KillNow(complete);
}

void Node::KillNow(bool complete) {
  if (killed) return;
  dying = true;
  if (complete && !completed && !TargetGone()) {
    Lock();
    // An endless tween ends with the loop it is in.
    if (loops < 0) loops = started ? static_cast<int>(std::min<int64_t>(loop + 1, INT32_MAX)) : 1;
    GoTo(TotalDuration(), true);
  }
  Finalize();
}

void Node::Finalize() {
  if (killed) return;
  // Set before any callback runs, so a kill from within onKill returns at once.
  killed = true;
  dying = false;
  ForEachChild([](Node& child) { child.Finalize(); });
  if (onKill && *onKill && !TargetGone()) {
    SharedAction keep = onKill;
    (*keep)();
  }
}

void Node::Drop() {
  killed = true;
  dying = false;
  ForEachChild([](Node& child) { child.Drop(); });
}

bool Node::Fire(const SharedAction& action) {
  if (Stopped()) return false;
  if (action && *action) {
    // The copy keeps the function alive if it replaces its own hook while running.
    SharedAction keep = action;
    (*keep)();
  }
  return !Stopped();
}

void SequenceNode::AddPart(std::shared_ptr<Node> node, double start, bool first) {
  auto byStart = [](const Part& p, double s) { return p.start < s; };
  auto afterStart = [](double s, const Part& p) { return s < p.start; };
  // Parts stay sorted by start. A new one goes after those with an equal start, so they run in the
  // order added, unless `first` puts it ahead of them.
  auto at = first ? std::lower_bound(parts.begin(), parts.end(), start, byStart)
                  : std::upper_bound(parts.begin(), parts.end(), start, afterStart);
  // Computed before the insertion moves `node` away.
  double end = start + node->TotalDuration();
  parts.insert(at, Part{std::move(node), start});
  duration = std::max(duration, end);
  lastStart = start;
}

void SequenceNode::Shift(double by) {
  for (auto& p : parts) p.start += by;
  duration += by;
  lastStart += by;
}

void SequenceNode::Seek(int64_t /*k*/, double start, double end, bool fire) {
  bool forward = end >= start;
  auto visit = [&](size_t i) {
    Node& n = *parts[i].node;
    if (n.killed) return true;
    if (n.TargetGone()) {
      n.Drop();
      return true;
    }
    // The part's own time, negative before it begins: position 2.5 with a start of 1 gives 1.5.
    n.GoTo(end - parts[i].start, fire && forward);
    return !Stopped();
  };
  // Forwards in order of start, backwards in reverse, so that where parts touch the same value the
  // one nearest the new time is applied last.
  if (forward) {
    for (size_t i = 0; i < parts.size(); ++i) {
      if (!visit(i)) return;
    }
  } else {
    for (size_t i = parts.size(); i-- > 0;) {
      if (!visit(i)) return;
    }
  }
}

void SequenceNode::NextLoop(int64_t k) {
  // A loop played forwards starts a fresh pass: its parts start (and fire) again.
  if (ContentPosition(k, 0) == 0) ResetToStart();
}

// Position -1 lies before every part, even one starting at 0, so started parts return to
// unstarted. Going backwards resets the earliest part last.
void SequenceNode::ResetToStart() { Seek(0, duration, -1, false); }

void SequenceNode::ForEachChild(const std::function<void(Node&)>& visit) {
  for (auto& p : parts) visit(*p.node);
}

}  // namespace Engine::TweenDetail
