#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "services/debug/FrameDebug.h"

namespace Vexlar {
namespace {

struct Readout {
  Engine::Runtime runtime;
  Engine::Text* text = nullptr;
  FrameDebug* debug = nullptr;

  Readout() {
    Engine::GameObject& object = Engine::GameObject::Create("Fps");
    text = &object.AddComponent<Engine::Text>("-");
    debug = &object.AddComponent<FrameDebug>();
    debug->tmp = text;
  }
};

TEST(FrameDebug, ASteadySixtyFramesASecondShowsSixtyRefreshedAtMostTwiceASecond) {
  Readout r;
  int refreshes = 0;
  float lastRefresh = r.debug->refreshTime;
  for (int frame = 0; frame < 180; ++frame) {
    r.runtime.Frame(1.0f / 60);
    if (r.debug->refreshTime != lastRefresh) {
      ++refreshes;
      EXPECT_GT(r.debug->refreshTime - lastRefresh, r.debug->deltaTime);
      lastRefresh = r.debug->refreshTime;
    }
  }
  EXPECT_EQ(r.text->text, "60");
  // Three seconds: a refresh every 31 frames, never two within half a second.
  EXPECT_GE(refreshes, 5);
  EXPECT_LE(refreshes, 6);
}

TEST(FrameDebug, AFrameThatTookNoTimeNeitherRefreshesNorRestartsTheWait) {
  for (float frameTime : {0.0f, -1.0f / 60}) {
    SCOPED_TRACE(frameTime);
    Readout r;
    for (int frame = 0; frame < 40; ++frame) r.runtime.Frame(1.0f / 60);
    const float refreshed = r.debug->refreshTime;
    r.debug->refreshTime = 0;  // the wait is over: the next real frame would refresh
    r.text->text = "kept";
    r.debug->Update(frameTime);
    EXPECT_EQ(r.text->text, "kept");
    EXPECT_EQ(r.debug->refreshTime, 0);
    r.runtime.Frame(1.0f / 30);
    EXPECT_EQ(r.text->text, "30");
    EXPECT_GT(r.debug->refreshTime, refreshed);
  }
}

TEST(FrameDebug, TheRateIsRoundedToTheNearestWholeNumberHalvesToEven) {
  const struct {
    float frameTime;
    const char* shown;
  } cases[] = {
      {1.0f / 60, "60"},
      {1.0f / 59.4f, "59"},
      {1.0f / 59.6f, "60"},
      {2.0f, "0"},  // exactly one half: to the even neighbour, not up
      {1e-30f, "999999996828923198460697509888"},  // far past any integer type, still digits
  };
  for (const auto& c : cases) EXPECT_EQ(FrameDebug::RateText(c.frameTime), c.shown) << c.frameTime;
}

}  // namespace
}  // namespace Vexlar
