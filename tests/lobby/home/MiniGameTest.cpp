#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventDispatcher.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Graphic.h"
#include "lobby/LobbyProbe.h"
#include "lobby/home/MiniGameTouch.h"
#include "lobby/home/PopupMiniGame.h"
#include "lobby/home/TouchArena.h"
#include "lobby/widgets/LobbyUi.h"
#include "lobby/widgets/ToastUI.h"

namespace Vexlar::Testing {
namespace {

using Engine::GameObject;

// The mini-game on a canvas with a toast, as the battle builds it, hitting a stand-in boss that
// records each hit's scale and answers 40 damage.
class MiniGame : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  inline static const std::string kGame = "Canvas/PopupMiniGame/MiniGameTouch";

  MiniGame() {
    Engine::Runtime::ConstructionScope scope;
    GameObject& canvas = LobbyUi::RootCanvas("Canvas", 0);
    popup = &BuildPopupMiniGame(canvas);
    BuildToast(canvas);
    game().attackBoss = [this](float scale) {
      hits.push_back(scale);
      return 40;
    };
  }

  MiniGameTouch& game() { return *popup->touchGame; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
  }
  // Time is rounded to whole frames, so 0.68 s runs 41 frames (40.8 rounded up) and 0 s runs none.
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
  void PhaseChange(int32_t phase) {
    Engine::Component& sender = GameObject::Create("Debug").AddComponent<Engine::Component>();
    EventDispatcher::Instance().PostEvent(EventID::BOSS_CHANGE_PHASE, &sender, phase);
  }
  // The ring now shown, after waiting for one to appear (null when none does within `limit` frames).
  TouchArena* NextRing(int limit = 120) {
    // The look comes before the step, so a ring already on show is returned without a frame
    // passing. The default limit of 120 frames is two seconds.
    for (int i = 0; i < limit; ++i) {
      for (const auto& ring : game().touchArenas)
        if (ring && ring->gameObject().activeInHierarchy()) return ring.Get();
      Frames(1);
    }
    return nullptr;
  }
  // Waits for the ring's fade to end, when it starts shrinking.
  void UntilTouchable(TouchArena& ring) {
    for (int i = 0; i < 60 && !ring.canTouch; ++i) Frames(1);
    ASSERT_TRUE(ring.canTouch);
  }
  void Touch(TouchArena& ring) { PressAndRelease(runtime, ring.gameObject().Path()); }
  std::string ToastShown() const {
    if (!IsShown(GameObject::Find("Canvas/ToastUI/Toast"))) return "";
    return TextShown(GameObject::Find("Canvas/ToastUI/Toast/Content"), "toast");
  }

