/*
 * Sends back key presses through a runtime's key queue and checks which handlers are asked and in
 * what order. A higher order goes first, then the handler enabled last, and the round ends at the
 * first one that returns true. Queuing calls nobody; handlers run inside the next frame, so a test
 * queues, runs a frame and then compares the names logged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/input/KeyInput.h"
#include "engine/object/GameObject.h"

namespace {

using Engine::BackKeyHandler;
using Engine::GameObject;
using Engine::Key;

// Back handlers on their own objects; each writes its name when asked and takes the press when
// its object's name is in `takers`.
class BackKeys : public ::testing::Test {
 protected:
  BackKeyHandler& Handler(const std::string& name, int order = 0, GameObject* parent = nullptr) {
    GameObject& o = GameObject::Create(name, parent);
    auto& h = o.AddComponent<BackKeyHandler>();
    h.order = order;
    // The name is copied because the callback runs long after this call's reference has ended. The
    // takers are looked up at press time, so a test can change them between presses.
    h.onBack = [this, name] {
      asked.push_back(name);
      return std::find(takers.begin(), takers.end(), name) != takers.end();
    };
    return h;
  }

  std::vector<std::string> Press() {
    asked.clear();
    runtime.keys().Queue(Key::Escape);
    runtime.Frame(1.0f / 60);
    return asked;
  }

  Engine::Runtime runtime;
  std::vector<std::string> asked;
  std::vector<std::string> takers;
};

TEST_F(BackKeys, TheNewestEnabledHandlerIsAskedFirstAndATakerStopsThePress) {
  Handler("Screen");
  Handler("Popup");
  takers = {"Screen", "Popup"};
  EXPECT_EQ(Press(), (std::vector<std::string>{"Popup"}));

  takers = {"Screen"};
  EXPECT_EQ(Press(), (std::vector<std::string>{"Popup", "Screen"})) << "a handler that declines passes it on";

  takers = {};
  EXPECT_EQ(Press(), (std::vector<std::string>{"Popup", "Screen"})) << "nobody takes it: nothing else happens";
}

TEST_F(BackKeys, AHigherOrderGoesFirstWhateverWasEnabledLast) {
  Handler("Alert", 100);
  Handler("Lesson", 90);
  Handler("Popup");
  // With no takers all three are asked, by order 100, 90 and 0, although Popup was enabled last.
  EXPECT_EQ(Press(), (std::vector<std::string>{"Alert", "Lesson", "Popup"}));
}

// What "newest" means once objects are switched off and on, or go away.
TEST_F(BackKeys, OnlyLiveHandlersAnswerAndSwitchingOnAgainMakesOneTheNewest) {
  struct Case {
    const char* name;
    // A plain function pointer cannot capture, so each change gets the objects it works on as
    // arguments.
    void (*change)(GameObject& first, BackKeyHandler& firstHandler, GameObject& parentOfSecond);
    std::vector<std::string> asked;
  };
  const std::vector<Case> cases = {
      {"as built", [](GameObject&, BackKeyHandler&, GameObject&) {}, {"Second", "First"}},
      {"object switched off", [](GameObject& first, BackKeyHandler&, GameObject&) { first.SetActive(false); },
       {"Second"}},
      {"parent switched off", [](GameObject&, BackKeyHandler&, GameObject& parent) { parent.SetActive(false); },
       {"First"}},
      {"component disabled", [](GameObject&, BackKeyHandler& h, GameObject&) { h.SetEnabled(false); }, {"Second"}},
      {"shown again", [](GameObject& first, BackKeyHandler&, GameObject&) {
         first.SetActive(false);
         first.SetActive(true);
       },
       {"First", "Second"}},
      {"destroyed", [](GameObject& first, BackKeyHandler&, GameObject&) { GameObject::Destroy(&first); }, {"Second"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Create takes no runtime, yet the handlers made below answer to this one while the fixture's
    // own is still alive. A new one per case also keeps earlier handlers out of the log.
    Engine::Runtime fresh;
    BackKeyHandler& first = Handler("First");
    GameObject& parent = GameObject::Create("Parent");
    Handler("Second", 0, &parent);
    c.change(first.gameObject(), first, parent);
    // In the "destroyed" case the reference to the first handler is dead after this frame, so
    // nothing below may use it.
    fresh.Frame(1.0f / 60);  // a destroy happens at the end of a frame
    asked.clear();
    fresh.keys().Queue(Key::Escape);
    fresh.Frame(1.0f / 60);
    EXPECT_EQ(asked, c.asked);
  }
}

TEST_F(BackKeys, AHandlerMayCloseTheNextOneWhileThePressIsOnItsWay) {
  BackKeyHandler& below = Handler("Below");
  BackKeyHandler& top = Handler("Top");
  Engine::Ref<GameObject> belowObject(&below.gameObject());
  top.onBack = [this, belowObject] {
    asked.push_back("Top");
    // Top declines, so the press moves on, but Below went inactive during the round. Whether a
    // handler is live must therefore be checked just before it is asked, not once at the start.
    belowObject->SetActive(false);
    return false;
  };
  EXPECT_EQ(Press(), (std::vector<std::string>{"Top"}));
}

// Both keys mean back; each press queued is delivered once, in the next frame, not before.
TEST_F(BackKeys, EachQueuedPressIsDeliveredOnceInTheNextFrame) {
  Handler("Screen");
  runtime.keys().Queue(Key::Escape);
  runtime.keys().Queue(Key::AcBack);
  EXPECT_TRUE(asked.empty());
  runtime.Frame(1.0f / 60);
  // Two presses in one frame are not merged: each starts its own round, so Screen is logged twice.
  EXPECT_EQ(asked, (std::vector<std::string>{"Screen", "Screen"}));
  runtime.Frame(1.0f / 60);
  EXPECT_EQ(asked.size(), 2u);
}

TEST(KeyNames, ScriptsSpellTheBackKeys) {
  EXPECT_EQ(Engine::ParseKey("escape"), Key::Escape);
  EXPECT_EQ(Engine::ParseKey("back"), Key::AcBack);
  // Names must match exactly: "Escape" fails on its capital and "esc" on being cut short.
  for (const char* wrong : {"", "Escape", "esc", "space"}) EXPECT_FALSE(Engine::ParseKey(wrong)) << wrong;
}

}  // namespace
