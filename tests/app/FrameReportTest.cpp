/*
 * Checks the frame timing report at two levels: the summary arithmetic on fixed lists, and whole
 * in-process runs given --frame-report. The runs share a fixture that supplies a save folder and
 * the shipped assets; the tests then read the written file or the error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "launcher/FrameReport.h"
#include "support/InProcessGame.h"

namespace {

namespace fs = std::filesystem;

TEST(FrameTimeSummary, MedianNearestRankP95AndMax) {
  struct Case {
    std::vector<double> ms;
    double median, p95, max;
  };
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);  // unsorted on purpose
  // Four frames sort to 1, 2, 3, 4: the median is (2 + 3) / 2 = 2.5, and the 95% rank is 0.95 * 4
  // = 3.8, rounded up to the 4th value. An empty list must give zeros.
  const Case cases[] = {
      {{}, 0, 0, 0},
      {{7}, 7, 7, 7},
      {{3, 1, 2}, 2, 3, 3},
      {{4, 1, 3, 2}, 2.5, 4, 4},
      // Nearest rank: 95 of 100 frames take at most 95 ms; one slow frame moves only the max.
      {hundred, 50.5, 95, 100},
  };
  for (const Case& c : cases) {
    Vexlar::FrameTimeSummary s = Vexlar::SummarizeFrameTimes(c.ms);
    EXPECT_EQ(s.frames, c.ms.size());
    EXPECT_DOUBLE_EQ(s.median, c.median) << c.ms.size() << " frames";
    EXPECT_DOUBLE_EQ(s.p95, c.p95) << c.ms.size() << " frames";
    EXPECT_DOUBLE_EQ(s.max, c.max) << c.ms.size() << " frames";
  }
}

class FrameReportRun : public ::testing::Test {
 protected:
  Vexlar::Testing::GameRun Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--save-dir", (dir / "save").string(), "--assets", VEXLAR_SOURCE_DIR "/assets"});
    return Vexlar::Testing::RunGameInProcess(args, dir);
  }

  // folder must stay declared before dir, which is initialised from it.
  Vexlar::Testing::TestFolder folder{"vexlar-frame-report"};
  fs::path dir = folder.path();
};

TEST_F(FrameReportRun, AFramesRunWritesOneFigurePerLineAtExit) {
  fs::path report = dir / "frames.txt";
  Vexlar::Testing::GameRun run =
      Run({"--headless", "--scene", "LobbyNew", "--frames", "12", "--frame-report", report.string()});
  ASSERT_EQ(run.code, 0) << run.err;

  std::ifstream in(report);
  std::map<std::string, double> figures;
  std::string key;
  double value = 0;
  while (in >> key >> value) figures[key] = value;
  EXPECT_EQ(figures["frames"], 12);
  // Each key is asserted present first, as figures[k] would add a missing one as 0 and pass the
  // check.
  for (const char* k : {"cpu_ms_median", "cpu_ms_p95", "cpu_ms_max", "frames_per_second",
                        "start_to_first_frame_start_ms", "start_to_first_frame_ms"}) {
    ASSERT_TRUE(figures.count(k)) << k;
    EXPECT_GE(figures[k], 0) << k;
  }
  EXPECT_LE(figures["cpu_ms_median"], figures["cpu_ms_p95"]);
  EXPECT_LE(figures["cpu_ms_p95"], figures["cpu_ms_max"]);
  EXPECT_LE(figures["start_to_first_frame_start_ms"], figures["start_to_first_frame_ms"]);
}

TEST_F(FrameReportRun, AnUnwritableReportStopsBeforeTheRunAndTouchesNoSave) {
  fs::path report = dir / "no-such-folder" / "frames.txt";
  Vexlar::Testing::GameRun run = Run({"--headless", "--frames", "3", "--frame-report", report.string()});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err, "vexlar: cannot write the frame report to " + report.string() + "\n");
  // No store file may exist afterwards: the run has to stop before it creates one.
  EXPECT_FALSE(fs::exists(dir / "save" / "prefs.sqlite"));
}

}  // namespace
