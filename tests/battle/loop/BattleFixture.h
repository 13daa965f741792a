#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/board/GameBoard.h"
#include "battle/loop/BattleTutorial.h"
#include "battle/loop/BattleUnits.h"
#include "battle/loop/GamePlayState.h"
#include "engine/Runtime.h"
#include "engine/math/Vec2.h"

namespace Vexlar {
class GameBoard;
class GameConfig;
class GamePlay;
class GamePlayUI;
class TileComponent;
}  // namespace Vexlar

namespace Vexlar::Testing {

// A 5 x 5 board with no line; swapping (2,0) with (3,0) lines up three R in the top row; (0,4) with
// (1,4) makes nothing.
inline constexpr std::string_view kOpenBoard =
    "R R B R Y\n"
    "B Y G B G\n"
    "Y G Y Y R\n"
    "G B R G B\n"
    "R Y B R Y\n";

// A lesson the test drives: `current` is what the battle sees; Next() runs `onNext` (which may
// change `current`).
class ScriptedTutorial : public IBattleTutorial {
 public:
  int32_t current = -1;
  std::function<void()> onNext;
  int nextCalls = 0;

  int32_t CurrentTutorial() const override { return current; }
  void Next() override {
    ++nextCalls;
    if (onNext) onNext();
  }
  int32_t StartBattleTutorial() override { return -1; }
  bool IsOnActiveTutorialSwipe() const override { return current == GameBoard::TutorialGuideSwipe; }
};

// A battle on a board of explicit size, built as the battle scene builds one (camera, overlay,
// pointer handlers) but switched on at once, with unit records and a lesson the test controls.
// Time runs in fixed 1/60 s frames.
class BattleFixture {
 public:
  static constexpr float kFrame = 1.0f / 60;

  explicit BattleFixture(int width = 5, int height = 5);

  // Runs the first frame (the battle starts), lays `picture`, and records every state change.
  // Letters as in tests/battle/BoardPicture.h: R B Y G colour gems, S special gem, . hole.
  void Begin(std::string_view picture);
  void LayOut(std::string_view picture);

  void Frames(int count);
  // Frames until the loop is in `state` (at most `maxFrames`); false if it never got there.
  bool RunUntil(GamePlayState state, int maxFrames = 3600);
  GamePlayState State() const;

  // Pointer gestures through the engine's input path, on cell centres.
  Engine::Vec2 CanvasPointOf(int x, int y) const;
  void Press(int x, int y);
  void MoveTo(int x, int y);
  void Release(int x, int y);
  void Swipe(int x, int y, int toX, int toY);

  TileComponent& Cell(int x, int y) const;
  // The board's gems as letters, one row per line (holes and taken gems ".").
  std::string Picture() const;

  Engine::Runtime runtime;
  std::shared_ptr<BattleUnitRecords> units = std::make_shared<BattleUnitRecords>();
  std::shared_ptr<ScriptedTutorial> tutorial = std::make_shared<ScriptedTutorial>();
  GamePlay* gamePlay = nullptr;
  GameBoard* board = nullptr;
  GameConfig* config = nullptr;
  GamePlayUI* ui = nullptr;
  std::vector<GamePlayState> trace;  // every change, in order, from Begin on
};

}  // namespace Vexlar::Testing
