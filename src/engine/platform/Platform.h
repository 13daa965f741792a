#pragma once

#include <filesystem>
#include <string>

namespace Engine {

class Runtime;

// What the frame loop needs from the machine: events in, pictures out, and the pace of frames.
// The headless platform steps exact 1/60 s frames as fast as it can; the windowed one draws with
// SDL and waits for the next frame at 60 per second.
class Platform {
 public:
  virtual ~Platform() = default;

  virtual std::string Name() const = 0;
  virtual bool Windowed() const = 0;
  // Called once the runtime exists, before any scene is built (install audio, text metrics).
  virtual void Attach(Runtime& /*runtime*/) {}
  // Turns pending device events into queued pointer events, key presses (`Runtime::keys()`) and
  // quit requests. A platform without keys leaves them to scripts (`key escape`).
  virtual void PumpEvents(Runtime& runtime) = 0;
  // The delta for the next frame, in seconds.
  virtual float NextFrameDelta() = 0;
  // Draws the tree (nothing headless, unless a screenshot asks for it).
  virtual void Present(Runtime& runtime) = 0;
  // Writes a PNG of the current frame; false with a reason when this platform cannot.
  virtual bool Screenshot(Runtime& runtime, const std::filesystem::path& file, std::string& error) = 0;
};

}  // namespace Engine
