#include "platform/sdl/FrameRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/art/Recipes.h"

namespace Vexlar::Sdl {

namespace {

using Engine::Vec2;

// About 200 MB of sprites and 64 MB of text at most; a frame uses far less.
constexpr int64_t kSpritePixels = 48 << 20;
constexpr int64_t kTextPixels = 16 << 20;
// Steadily tinted sprites (about 48 MB; a breathing glow keeps one per size it passes through).
constexpr int64_t kTintedPixels = 12 << 20;
// Larger sprites are painted at this size and stretched (a background on a 4K screen).
constexpr int kMaxTexture = 4096;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Engine::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

bool SameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

int Round(float v) { return static_cast<int>(std::lround(v)); }

// The screen length of the sprite's whole width and height: the linear map from uv to screen
// of the first triangle that spans some uv area.
bool UvAxes(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices, Vec2& perU, Vec2& perV) {
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const SDL_Vertex& a = v[static_cast<size_t>(indices[t])];
    const SDL_Vertex& b = v[static_cast<size_t>(indices[t + 1])];
    const SDL_Vertex& c = v[static_cast<size_t>(indices[t + 2])];
    Vec2 d1{b.position.x - a.position.x, b.position.y - a.position.y};
    Vec2 d2{c.position.x - a.position.x, c.position.y - a.position.y};
    Vec2 e1{b.tex_coord.x - a.tex_coord.x, b.tex_coord.y - a.tex_coord.y};
    Vec2 e2{c.tex_coord.x - a.tex_coord.x, c.tex_coord.y - a.tex_coord.y};
    float det = e1.x * e2.y - e2.x * e1.y;
    if (std::fabs(det) < 1e-9f) continue;
    perU = (d1 * e2.y - d2 * e1.y) * (1 / det);
    perV = (d2 * e1.x - d1 * e2.x) * (1 / det);
    return true;
  }
  return false;
}

// Sizes for sprites that are not copied pixel for pixel: exact when small, else in steps of about
// 9 %, so a part that keeps changing size (a breathing boss) reuses a few textures.
int Quantize(float length) {
  if (!(length > 0)) return 1;
  if (length <= 16) return std::clamp(static_cast<int>(std::ceil(length)), 1, kMaxTexture);
  float step = std::round(std::log2(length) * 8) / 8;
  return std::clamp(Round(std::exp2(step)), 1, kMaxTexture);
}

}  // namespace

// A quad with straight edges along the axes, one colour, and uv that follow x and y alone: it can
// be copied with SDL_RenderCopy. Reports its box and the uv at its edges.
struct AxisQuad {
  float x0, y0, x1, y1;  // output pixels, x0 < x1, y0 < y1
  float u0, u1, v0, v1;  // uv at x0, x1, y0, y1
  SDL_Color colour;
};

