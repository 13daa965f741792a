/*
 * Loads two font faces into memory and hands out SDL_ttf fonts by pixel size and weight from a
 * small cache. LineWidth and LineHeight measure with fonts from that same cache and fall back to
 * the base class's estimate when Get returns null.
 */
#include "platform/sdl/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/util/Log.h"

namespace Vexlar::Sdl {

namespace {

bool ReadFile(const char* path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file counts as unreadable.
  return !out.empty();
}

}  // namespace

// Rounds to the nearest pixel, but not below 1: 23.5 gives 24 and 0.3 gives 1.
int FontPixels(float pixelSize) { return std::max(1, static_cast<int>(std::lround(pixelSize))); }

Fonts::Fonts() {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return;
  }
  if (!ReadFile(kRegularPath, regular_) || !ReadFile(kBoldPath, bold_)) {
    error_ = std::string("cannot read the fonts ") + kRegularPath + " and " + kBoldPath + " (package fonts-dejavu-core)";
    return;
  }
  loaded_ = true;
}

Fonts::~Fonts() {
  // Open fonts read from regular_ and bold_, so they are closed while those buffers still exist.
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  open_.clear();
}

TTF_Font* Fonts::Get(int pixelSize, bool bold) {
  if (!loaded_) return nullptr;
  std::pair<int, bool> key{std::max(1, pixelSize), bold};
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (it->first == key) {
      open_.splice(open_.end(), open_, it);
      return open_.back().second;
    }
  }
  const std::vector<uint8_t>& face = bold ? bold_ : regular_;
  // The stream does not copy the bytes, so the face buffers must stay unchanged while the font is
  // open. The 1 passed below hands the stream to SDL_ttf to free.
  SDL_RWops* rw = SDL_RWFromConstMem(face.data(), static_cast<int>(face.size()));
  TTF_Font* font = TTF_OpenFontRW(rw, 1, key.first);
  if (font == nullptr) {
    Engine::Log::Warning(std::string("cannot open the font at ") + std::to_string(key.first) + " px: " + TTF_GetError());
    return nullptr;
  }
  // Evicting after a successful open keeps the cache intact on failure. A later Get may close a
  // font returned earlier, so the pointer is not for keeping.
  if (open_.size() >= kOpenLimit) {
    TTF_CloseFont(open_.front().second);
    open_.pop_front();
  }
  open_.emplace_back(key, font);
  return font;
}

float Fonts::LineWidth(std::string_view line, float pixelSize, bool bold) const {
  // Measuring opens fonts like drawing does; the cache is not part of what a caller sees.
  TTF_Font* font = const_cast<Fonts*>(this)->Get(FontPixels(pixelSize), bold);
  if (font == nullptr) return TextMetrics::LineWidth(line, pixelSize, bold);
  if (line.empty()) return 0;
  // SDL_ttf needs a terminated string, which a string_view does not guarantee.
  std::string text(line);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return TextMetrics::LineWidth(line, pixelSize, bold);
  return static_cast<float>(w);
}

float Fonts::LineHeight(float pixelSize, bool bold) const {
  TTF_Font* font = const_cast<Fonts*>(this)->Get(FontPixels(pixelSize), bold);
  if (font == nullptr) return TextMetrics::LineHeight(pixelSize, bold);
  return static_cast<float>(TTF_FontLineSkip(font));
}

}  // namespace Vexlar::Sdl
