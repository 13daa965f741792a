/*
 * Runs the game in an SDL window: it turns SDL events into engine input, paces frames at 60 per
 * second and draws them. Each frame, PumpEvents first waits for the deadline that the last Present
 * set, then hands the polled events to Handle, which lets either the mouse or one finger be the
 * pointer at a time. Spare time in that wait goes to making sound clips that Attach listed. The
 * script commands push SDL events or resize the window through `current`, so scripted input takes
 * the same path as real input.
 */
#include "platform/sdl/WindowPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/GameSounds.h"
#include "engine/audio/SoundBank.h"
#include "engine/input/KeyInput.h"
#include "engine/input/PointerInput.h"
#include "engine/render/FrameDrawing.h"
#include "engine/script/Dump.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/Screenshot.h"
#ifdef VEXLAR_SDL_AUDIO
#include "platform/sdl/audio/SdlAudio.h"
#endif

namespace Vexlar::Sdl {

namespace {

constexpr int kStartWidth = static_cast<int>(Engine::RectTransform::kCanvasWidth);
constexpr int kStartHeight = static_cast<int>(Engine::RectTransform::kCanvasHeight);
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kMaxDelta = 0.1f;

// The one open window, for the script commands.
WindowPlatform* current = nullptr;

// Measured in the renderer's output pixels, which can outnumber the window's own units on a
// high-DPI display. Drawing and screenshots use this; pointer positions are fitted to the window
// size instead, in ToCanvas.
Engine::CanvasViewport OutputViewport(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  return Engine::FitCanvas(w, h);
}

// Accepts a text only if strtof reads it to its end and the value is finite: "12" gives 12, while
// "12px", "", "nan" and "1e99" (which overflows to infinity) give nothing.
std::optional<float> Number(const std::string& text) {
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

// When Start fails, its reason is in `error` and the partly built platform is destroyed on return;
// the destructor therefore has to cope with members that were never set.
std::unique_ptr<Engine::Platform> WindowPlatform::Open(std::string& error) {
  std::unique_ptr<WindowPlatform> platform(new WindowPlatform());
  if (!platform->Start(error)) return nullptr;
  return platform;
}

bool WindowPlatform::Start(std::string& error) {
  // A touch must not also arrive as a synthetic touch from the mouse.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL reads this hint when a texture is created, so it has to be set before the first one is
  // made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  window_ = SDL_CreateWindow("Vexlar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStartWidth, kStartHeight,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  // A quarter of the 540 x 960 canvas: 135 x 240.
  SDL_SetWindowMinimumSize(window_, kStartWidth / 4, kStartHeight / 4);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  // Without a usable accelerated driver the game still runs, drawn by the software renderer.
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr) rendererName_ = info.name;
  IMG_Init(IMG_INIT_PNG);
  fonts_ = std::make_unique<Fonts>();
  // Missing fonts do not stop the start: the failure is printed and the game runs without texts.
  if (fonts_->Loaded()) {
    Engine::TextMetrics::Install(fonts_.get());
  } else {
    std::cerr << "vexlar: " << fonts_->error() << "; texts are not drawn\n";
  }
  frames_ = std::make_unique<FrameRenderer>(renderer_, *fonts_);
  current = this;
  RegisterScriptCommands();
  // The section holds `this` and reads the window anew at each dump, so the destructor must
  // unregister it. Its viewport is in window units, the same space as pointer events, not in
  // output pixels.
  Engine::Dump::RegisterSection("window", [this](nlohmann::json& member) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Engine::CanvasViewport vp = Engine::FitCanvas(w, h);
    Engine::Vec2 press = Engine::Runtime::Current().input().lastPressPosition();
    member = {{"renderer", rendererName_},
              {"size", {w, h}},
              {"viewport", {vp.x, vp.y, vp.width, vp.height}},
              {"lastPress", {Engine::Dump::FloatValue(press.x), Engine::Dump::FloatValue(press.y)}},
              {"pointerEvents", {{"press", queued_[0]}, {"move", queued_[1]}, {"release", queued_[2]}}},
              {"keyPresses", keysQueued_}};
  });
  return true;
}

WindowPlatform::~WindowPlatform() {
  // `current` is set late in Start, just before the section is registered, so a platform that
  // failed earlier skips this and leaves another window's registration alone.
  if (current == this) {
    current = nullptr;
    Engine::Dump::UnregisterSection("window");
  }
  // fonts_ is still null if Start failed before making it. The metrics must be uninstalled while
  // the fonts exist, or the engine would keep a dangling pointer.
  if (fonts_ != nullptr && fonts_->Loaded()) Engine::TextMetrics::Install(nullptr);
  // Users go before what they use: the FrameRenderer destroys its cached textures while their
  // renderer still lives, and the renderer goes before its window.
  frames_.reset();
  fonts_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string WindowPlatform::Name() const { return "window (" + rendererName_ + ")"; }

// SDL gives mouse positions in window units, so the canvas is fitted to the window size here;
// using the output size would shift every press on a high-DPI display.
Engine::Vec2 WindowPlatform::ToCanvas(float windowX, float windowY) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Engine::WindowToCanvas(Engine::FitCanvas(w, h), {windowX, windowY});
}

// `kind` is both the PointerEvent kind and the index into queued_, so the counts reported as
// press, move and release rely on the values 0, 1 and 2. The raw window point is kept for the
// release that a focus loss makes up.
void WindowPlatform::QueuePointer(Engine::Runtime& runtime, int kind, float windowX, float windowY) {
  lastWindowPoint_ = {windowX, windowY};
  runtime.input().Queue({static_cast<Engine::PointerEvent::Kind>(kind), ToCanvas(windowX, windowY)});
  ++queued_[kind];
}

// holder_ says who owns the pointer. A press is taken only when it is None, and a release only
// from the owner, so the engine gets presses and releases in pairs even when mouse and fingers
// overlap.
void WindowPlatform::Handle(const SDL_Event& event, Engine::Runtime& runtime) {
  using Kind = Engine::PointerEvent::Kind;
  const int press = static_cast<int>(Kind::Press), move = static_cast<int>(Kind::Move),
            release = static_cast<int>(Kind::Release);
  switch (event.type) {
    case SDL_QUIT:
      runtime.RequestQuit(0);
      break;
    case SDL_WINDOWEVENT:
      // SDL itself follows the closing of the last window with SDL_QUIT, but the window-close
      // command pushes only this event, so both have to ask for the quit.
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) runtime.RequestQuit(0);
      // A press must not stay down when the window loses the pointer for good.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && holder_ != Holder::None) {
        // The event has no position, so the last known point is used. With the holder cleared, the
        // real button or finger release that may come later is ignored instead of counting twice.
        QueuePointer(runtime, release, lastWindowPoint_.x, lastWindowPoint_.y);
        holder_ = Holder::None;
      }
      break;
    case SDL_KEYDOWN: {
      // A held key repeats; one press is one back.
      if (event.key.repeat != 0) break;
      const SDL_Keycode key = event.key.keysym.sym;
      // Other keys are dropped here and do not count in keysQueued_.
      if (key != SDLK_ESCAPE && key != SDLK_AC_BACK) break;
      runtime.keys().Queue(key == SDLK_ESCAPE ? Engine::Key::Escape : Engine::Key::AcBack);
      ++keysQueued_;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      // Touches come as finger events; SDL's mouse copies of them are skipped.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (holder_ != Holder::None) break;
      holder_ = Holder::Mouse;
      QueuePointer(runtime, press, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      break;
    case SDL_MOUSEMOTION:
      // Moves pass with no button down too, so the engine sees hovering; only a finger holding the
      // pointer shuts the mouse out.
      if (event.motion.which == SDL_TOUCH_MOUSEID || holder_ == Holder::Finger) break;
      QueuePointer(runtime, move, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // Drops a release whose press was not taken, such as one made while a finger held the
      // pointer or one already released by a focus loss.
      if (holder_ != Holder::Mouse) break;
      holder_ = Holder::None;
      QueuePointer(runtime, release, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // One finger is the pointer; others are ignored until it lifts.
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      // Finger positions come as fractions of the window: 0.5 across a window 540 wide is 270, the
      // unit QueuePointer expects.
      float x = event.tfinger.x * static_cast<float>(w), y = event.tfinger.y * static_cast<float>(h);
      if (event.type == SDL_FINGERDOWN) {
        if (holder_ != Holder::None) break;
        holder_ = Holder::Finger;
        finger_ = event.tfinger.fingerId;
        QueuePointer(runtime, press, x, y);
      } else if (holder_ == Holder::Finger && event.tfinger.fingerId == finger_) {
        // Clearing the holder first is harmless, as the kind queued below depends on the event
        // type alone.
        if (event.type == SDL_FINGERUP) holder_ = Holder::None;
        QueuePointer(runtime, event.type == SDL_FINGERUP ? release : move, x, y);
      }
      break;
    }
    default:
      break;
  }
}

void WindowPlatform::Attach(Engine::Runtime& runtime) {
#ifdef VEXLAR_SDL_AUDIO
  // Synthesising every clip takes about a third of a second, so it is done in the spare time of
  // the first frames instead of before the first one; a clip asked for sooner is made when asked.
  // A music loop alone takes tens of ms, more than a frame has to spare: those are made on worker
  // threads and start playing when they are ready.
  InstallSdlAudio(runtime, false);
  Engine::SoundBank& bank = runtime.audio().bank();
  // Only names with the music prefix go to the workers; the other clips are left for WaitForFrame.
  for (const std::string& name : bank.Names()) {
    if (name.starts_with(Engine::Sounds::kMusicPrefix)) bank.BuildInBackground(name);
  }
  // WaitForFrame uses this pointer on later frames, so the bank has to stay alive as long as
  // events are pumped.
  clipBank_ = &bank;
  pendingClips_ = clipBank_->Names();
  nextClip_ = 0;
#else
  (void)runtime;
#endif
}

void WindowPlatform::PumpEvents(Engine::Runtime& runtime) {
  WaitForFrame();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event, runtime);
}

float WindowPlatform::NextFrameDelta() {
  uint64_t now = SDL_GetPerformanceCounter();
  double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  // The first call has no earlier frame to measure from and reports exactly one period.
  float delta = lastFrame_ == 0 ? static_cast<float>(kFrameSeconds)
                                : static_cast<float>(static_cast<double>(now - lastFrame_) / frequency);
  lastFrame_ = now;
  // After a 2 s stall the game advances by 0.1 s only. lastFrame_ already holds the real time, so
  // the rest is dropped, not caught up later.
  return std::clamp(delta, 0.0f, kMaxDelta);
}

// Does not present, so that Screenshot can read the result back from the renderer.
void WindowPlatform::Draw() { frames_->Draw(Engine::CollectFrameDrawing(), OutputViewport(renderer_)); }

void WindowPlatform::Present(Engine::Runtime&) {
  Draw();
  SDL_RenderPresent(renderer_);
  // The next frame is due one period after this one; after a long stall start counting again
  // rather than rushing.
  uint64_t period = static_cast<uint64_t>(static_cast<double>(SDL_GetPerformanceFrequency()) * kFrameSeconds);
  uint64_t now = SDL_GetPerformanceCounter();
  // Counting from the old deadline rather than from now keeps small delays from adding up. With a
  // period of 16666 ticks, a deadline of 100000 and now at 110000, the next is 116666, not 126666.
  nextDeadline_ = nextDeadline_ == 0 ? now + period : nextDeadline_ + period;
  // Continuing that example with now at 140000: 116666 + 16666 = 133332 is already past, so the
  // deadline becomes 156666. At 130000 it would stay, and the next frame would simply not wait.
  if (nextDeadline_ + period < now) nextDeadline_ = now + period;
}

void WindowPlatform::WaitForFrame() {
  // Sleeping, never spinning: idle, the game costs its frames' work and no more. The wait comes
  // before the events are read, so the frame sees the freshest input, and the first frame is on
  // screen as soon as it is drawn.
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  uint64_t now = SDL_GetPerformanceCounter();
  // Clips not made yet take the spare time first, one at a time while a few ms remain (a clip
  // takes a few ms; the music a few tens, once).
  constexpr uint64_t kClipSpareMs = 4;
  // The deadline is compared with now before subtracting, since the unsigned difference would wrap
  // once it has passed. At 1000000 ticks per second, 4000 ticks left are 4 ms and allow another
  // clip; 3999 round down to 3 and end the loop.
  while (clipBank_ != nullptr && nextClip_ < pendingClips_.size() && nextDeadline_ > now &&
         (nextDeadline_ - now) * 1000 / frequency >= kClipSpareMs) {
    // One still being made on a worker is not waited for here.
    const std::string& name = pendingClips_[nextClip_++];
    // Get is called only to have the clip made; its result is not needed. nextClip_ has already
    // moved on, so a name skipped here is not tried again.
    if (clipBank_->Ready(name)) clipBank_->Get(name);
    // Making a clip uses up part of the wait, so both the loop test and the sleep below need a
    // fresh time.
    now = SDL_GetPerformanceCounter();
  }
  // Also the way out before the first Present, while the deadline is still 0.
  if (nextDeadline_ <= now) return;
  // Rounds down to whole milliseconds: 16666 ticks at 1000000 per second sleep 16 ms, and a
  // remainder below 1 ms is not waited for.
  auto ms = static_cast<Uint32>((nextDeadline_ - now) * 1000 / frequency);
  if (ms > 0) SDL_Delay(ms);
}

bool WindowPlatform::Screenshot(Engine::Runtime&, const std::filesystem::path& file, std::string& error) {
  // Draws the frame again, because the back buffer's content is undefined once it has been
  // presented.
  Draw();
  Engine::CanvasViewport vp = OutputViewport(renderer_);
  // Only the viewport is read, so the black bars stay out of the PNG. Its size follows the window,
  // unlike the headless platform's fixed one.
  return SaveRendererPng(renderer_, static_cast<int>(vp.x), static_cast<int>(vp.y), static_cast<int>(vp.width),
                         static_cast<int>(vp.height), file, error);
}

void WindowPlatform::RegisterScriptCommands() {
  using Engine::ScriptRunner;
  using Engine::ScriptStep;
  // The commands stay registered after a window closes. Their functions capture nothing and look
  // up `current` when run, so a later window can use them as they are; this one name stands for
  // the whole group.
  if (ScriptRunner::HasCommand("window-size")) return;
  ScriptRunner::RegisterCommand(
      "window-size",
      {[](const std::vector<std::string>& args) -> std::optional<std::string> {
         // The function below dereferences Number without testing it, so it depends on this check
         // having passed. Sizes are cut to whole pixels there (540.9 becomes 540), and the minimum
         // of 1 keeps 0.5 from becoming 0.
         if (args.size() != 2 || !Number(args[0]) || !Number(args[1]) || *Number(args[0]) < 1 || *Number(args[1]) < 1)
           return "usage: window-size WIDTH HEIGHT (window pixels)";
         return std::nullopt;
       },
       [](Engine::ScriptHost&, const std::vector<std::string>& args) {
         if (current == nullptr) return ScriptStep::Error("window-size needs the game window (run without --headless)");
         SDL_SetWindowSize(current->window_, static_cast<int>(*Number(args[0])), static_cast<int>(*Number(args[1])));
         return ScriptStep::Next();
       }});
  ScriptRunner::RegisterCommand(
      "window-key",
      {[](const std::vector<std::string>& args) -> std::optional<std::string> {
         bool known = !args.empty() && args.size() <= 2 && (args[0] == "escape" || args[0] == "back") &&
                      (args.size() == 1 || args[1] == "repeat");
         if (!known) return "usage: window-key escape|back [repeat]";
         return std::nullopt;
       },
       [](Engine::ScriptHost&, const std::vector<std::string>& args) {
         if (current == nullptr) return ScriptStep::Error("window-key needs the game window (run without --headless)");
         SDL_Event key{};
         key.type = SDL_KEYDOWN;
         key.key.windowID = SDL_GetWindowID(current->window_);
         key.key.state = SDL_PRESSED;
         // With "repeat" the event looks like a held key, which Handle ignores, so a script can
         // check that no second back is queued.
         key.key.repeat = args.size() == 2 ? 1 : 0;
         key.key.keysym.sym = args[0] == "escape" ? SDLK_ESCAPE : SDLK_AC_BACK;
         key.key.keysym.scancode = args[0] == "escape" ? SDL_SCANCODE_ESCAPE : SDL_SCANCODE_AC_BACK;
         SDL_PushEvent(&key);
         return ScriptStep::Next();
       }});
  ScriptRunner::RegisterCommand(
      "window-close",
      {[](const std::vector<std::string>& args) -> std::optional<std::string> {
         if (!args.empty()) return "usage: window-close";
         return std::nullopt;
       },
       [](Engine::ScriptHost&, const std::vector<std::string>&) {
         if (current == nullptr) return ScriptStep::Error("window-close needs the game window (run without --headless)");
         // As the window manager's close button: the event, then the frames until the game quits.
         SDL_Event close{};
         close.type = SDL_WINDOWEVENT;
         close.window.event = SDL_WINDOWEVENT_CLOSE;
         // Pushed events wait in SDL's queue and take effect when PumpEvents next polls.
         close.window.windowID = SDL_GetWindowID(current->window_);
         SDL_PushEvent(&close);
         return ScriptStep::Next();
       }});
  ScriptRunner::RegisterCommand(
      "window-pointer",
      {[](const std::vector<std::string>& args) -> std::optional<std::string> {
         static const char* kinds[] = {"mouse-down", "mouse-move", "mouse-up", "touch-down", "touch-move", "touch-up"};
         bool known = args.size() == 3 && std::find_if(std::begin(kinds), std::end(kinds), [&](const char* k) {
                                            return args[0] == k;
                                          }) != std::end(kinds);
         if (!known || !Number(args[1]) || !Number(args[2]))
           return "usage: window-pointer mouse-down|mouse-move|mouse-up|touch-down|touch-move|touch-up X Y (window pixels)";
         return std::nullopt;
       },
       [](Engine::ScriptHost&, const std::vector<std::string>& args) {
         if (current == nullptr) return ScriptStep::Error("window-pointer needs the game window (run without --headless)");
         float x = *Number(args[1]), y = *Number(args[2]);
         Uint32 windowId = SDL_GetWindowID(current->window_);
         const std::string& kind = args[0];
         // Both prefixes are six characters long, which is why one substr(6) serves either kind:
         // "touch-up" leaves "up".
         bool touch = kind.rfind("touch-", 0) == 0;
         std::string what = kind.substr(6);  // after "mouse-" or "touch-"
         // As SDL delivers a touch: the finger event, then its mouse copy marked as touch.
         if (touch) {
           int w = 0, h = 0;
           SDL_GetWindowSize(current->window_, &w, &h);
           SDL_Event finger{};
           finger.type = what == "down" ? SDL_FINGERDOWN : what == "up" ? SDL_FINGERUP : SDL_FINGERMOTION;
           finger.tfinger.touchId = 1;
           // A fixed id lets the down, move and up of separate commands count as the same finger,
           // as Handle compares it with the one that pressed.
           finger.tfinger.fingerId = 7;
           // The inverse of what Handle does: 270 in a window 540 wide is sent as 0.5 and comes
           // back as 270.
           finger.tfinger.x = x / static_cast<float>(w);
           finger.tfinger.y = y / static_cast<float>(h);
           finger.tfinger.windowID = windowId;
           SDL_PushEvent(&finger);
         }
         SDL_Event mouse{};
         if (what == "move") {
           mouse.type = SDL_MOUSEMOTION;
           mouse.motion.windowID = windowId;
           // The touch id makes Handle skip this copy, so one scripted touch queues one pointer
           // event; 0 passes as an ordinary mouse.
           mouse.motion.which = touch ? SDL_TOUCH_MOUSEID : 0;
           mouse.motion.state = SDL_BUTTON_LMASK;
           mouse.motion.x = static_cast<Sint32>(x);
           mouse.motion.y = static_cast<Sint32>(y);
         } else {
           mouse.type = what == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
           mouse.button.windowID = windowId;
           mouse.button.which = touch ? SDL_TOUCH_MOUSEID : 0;
           mouse.button.button = SDL_BUTTON_LEFT;
           mouse.button.state = what == "down" ? SDL_PRESSED : SDL_RELEASED;
           mouse.button.clicks = 1;
           mouse.button.x = static_cast<Sint32>(x);
           mouse.button.y = static_cast<Sint32>(y);
         }
         SDL_PushEvent(&mouse);
         return ScriptStep::Next();
       }});
}

}  // namespace Vexlar::Sdl
