#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace Vexlar {

// Median, 95th percentile (nearest rank) and largest of a run's frame times, in milliseconds; all
// 0 for no frames.
struct FrameTimeSummary {
  size_t frames = 0;
  double median = 0;
  double p95 = 0;
  double max = 0;
};
FrameTimeSummary SummarizeFrameTimes(std::vector<double> milliseconds);

// What `--frame-report FILE` writes when the game stops: the main thread's CPU time per frame
// (events, update and drawing; the wait for the next frame costs no CPU, so it is not counted),
// the frame rate over the run, and the wall time from the program's start to the end of its first
// frame (the start-up figure).
class FrameReport {
 public:
  using Clock = std::chrono::steady_clock;

  void BeginFrame();
  void EndFrame();

  // "key value" lines, one figure each (milliseconds unless the key says otherwise).
  std::string Text() const;
  // Creates the file at once, so a wrong path is told before the run rather than after it.
  bool Open(const std::filesystem::path& file, std::string& error);
  // Writes Text() into the opened file; true when nothing was opened.
  bool Write(std::string& error);

  // When the program was loaded (its static data set up), for the start-up figure.
  static Clock::time_point ProgramStart();

 private:
  std::filesystem::path file_;
  std::ofstream out_;
  std::vector<double> cpuMs_;
  double frameCpuStart_ = 0;
  std::optional<Clock::time_point> firstFrameEnd_;
  std::optional<Clock::time_point> firstFrameStart_;
  Clock::time_point lastFrameEnd_;
};

}  // namespace Vexlar
