#include "battle/input/MoveHint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/input/GameSwipeState.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayState.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "battle/loop/BattleFixture.h"
#include "services/GameOptions.h"
#include "support/InProcessGame.h"

namespace Vexlar::Testing {
namespace {

using S = GamePlayState;
constexpr int kSecond = 60;  // frames

struct Cell {
  int x = -1;
  int y = -1;
  bool operator==(const Cell&) const = default;
};

Cell Where(const TileComponent* tile, const GameBoard& board) {
  for (int y = 0; y < board.height; ++y)
    for (int x = 0; x < board.width; ++x)
      if (board.GetTile(x, y) == tile) return {x, y};
  return {};
}

// 8 x 8 without a line: too big for the board masks, so the move test runs step by step. Its first
// clearing swap, in the move test's order, is (5,0) with (5,1).
constexpr std::string_view kWideBoard =
    "Y Y B B R R G G\n"
    "Y R G Y Y G B B\n"
    "R B R B Y Y B B\n"
    "G G Y Y B B Y G\n"
    "B R B B R Y Y B\n"
    "G B Y R Y G G Y\n"
    "R R B B R Y B Y\n"
    "R B Y Y B R G R\n";

// A battle with the hint beside the loop, the option as asked and a seeded generator (the open
// 5 x 5 board unless told otherwise).
struct HintBattle {
  explicit HintBattle(bool hintOn, int size = 5, std::string_view picture = kOpenBoard) : f(size, size) {
    GameOptions::Reset();
    GameOptions::Set(GameOptions::Option::MoveHint, hintOn);
    f.runtime.random().Seed(7);
    hint = &f.gamePlay->gameObject().AddComponent<MoveHint>();
    f.Begin(picture);
  }
  ~HintBattle() { GameOptions::Reset(); }

  // Frames until the loop waits for the player's swipe; false when the battle ended instead.
  bool WaitForInput(int maxFrames = 60 * kSecond) {
    for (int i = 0; i < maxFrames; ++i) {
      if (f.State() == S::Swipe && f.gamePlay->swipeState().IsAcceptingInput()) return true;
      if (f.State() == S::End) return false;
      f.Frames(1);
    }
    return false;
  }
  Cell From() const { return Where(hint->From(), *f.board); }
  Cell To() const { return Where(hint->To(), *f.board); }

  BattleFixture f;
  MoveHint* hint = nullptr;
};

TEST(MoveHint, ShowsOneClearingSwapAfterFiveIdleSecondsAndGoesAtTheNextPress) {
  HintBattle b(true);
  ASSERT_TRUE(b.WaitForInput());
  b.f.Frames(5 * kSecond - 6);
  EXPECT_FALSE(b.hint->IsShown());
  b.f.Frames(12);
  ASSERT_TRUE(b.hint->IsShown());
  const Cell from = b.From();
  const Cell to = b.To();
  EXPECT_EQ(std::abs(from.x - to.x) + std::abs(from.y - to.y), 1) << "neighbours";
  // The rings sit on the two cells.
  Engine::GameObject* ring = Engine::GameObject::Find("GamePlay/MoveHint/From");
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->activeInHierarchy());
  EXPECT_EQ(ring->transform().position(), b.hint->From()->WorldPosition());

