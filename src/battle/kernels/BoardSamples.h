#pragma once

#include <cstdint>
#include <vector>

#include "battle/board/TileStates.h"

namespace Vexlar {

class GameBoard;

// How a seeded sample board is drawn: each cell a gem kind, a hole, a skill gem or a spoil with
// these odds (per 1000).
struct BoardSampleMix {
  int32_t gemKinds = 4;        // colour ids drawn from (1..8; the special gem comes on top)
  int32_t holes = 0;           // a hole (no gem, isTileTutorial)
  int32_t specials = 0;        // the special gem
  int32_t skills = 0;          // a skill gem (same id as its colour)
  int32_t spoils = 0;          // a random lock state other than None
  int32_t keepTakenGem = 0;    // a gem-taking spoil that left its id (states the game should not reach)
};

// One drawn board: per cell in index order the gem kind (-1 hole, kSpecial the special gem),
// the kind of gem and the lock state.
struct BoardSample {
  static constexpr int32_t kSpecial = 100;

  int32_t width = 0;
  int32_t height = 0;
  std::vector<int32_t> kinds;
  std::vector<StateTile> states;
  std::vector<StateLock> locks;
  std::vector<bool> keepsGem;
};

// The same seed and mix give the same board on every run.
BoardSample MakeBoardSample(uint64_t seed, int32_t width, int32_t height, const BoardSampleMix& mix);
// A mix drawn from the seed too: from boards full of moves to locked, sparse boards without any.
BoardSampleMix MakeBoardSampleMix(uint64_t seed);
// Writes the sample's model onto a board of its size (ids, kinds, lock states, holes; no displays):
// colour kind k is the k-th equipped colour for k < 4, else an id of its own.
void WriteBoardSample(const BoardSample& sample, GameBoard& board);

}  // namespace Vexlar
