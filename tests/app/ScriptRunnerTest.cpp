/*
 * Checks scripts from their text to their effect on a small scene. The parse tests need no runtime
 * and look at error texts and word splitting. The scene tests share a fixture whose Run helper
 * parses a script, then goes back and forth between Advance and the frames of a wait until an
 * outcome is finished. Clicks, the overlay's active flag and the clock belong to the fixture, so
 * they carry over from one Run to the next inside a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.h"
#include "engine/input/KeyInput.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/script/ScriptRunner.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::GameObject;
using Engine::ScriptRunner;

TEST(ScriptParse, WrongLinesNameTheirLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"wait 1\nfly away\n", "line 2: unknown command \"fly\""},
      {"# comment\n\nwait soon\n", "line 3: wait needs a number of seconds from 0 to 1000000"},
      {"wait -1\n", "line 1: wait needs a number of seconds from 0 to 1000000"},
      {"expect A text \"open\n", "line 1: a quoted text is not closed"},
      {"expect A visible true\n", "line 1: usage: expect PATH text \"TEXT\" or expect PATH active true|false"},
      {"clock 2026-02-30T10:00:00\n", "line 1: usage: clock YYYY-MM-DDTHH:MM:SS or clock +N[s|m|h|d]"},
      {"press 10\n", "line 1: usage: press X Y (numbers, in canvas pixels)"},
      {"key space\n", "line 1: usage: key escape|back"},
      {"seed -4\n", "line 1: usage: seed N (a whole number)"},
      {"quit now\n", "line 1: usage: quit"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ScriptRunner::Parse(c.script, error)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
  }
}

TEST(ScriptParse, QuotesCommentsAndEscapes) {
  std::string error;
  // In a raw string the backslashes reach the tokenizer as written. The first # lies inside the
  // quotes and stays in the word, while the one after the closing quote starts a comment, so four
  // words remain.
  auto words = ScriptRunner::Tokenize(R"(expect Root/Label text "say \"hi\" # not a comment"  # a comment)", error);
  ASSERT_TRUE(words);
  EXPECT_EQ(*words, (std::vector<std::string>{"expect", "Root/Label", "text", "say \"hi\" # not a comment"}));
}

// A button under a full-screen overlay: taps must land on whatever is on top, as a finger would.
class ScriptOnScene : public ::testing::Test {
 protected:
  // LoadScene runs the builder registered just before it. The tests tap before any frame has run,
  // so they depend on the scene standing when SetUp returns.
  void SetUp() override {
    runtime.scenes().Register("Test", [this](Engine::Scene&) {
      GameObject& canvas = GameObject::Create("Canvas");
      canvas.AddComponent<Engine::Canvas>();
      canvas.AddComponent<Engine::RectTransform>().Stretch();
      GameObject& button = GameObject::Create("Play", &canvas);
      button.AddComponent<Engine::RectTransform>().At({0.5f, 0.5f}, {0, 0}, {200, 80});
      button.AddComponent<Engine::Image>();
      button.AddComponent<Engine::Button>().onClick.Add([this] { ++clicks; });
      GameObject& label = GameObject::Create("Label", &button);
      label.AddComponent<Engine::RectTransform>().Stretch();
      label.AddComponent<Engine::Text>("Play");

      GameObject& overlayCanvas = GameObject::Create("Overlay");
      overlayCanvas.AddComponent<Engine::Canvas>().sortingOrder = 10;
      overlayCanvas.AddComponent<Engine::RectTransform>().Stretch();
      overlayCanvas.AddComponent<Engine::Image>();  // blocks everything below
      // The overlay starts inactive so that taps reach the button until a test switches it on.
      overlayCanvas.SetActive(false);
    });
    runtime.scenes().LoadScene("Test");
    host.runtime = &runtime;
  }

  // Runs a whole script the way the launcher does, stepping frames for waits.
  ScriptRunner::Outcome Run(const std::string& text) {
    std::string error;
    auto runner = ScriptRunner::Parse(text, error);
    EXPECT_TRUE(runner) << error;
    // A script that does not parse comes back as a finished outcome with code 2, so the loop below
    // can use the runner without a null check.
    if (!runner) return {true, 2, error};
    while (true) {
      long frames = 0;
      auto outcome = runner->Advance(host, frames);
      if (outcome.finished) return outcome;
      // PollWait is asked before each frame and can end the wait early. A command that asks for no
      // frames goes straight on to the next Advance, so a script without waits runs to its end
      // before any frame does.
      for (long i = 0; i < frames && runner->PollWait(outcome); ++i) runtime.Frame(1.0f / 60);
    }
  }

  Engine::Runtime runtime;
  Engine::ScriptHost host;
  int clicks = 0;
};

TEST_F(ScriptOnScene, TapGoesThroughThePointerPathToWhatIsOnTop) {
  auto outcome = Run("tap Canvas/Play\nexpect Canvas/Play/Label text \"Play\"\n");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
  EXPECT_EQ(clicks, 1);

  GameObject::Find("Overlay")->SetActive(true);
  // The button is still active and found by its path, so the tap command itself succeeds with code
  // 0. The count staying at 1 is what shows that the pointer hit the overlay.
  outcome = Run("tap Canvas/Play\n");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
  EXPECT_EQ(clicks, 1) << "the overlay took the tap";

  outcome = Run("press 270 480\nrelease 270 480\n");
  EXPECT_EQ(clicks, 1);
}

// A scripted key is the platform's press: it waits for the next frame like a real one.
TEST_F(ScriptOnScene, AKeyReachesTheBackHandlersInTheNextFrame) {
  int backs = 0;
  GameObject::Find("Canvas")->AddComponent<Engine::BackKeyHandler>().onBack = [&backs] {
    ++backs;
    return true;
  };
  auto outcome = Run("key escape\nkey back\n");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
  // Neither key line waits, so no frame has run yet. Both presses stay queued, and the single
  // frame below delivers the two together.
  EXPECT_EQ(backs, 0);
  runtime.Frame(1.0f / 60);
  EXPECT_EQ(backs, 2);
}

TEST_F(ScriptOnScene, PressAndReleaseMakeAClickOnlyOnTheSameButton) {
  // The button is 80 high around its centre at 270 480. A release at y 700 is 220 away, past the
  // half height of 40, while 275 485 in the second script is still on it.
  Run("press 270 480\nmove 270 700\nrelease 270 700\n");
  EXPECT_EQ(clicks, 0) << "released away from the button";
  Run("press 270 480\nmove 275 485\nrelease 275 485\n");
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptOnScene, FailuresReportTheLineAndTheirExitCode) {
  struct Case {
    const char* script;
    int exitCode;
    const char* message;
  };
  // Code 3 is a check that failed, 2 a command that could not be carried out and 0 a normal end.
  // In the last script the expect would give 3 if quit let the script go on.
  const Case cases[] = {
      {"wait 0.1\nexpect Canvas/Play/Label text \"Stop\"\n", 3,
       "line 2: expected Canvas/Play/Label text \"Stop\", found \"Play\""},
      {"expect Canvas/Gone active true\n", 3, "line 1: expected Canvas/Gone active true, found no such object"},
      {"expect Overlay active true\n", 3, "line 1: expected Overlay active true, found false"},
      {"tap Overlay\n", 2, "line 1: no active object at \"Overlay\""},
      {"scene Nowhere\n", 2, "line 1: no scene named \"Nowhere\""},
      {"screenshot out.png\n", 2, "line 1: this build cannot take screenshots"},
      {"quit\nexpect Nothing active true\n", 0, ""},
  };
  for (const Case& c : cases) {
    auto outcome = Run(c.script);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.script;
    EXPECT_EQ(outcome.message, c.message) << c.script;
  }
}

TEST_F(ScriptOnScene, WaitStepsRoundedFramesAndClockFollowsGameTime) {
  auto outcome = Run("clock 2026-12-18T23:59:50\nwait 0.5\nwait 0.009\n");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(runtime.frameCount(), 31) << "0.5 s is 30 frames, 0.009 s rounds to 1";
  auto local = runtime.clock().LocalNow();
  // The 31 frames add about 0.52 s, so the seconds field still reads 50. The ten seconds below
  // bring it to about 60.52, just past midnight.
  EXPECT_EQ(local.tm_sec, 50);
  Run("wait 10\n");
  local = runtime.clock().LocalNow();
  EXPECT_EQ(local.tm_mday, 19) << "ten game seconds later it is the next day";
  Run("clock +2d\n");
  EXPECT_EQ(runtime.clock().LocalNow().tm_mday, 21);
}

}  // namespace
