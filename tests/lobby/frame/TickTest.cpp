/*
 * Steps a runtime through simulated seconds and scene changes and counts the TICK_TIMER events
 * that reach a listener. Listener and dispatcher are both kept across scene loads, so a count that
 * stands still means no tick was posted, not that the receiver was gone.
 */
#include <gtest/gtest.h>

#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "lobby/TickTimer.h"

namespace Vexlar {
namespace {

TEST(LobbyTick, PostsOnceASecondOnlyWhileTheLobbyIsTheActiveScene) {
  Engine::Runtime runtime;
  runtime.scenes().Register("LobbyNew", [](Engine::Scene&) {});
  runtime.scenes().Register("Scenes/InGameMirel", [](Engine::Scene&) {});
  runtime.scenes().LoadScene("LobbyNew");
  Engine::GameObject::Create("TickTimer").AddComponent<TickTimer>();
  // The listener lives through scene loads, as the tick does.
  Engine::GameObject& listener = Engine::GameObject::Create("Listener");
  runtime.scenes().DontDestroyOnLoad(listener);
  runtime.scenes().DontDestroyOnLoad(EventDispatcher::Instance().gameObject());
  int ticks = 0;
  EventDispatcher::Instance().RegisterListener(
      EventID::TICK_TIMER,
      Listener::Make(&listener.AddComponent<Engine::Component>(), "tick", [&](Engine::Component&, const std::any&) { ++ticks; }));
  auto seconds = [&](float count) {
    for (int i = 0; i < static_cast<int>(count * 60); ++i) runtime.Frame(1.0f / 60);
  };

  seconds(0.9f);
  EXPECT_EQ(ticks, 0);
  // 54 frames and then 96 make 2.5 seconds: ticks fall at one and two, and the half second to
  // spare keeps rounding from moving the count.
  seconds(1.6f);
  EXPECT_EQ(ticks, 2) << "one each second";
  runtime.scenes().LoadScene("Scenes/InGameMirel");
  seconds(3);
  EXPECT_EQ(ticks, 2) << "nothing during a battle";
  runtime.scenes().LoadScene("LobbyNew");
  runtime.Frame(1.0f / 60);
  EXPECT_EQ(ticks, 3) << "back in the lobby the overdue tick comes at once";
  TickTimer::Reset();
}

}  // namespace
}  // namespace Vexlar
