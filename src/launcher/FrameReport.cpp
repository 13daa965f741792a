#include "launcher/FrameReport.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Vexlar {

namespace {

// Taken while the program's static data is set up, before main: as close to the process start as
// the program itself can see (loading the shared libraries comes before it; an outside timer such
// as /usr/bin/time sees that too).
const FrameReport::Clock::time_point programStart = FrameReport::Clock::now();

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Ms(FrameReport::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

FrameTimeSummary SummarizeFrameTimes(std::vector<double> milliseconds) {
  FrameTimeSummary s;
  s.frames = milliseconds.size();
  if (milliseconds.empty()) return s;
  std::sort(milliseconds.begin(), milliseconds.end());
  size_t n = milliseconds.size();
  s.median = n % 2 == 1 ? milliseconds[n / 2] : (milliseconds[n / 2 - 1] + milliseconds[n / 2]) / 2;
  // Nearest rank: the smallest time that at least 95 % of the frames do not exceed.
  size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(n)));
  s.p95 = milliseconds[std::max<size_t>(rank, 1) - 1];
  s.max = milliseconds.back();
  return s;
}

FrameReport::Clock::time_point FrameReport::ProgramStart() { return programStart; }

void FrameReport::BeginFrame() {
  if (!firstFrameStart_) firstFrameStart_ = Clock::now();
  frameCpuStart_ = ThreadCpuMs();
}

void FrameReport::EndFrame() {
  cpuMs_.push_back(ThreadCpuMs() - frameCpuStart_);
  lastFrameEnd_ = Clock::now();
  if (!firstFrameEnd_) firstFrameEnd_ = lastFrameEnd_;
}

std::string FrameReport::Text() const {
  FrameTimeSummary s = SummarizeFrameTimes(cpuMs_);
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(3);
  out << "frames " << s.frames << '\n'
      << "cpu_ms_median " << s.median << '\n'
      << "cpu_ms_p95 " << s.p95 << '\n'
      << "cpu_ms_max " << s.max << '\n';
  if (firstFrameEnd_) {
    // Frames after the first over the time they took, so the start-up does not count.
    double seconds = Ms(lastFrameEnd_ - *firstFrameEnd_) / 1e3;
    double rate = s.frames > 1 && seconds > 0 ? static_cast<double>(s.frames - 1) / seconds : 0;
    out << "frames_per_second " << rate << '\n'
        << "start_to_first_frame_start_ms " << Ms(*firstFrameStart_ - programStart) << '\n'
        << "start_to_first_frame_ms " << Ms(*firstFrameEnd_ - programStart) << '\n';
  }
  return out.str();
}

bool FrameReport::Open(const std::filesystem::path& file, std::string& error) {
  file_ = file;
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write the frame report to " + file.string();
    return false;
  }
  return true;
}

bool FrameReport::Write(std::string& error) {
  if (!out_.is_open()) return true;
  out_ << Text();
  out_.close();
  if (!out_) {
    error = "cannot write the frame report to " + file_.string();
    return false;
  }
  return true;
}

}  // namespace Vexlar
