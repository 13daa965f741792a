/*
 * Builds a battle on a board of a chosen size and lets a test drive it frame by frame. The
 * constructor only creates and wires the objects; Begin runs the first frame and has to come
 * before gestures or further frames. Gestures become canvas points through the main camera and
 * enter by the runtime's input, so the overlay can block them as in play. Boards go in as pictures
 * of letters and come back out the same way, which lets tests compare them as strings.
 */
#include "BattleFixture.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/board/BoardLayoutConfig.h"
#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/input/BoardRaycaster.h"
#include "battle/input/TilePointerHandler.h"
#include "battle/loop/GameConfig.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Vexlar::Testing {

namespace {

// Characters outside the list are skipped, so "R B" and "RB" give the same values, 0 and 1. A
// mistyped letter therefore shortens the list instead of leaving a hole.
std::vector<int32_t> LayoutValues(std::string_view picture) {
  std::vector<int32_t> values;
  for (char c : picture) {
    switch (c) {
      case 'R': values.push_back(0); break;
      case 'B': values.push_back(1); break;
      case 'Y': values.push_back(2); break;
      case 'G': values.push_back(3); break;
      case 'S': values.push_back(4); break;
      case '.': values.push_back(-1); break;
      default: break;  // spaces and line breaks
    }
  }
  return values;
}

// An id outside these five reads as a hole, just like a taken gem.
char Letter(const TileComponent& tile) {
  const std::string& id = tile.UGemId();
  if (id == "ugem_physic") return 'R';
  if (id == "ugem_magic") return 'B';
  if (id == "ugem_mana") return 'Y';
  if (id == "ugem_heal") return 'G';
  if (id == "ugem_special") return 'S';
  return '.';
}

}  // namespace

BattleFixture::BattleFixture(int width, int height) {
  units->player.maxHp = 100;
  units->enemy.maxHp = 100;
  Engine::Runtime::ConstructionScope scope;
  Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>().orthographicSize = 8;

  Engine::GameObject& canvas = Engine::GameObject::Create("BattleCanvas");
  canvas.AddComponent<Engine::Canvas>();
  canvas.AddComponent<Engine::RectTransform>().Stretch();
  ui = &canvas.AddComponent<GamePlayUI>();
  Engine::GameObject& block = Engine::GameObject::Create("BlockInteract", &canvas);
  block.AddComponent<Engine::RectTransform>().Stretch();
  // Alpha 0 keeps the overlay invisible while it still gives the pointer something to hit.
  block.AddComponent<Engine::Image>().color = {0, 0, 0, 0};
  ui->blockInteract = &block;

  Engine::GameObject& battle = Engine::GameObject::Create("GamePlay");
  config = &battle.AddComponent<GameConfig>();
  Engine::GameObject& boardObject = Engine::GameObject::Create("Board", &battle);
  board = &boardObject.AddComponent<GameBoard>();
  BoardLayoutConfig layout;
  layout.width = width;
  layout.height = height;
  layout.ApplyTo(*board);
  board->tilePrefabCreate = {[](TileComponent& tile) { tile.gameObject().AddComponent<TilePointerHandler>(); }};
  boardObject.AddComponent<BoardRaycaster>().board = board;
  gamePlay = &battle.AddComponent<GamePlay>();
  gamePlay->gameBoard = board;
  gamePlay->gameConfig = config;
  gamePlay->gamePlayUI = ui;
  // The fixture keeps its own pointers to the units and the lesson, so a test can read or change
  // them while the battle runs.
  gamePlay->units = units;
  gamePlay->tutorial = tutorial;
}

// The recorder is attached after the first frame, when the loop is already in Start, so the trace
// begins with the change out of Start.
void BattleFixture::Begin(std::string_view picture) {
  runtime.Frame(kFrame);
  ASSERT_TRUE(gamePlay->IsRunning());
  ASSERT_EQ(State(), GamePlayState::Start);
  gamePlay->context().onChangeState = [this](GamePlayState next) { trace.push_back(next); };
  LayOut(picture);
}

void BattleFixture::LayOut(std::string_view picture) {
  std::string error;
  ASSERT_TRUE(board->ApplyLayout(LayoutValues(picture), &error)) << error << "\n" << picture;
}

void BattleFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
}

// The state is tested before each frame, so nothing advances when the loop is already there. A
// state entered and left within one frame is missed here but still lands in the trace.
bool BattleFixture::RunUntil(GamePlayState state, int maxFrames) {
  for (int i = 0; i < maxFrames && State() != state; ++i) runtime.Frame(kFrame);
  return State() == state;
}

GamePlayState BattleFixture::State() const { return gamePlay->CurrentState(); }

Engine::Vec2 BattleFixture::CanvasPointOf(int x, int y) const {
  return Engine::Camera::Main()->WorldToCanvas(Cell(x, y).WorldPosition());
}

void BattleFixture::Press(int x, int y) { runtime.input().Route({Engine::PointerEvent::Kind::Press, CanvasPointOf(x, y)}); }
void BattleFixture::MoveTo(int x, int y) { runtime.input().Route({Engine::PointerEvent::Kind::Move, CanvasPointOf(x, y)}); }
void BattleFixture::Release(int x, int y) {
  runtime.input().Route({Engine::PointerEvent::Kind::Release, CanvasPointOf(x, y)});
}

// No frame runs between the three events; the caller must run frames afterwards for the slide to
// move.
void BattleFixture::Swipe(int x, int y, int toX, int toY) {
  Press(x, y);
  MoveTo(toX, toY);
  Release(toX, toY);
}

TileComponent& BattleFixture::Cell(int x, int y) const { return *board->GetTile(x, y); }

// Rows carry no spaces, so the result differs as text from kOpenBoard but lays out the same board.
std::string BattleFixture::Picture() const {
  std::string out;
  for (int y = 0; y < board->height; ++y) {
    for (int x = 0; x < board->width; ++x) out.push_back(Letter(Cell(x, y)));
    out.push_back('\n');
  }
  return out;
}

}  // namespace Vexlar::Testing
