// The reference and the fast board kernels on the same seeded 7 x 7 boards: ns per board and the
// ratio fast / reference, printed after the benchmark table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "battle/board/GameBoard.h"
#include "battle/kernels/BoardBits.h"
#include "battle/kernels/BoardSamples.h"
#include "battle/match/MatchScan.h"
#include "battle/match/MoveAvailability.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"

namespace Vexlar {
namespace {

constexpr int32_t kSize = 7;
constexpr uint64_t kBoards = 256;

// The fixed set: game-like boards (four colours, a few spoils and skill gems, now and then the
// special gem), each once as a live board model and once as masks.
struct BoardSet {
  BoardSet() {
    Engine::GameObject& object = Engine::GameObject::Create("Board");
    board = &object.AddComponent<GameBoard>();
    board->width = kSize;
    board->height = kSize;
    board->CreateMap();
    BoardSampleMix mix;
    mix.gemKinds = 4;
    mix.specials = 5;
    mix.skills = 40;
    mix.spoils = 150;
    for (uint64_t seed = 1; seed <= kBoards; ++seed) {
      samples.push_back(MakeBoardSample(seed, kSize, kSize, mix));
      WriteBoardSample(samples.back(), *board);
      bits.push_back(*ReadBoardBits(*board));
    }
  }

  Engine::Runtime runtime;
  GameBoard* board = nullptr;
  std::vector<BoardSample> samples;
  std::vector<BoardBits> bits;
};

BoardSet& Boards() {
  static BoardSet set;
  return set;
}

// The reference works on the live cells, so each board is written first; writing is timed apart
// (BM_WriteBoard) and taken off in the summary.
void BM_WriteBoard(benchmark::State& state) {
  BoardSet& set = Boards();
  size_t i = 0;
  for (auto _ : state) {
    WriteBoardSample(set.samples[i], *set.board);
    benchmark::ClobberMemory();
    i = (i + 1) % set.samples.size();
  }
}

void BM_MoveTestReference(benchmark::State& state) {
  BoardSet& set = Boards();
  size_t i = 0;
  for (auto _ : state) {
    WriteBoardSample(set.samples[i], *set.board);
    benchmark::DoNotOptimize(ReferenceBoardHasMove(*set.board, true));
    i = (i + 1) % set.samples.size();
  }
}

void BM_MoveTestFast(benchmark::State& state) {
  BoardSet& set = Boards();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(HasMove(set.bits[i], true));
    i = (i + 1) % set.bits.size();
  }
}

// The game's path: read the live board into masks, then the kernel.
void BM_MoveTestFastFromBoard(benchmark::State& state) {
  BoardSet& set = Boards();
  size_t i = 0;
  for (auto _ : state) {
    WriteBoardSample(set.samples[i], *set.board);
    benchmark::DoNotOptimize(BoardHasMove(*set.board, true));
    i = (i + 1) % set.samples.size();
  }
}

void BM_LineScanReference(benchmark::State& state) {
  BoardSet& set = Boards();
  size_t i = 0;
  for (auto _ : state) {
    WriteBoardSample(set.samples[i], *set.board);
    benchmark::DoNotOptimize(MatchScan().Run(*set.board).Found());
    i = (i + 1) % set.samples.size();
  }
}

void BM_LineScanFast(benchmark::State& state) {
  BoardSet& set = Boards();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(AnyLine(set.bits[i]));
    i = (i + 1) % set.bits.size();
  }
}

BENCHMARK(BM_WriteBoard);
BENCHMARK(BM_MoveTestReference);
BENCHMARK(BM_MoveTestFast);
BENCHMARK(BM_MoveTestFastFromBoard);
BENCHMARK(BM_LineScanReference);
BENCHMARK(BM_LineScanFast);

// Collects each run's ns per board for the summary.
class Summary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.benchmark_name();
      const double ns = run.GetAdjustedRealTime();
      if (name == "BM_WriteBoard") write = ns;
      if (name == "BM_MoveTestReference") moveRef = ns;
      if (name == "BM_MoveTestFast") moveFast = ns;
      if (name == "BM_MoveTestFastFromBoard") moveFromBoard = ns;
      if (name == "BM_LineScanReference") scanRef = ns;
      if (name == "BM_LineScanFast") scanFast = ns;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  double write = 0, moveRef = 0, moveFast = 0, moveFromBoard = 0, scanRef = 0, scanFast = 0;
};

}  // namespace
}  // namespace Vexlar

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Vexlar::Summary summary;
  benchmark::RunSpecifiedBenchmarks(&summary);
  const double moveRef = summary.moveRef - summary.write;
  const double scanRef = summary.scanRef - summary.write;
  const double fromBoard = summary.moveFromBoard - summary.write;
  std::printf("\n%llu seeded %dx%d boards, ns per board (reference figures without writing the board, %.1f ns):\n",
              static_cast<unsigned long long>(Vexlar::kBoards), Vexlar::kSize, Vexlar::kSize, summary.write);
  std::printf("  move test   reference %9.1f  fast %6.2f  fast/reference %.5f  (reference/fast %.0fx)\n", moveRef,
              summary.moveFast, summary.moveFast / moveRef, moveRef / summary.moveFast);
  std::printf("  move test   fast read from the live board %7.1f  fast/reference %.4f\n", fromBoard,
              fromBoard / moveRef);
  std::printf("  line scan   reference %9.1f  fast %6.2f  fast/reference %.5f  (reference/fast %.0fx)\n", scanRef,
              summary.scanFast, summary.scanFast / scanRef, scanRef / summary.scanFast);
  benchmark::Shutdown();
  return 0;
}
