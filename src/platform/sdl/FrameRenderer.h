#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/FrameDrawing.h"
#include "engine/ui/CanvasScaler.h"
#include "platform/sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_Color;

namespace Vexlar::Sdl {

class Fonts;
struct AxisQuad;

// Draws a FrameDrawing with one SDL renderer: sprites come from the procedural recipes, painted at
// the size they are shown and cached; texts are laid out by the fonts' metrics at canvas scale (so
// line breaks never depend on the window) and rendered at the output scale (so they stay sharp).
// Axis-aligned sprites are copied pixel for pixel, turned rectangles (skeleton parts, particles)
// are copied with a smooth rotation, and any other mesh (radial fills, free shapes) goes through
// SDL_RenderGeometry. With the software renderer the output is the same on every machine.
class FrameRenderer {
 public:
  FrameRenderer(SDL_Renderer* renderer, Fonts& fonts);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Black bars, the background inside `viewport`, then every command in order. `viewport` is in
  // output pixels (the renderer's output size).
  void Draw(const Engine::FrameDrawing& frame, const Engine::CanvasViewport& viewport);

 private:
  // (sprite name, width, height, pixels per canvas pixel in 1/64 steps)
  using SpriteKey = std::tuple<std::string, int, int, int>;
  // (text, font pixels, bold, wrap width in 1/8 canvas pixels or -1, horizontal alignment)
  using TextKey = std::tuple<std::string, int, bool, int, int>;
  // A sprite key and the tint baked in (ARGB).
  using TintKey = std::tuple<std::string, int, int, int, uint32_t>;

  void SetClip(const Engine::DrawCommand& command);
  // The output rectangle a command may draw in (x0, y0, x1, y1): the canvas, cut by its clip.
  SDL_Rect ClipRect(const Engine::DrawCommand& command) const;
  // The command's mesh in output pixels.
  std::vector<SDL_Vertex> OutputVertices(const Engine::DrawMesh& mesh) const;
  // Whether the command paints every pixel of the canvas with full opacity (so nothing drawn
  // before it shows).
  bool CoversCanvas(const Engine::DrawCommand& command);
  void DrawMesh(const Engine::DrawMesh& mesh);
  // A sprite copied along the axes, pixel for pixel.
  void DrawAxisSprite(const std::string& name, const AxisQuad& quad);
  void DrawText(const Engine::TextDraw& text);
  const TextureCache<SpriteKey>::Entry* Sprite(const std::string& name, int width, int height);
  // The sprite with `colour` multiplied in, once the same tint was drawn the frame before; null
  // until then.
  const TextureCache<TintKey>::Entry* TintedSprite(const std::string& name, int width, int height, SDL_Color colour);
  std::vector<uint32_t> Paint(const std::string& name, int width, int height);
  TextureCache<SpriteKey>::Entry MakeTexture(const std::vector<uint32_t>& argb, int width, int height);
  const TextureCache<TextKey>::Entry* TextTexture(const Engine::TextDraw& text, int fontPixels);

  SDL_Renderer* renderer_;
  Fonts& fonts_;
  Engine::CanvasViewport viewport_;
  // The clip last given to the renderer (x, y, w, h), to skip repeating it.
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } clip_;
  bool clipSet_ = false;
  bool clipEmpty_ = false;
  TextureCache<SpriteKey> sprites_;
  TextureCache<TextKey> texts_;
  TextureCache<TintKey> tinted_;
  std::set<TintKey> tintsLastFrame_, tintsThisFrame_;
  std::set<std::string> unknownSprites_;  // each is reported once
};

}  // namespace Vexlar::Sdl