  Engine::Runtime runtime;
  PopupMiniGame* popup = nullptr;
  std::vector<float> hits;
};

TEST_F(MiniGame, APhaseChangeStartsAGameOnlyWhenTheHolderMayStartOne) {
  Frames(1);
  PhaseChange(1);
  EXPECT_FALSE(IsShown(GameObject::Find(kGame))) << "built with CanStartGame off";
  popup->CanStartGame = true;
  PhaseChange(1);
  EXPECT_TRUE(IsShown(GameObject::Find(kGame)));
  EXPECT_TRUE(game().isStart);
  EXPECT_EQ(game().curPhase, 1);
  EXPECT_EQ(game().skeletonGraphic->skeleton().skinName(), "Skin1");
}

TEST_F(MiniGame, TheGamePlaysTheSecondSettingEntry) {
  ASSERT_GE(game().gameTouchSettings.size(), 2u);
  // These values set the pace the six-ring test below relies on: equal shortest and longest pauses
  // make each pause exactly 0.5 s, and each ring lasts 1 s.
  const GameTouchSetting used = game().Setting();
  EXPECT_EQ(used.touchCount, 6);
  EXPECT_EQ(used.timeShower, 1000);
  EXPECT_EQ(used.timeMsMinCD, 500);
  EXPECT_EQ(used.timeMsMaxCD, 500);
}

// The default ring shrinks for 0.85 s after its 0.15 s fade.
TEST_F(MiniGame, ATouchScoresByHowFarTheRingHasShrunk) {
  struct Case {
    float intoShrink;  // seconds
    int32_t points;
  };
  // The scale handed to the attack is the points times 0.3, so the three cases expect 1.5, 0.9 and
  // 0.3.
  for (const Case& c : {Case{0.68f, 5}, Case{0.6f, 3}, Case{0, 1}}) {
    hits.clear();
    game().StartPhase(1);
    TouchArena* ring = NextRing();
    ASSERT_NE(ring, nullptr);
    UntilTouchable(*ring);
    Seconds(c.intoShrink);
    Touch(*ring);
    ASSERT_EQ(hits.size(), 1u) << c.intoShrink;
    EXPECT_FLOAT_EQ(hits[0], static_cast<float>(c.points) * 0.3f) << c.intoShrink;
    EXPECT_EQ(ToastShown(), "-40");
    EXPECT_EQ(game().skeletonGraphic->state().CurrentName(0), "Hurt");
    // The ring is still on show here, and NextRing would hand it back at once in the next case,
    // already partly shrunk.
    ring->Hide();
    game().timer.Clear();
  }
}

TEST_F(MiniGame, ARingKeepsScoringUntilItIsHiddenAndAnUntouchedOneHitsNothing) {
  game().StartPhase(1);
  TouchArena* ring = NextRing();
  ASSERT_NE(ring, nullptr);
  UntilTouchable(*ring);
  Seconds(0.6f);
  Touch(*ring);
  // Five more frames after the first 36 make 41, the same moment as the 0.68 s case above, so the
  // second touch earns 5 points where the first earned 3.
  Seconds(0.08f);
  Touch(*ring);
  EXPECT_EQ(hits, (std::vector<float>{3 * 0.3f, 5 * 0.3f}));
  Seconds(1);
  EXPECT_FALSE(ring->gameObject().activeSelf()) << "hidden once its second is over";
  EXPECT_FLOAT_EQ(ring->imgRing->color.a, TouchArena::kHiddenAlpha);
  EXPECT_FALSE(ring->canTouch);

  hits.clear();
  TouchArena* next = NextRing();
  ASSERT_NE(next, nullptr);
  std::vector<int32_t> reported;
  // The test's own handler receives the points of this ring, so the game's answer to a zero has to
  // be tried separately, by calling OnHit below.
  next->OnTouch = [&reported](int32_t points) { reported.push_back(points); };
  UntilTouchable(*next);
  // The 54 frames outlast the 51 of the shrink, so the ring reports its untouched end.
  Seconds(0.9f);
  EXPECT_EQ(reported, std::vector<int32_t>{0}) << "the shrink ended untouched";
  game().OnHit(0);
  EXPECT_TRUE(hits.empty()) << "no points, no hit";
}

TEST_F(MiniGame, AGameShowsSixRingsOfItsPhaseThenMovesThePhaseOnAndHidesItself) {
  struct Case {
    int32_t phase;
    const char* parent;
  };
  for (const Case& c : {Case{1, "Phase1"}, Case{2, "Phase2"}}) {
    game().StartPhase(c.phase);
    std::set<std::string> parents;
    int shows = 0;
    bool wasShown = false;
    // Six rings of 0.5 s pause and 1 s each, then 3 s to hide.
    for (int frame = 0; frame < 60 * 12 + 30; ++frame) {
      Frames(1);
      bool shown = false;
      for (TouchArena* ring : GameObject::Find(kGame, false)->GetComponentsInChildren<TouchArena>(false)) {
        shown = true;
        parents.insert(ring->gameObject().parent()->name());
      }
      // Counts only the change from hidden to shown, so a ring visible for many frames counts
      // once. This works because the pause leaves frames without a ring between two of them.
      if (shown && !wasShown) ++shows;
      wasShown = shown;
    }
    EXPECT_EQ(shows, 6) << c.parent;
    EXPECT_EQ(parents, std::set<std::string>{c.parent});
    EXPECT_EQ(game().curPhase, c.phase + 1);
    EXPECT_FALSE(IsShown(GameObject::Find(kGame)));
  }
}

TEST(TouchArenaPoints, PerfectAndGoodBandsIncludeTheirEnds) {
  TouchArena ring;
  struct Case {
    float scale;
    int32_t points;
  };
  // The band for 3 points lies only above the perfect one: 1.076 earns 3, but 0.92, a ring shrunk
  // too far, drops straight to 1.
  for (const Case& c : {Case{0.925f, 5}, Case{1.0f, 5}, Case{1.075f, 5}, Case{1.076f, 3}, Case{1.6f, 3},
                        Case{1.61f, 1}, Case{0.92f, 1}, Case{2.222f, 1}}) {
    EXPECT_EQ(ring.PointsAt(c.scale), c.points) << c.scale;
  }
}

}  // namespace
}  // namespace Vexlar::Testing
