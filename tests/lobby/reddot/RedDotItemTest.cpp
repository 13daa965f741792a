/*
 * Tests the badge a button wears for one node of the red-dot tree, first on a lone button and then
 * on the lobby's tab bar. A dot takes up its node in a frame, not when it is added, so the tests
 * step a frame before expecting a count on it. After that a Set on a leaf climbs the tree and
 * updates the dot within the same call. The lone button has a tree of its own, while the tab bar
 * goes through UserAlert's static one, which the fixture must shut down.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/frame/LobbyFrameFixture.h"
#include "lobby/reddot/RedDotFixture.h"
#include "lobby/reddot/RedDotItem.h"
#include "lobby/widgets/LobbyUi.h"

namespace Vexlar::Testing {
namespace {

// The game's tree over a recording save and one button on a canvas; frames are stepped by hand.
struct DotOnAButton {
  Engine::Runtime runtime;
  std::shared_ptr<RecordingSave> save = std::make_shared<RecordingSave>();
  // Declared after save because members are initialised in declaration order and this initialiser
  // hands save on.
  RedDotSystem tree{UserAlert::GetRedDotKeys(ShippedGameData().staticData()), save};
  Engine::GameObject* button = nullptr;

  DotOnAButton() {
    Engine::GameObject& canvas = LobbyUi::RootCanvas("LobbyCanvas", 0);
    button = &LobbyUi::AddButton(canvas, "Collection", {0, 860}, {108, 100}, "", "Collection").gameObject();
  }
  // The path leaves out the root: a dot takes "Hall/BabyKiana" where the tree's own methods take
  // "Root/Hall/BabyKiana".
  RedDotItem& Dot(std::string path) { return AddRedDot(*button, std::move(path)); }
  void Frame() { runtime.Frame(1.0f / 60); }
  // Reads the label whether or not the dot is visible, so a test can check its text while hidden.
  // Needs Dot() first.
  std::string CountShown() const {
    return button->FindChild("RedDot/Count")->GetComponent<Engine::Text>()->text;
  }
};

TEST(RedDotItem, AppearsAndDisappearsAsItsNodeCountChanges) {
  DotOnAButton game;
  RedDotItem& dot = game.Dot("Hall/BabyKiana");
  std::vector<std::string> triggers;
  dot.onTrigger.Add([&triggers](const RedDotNode& node) { triggers.push_back(node.Path()); });
  game.Frame();
  EXPECT_FALSE(dot.IsShown());

  game.tree.Set("Root/Hall/BabyKiana/Unlock", 1);
  EXPECT_TRUE(dot.IsShown());
  EXPECT_EQ(game.CountShown(), "1");
  game.tree.Set("Root/Hall/BabyKiana/Upgrade", 1);
  EXPECT_EQ(game.CountShown(), "2");
  // Upgrade still counts 1, so the companion's sum falls from 2 to 1 and the dot must stay lit.
  game.tree.Set("Root/Hall/BabyKiana/Unlock", 0);
  EXPECT_TRUE(dot.IsShown());
  game.tree.Set("Root/Hall/BabyKiana/Upgrade", 0);
  EXPECT_FALSE(dot.IsShown());
  EXPECT_EQ(game.CountShown(), "0");
  // One trigger per Set above, since each changed the sum: 1, 2, 1, 0. The frame that registered
  // the dot added none.
  EXPECT_EQ(triggers, std::vector<std::string>(4, "Root/Hall/BabyKiana"));

  // Another companion's leaf does not reach this dot.
  game.tree.Set("Root/Hall/BabyYuuko/Unlock", 1);
  EXPECT_FALSE(dot.IsShown());
  EXPECT_EQ(triggers.size(), 4u);
}

TEST(RedDotItem, ShowsACountAlreadySetWhenItStarts) {
  DotOnAButton game;
  game.tree.Set("Root/Talent/HP_MAX", 1);
  game.tree.Set("Root/Talent/MP_MAX", 1);
  // Both leaves were set before the dot existed, so no callback will report them; it has to read
  // the node's sum, 1 + 1 = 2, when it starts.
  RedDotItem& dot = game.Dot("Talent");
  EXPECT_FALSE(dot.IsShown()) << "nothing before its first frame";
  game.Frame();
  EXPECT_TRUE(dot.IsShown());
  EXPECT_EQ(game.CountShown(), "2");
}

TEST(RedDotItem, APathThatNamesNoNodeShowsNothingAndRegistersNothing) {
  // "Root/Hall" fails because a dot's path already starts below the root, "Talent/HP_MAX/Deeper"
  // goes past a leaf, and "hall" fails because names are case-sensitive.
  for (const char* path : {"", "Hall/Nobody", "Root/Hall", "Talent/HP_MAX/Deeper", "hall"}) {
    SCOPED_TRACE(path);
    DotOnAButton game;
    game.tree.Set("Root/Hall/BabyKiana/Unlock", 1);
    RedDotItem& dot = game.Dot(path);
    game.Frame();
    EXPECT_FALSE(dot.IsShown());
    // Empty rather than "0": a dot without a node does not write its label at all.
    EXPECT_EQ(game.CountShown(), "");
    EXPECT_EQ(CallbacksIn(game.tree.root()), 0u);
  }
}

TEST(RedDotItem, ANewPathFromCodeMovesTheDot) {
  DotOnAButton game;
  RedDotItem& dot = game.Dot("Talent/HP_MAX");
  dot.UpdateNodePath("Talent/MP_MAX");
  game.Frame();
  game.tree.Set("Root/Talent/HP_MAX", 1);
  EXPECT_FALSE(dot.IsShown());
  game.tree.Set("Root/Talent/MP_MAX", 1);
  EXPECT_TRUE(dot.IsShown());
  // The replaced path holds no callback and the whole tree holds exactly one, so a move neither
  // leaves the old registration behind nor doubles the new one.
  EXPECT_EQ(game.tree.FindNode("Root/Talent/HP_MAX")->CallbackCount(), 0u);
  EXPECT_EQ(CallbacksIn(game.tree.root()), 1u);

  // A path set by code before the first frame is not replaced by it.
  dot.UpdateNodePath("Hall/BabyKiana/Unlock");
  // The new leaf counts 0, so the dot hides although Talent/MP_MAX still counts 1.
  EXPECT_FALSE(dot.IsShown());
  game.Frame();
  game.tree.Set("Root/Hall/BabyKiana/Unlock", 1);
  EXPECT_TRUE(dot.IsShown());
  EXPECT_EQ(CallbacksIn(game.tree.root()), 1u);
}

TEST(RedDotItem, ADestroyedDotUnregisters) {
  DotOnAButton game;
  game.Dot("Hall/BabyKiana/Upgrade");
  game.Frame();
  EXPECT_EQ(CallbacksIn(game.tree.root()), 1u);
  Engine::GameObject::Destroy(game.button);
  game.Frame();
  EXPECT_EQ(CallbacksIn(game.tree.root()), 0u);
  // Counting does not depend on a listener: the leaf still adds to Hall after its dot is gone.
  game.tree.Set("Root/Hall/BabyKiana/Upgrade", 1);
  EXPECT_EQ(game.tree.GetRedDotCount("Root/Hall"), 1);
}

TEST(RedDotItem, ADotAndASetterSetTheirLeaf) {
  DotOnAButton game;
  RedDotItem& dot = game.Dot("Hall/BabyKiana/Unlock");
  game.Frame();
  dot.SetValue(1);
  EXPECT_TRUE(dot.IsShown());
  auto& setter = game.button->AddComponent<RedDotNodeSetter>();
  setter.nodePath = "Hall/BabyKiana/Upgrade";
  setter.SetValue(3);
  // Unlock's 1 and Upgrade's 3 add up to 4, and with every other leaf at 0 the saved root has the
  // same value.
  EXPECT_EQ(game.tree.GetRedDotCount("Root/Hall/BabyKiana"), 4);
  EXPECT_EQ(game.save->stored->at("Root").at("value"), 4);
}

// The lobby's tab bar with the game's dots.
class LobbyRedDots : public LobbyFrame {
 protected:
  // The tree is static and would otherwise carry over into the next test.
  ~LobbyRedDots() override { UserAlert::Shutdown(); }

  void SetUp() override {
    // The tree must exist before the dots look for their nodes, and the lobby before the dots can
    // hang on its tabs. The closing frame lets them register.
    UserAlert::Initialize(ShippedGameData().staticData(), std::make_shared<RecordingSave>());
    Build();
    AddLobbyRedDots(*Engine::GameObject::Find("LobbyCanvas"));
    Frames(1);
  }
  static bool DotShown(const std::string& tab) {
    return IsShownAt("LobbyCanvas/MainLobby/TabBar/" + tab + "/RedDot");
  }
  // A missing object and a hidden one both give false, so a false result does not prove that a dot
  // exists.
  static bool IsShownAt(const std::string& path) {
    Engine::GameObject* o = Engine::GameObject::Find(path);
    return o != nullptr && o->activeInHierarchy();
  }
};

TEST_F(LobbyRedDots, EachTabLightsForTheSwitchesBehindIt) {
  struct Case {
    const char* tab;
    void (*on)();
    void (*off)();
  };
  const std::vector<Case> cases = {
      {"Home", [] { UserAlert::SetNotifyUnlockBabyLobby("BabyKiana", 1); },
       [] { UserAlert::SetNotifyUnlockBabyLobby("BabyKiana", 0); }},
      {"Collection", [] { UserAlert::SetActiveNotifyUpgrade("BabyYuuko"); },
       [] { UserAlert::SetOffNotifyUpgrade("BabyYuuko"); }},
      {"Collection", [] { UserAlert::SetActiveNotifyUnlockBaby("Baby7"); },
       [] { UserAlert::SetOffNotifyUnlockBaby("Baby7"); }},
      {"Talent", [] { UserAlert::SetActiveNotifyTalent("HP_MAX"); }, [] { UserAlert::SetOffNotifyTalent("HP_MAX"); }},
  };
  const std::vector<std::string> tabs = {"Home", "Collection", "Talent"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    c.on();
    // Checks all three tabs on each switch, so one that also lights a neighbour fails too.
    for (const std::string& tab : tabs) EXPECT_EQ(DotShown(tab), tab == c.tab) << tab;
    c.off();
    for (const std::string& tab : tabs) EXPECT_FALSE(DotShown(tab)) << tab;
  }
  // Looked up directly, because DotShown could not tell an absent dot from an unlit one.
  for (const char* tab : {"Campaign", "Shop"})
    EXPECT_EQ(Engine::GameObject::Find(std::string("LobbyCanvas/MainLobby/TabBar/") + tab + "/RedDot"), nullptr) << tab;
}

TEST_F(LobbyRedDots, ADotSitsInTheTopRightOfItsTabAndAPressOnItOpensTheTab) {
  UserAlert::SetActiveNotifyTalent("HP_MAX");
  ASSERT_TRUE(DotShown("Talent"));
  Engine::GameObject* dot = Engine::GameObject::Find("LobbyCanvas/MainLobby/TabBar/Talent/RedDot");
  const Engine::Rect tab = dot->parent()->GetComponent<Engine::RectTransform>()->WorldRect();
  const Engine::Rect badge = dot->GetComponent<Engine::RectTransform>()->WorldRect();
  EXPECT_GT(badge.x, tab.x + tab.w / 2) << "in the right half of the tab";
  EXPECT_LE(badge.x + badge.w, tab.x + tab.w);
  // Screen y grows downwards here, so the top half is the one with the smaller values.
  EXPECT_GE(badge.y, tab.y);
  EXPECT_LT(badge.y, tab.y + tab.h / 2) << "in the top half of the tab";
  const Engine::Vec2 at = badge.Center();
  // The press lands on the badge itself, so the popup opens only if the badge lets the press
  // through to its tab.
  runtime.input().Route({Engine::PointerEvent::Kind::Press, at});
  runtime.input().Route({Engine::PointerEvent::Kind::Release, at});
  Frames(1);
  EXPECT_TRUE(IsShownAt("LobbyCanvas/TalentPopup"));
}

}  // namespace
}  // namespace Vexlar::Testing