namespace {

bool AsAxisQuad(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices, AxisQuad& q) {
  if (v.size() != 4 || indices.size() != 6) return false;
  constexpr float kEps = 0.01f;
  q.x0 = q.x1 = v[0].position.x;
  q.y0 = q.y1 = v[0].position.y;
  for (const SDL_Vertex& p : v) {
    q.x0 = std::min(q.x0, p.position.x);
    q.x1 = std::max(q.x1, p.position.x);
    q.y0 = std::min(q.y0, p.position.y);
    q.y1 = std::max(q.y1, p.position.y);
  }
  if (q.x1 - q.x0 < kEps || q.y1 - q.y0 < kEps) return false;
  bool seen[4] = {false, false, false, false};
  for (const SDL_Vertex& p : v) {
    bool left = std::fabs(p.position.x - q.x0) < kEps, right = std::fabs(p.position.x - q.x1) < kEps;
    bool top = std::fabs(p.position.y - q.y0) < kEps, bottom = std::fabs(p.position.y - q.y1) < kEps;
    if ((!left && !right) || (!top && !bottom)) return false;
    if (!SameColour(p.color, v[0].color)) return false;
    int corner = (right ? 1 : 0) + (bottom ? 2 : 0);
    float& u = right ? q.u1 : q.u0;
    float& w = bottom ? q.v1 : q.v0;
    if (seen[corner]) return false;
    // uv must depend on x alone and y alone: compare with the corners already seen.
    for (int other = 0; other < 4; ++other) {
      if (!seen[other]) continue;
      if ((other & 1) == (corner & 1) && std::fabs(u - p.tex_coord.x) > 1e-4f) return false;
      if ((other & 2) == (corner & 2) && std::fabs(w - p.tex_coord.y) > 1e-4f) return false;
    }
    u = p.tex_coord.x;
    w = p.tex_coord.y;
    seen[corner] = true;
  }
  q.colour = v[0].color;
  return seen[0] && seen[1] && seen[2] && seen[3];
}

// How an axis quad of a sprite is copied: the texture is the whole sprite at the size its uv span
// implies, so the part shown is copied without scaling (only a sprite beyond the size limit is
// stretched).
struct AxisCopy {
  int textureW = 0, textureH = 0;
  SDL_Rect src{}, dst{};
  int flip = SDL_FLIP_NONE;
};

bool PlanAxisCopy(const AxisQuad& quad, AxisCopy& copy) {
  int x0 = Round(quad.x0), y0 = Round(quad.y0), x1 = Round(quad.x1), y1 = Round(quad.y1);
  if (x1 <= x0 || y1 <= y0) return false;
  float du = quad.u1 - quad.u0, dv = quad.v1 - quad.v0;
  if (std::fabs(du) < 1e-6f || std::fabs(dv) < 1e-6f) return false;
  int spanW = Round((quad.x1 - quad.x0) / std::fabs(du)), spanH = Round((quad.y1 - quad.y0) / std::fabs(dv));
  int fullW = std::clamp(spanW, 1, kMaxTexture), fullH = std::clamp(spanH, 1, kMaxTexture);
  auto part = [](float from, float to, int size, int exact, bool scaled) {
    int start = std::clamp(Round(std::min(from, to) * size), 0, size - 1);
    int length = scaled ? Round(std::fabs(to - from) * size) : exact;
    return std::pair{start, std::clamp(length, 1, size - start)};
  };
  auto [sx, sw] = part(quad.u0, quad.u1, fullW, x1 - x0, fullW != spanW);
  auto [sy, sh] = part(quad.v0, quad.v1, fullH, y1 - y0, fullH != spanH);
  copy.textureW = fullW;
  copy.textureH = fullH;
  copy.src = {sx, sy, sw, sh};
  copy.dst = {x0, y0, fullW != spanW ? x1 - x0 : sw, fullH != spanH ? y1 - y0 : sh};
  copy.flip = (du < 0 ? SDL_FLIP_HORIZONTAL : 0) | (dv < 0 ? SDL_FLIP_VERTICAL : 0);
  if (du < 0) copy.dst.x = x1 - copy.dst.w;
  if (dv < 0) copy.dst.y = y1 - copy.dst.h;
  return true;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
         outer.y + outer.h >= inner.y + inner.h;
}

// A turned rectangle (a quad built corner by corner in order, right angles, one colour, uv along
// its edges), such as a skeleton part or a spinning particle: SDL_RenderCopyEx draws it with a
// smooth rotation, where SDL_RenderGeometry samples the nearest texel and leaves jagged edges.
struct TurnedQuad {
  Vec2 centre;
  float width, height, degrees;
  float u0, u1, v0, v1;  // uv along the first edge (u) and the second (v)
  bool mirrored;         // the second edge runs counter-clockwise from the first
  SDL_Color colour;
};

bool AsTurnedQuad(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices, TurnedQuad& q) {
  if (v.size() != 4 || indices != std::vector<int>{0, 1, 2, 0, 2, 3}) return false;
  auto at = [&](int i) { return Vec2{v[static_cast<size_t>(i)].position.x, v[static_cast<size_t>(i)].position.y}; };
  Vec2 e1 = at(1) - at(0), e2 = at(3) - at(0);
  float l1 = std::sqrt(e1.x * e1.x + e1.y * e1.y), l2 = std::sqrt(e2.x * e2.x + e2.y * e2.y);
  if (l1 < 0.5f || l2 < 0.5f) return false;
  Vec2 opposite = at(0) + e1 + e2 - at(2);
  if (std::fabs(opposite.x) > 0.05f || std::fabs(opposite.y) > 0.05f) return false;
  if (std::fabs(e1.x * e2.x + e1.y * e2.y) > 1e-3f * l1 * l2) return false;
  for (const SDL_Vertex& p : v) {
    if (!SameColour(p.color, v[0].color)) return false;
  }
  const SDL_FPoint &t0 = v[0].tex_coord, &t1 = v[1].tex_coord, &t2 = v[2].tex_coord, &t3 = v[3].tex_coord;
  constexpr float kEps = 1e-4f;
  if (std::fabs(t1.y - t0.y) > kEps || std::fabs(t3.x - t0.x) > kEps || std::fabs(t2.x - t1.x) > kEps ||
      std::fabs(t2.y - t3.y) > kEps || std::fabs(t1.x - t0.x) < 1e-6f || std::fabs(t3.y - t0.y) < 1e-6f)
    return false;
  q.centre = (at(0) + at(2)) * 0.5f;
  q.width = l1;
  q.height = l2;
  q.degrees = std::atan2(e1.y, e1.x) * 180 / 3.14159265358979f;
  q.u0 = t0.x;
  q.u1 = t1.x;
  q.v0 = t0.y;
  q.v1 = t3.y;
  q.mirrored = e1.x * e2.y - e1.y * e2.x < 0;
  q.colour = v[0].color;
  return true;
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, Fonts& fonts)
    : renderer_(renderer),
      fonts_(fonts),
      sprites_(kSpritePixels, 4096, SDL_DestroyTexture),
      texts_(kTextPixels, 2048, SDL_DestroyTexture),
      tinted_(kTintedPixels, 1024, SDL_DestroyTexture) {}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::Draw(const Engine::FrameDrawing& frame, const Engine::CanvasViewport& viewport) {
  viewport_ = viewport;
  tintsLastFrame_.swap(tintsThisFrame_);
  tintsThisFrame_.clear();
  // Everything under the last command that paints the whole canvas opaquely never shows (a
  // screen's full background over the world): drawing starts there. Software drawing pays for
  // every pixel, so this saves whole screens of blending.
  size_t first = frame.commands.size();
  while (first > 0 && !CoversCanvas(frame.commands[first - 1])) --first;
  if (first > 0) --first;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (first == 0) {
    SDL_Color bg = ToSdl(frame.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_Rect area{Round(viewport.x), Round(viewport.y), Round(viewport.width), Round(viewport.height)};
    SDL_RenderFillRect(renderer_, &area);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (size_t i = first; i < frame.commands.size(); ++i) {
    const Engine::DrawCommand& command = frame.commands[i];
    SetClip(command);
    if (clipEmpty_) continue;
    if (command.kind == Engine::DrawCommand::Kind::Text) {
      DrawText(command.text);
    } else {
      DrawMesh(command.mesh);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipSet_ = false;
}

SDL_Rect FrameRenderer::ClipRect(const Engine::DrawCommand& command) const {
  const Engine::CanvasViewport& vp = viewport_;
  Engine::Rect r{vp.x, vp.y, vp.width, vp.height};
  if (command.clipped) {
    Engine::Rect c{vp.x + command.clip.x * vp.scale, vp.y + command.clip.y * vp.scale, command.clip.w * vp.scale,
                   command.clip.h * vp.scale};
    r = Engine::Intersect(r, c);
  }
  int x0 = Round(r.x), y0 = Round(r.y), x1 = Round(r.x + r.w), y1 = Round(r.y + r.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

void FrameRenderer::SetClip(const Engine::DrawCommand& command) {
  SDL_Rect clip = ClipRect(command);
  clipEmpty_ = clip.w <= 0 || clip.h <= 0;
  if (clipEmpty_) return;
  if (clipSet_ && clip.x == clip_.x && clip.y == clip_.y && clip.w == clip_.w && clip.h == clip_.h) return;
  SDL_RenderSetClipRect(renderer_, &clip);
  clip_ = {clip.x, clip.y, clip.w, clip.h};
  clipSet_ = true;
}

const TextureCache<FrameRenderer::SpriteKey>::Entry* FrameRenderer::Sprite(const std::string& name, int width,
                                                                           int height) {
  width = std::clamp(width, 1, kMaxTexture);
  height = std::clamp(height, 1, kMaxTexture);
  SpriteKey key{name, width, height, Round(viewport_.scale * 64)};
  if (const auto* hit = sprites_.Find(key)) return hit;
  std::vector<uint32_t> argb = Paint(name, width, height);
  return sprites_.Add(key, MakeTexture(argb, width, height));
}

std::vector<uint32_t> FrameRenderer::Paint(const std::string& name, int width, int height) {
  std::vector<uint32_t> argb;
  if (!Art::PaintSprite(name, width, height, viewport_.scale, argb) && unknownSprites_.insert(name).second) {
    Engine::Log::Warning("no sprite named \"" + name + "\"; drawing a checker");
  }
  return argb;
}

TextureCache<FrameRenderer::SpriteKey>::Entry FrameRenderer::MakeTexture(const std::vector<uint32_t>& argb, int width,
                                                                         int height) {
  // SDL only reads the pixels while it copies them into the texture.
  auto* pixels = const_cast<uint32_t*>(argb.data());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* texture = surface != nullptr ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (surface != nullptr) SDL_FreeSurface(surface);
  if (texture != nullptr) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  bool opaque = std::all_of(argb.begin(), argb.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
  return {texture, width, height, opaque && !argb.empty()};
}

const TextureCache<FrameRenderer::TintKey>::Entry* FrameRenderer::TintedSprite(const std::string& name, int width,
                                                                               int height, SDL_Color colour) {
  uint32_t packed = (uint32_t{colour.a} << 24) | (uint32_t{colour.r} << 16) | (uint32_t{colour.g} << 8) | colour.b;
  TintKey key{name, width, height, Round(viewport_.scale * 64), packed};
  tintsThisFrame_.insert(key);
  if (const auto* hit = tinted_.Find(key)) return hit;
  // Only a tint that stays (a halo's colour) is worth a texture; one that changes every frame (a
  // fade) is modulated as it is drawn.
  if (tintsLastFrame_.count(key) == 0) return nullptr;
  std::vector<uint32_t> argb = Paint(name, width, height);
  // The modulation the renderer would apply, once: each channel times the tint, over 255.
  for (uint32_t& p : argb) {
    uint32_t a = (p >> 24) * colour.a / 255, r = ((p >> 16) & 0xFF) * colour.r / 255;
    uint32_t g = ((p >> 8) & 0xFF) * colour.g / 255, b = (p & 0xFF) * colour.b / 255;
    p = (a << 24) | (r << 16) | (g << 8) | b;
  }
  // The plain sprite at this size was only a stand-in while the tint settled.
  sprites_.Erase({name, width, height, Round(viewport_.scale * 64)});
  return tinted_.Add(key, MakeTexture(argb, width, height));
}

std::vector<SDL_Vertex> FrameRenderer::OutputVertices(const Engine::DrawMesh& mesh) const {
  const Engine::CanvasViewport& vp = viewport_;
  std::vector<SDL_Vertex> v;
  v.reserve(mesh.vertices.size());
  for (const Engine::DrawVertex& d : mesh.vertices) {
    v.push_back({{vp.x + d.position.x * vp.scale, vp.y + d.position.y * vp.scale}, ToSdl(d.color), {d.uv.x, d.uv.y}});
  }
  return v;
}

bool FrameRenderer::CoversCanvas(const Engine::DrawCommand& command) {
  if (command.kind != Engine::DrawCommand::Kind::Mesh) return false;
  const Engine::DrawMesh& mesh = command.mesh;
  if (mesh.vertices.size() != 4 || mesh.indices.size() != 6) return false;
  // Cheap test first, in canvas pixels: most commands are far smaller than the canvas.
  float minX = mesh.vertices[0].position.x, maxX = minX, minY = mesh.vertices[0].position.y, maxY = minY;
  for (const Engine::DrawVertex& d : mesh.vertices) {
    minX = std::min(minX, d.position.x);
    maxX = std::max(maxX, d.position.x);
    minY = std::min(minY, d.position.y);
    maxY = std::max(maxY, d.position.y);
  }
  constexpr float kSlack = 1;
  if (minX > kSlack || minY > kSlack || maxX < Engine::RectTransform::kCanvasWidth - kSlack ||
      maxY < Engine::RectTransform::kCanvasHeight - kSlack)
    return false;
  const Engine::CanvasViewport& vp = viewport_;
  SDL_Rect canvas{Round(vp.x), Round(vp.y), 0, 0};
  canvas.w = Round(vp.x + vp.width) - canvas.x;
  canvas.h = Round(vp.y + vp.height) - canvas.y;
  if (canvas.w <= 0 || canvas.h <= 0 || !Contains(ClipRect(command), canvas)) return false;
  AxisQuad quad{};
  if (!AsAxisQuad(OutputVertices(mesh), mesh.indices, quad) || quad.colour.a != 255) return false;
  if (mesh.sprite.empty()) {
    int x0 = Round(quad.x0), y0 = Round(quad.y0);
    return Contains({x0, y0, Round(quad.x1) - x0, Round(quad.y1) - y0}, canvas);
  }
  AxisCopy copy;
  if (!PlanAxisCopy(quad, copy) || !Contains(copy.dst, canvas)) return false;
  const auto* sprite = Sprite(mesh.sprite, copy.textureW, copy.textureH);
  return sprite != nullptr && sprite->texture != nullptr && sprite->opaque;
}

void FrameRenderer::DrawMesh(const Engine::DrawMesh& mesh) {
  if (mesh.vertices.empty() || mesh.indices.size() < 3) return;
  std::vector<SDL_Vertex> v = OutputVertices(mesh);
  AxisQuad quad{};
  bool axis = AsAxisQuad(v, mesh.indices, quad);
  if (mesh.sprite.empty()) {
    if (axis) {
      int x0 = Round(quad.x0), y0 = Round(quad.y0), x1 = Round(quad.x1), y1 = Round(quad.y1);
      SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
      SDL_SetRenderDrawColor(renderer_, quad.colour.r, quad.colour.g, quad.colour.b, quad.colour.a);
      SDL_RenderFillRect(renderer_, &r);
    } else {
      SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), mesh.indices.data(),
                         static_cast<int>(mesh.indices.size()));
    }
    return;
  }
  if (axis) {
    DrawAxisSprite(mesh.sprite, quad);
    return;
  }
  TurnedQuad turned{};
  if (AsTurnedQuad(v, mesh.indices, turned)) {
    float du = turned.u1 - turned.u0, dv = turned.v1 - turned.v0;
    // A whole round sprite in a square looks the same unturned, and a turned copy costs several
    // times a straight one in software (a spinning halo, a particle's glow).
    constexpr float kWhole = 1e-3f;
    if (Art::IsRound(mesh.sprite) && std::fabs(turned.width - turned.height) < 0.5f &&
        std::fabs(std::fabs(du) - 1) < kWhole && std::fabs(std::fabs(dv) - 1) < kWhole &&
        std::min(turned.u0, turned.u1) > -kWhole && std::min(turned.v0, turned.v1) > -kWhole) {
      AxisQuad upright{turned.centre.x - turned.width / 2, turned.centre.y - turned.height / 2,
                       turned.centre.x + turned.width / 2, turned.centre.y + turned.height / 2,
                       0, 1, 0, 1, turned.colour};
      DrawAxisSprite(mesh.sprite, upright);
      return;
    }
    int texW = Quantize(turned.width / std::fabs(du)), texH = Quantize(turned.height / std::fabs(dv));
    const auto* sprite = Sprite(mesh.sprite, texW, texH);
    if (sprite == nullptr || sprite->texture == nullptr) return;
    SDL_Texture* texture = sprite->texture;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_Rect src{std::clamp(Round(std::min(turned.u0, turned.u1) * texW), 0, texW - 1),
                 std::clamp(Round(std::min(turned.v0, turned.v1) * texH), 0, texH - 1), 0, 0};
    src.w = std::clamp(Round(std::fabs(du) * texW), 1, texW - src.x);
    src.h = std::clamp(Round(std::fabs(dv) * texH), 1, texH - src.y);
    SDL_FRect dst{turned.centre.x - turned.width / 2, turned.centre.y - turned.height / 2, turned.width, turned.height};
    // Flips happen in the rectangle's own frame, before it turns.
    bool flipU = du < 0, flipV = (dv < 0) != turned.mirrored;
    int flip = (flipU ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, turned.colour.r, turned.colour.g, turned.colour.b);
    SDL_SetTextureAlphaMod(texture, turned.colour.a);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, turned.degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  Vec2 perU, perV;
  if (!UvAxes(v, mesh.indices, perU, perV)) return;
  float lu = std::sqrt(perU.x * perU.x + perU.y * perU.y), lv = std::sqrt(perV.x * perV.x + perV.y * perV.y);
  const auto* sprite = Sprite(mesh.sprite, Quantize(lu), Quantize(lv));
  if (sprite == nullptr || sprite->texture == nullptr) return;
  SDL_Texture* texture = sprite->texture;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), mesh.indices.data(),
                     static_cast<int>(mesh.indices.size()));
}

void FrameRenderer::DrawAxisSprite(const std::string& name, const AxisQuad& quad) {
  AxisCopy copy;
  if (!PlanAxisCopy(quad, copy)) return;
  const TextureEntry* sprite = nullptr;
  SDL_Color colour = quad.colour;
  // A steady tint is baked into a texture of its own (and then the plain sprite is not needed): a
  // modulated copy costs about four plain ones in software.
  if (!(colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255)) {
    sprite = TintedSprite(name, copy.textureW, copy.textureH, colour);
    if (sprite != nullptr && sprite->texture != nullptr) {
      colour = {255, 255, 255, 255};
    } else {
      sprite = nullptr;
    }
  }
  if (sprite == nullptr) sprite = Sprite(name, copy.textureW, copy.textureH);
  if (sprite == nullptr || sprite->texture == nullptr) return;
  SDL_Texture* texture = sprite->texture;
  // An opaque sprite at full alpha gives the same pixels copied straight as blended, and the
  // straight copy is several times cheaper in software.
  bool straight = sprite->opaque && colour.a == 255;
  SDL_SetTextureBlendMode(texture, straight ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(texture, colour.a);
  SDL_RenderCopyEx(renderer_, texture, &copy.src, &copy.dst, 0, nullptr, static_cast<SDL_RendererFlip>(copy.flip));
}

const TextureCache<FrameRenderer::TextKey>::Entry* FrameRenderer::TextTexture(const Engine::TextDraw& text,
                                                                               int fontPixels) {
  int column = static_cast<int>(text.alignment) % 3;
  TextKey key{text.text, fontPixels, text.bold, text.wrap ? Round(text.rect.w * 8) : -1, column};
  if (const auto* hit = texts_.Find(key)) return hit;
  // Lines are broken at canvas scale, so the window size never moves a line break.
  std::vector<std::string> lines = fonts_.BreakLines(text.text, text.pixelSize, text.bold, text.wrap ? text.rect.w : 0);
  TTF_Font* font = fonts_.Get(fontPixels, text.bold);
  if (font == nullptr) return nullptr;
  std::vector<SDL_Surface*> rendered;
  int width = 0;
  for (const std::string& line : lines) {
    SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255});
    if (s != nullptr && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      s = converted;
    }
    rendered.push_back(s);
    if (s != nullptr) width = std::max(width, s->w);
  }
  int skip = TTF_FontLineSkip(font);
  int height = skip * static_cast<int>(lines.size() > 0 ? lines.size() - 1 : 0) + TTF_FontHeight(font);
  SDL_Texture* texture = nullptr;
  if (width > 0 && height > 0) {
    // White glyphs merged by coverage (the lines may overlap by a pixel); the colour comes later
    // from the texture's colour modulation, so one texture serves every colour.
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block != nullptr) {
      for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(block->pixels) + y * block->pitch);
        std::fill(row, row + width, 0x00FFFFFFu);
      }
      for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (s == nullptr) continue;
        int ox = column == 0 ? 0 : column == 1 ? (width - s->w) / 2 : width - s->w;
        int oy = static_cast<int>(i) * skip;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h && oy + y < height; ++y) {
          const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
          auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(block->pixels) + (oy + y) * block->pitch);
          for (int x = 0; x < s->w; ++x) {
            uint32_t a = std::max(src[x] >> 24, dst[ox + x] >> 24);
            dst[ox + x] = (a << 24) | 0x00FFFFFFu;
          }
        }
        SDL_UnlockSurface(s);
      }
      texture = SDL_CreateTextureFromSurface(renderer_, block);
      SDL_FreeSurface(block);
    }
  }
  for (SDL_Surface* s : rendered) {
    if (s != nullptr) SDL_FreeSurface(s);
  }
  if (texture != nullptr) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  return texts_.Add(key, {texture, width, height});
}

