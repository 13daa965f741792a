/*
 * Steps the splash and the battle loading screen frame by frame and checks when they change, what
 * they show and which scene follows. The Loading fixture registers the real splash beside nearly
 * empty target scenes, so a finished load shows up as a new active scene name. BattleLoading adds
 * the battle loading screen, built under a canvas of the "Test" scene with a seeded generator.
 * Time moves only through Frames, so each wait is a count of frames at 60 to the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/presentation/SkeletonBossCanvas.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "lobby/loading/FakeLoadingBar.h"
#include "lobby/loading/FakeLoadingGamePlay.h"
#include "lobby/loading/SplashScene.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/RewardedAds.h"

namespace Vexlar {
namespace {

using Engine::GameObject;

constexpr float kFrame = 1.0f / 60;

// Reports that no advertisement is loaded and drops the reward callback; the one thing it records
// is how often a load was asked for.
class CountingAds : public IRewardedAds {
 public:
  bool IsRewardedLoaded() const override { return false; }
  void ShowRewarded(std::function<void()>) override {}
  void CheckAndLoad() override { ++loads; }
  int loads = 0;
};

// The splash scene, the lobby and the battle as empty scenes, except the splash.
class Loading : public ::testing::Test {
 protected:
  Loading() {
    runtime.scenes().Register("Splash", BuildSplashScene);
    runtime.scenes().Register("LobbyNew", [](Engine::Scene&) { GameObject::Create("Lobby"); });
    runtime.scenes().Register("Scenes/InGameMirel", [](Engine::Scene&) { GameObject::Create("Battle"); });
    runtime.scenes().Register("Test", [](Engine::Scene&) {});
    RewardedAds::Install(ads);
  }
  // The installed service outlives a single test, so it is taken out here, before the fixture's
  // members are destroyed.
  ~Loading() override { RewardedAds::Install(nullptr); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
  }
  // False for a missing object as well as an inactive one, so EXPECT_FALSE does not tell the two
  // apart.
  static bool Active(const std::string& path) {
    GameObject* o = GameObject::Find(path);
    return o != nullptr && o->activeInHierarchy();
  }
  std::string Scene() { return runtime.scenes().ActiveSceneName(); }

  Engine::Runtime runtime;
  // Shared with RewardedAds, and kept here so that tests can read the count.
  std::shared_ptr<CountingAds> ads = std::make_shared<CountingAds>();
};

TEST_F(Loading, TheSplashShowsTheLogoThenTheBarAndAsksForAdvertisementsOnce) {
  runtime.scenes().LoadScene("Splash");
  Frames(114);  // 1.9 s
  EXPECT_TRUE(Active("Canvas/Title"));
  EXPECT_FALSE(Active("Canvas/Loading"));
  EXPECT_EQ(ads->loads, 0);
  // 122 frames in all, about 2.03 s, so the change from logo to bar must fall between 1.9 s and
  // that point.
  Frames(8);
  EXPECT_FALSE(Active("Canvas/Title"));
  EXPECT_TRUE(Active("Canvas/Loading"));
  EXPECT_EQ(ads->loads, 1);
  // One more second with the bar up would expose a request repeated on every frame.
  Frames(60);
  EXPECT_EQ(ads->loads, 1);
}

// The loading screen is never a bare bar: the game's name and one of the tips stay over it.
TEST_F(Loading, TheBarComesWithTheGamesNameAndATip) {
  runtime.scenes().LoadScene("Splash");
  Frames(125);
  ASSERT_TRUE(Active("Canvas/Loading"));
  EXPECT_TRUE(Active("Canvas/Loading/Name"));
  ASSERT_TRUE(Active("Canvas/Loading/Tip"));
  const std::string tip = GameObject::Find("Canvas/Loading/Tip")->GetComponent<Engine::Text>()->text;
  // The tip is looked up in the whole list because the test does not fix which one is chosen.
  const std::vector<std::string>& tips = BattleLoadingTips();
  EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << tip;
}

TEST_F(Loading, TheBarHoldsItsStartFillThenRunsToAHundredBeforeTheLobbyLoads) {
  runtime.scenes().LoadScene("Splash");
  auto* text = GameObject::Find("Canvas/Loading/Text")->GetComponent<Engine::Text>();
  auto* fill = GameObject::Find("Canvas/Loading/Fill")->GetComponent<Engine::Image>();
  // Stops on the first frame that gives the bar a text, so the checkpoints below count from there
  // and not from the logo's end. The limit of 300 frames, five seconds, keeps a bar that never
  // starts from hanging the test.
  int waited = 0;
  while (text->text.empty() && waited++ < 300) Frames(1);
  // The first frame of the bar.
  EXPECT_EQ(text->text, "Loading 15%");
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.15f);
  // The values fit a run of 240 frames, four seconds: 59 frames after the first is the 60th, and
  // 60/240 is 25%. At 35 the count is 36, and 36/240 is 15%, the point where the held start fill
  // is caught up.
  struct Checkpoint {
    int frames;  // since the bar's first frame
    const char* text;
  } checkpoints[] = {{35, "Loading 15%"},  {59, "Loading 25%"},  {119, "Loading 50%"},
                     {179, "Loading 75%"}, {239, "Loading 100%"}};
  int done = 0;
  for (const Checkpoint& c : checkpoints) {
    // The checkpoints are totals, so just the difference is run: from 35 to 59 is 24 frames.
    Frames(c.frames - done);
    done = c.frames;
    EXPECT_EQ(text->text, c.text) << "after " << c.frames << " frames";
  }
  EXPECT_NEAR(fill->fillAmount, 1, 1e-5) << "filled";

  std::string last;
  int frames = 0;
  while (Scene() == "Splash" && frames < 30) {
    // Read before the frame is run, because the frame that loads the lobby takes the splash's
    // objects away; the last value kept is therefore the final text shown.
    last = GameObject::Find("Canvas/Loading/Text")->GetComponent<Engine::Text>()->text;
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(Scene(), "LobbyNew");
  EXPECT_EQ(last, "Loading 100%") << "the last text before the lobby";
}

// The battle loading screen under a canvas of a test scene, with the lobby's generator seeded.
class BattleLoading : public Loading {
 protected:
  // The scene is loaded first so that the canvas belongs to it, and the seed is set before the
  // screen runs so that its choices repeat. One frame passes with the screen hidden, then one with
  // it active, so on return the screen has run one active frame. It can be called again after the
  // battle has loaded.
  void Show(uint64_t seed) {
    runtime.scenes().LoadScene("Test");
    LobbyRandom().Seed(seed);
    GameObject& canvas = LobbyUi::RootCanvas("LobbyCanvas", 0);
    screen = &BuildBattleLoadingScreen(canvas);
    loading = screen->GetComponent<FakeLoadingGamePlay>();
    Frames(1);
    EXPECT_EQ(loading->screenLoading.Get(), nullptr) << "nothing happens while it is hidden";
    screen->SetActive(true);
    Frames(1);
  }

  // Both point into the current scene and are stale once the battle replaces it, until Show sets
  // them again.
  GameObject* screen = nullptr;
  FakeLoadingGamePlay* loading = nullptr;
};

TEST_F(BattleLoading, PicksABossAndATipWithTheLobbysOwnGeneratorThenLoadsTheBattle) {
  // A copy taken before the screen runs. If the screen drew from the game's generator, the next
  // values of the copy and the original would differ at the check below.
  Engine::Random shared = runtime.random();
  Show(7);
  SkeletonBossCanvas* boss = loading->screenLoading.Get();
  ASSERT_NE(boss, nullptr);
  bool underPicture = false;
  // Climbs from the boss through its parents, since it may sit at any depth under posCreate.
  for (GameObject* o = &boss->gameObject(); o != nullptr; o = o->parent()) underPicture |= o == loading->posCreate.Get();
  EXPECT_TRUE(underPicture);
  // Kept by value, because the boss object goes away with its scene before the last check.
  const BossSkill picked = boss->bossName;
  EXPECT_NE(std::find(loading->arrSkeletonBoss.begin(), loading->arrSkeletonBoss.end(), picked),
            loading->arrSkeletonBoss.end());
  const std::string tip = GameObject::Find("LobbyCanvas/LoadingGamePlay/Tip")->GetComponent<Engine::Text>()->text;
  const auto& tips = BattleLoadingTips();
  EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << tip;
  EXPECT_EQ(runtime.random().NextU64(), shared.NextU64()) << "the game's generator is untouched";

  Frames(25);  // 26 frames since it started: 0.43 s
  EXPECT_EQ(Scene(), "Test");
  // 32 frames, about 0.53 s, so the load falls between 0.43 s and that. The active scene's name is
  // the last part of the registered path.
  Frames(6);
  EXPECT_EQ(Scene(), "InGameMirel");

  Show(7);
  EXPECT_EQ(loading->screenLoading->bossName, picked) << "the same seed picks the same boss";
}

}  // namespace
}  // namespace Vexlar
