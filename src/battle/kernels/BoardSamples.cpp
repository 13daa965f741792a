/*
 * Draws random match boards from a seed and writes them onto a live board. One function draws the
 * odds, another turns odds into plain per-cell vectors, and the last copies those vectors into the
 * tiles. Within each drawing function one generator serves every draw in a fixed order, so adding,
 * dropping or reordering a draw changes the boards that known seeds give.
 */
#include "battle/kernels/BoardSamples.h"

#include <optional>
#include <random>
#include <string>

#include "battle/board/ChildTile.h"
#include "battle/board/GameBoard.h"
#include "battle/board/IBattleGemSource.h"
#include "battle/board/TileComponent.h"

namespace Vexlar {
namespace {

// A generator of its own: the shared battle generator must not move when tests or benches draw.
struct Draw {
  explicit Draw(uint64_t seed) : engine(seed) {}
  // n must be above zero, as it is the divisor. The remainder lies in 0..n-1: an engine value of
  // 20 with n = 6 gives 2.
  int32_t Below(int32_t n) { return static_cast<int32_t>(engine() % static_cast<uint64_t>(n)); }
  bool Odds(int32_t perThousand) { return Below(1000) < perThousand; }
  std::mt19937_64 engine;
};

}  // namespace

BoardSample MakeBoardSample(uint64_t seed, int32_t width, int32_t height, const BoardSampleMix& mix) {
  Draw draw(seed);
  BoardSample sample;
  sample.width = width;
  sample.height = height;
  const auto count = static_cast<size_t>(width * height);
  sample.kinds.resize(count);
  sample.states.resize(count, StateTile::Normal);
  sample.locks.resize(count, StateLock::None);
  sample.keepsGem.resize(count, false);
  for (size_t i = 0; i < count; ++i) {
    // A hole uses up one draw and keeps the defaults set above: Normal, None and false.
    if (draw.Odds(mix.holes)) {
      sample.kinds[i] = -1;
      continue;
    }
    if (draw.Odds(mix.specials)) {
      sample.kinds[i] = BoardSample::kSpecial;
      sample.states[i] = StateTile::Special;
    } else {
      sample.kinds[i] = draw.Below(mix.gemKinds);
      if (draw.Odds(mix.skills)) sample.states[i] = StateTile::Skill;
    }
    // Gives lock values 1 to 8, never 0.
    if (draw.Odds(mix.spoils)) sample.locks[i] = static_cast<StateLock>(1 + draw.Below(8));
    // Drawn for unlocked cells too; it only matters once WriteBoardSample meets a gem-taking lock.
    sample.keepsGem[i] = draw.Odds(mix.keepTakenGem);
  }
  return sample;
}

BoardSampleMix MakeBoardSampleMix(uint64_t seed) {
  // The xor seeds this engine differently from MakeBoardSample's for the same number, so odds and
  // cells do not share one run of draws.
  Draw draw(seed ^ 0x9e3779b97f4a7c15ULL);
  BoardSampleMix mix;
  mix.gemKinds = 3 + draw.Below(6);
  // About three mixes in ten get holes, at 0 to 199 per thousand. The other branch skips the
  // second draw, which shifts the values drawn after it.
  mix.holes = draw.Odds(300) ? draw.Below(200) : 0;
  mix.specials = draw.Odds(300) ? draw.Below(60) : 0;
  mix.skills = draw.Below(150);
  mix.spoils = draw.Below(700);
  mix.keepTakenGem = draw.Odds(200) ? draw.Below(500) : 0;
  return mix;
}

void WriteBoardSample(const BoardSample& sample, GameBoard& board) {
  const std::vector<int32_t> colours = board.NonSpecialSlots();
  const auto& equipped = board.Gems().EquippedGems();
  const std::optional<std::string> special = board.SpecialUGemId();
  for (int32_t y = 0; y < sample.height; ++y) {
    for (int32_t x = 0; x < sample.width; ++x) {
      TileComponent* tile = board.GetTile(x, y);
      if (tile == nullptr) continue;
      const auto i = static_cast<size_t>(x + y * sample.width);
      ChildTile& child = tile->Child();
      const int32_t kind = sample.kinds[i];
      if (kind < 0) {
        child.uGemId.clear();
      } else if (kind == BoardSample::kSpecial) {
        child.uGemId = special.value_or("ugem_special");
      } else if (static_cast<size_t>(kind) < colours.size()) {
        // Two lookups: the kind picks an entry of colours, and that entry is the equipped slot.
        // With colours {0, 2, 3}, kind 1 reads slot 2.
        child.uGemId = equipped[static_cast<size_t>(colours[static_cast<size_t>(kind)])].uGemId;
      } else {
        child.uGemId = "ugem_extra_" + std::to_string(kind);
      }
      child.isTileTutorial = kind < 0;
      child.stateTile = sample.states[i];
      child.stateLock = sample.locks[i];
      child.hpBadEffect = sample.locks[i] == StateLock::None ? 0 : 1;
      // Has to follow the id choice above, which would otherwise fill the cell again.
      if (IsGemTakingLock(child.stateLock) && !sample.keepsGem[i]) child.uGemId.clear();
      tile->isCheckedRight = false;
      tile->isCheckedDown = false;
    }
  }
}

}  // namespace Vexlar