void FrameRenderer::DrawText(const Engine::TextDraw& text) {
  if (!fonts_.Loaded()) return;
  const Engine::CanvasViewport& vp = viewport_;
  int fontPixels = FontPixels(text.pixelSize * vp.scale);
  const auto* entry = TextTexture(text, fontPixels);
  if (entry == nullptr || entry->texture == nullptr) return;
  float rx = vp.x + text.rect.x * vp.scale, ry = vp.y + text.rect.y * vp.scale;
  float rw = text.rect.w * vp.scale, rh = text.rect.h * vp.scale;
  int index = static_cast<int>(text.alignment);
  int column = index % 3, row = index / 3;
  float x = column == 0 ? rx : column == 1 ? rx + (rw - entry->width) / 2 : rx + rw - entry->width;
  float y = row == 0 ? ry : row == 1 ? ry + (rh - entry->height) / 2 : ry + rh - entry->height;
  SDL_Rect dst{static_cast<int>(std::floor(x + 0.5f)), static_cast<int>(std::floor(y + 0.5f)), entry->width, entry->height};
  SDL_Color c = ToSdl(text.color);
  SDL_SetTextureColorMod(entry->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(entry->texture, c.a);
  SDL_RenderCopy(renderer_, entry->texture, nullptr, &dst);
}

}  // namespace Vexlar::Sdl
