#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/TextMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace Vexlar::Sdl {

// The game's two faces (DejaVu Sans and DejaVu Sans Bold), read once into memory and opened at
// each pixel size asked for (a few sizes are kept open). Also the real TextMetrics: widths and
// line heights as SDL_ttf lays the text out.
class Fonts : public Engine::TextMetrics {
 public:
  // Where the faces are looked for.
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  Fonts();
  ~Fonts() override;
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // False (with the reason) when a face could not be read; texts are then not drawn and the
  // estimate of TextMetrics measures.
  bool Loaded() const { return loaded_; }
  const std::string& error() const { return error_; }

  // The face at a whole pixel size (at least 1), or null when the faces are missing.
  TTF_Font* Get(int pixelSize, bool bold);

  float LineWidth(std::string_view line, float pixelSize, bool bold) const override;
  float LineHeight(float pixelSize, bool bold) const override;

 private:
  static constexpr size_t kOpenLimit = 24;
  std::vector<uint8_t> regular_;
  std::vector<uint8_t> bold_;
  bool loaded_ = false;
  std::string error_;
  // Least recently used first.
  std::list<std::pair<std::pair<int, bool>, TTF_Font*>> open_;
};

// Whole pixel size for a text size: what both measuring and drawing use.
int FontPixels(float pixelSize);

}  // namespace Vexlar::Sdl
