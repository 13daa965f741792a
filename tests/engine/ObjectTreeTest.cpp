/*
 * Drives the object tree through a live Runtime and checks lifecycle order, deferred destruction,
 * path lookup, template building and scene switching. Components append to a journal owned by the
 * fixture, so one vector comparison checks both which calls were made and their order. A case
 * builds objects with GameObject::Create, then moves time on with runtime.Frame or settles pending
 * destroys with FlushDestroys. Awake and OnEnable are expected as soon as an active object gets
 * its component, while Start and Update need a frame. Cases that run no frame therefore expect
 * neither of those two in the journal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Log.h"

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Runtime;

constexpr float kFrame = 1.0f / 60;

// Records every lifecycle call into a shared journal, tagged with its name.
class Probe : public Engine::Component {
 public:
  // The journal is kept by reference, so it has to outlive the component; the tag is what tells
  // several probes in one journal apart.
  Probe(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update(float) override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  int field = 0;

 private:
  void Note(const std::string& what) { journal_.push_back(tag_ + ":" + what); }
  std::vector<std::string>& journal_;
  std::string tag_;
};

class ObjectTree : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order of declaration, so swapping these two would leave
  // OnDisable and OnDestroy writing into a dead vector.
  std::vector<std::string> journal;  // outlives the runtime, whose teardown still writes to it
  Runtime runtime;
};

TEST_F(ObjectTree, LifecycleRunsInOrderAndDestroyWaitsForTheEndOfTheFrame) {
  GameObject& go = GameObject::Create("A");
  go.AddComponent<Probe>(journal, "a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  // Two frames show that Start runs once: the first frame adds Start and Update, the second adds
  // Update alone.
  runtime.Frame(kFrame);
  runtime.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));

  journal.clear();
  // The plain reference `go` dangles once the destroy is carried out, so the later checks go
  // through this Ref, which then reads as null.
  Ref<GameObject> ref(&go);
  GameObject::Destroy(&go);
  EXPECT_TRUE(ref) << "destroying is deferred";
  // The doomed object still gets its Update in this frame; OnDisable and OnDestroy follow when the
  // frame ends.
  runtime.Frame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(ObjectTree, InactiveObjectsWakeOnFirstActivationAndToggleEnable) {
  GameObject& parent = GameObject::Create("P");
  // Switched off before the child exists, so the child is inactive through its parent although its
  // own flag is untouched.
  parent.SetActive(false);
  GameObject& child = GameObject::Create("C", &parent);
  child.AddComponent<Probe>(journal, "c");
  EXPECT_TRUE(journal.empty()) << "no Awake under an inactive parent";
  EXPECT_FALSE(child.activeInHierarchy());
  runtime.Frame(kFrame);
  EXPECT_TRUE(journal.empty()) << "no Start or Update while inactive";

  // Activating the parent reaches down to the child and delivers the Awake that was held back. No
  // frame runs after this, so Start stays out of the journal.
  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  // Toggling the child itself gives OnDisable and OnEnable but no second Awake, which belongs to
  // the first activation alone.
  child.SetActive(false);
  child.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable"}));
}

TEST_F(ObjectTree, ConstructionScopeWakesComponentsAfterTheirFieldsAreSet) {
  // Starts at -1 so the outcomes can be told apart: -1 means Awake has not run, 0 that it ran
  // before the field was set, 42 that it ran after.
  int seenInAwake = -1;
  class Reader : public Engine::Component {
   public:
    explicit Reader(int& seen) : seen_(seen) {}
    void Awake() override { seen_ = value; }
    int value = 0;

   private:
    int& seen_;
  };
  {
    // Holds Awake back until the closing brace. Without it AddComponent would run Awake before
    // returning, and Reader would see its default 0 instead of the 42 assigned on the returned
    // reference.
    Runtime::ConstructionScope scope;
    GameObject& go = GameObject::Create("Built");
    go.AddComponent<Reader>(seenInAwake).value = 42;
    EXPECT_EQ(seenInAwake, -1);
  }
  EXPECT_EQ(seenInAwake, 42);
}

TEST_F(ObjectTree, TemplatesBuildUnderTheirParentAndWakeOnceBuilt) {
  // The builder opens no ConstructionScope of its own, so the empty journal at its end shows that
  // Instantiate is what delays the wake-up. It captures the fixture, which is why the registration
  // must be removed before the test ends.
  Engine::Templates::Register("Gem", [this](GameObject* parent) -> GameObject& {
    GameObject& gem = GameObject::Create("Gem", parent);
    auto& probe = gem.AddComponent<Probe>(journal, "gem");
    probe.field = 7;
    GameObject::Create("Shine", &gem).AddComponent<Probe>(journal, "shine");
    EXPECT_TRUE(journal.empty()) << "nothing wakes while the template is being built";
    return gem;
  });
  GameObject& board = GameObject::Create("Board");
  GameObject* gem = Engine::Templates::Instantiate("Gem", &board);
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->parent(), &board);
  EXPECT_EQ(GameObject::Find("Board/Gem/Shine")->parent(), gem);
  // Waking goes object by object from the parent down: Gem gets both Awake and OnEnable before
  // Shine gets its first call.
  EXPECT_EQ(journal, (std::vector<std::string>{"gem:Awake", "gem:OnEnable", "shine:Awake", "shine:OnEnable"}));

  // The capture has to exist before the failing call, or the error would be logged with nobody
  // listening.
  Engine::LogCapture log;
  EXPECT_EQ(Engine::Templates::Instantiate("Nothing", &board), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No template named 'Nothing'"));
  Engine::Templates::Unregister("Gem");  // its builder holds this fixture
}

TEST_F(ObjectTree, FindTakesTheFirstFullMatchInHierarchyOrder) {
  GameObject& root = GameObject::Create("Root");
  GameObject& first = GameObject::Create("Panel", &root);
  GameObject& second = GameObject::Create("Panel", &root);
  // Button is placed under the second Panel alone, so a search that settled on the first Panel
  // would come back with null for Root/Panel/Button.
  GameObject& onlyInSecond = GameObject::Create("Button", &second);
  GameObject& inFirst = GameObject::Create("Label", &first);

  EXPECT_EQ(GameObject::Find("Root/Panel"), &first);
  EXPECT_EQ(GameObject::Find("Root/Panel/Button"), &onlyInSecond) << "backtracks over same-named siblings";
  EXPECT_EQ(GameObject::Find("Root/Panel/Label"), &inFirst);
  EXPECT_EQ(GameObject::Find("Root/Missing"), nullptr);
  EXPECT_EQ(onlyInSecond.Path(), "Root/Panel/Button");

  first.SetActive(false);
  // With true as second argument Find passes over inactive objects, so the second Panel becomes
  // the first match. Label is then out of reach, although its own flag is still on, because its
  // parent is off.
  EXPECT_EQ(GameObject::Find("Root/Panel", true), &second);
  EXPECT_EQ(GameObject::Find("Root/Panel/Label", true), nullptr);
}

// A list rebuilt within one frame makes entries with the old names: finding one must give the new
// entry, not the old one that is only waiting for the end of the frame.
TEST_F(ObjectTree, ObjectsWaitingToBeDestroyedAreNeverFound) {
  GameObject& root = GameObject::Create("List");
  GameObject& old = GameObject::Create("Entry0", &root);
  GameObject::Create("Entry1", &root);
  GameObject::DestroyChildren(root);
  // Reading `old` is still valid here: no frame has ended, so the object is switched off but not
  // yet freed.
  EXPECT_FALSE(old.activeSelf()) << "switched off at once";
  EXPECT_EQ(GameObject::Find("List/Entry0"), nullptr);
  EXPECT_EQ(root.FindChild("Entry1"), nullptr);
  // Both objects named Entry0 exist at this moment, so the check compares addresses rather than
  // names.
  GameObject& fresh = GameObject::Create("Entry0", &root);
  EXPECT_EQ(GameObject::Find("List/Entry0"), &fresh);

  // Destroying the root hides the whole subtree from Find at once, including the fresh entry that
  // was never destroyed by itself.
  GameObject::Destroy(&root);
  EXPECT_EQ(GameObject::Find("List"), nullptr);
  EXPECT_EQ(GameObject::Find("List/Entry0"), nullptr);
}

TEST_F(ObjectTree, DestroyingAParentTearsDownChildrenAndDanglingRefsReadNull) {
  GameObject& parent = GameObject::Create("P");
  GameObject& child = GameObject::Create("C", &parent);
  auto& probe = child.AddComponent<Probe>(journal, "c");
  // Refers to the component rather than its object, so the check covers components that go down
  // with a destroyed ancestor.
  Ref<Probe> probeRef(&probe);
  GameObject::Destroy(&parent);
  GameObject::Destroy(&parent);  // a second request is harmless
  // Carries out the pending destroys without running a frame, so the journal holds no Start or
  // Update. The single OnDisable and OnDestroy also show that the doubled request did not tear the
  // child down twice.
  runtime.FlushDestroys();
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnDestroy"}));
  EXPECT_TRUE(runtime.scenes().AllRoots().empty());
}

TEST_F(ObjectTree, ObjectsCreatedDuringAnUpdateStartNextFrame) {
  class Spawner : public Engine::Component {
   public:
    explicit Spawner(std::vector<std::string>& j) : journal(j) {}
    void Update(float) override {
      // Spawns once; without the flag the second frame would add another child and more journal
      // entries.
      if (!spawned) {
        spawned = true;
        // Created in the middle of the update pass: Awake and OnEnable run on the spot, while
        // Start and Update wait for the next frame's pass.
        GameObject::Create("Spawned", &gameObject()).AddComponent<Probe>(journal, "s");
      }
    }
    std::vector<std::string>& journal;
    bool spawned = false;
  };
  GameObject::Create("Spawner").AddComponent<Spawner>(journal);
  runtime.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"s:Awake", "s:OnEnable"}));
  runtime.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"s:Awake", "s:OnEnable", "s:Start", "s:Update"}));
}

TEST_F(ObjectTree, SceneNamesResolveByTheirLastPartAndPersistentRootsSurvive) {
  // Counts runs of the builder, to show that loading the scene again builds it afresh rather than
  // reusing the first result.
  int lobbyBuilds = 0;
  runtime.scenes().Register("LobbyNew", [&](Engine::Scene&) {
    ++lobbyBuilds;
    GameObject::Create("LobbyRoot");
  });
  runtime.scenes().Register("Scenes/InGameMirel", [](Engine::Scene&) { GameObject::Create("BattleRoot"); });

  ASSERT_TRUE(runtime.scenes().LoadScene("LobbyNew"));
  GameObject& keeper = GameObject::Create("Keeper");
  keeper.AddComponent<Probe>(journal, "k");
  // Has to come before the next load; Keeper would otherwise go down with the scene it was created
  // in, as LobbyRoot does.
  runtime.scenes().DontDestroyOnLoad(keeper);

  // Outside a frame the load is complete when the call returns, so the lookups below need no
  // Frame.
  ASSERT_TRUE(runtime.scenes().LoadScene("Scenes/InGameMirel"));
  EXPECT_EQ(runtime.scenes().ActiveSceneName(), "InGameMirel");
  EXPECT_EQ(GameObject::Find("LobbyRoot"), nullptr);
  EXPECT_NE(GameObject::Find("BattleRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), &keeper);

  // The scene was registered as plain LobbyNew; the longer path finds it through its last part.
  // The failed load further down leaves this scene active.
  ASSERT_TRUE(runtime.scenes().LoadScene("Game/Scenes/LobbyNew"));
  EXPECT_EQ(runtime.scenes().ActiveSceneName(), "LobbyNew");
  EXPECT_EQ(lobbyBuilds, 2);
  EXPECT_FALSE(runtime.scenes().LoadScene("Nowhere"));
  EXPECT_EQ(runtime.scenes().ActiveSceneName(), "LobbyNew");
  EXPECT_EQ(journal, (std::vector<std::string>{"k:Awake", "k:OnEnable"})) << "the keeper was never torn down";
}

TEST_F(ObjectTree, LoadRequestedInsideAFrameHappensAtItsEndAndAsyncOneFrameLater) {
  runtime.scenes().Register("One", [](Engine::Scene&) { GameObject::Create("OneRoot"); });
  runtime.scenes().Register("Two", [](Engine::Scene&) { GameObject::Create("TwoRoot"); });
  runtime.scenes().LoadScene("One");

  class Loader : public Engine::Component {
   public:
    void Update(float) override {
      // Asks for the load once, so the second frame carries out the first request instead of
      // facing a new one.
      if (!done) {
        done = true;
        Runtime::Current().scenes().LoadSceneAsync("Two");
      }
    }
    bool done = false;
  };
  GameObject::Find("OneRoot")->AddComponent<Loader>();
  // The request is made during this frame's Update and the old scene is still active when the
  // frame ends; the switch shows after the following frame.
  runtime.Frame(kFrame);
  EXPECT_EQ(runtime.scenes().ActiveSceneName(), "One");
  runtime.Frame(kFrame);
  EXPECT_EQ(runtime.scenes().ActiveSceneName(), "Two");
}

}  // namespace
