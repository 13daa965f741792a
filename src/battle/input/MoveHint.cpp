#include "battle/input/MoveHint.h"

#include <cmath>
#include <numbers>

#include "battle/board/BoardSorting.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/input/GameSwipeState.h"
#include "battle/kernels/BoardBits.h"
#include "battle/loop/BattleTutorial.h"
#include "battle/loop/GamePlay.h"
#include "battle/match/MoveAvailability.h"
#include "engine/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/render/WorldDrawable.h"
#include "services/GameOptions.h"

namespace Vexlar {

namespace {

constexpr const char* kRingsName = "MoveHint";
// The ring's colour at rest; its opacity pulses between these two.
constexpr Engine::Color kRingColor{1, 0.95f, 0.6f, 1};
constexpr float kAlphaLow = 0.45f;
constexpr float kAlphaHigh = 0.95f;
// The ring breathes a little around the gem, never enough to cover a neighbour.
constexpr float kScaleLow = 1.0f;
constexpr float kScaleHigh = 1.12f;
constexpr float kRingSize = 1.05f;  // in cells

}  // namespace

std::optional<HintSwap> FindHintSwap(GameBoard& board) {
  if (const std::optional<BoardBits> bits = ReadBoardBits(board)) {
    const std::optional<SwapAt> swap = FirstClearingSwap(*bits);
    if (!swap) return std::nullopt;
    TileComponent* from = board.GetTile(swap->x, swap->y);
    TileComponent* to = board.GetTile(swap->x + swap->v.x, swap->y + swap->v.y);
    if (from == nullptr || to == nullptr) return std::nullopt;
    return HintSwap{from, to};
  }
  // Boards the masks cannot hold: the step-by-step test, which puts every trial swap back.
  MoveAvailability test(board, /*countSpecialGem=*/false, /*stopAtFirst=*/true);
  if (!test.CheckFullMapCanClear() || !test.tileCheck1 || !test.tileCheck2) return std::nullopt;
  return HintSwap{test.tileCheck1.Get(), test.tileCheck2.Get()};
}

bool MoveHint::Waiting(GamePlay& gamePlay) const {
  if (!GameOptions::MoveHint() || !gamePlay.IsRunning()) return false;
  if (gamePlay.CurrentState() != GamePlayState::Swipe || !gamePlay.swipeState().IsAcceptingInput()) return false;
  if (gamePlay.isActiveItemInteractGem || gamePlay.isActiveSwipe) return false;
  if (gamePlay.context().stateEndGame != StateEndGame::Continue) return false;
  // A lesson covers the board with its own guidance.
  if (gamePlay.tutorial && gamePlay.tutorial->CurrentTutorial() >= 0) return false;
  return gamePlay.gameBoard.Get() != nullptr;
}

bool MoveHint::PressedSinceLastFrame() {
  if (!Engine::Runtime::HasCurrent()) return false;
  const Engine::PointerInput& input = Engine::Runtime::Current().input();
  // A press and its release may both be routed between two frames: the press position moving
  // tells that one happened.
  const Engine::Vec2 press = input.lastPressPosition();
  const bool moved = lastPress_.has_value() && (press.x != lastPress_->x || press.y != lastPress_->y);
  lastPress_ = press;
  return moved || input.IsPressed();
}

void MoveHint::Update(float dt) {
  GamePlay* gamePlay = gameObject().GetComponent<GamePlay>();
  const bool pressed = PressedSinceLastFrame();
  if (gamePlay == nullptr || !Waiting(*gamePlay) || pressed) {
    idle_ = 0;
    Hide();
    return;
  }
  idle_ += dt;
  if (idle_ < gamePlay->swipeState().timeToSuggestMove) return;
  // Asked every frame while due: a skill that changed the board meanwhile moves the hint with it.
  if (const std::optional<HintSwap> swap = FindHintSwap(*gamePlay->gameBoard.Get())) {
    if (!shown_) pulse_ = 0;
    Show(*swap);
    pulse_ += dt;
    Animate();
  } else {
    Hide();
  }
}

void MoveHint::OnDisable() {
  idle_ = 0;
  Hide();
}

void MoveHint::EnsureRings() {
  if (ringFrom_ && ringTo_) return;
  Engine::GameObject& rings = Engine::GameObject::Create(kRingsName, &gameObject());
  for (const char* name : {"From", "To"}) {
    Engine::GameObject& object = Engine::GameObject::Create(name, &rings);
    auto& ring = object.AddComponent<Engine::SpriteRenderer>();
    ring.sprite = std::string(Engine::Sprites::FxRing);
    ring.color = kRingColor;
    ring.sortingOrder = BoardSortingBadge + 1;
    (std::string_view(name) == "From" ? ringFrom_ : ringTo_) = &ring;
  }
  rings.SetActive(false);
}

void MoveHint::Show(const HintSwap& swap) {
  EnsureRings();
  from_ = swap.from;
  to_ = swap.to;
  shown_ = true;
  Engine::SpriteRenderer* a = ringFrom_.Get();
  Engine::SpriteRenderer* b = ringTo_.Get();
  if (a == nullptr || b == nullptr) return;
  const Engine::Vec2 pa = swap.from->WorldPosition();
  const Engine::Vec2 pb = swap.to->WorldPosition();
  // The two cells are neighbours: their distance is one cell of this board.
  const float cell = std::hypot(pb.x - pa.x, pb.y - pa.y);
  a->transform().SetPosition(pa);
  b->transform().SetPosition(pb);
  a->size = b->size = {cell * kRingSize, cell * kRingSize};
  if (Engine::GameObject* rings = a->gameObject().parent()) rings->SetActive(true);
}

void MoveHint::Animate() {
  Engine::SpriteRenderer* a = ringFrom_.Get();
  Engine::SpriteRenderer* b = ringTo_.Get();
  if (a == nullptr || b == nullptr) return;
  // Reduced motion: a steady ring says the same without anything moving.
  float t = 0.5f;
  if (!GameOptions::ReducedMotion() && pulsePeriod > 0)
    t = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * pulse_ / pulsePeriod);
  const float alpha = kAlphaLow + (kAlphaHigh - kAlphaLow) * t;
  const float scale = GameOptions::ReducedMotion() ? kScaleLow : kScaleLow + (kScaleHigh - kScaleLow) * t;
  for (Engine::SpriteRenderer* ring : {a, b}) {
    ring->color.a = alpha;
    ring->transform().localScale = {scale, scale};
  }
}

void MoveHint::Hide() {
  shown_ = false;
  from_ = nullptr;
  to_ = nullptr;
  if (Engine::SpriteRenderer* ring = ringFrom_.Get())
    if (Engine::GameObject* rings = ring->gameObject().parent()) rings->SetActive(false);
}

}  // namespace Vexlar
