#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/ui/CanvasScaler.h"

namespace Engine {
class SoundBank;
}

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace Vexlar::Sdl {

class Fonts;
class FrameRenderer;

// The game window: 540 x 960 at start and resizable, the canvas letterboxed into it. Mouse and
// touch become the engine's pointer events (a touch also arrives from SDL as a mouse event, which
// is ignored, so nothing counts twice); Escape and a phone's back key become key presses (a held
// key's repeats are dropped); closing the window asks the game to quit. Frames are paced
// at 60 per second by sleeping before each frame (never spinning), and the delta is the real time
// since the last frame, at most 0.1 s. The renderer is accelerated when there is one, else
// software. The sound device (when the build has it) is opened on Attach and plays silent when
// there is none; the sound bank's clips are synthesised in the spare time of the first frames, the
// music loops on worker threads (each starts playing once it is made).
//
// A screenshot draws the current frame again into the back buffer and reads the canvas area back
// before anything is presented, so it shows exactly what the window shows, at the window's size.
//
// For tests under SDL's dummy video driver it adds script commands that go through the real
// event path, `window-size W H`, `window-pointer KIND X Y` (KIND: mouse-down, mouse-move,
// mouse-up, touch-down, touch-move, touch-up; X Y in window pixels), `window-key escape|back
// [repeat]` and `window-close`, and a "window" member of the dump (size, canvas viewport, pointer
// events and key presses queued so far).
class WindowPlatform : public Engine::Platform {
 public:
  static std::unique_ptr<Engine::Platform> Open(std::string& error);
  ~WindowPlatform() override;
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;

  std::string Name() const override;
  bool Windowed() const override { return true; }
  // Opens the sound device for the runtime's mixer (when the build has sound).
  void Attach(Engine::Runtime& runtime) override;
  void PumpEvents(Engine::Runtime& runtime) override;
  float NextFrameDelta() override;
  void Present(Engine::Runtime& runtime) override;
  bool Screenshot(Engine::Runtime& runtime, const std::filesystem::path& file, std::string& error) override;

 private:
  WindowPlatform() = default;
  bool Start(std::string& error);
  void Draw();
  // Sleeps until the next frame is due (set when a frame is presented).
  void WaitForFrame();
  // Window pixels to canvas pixels, by the window's current size.
  Engine::Vec2 ToCanvas(float windowX, float windowY) const;
  void Handle(const SDL_Event& event, Engine::Runtime& runtime);
  void QueuePointer(Engine::Runtime& runtime, int kind, float windowX, float windowY);
  static void RegisterScriptCommands();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<FrameRenderer> frames_;
  std::string rendererName_;
  // Pointer state: which source holds the press (none, the mouse, or one finger).
  enum class Holder { None, Mouse, Finger };
  Holder holder_ = Holder::None;
  int64_t finger_ = 0;
  Engine::Vec2 lastWindowPoint_;
  int queued_[3] = {0, 0, 0};  // press, move, release
  int keysQueued_ = 0;
  // Frame pacing, in performance-counter ticks.
  uint64_t lastFrame_ = 0;
  uint64_t nextDeadline_ = 0;
  // The runtime's sound bank and the clips still to synthesise in spare frame time.
  const Engine::SoundBank* clipBank_ = nullptr;
  std::vector<std::string> pendingClips_;
  size_t nextClip_ = 0;
};

}  // namespace Vexlar::Sdl
