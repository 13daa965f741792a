#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"

// The runtime keeps the list of components it updates between frames and skips subtrees that had
// nothing to update. These cases change the tree in the ways that list could miss and check that
// each frame still updates exactly what a fresh walk of the tree would, in hierarchy order.
namespace {

using Engine::GameObject;
using Engine::Runtime;

constexpr float kFrame = 1.0f / 60;

// Notes its tag on each Update; `onUpdate` lets a case change the tree from inside the pass.
class Ticker : public Engine::Component {
 public:
  Ticker(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Update(float) override {
    journal_.push_back(tag_);
    if (onUpdate) onUpdate();
  }
  std::function<void()> onUpdate;

 private:
  std::vector<std::string>& journal_;
  std::string tag_;
};

// A component that never updates (the common case the runtime leaves out).
class Still : public Engine::Component {};

class UpdateList : public ::testing::Test {
 protected:
  std::vector<std::string> Frame() {
    journal.clear();
    runtime.Frame(kFrame);
    return journal;
  }
  using Tags = std::vector<std::string>;

  std::vector<std::string> journal;
  Runtime runtime;
};

TEST_F(UpdateList, ChangesInsideQuietSubtreesAreSeenNextFrame) {
  // A subtree of pictures only: after one frame the walk marks it as having nothing to update.
  GameObject& root = GameObject::Create("Root");
  GameObject& panel = GameObject::Create("Panel", &root);
  GameObject& deep = GameObject::Create("Deep", &panel);
  panel.AddComponent<Still>();
  deep.AddComponent<Still>();
  root.AddComponent<Ticker>(journal, "root");
  EXPECT_EQ(Frame(), (Tags{"root"}));
  EXPECT_EQ(Frame(), (Tags{"root"}));

  // Added under the quiet subtree: to an existing object and to a new one.
  deep.AddComponent<Ticker>(journal, "deep");
  GameObject::Create("Fresh", &panel).AddComponent<Ticker>(journal, "fresh");
  EXPECT_EQ(Frame(), (Tags{"root", "deep", "fresh"}));

  // Switched off and on, disabled and enabled again.
  panel.SetActive(false);
  EXPECT_EQ(Frame(), (Tags{"root"}));
  panel.SetActive(true);
  EXPECT_EQ(Frame(), (Tags{"root", "deep", "fresh"}));
  auto* deepTicker = deep.GetComponent<Ticker>();
  deepTicker->SetEnabled(false);
  EXPECT_EQ(Frame(), (Tags{"root", "fresh"}));
  deepTicker->SetEnabled(true);
  EXPECT_EQ(Frame(), (Tags{"root", "deep", "fresh"}));

  // A child switched on again while its parent was off: it updates once the parent is back on.
  deep.SetActive(false);
  panel.SetActive(false);
  Frame();
  deep.SetActive(true);
  EXPECT_EQ(Frame(), (Tags{"root"}));
  panel.SetActive(true);
  EXPECT_EQ(Frame(), (Tags{"root", "deep", "fresh"}));
}

TEST_F(UpdateList, OrderFollowsTheHierarchyAfterMovesAndReordering) {
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  GameObject& quiet = GameObject::Create("Quiet");
  quiet.AddComponent<Still>();
  a.AddComponent<Ticker>(journal, "a");
  b.AddComponent<Ticker>(journal, "b");
  GameObject& c = GameObject::Create("C", &b);
  c.AddComponent<Ticker>(journal, "c");
  EXPECT_EQ(Frame(), (Tags{"a", "b", "c"}));

  b.SetSiblingIndex(0);
  EXPECT_EQ(Frame(), (Tags{"b", "c", "a"}));
  c.SetParent(&quiet);  // into a subtree the walk had marked as having nothing
  EXPECT_EQ(Frame(), (Tags{"b", "a", "c"}));
  c.SetParent(nullptr);
  c.SetSiblingIndex(0);
  EXPECT_EQ(Frame(), (Tags{"c", "b", "a"}));
  runtime.scenes().DontDestroyOnLoad(c);  // persistent roots come after the active scene's
  EXPECT_EQ(Frame(), (Tags{"b", "a", "c"}));
}

TEST_F(UpdateList, ChangesMadeDuringThePassWaitForTheNextFrame) {
  GameObject& root = GameObject::Create("Root");
  auto& first = root.AddComponent<Ticker>(journal, "first");
  GameObject& later = GameObject::Create("Later", &root);
  auto& second = later.AddComponent<Ticker>(journal, "second");
  GameObject& off = GameObject::Create("Off", &root);
  off.AddComponent<Ticker>(journal, "off");
  off.SetActive(false);
  EXPECT_EQ(Frame(), (Tags{"first", "second"}));

  // Switching on and adding during the pass: not this frame; switching off later in the order: at once.
  bool changed = false;
  first.onUpdate = [&] {
    if (changed) return;
    changed = true;
    off.SetActive(true);
    root.AddComponent<Ticker>(journal, "added");
    later.SetActive(false);
  };
  EXPECT_EQ(Frame(), (Tags{"first"}));
  EXPECT_EQ(Frame(), (Tags{"first", "added", "off"}));

  // Destroyed during the pass: still updated this frame (destroys wait for its end), gone after.
  later.SetActive(true);
  Frame();
  Engine::Ref<GameObject> offRef(&off);
  second.onUpdate = [&] { GameObject::Destroy(offRef.Get()); };
  EXPECT_EQ(Frame(), (Tags{"first", "added", "second", "off"}));
  EXPECT_EQ(Frame(), (Tags{"first", "added", "second"}));
}

TEST_F(UpdateList, AnObjectSwitchedOffAndOnWhileBuildingStillUpdates) {
  GameObject* built = nullptr;
  {
    Runtime::ConstructionScope scope;
    built = &GameObject::Create("Built");
    GameObject& child = GameObject::Create("Child", built);
    child.AddComponent<Ticker>(journal, "child");
    built->SetActive(false);
    built->SetActive(true);
  }
  EXPECT_EQ(Frame(), (Tags{"child"}));
  built->SetActive(false);
  EXPECT_EQ(Frame(), (Tags{}));
}

TEST_F(UpdateList, AnimationSystemsChangedWhileTickingTakeEffectAfterThePass) {
  std::vector<std::string> ticks;
  int second = 0;
  int added = 0;
  const int first = runtime.AddAnimationSystem([&](float) {
    ticks.push_back("first");
    if (added == 0) {
      added = runtime.AddAnimationSystem([&](float) { ticks.push_back("added"); });
      runtime.RemoveAnimationSystem(second);
    }
  });
  second = runtime.AddAnimationSystem([&](float) { ticks.push_back("second"); });
  runtime.Frame(kFrame);
  EXPECT_EQ(ticks, (Tags{"first", "second"})) << "removed during the pass still ticks in it";
  ticks.clear();
  runtime.Frame(kFrame);
  EXPECT_EQ(ticks, (Tags{"first", "added"}));

  // Added and removed within the same pass: never ticks.
  ticks.clear();
  runtime.RemoveAnimationSystem(added);
  runtime.RemoveAnimationSystem(first);
  runtime.AddAnimationSystem([&](float) {
    const int brief = runtime.AddAnimationSystem([&](float) { ticks.push_back("brief"); });
    runtime.RemoveAnimationSystem(brief);
  });
  runtime.Frame(kFrame);
  runtime.Frame(kFrame);
  EXPECT_TRUE(ticks.empty());
}

}  // namespace