  // Pressing is the end of it, and the swap it showed is one the loop counts as a move.
  b.f.Press(from.x, from.y);
  b.f.Frames(1);
  EXPECT_FALSE(b.hint->IsShown());
  EXPECT_FALSE(ring->activeInHierarchy());
  b.f.MoveTo(to.x, to.y);
  b.f.Release(to.x, to.y);
  ASSERT_TRUE(b.f.RunUntil(S::Merge, 2 * kSecond));
  EXPECT_EQ(std::count(b.f.trace.begin(), b.f.trace.end(), S::ReturnBack), 0);
}

TEST(MoveHint, PointsAtTheMoveTestsFirstSwapWhicheverWayTheBoardIsSearched) {
  struct Case {
    const char* name;
    int size;
    std::string_view picture;
    Cell from;
    Cell to;
  };
  const Case cases[] = {{"masks", 5, kOpenBoard, {2, 0}, {3, 0}},
                        {"step by step", 8, kWideBoard, {5, 0}, {5, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HintBattle b(true, c.size, c.picture);
    ASSERT_TRUE(b.WaitForInput());
    const std::string before = b.f.Picture();
    b.f.Frames(6 * kSecond);
    ASSERT_TRUE(b.hint->IsShown());
    EXPECT_EQ(b.From(), c.from);
    EXPECT_EQ(b.To(), c.to);
    EXPECT_EQ(b.f.Picture(), before) << "the trial swaps are all put back";
    b.f.Swipe(c.from.x, c.from.y, c.to.x, c.to.y);
    EXPECT_TRUE(b.f.RunUntil(S::Merge, 2 * kSecond));
  }
}

TEST(MoveHint, APressAnywhereStartsTheWaitAgain) {
  HintBattle b(true);
  ASSERT_TRUE(b.WaitForInput());
  b.f.Frames(6 * kSecond);
  ASSERT_TRUE(b.hint->IsShown());
  // A tap off the board, pressed and released between two frames, moves nothing on it.
  const std::string before = b.f.Picture();
  b.f.runtime.input().Route({Engine::PointerEvent::Kind::Press, {20, 20}});
  b.f.runtime.input().Route({Engine::PointerEvent::Kind::Release, {20, 20}});
  b.f.Frames(1);
  EXPECT_FALSE(b.hint->IsShown());
  b.f.Frames(4 * kSecond);
  EXPECT_FALSE(b.hint->IsShown());
  b.f.Frames(2 * kSecond);
  EXPECT_TRUE(b.hint->IsShown());
  EXPECT_EQ(b.f.Picture(), before);
  EXPECT_EQ(b.f.State(), S::Swipe);
}

TEST(MoveHint, NeverShownWithTheOptionOffOrWhileALessonRuns) {
  struct Case {
    const char* name;
    bool hintOn;
    int lesson;
  };
  for (const Case& c : {Case{"option off", false, -1}, Case{"lesson running", true, GameBoard::TutorialGuideSwipe}}) {
    SCOPED_TRACE(c.name);
    HintBattle b(c.hintOn);
    b.f.tutorial->current = c.lesson;
    ASSERT_TRUE(b.WaitForInput());
    for (int i = 0; i < 12 * kSecond; ++i) {
      b.f.Frames(1);
      ASSERT_FALSE(b.hint->IsShown()) << "frame " << i;
    }
  }
}

// The same moves, made after the same idle waits, end in the same battle with the hint on or off:
// the hint draws nothing from the generator and moves no timer of the loop.
TEST(MoveHint, TheBattleIsTheSameWithOrWithoutIt) {
  struct Outcome {
    std::vector<S> trace;
    std::string board;
    uint64_t nextDraw = 0;
    bool operator==(const Outcome&) const = default;
  };
  auto play = [](bool hintOn) {
    HintBattle b(hintOn);
    for (int move = 0; move < 3 && b.WaitForInput(); ++move) {
      b.f.Frames(6 * kSecond);
      EXPECT_EQ(b.hint->IsShown(), hintOn);
      const std::optional<HintSwap> swap = FindHintSwap(*b.f.board);
      if (!swap) break;
      const Cell from = Where(swap->from, *b.f.board);
      const Cell to = Where(swap->to, *b.f.board);
      b.f.Swipe(from.x, from.y, to.x, to.y);
    }
    b.f.Frames(10 * kSecond);
    return Outcome{b.f.trace, b.f.Picture(), b.f.runtime.random().NextU64()};
  };
  const Outcome withHint = play(true);
  const Outcome without = play(false);
  EXPECT_GT(std::count(without.trace.begin(), without.trace.end(), S::Merge), 2);
  EXPECT_TRUE(withHint == without) << withHint.board << "\nvs\n" << without.board;
}

// The battle scene carries the hint: a script turns it on, waits, and the dump says where it is.
TEST(MoveHint, TheBattleSceneShowsItAndTheDumpSaysWhere) {
  TestFolder folder("vexlar-hint");
  const std::filesystem::path script = folder.path() / "hint.vxs";
  const std::filesystem::path off = folder.path() / "off.json";
  const std::filesystem::path on = folder.path() / "on.json";
  std::ofstream(script) << "state Swipe\n"
                           "wait 6\n"
                           "dump " << off.string() << "\n"
                           "option hint on\n"
                           "wait 6\n"
                           "dump " << on.string() << "\n";
  GameRun run = RunGameInProcess({"--headless", "--scene", "Scenes/InGameMirel", "--stage", "stage_1_1", "--seed", "3",
                                  "--script", script.string(), "--save-dir", (folder.path() / "save").string(),
                                  "--assets", VEXLAR_SOURCE_DIR "/assets"},
                                 folder.path());
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(off))["hint"], nlohmann::json::parse(R"({"shown": false})"));
  const nlohmann::json shown = nlohmann::json::parse(std::ifstream(on))["hint"];
  ASSERT_EQ(shown["shown"], true) << shown;
  const int dx = shown["from"][0].get<int>() - shown["to"][0].get<int>();
  const int dy = shown["from"][1].get<int>() - shown["to"][1].get<int>();
  EXPECT_EQ(std::abs(dx) + std::abs(dy), 1) << shown;
}

}  // namespace
}  // namespace Vexlar::Testing
