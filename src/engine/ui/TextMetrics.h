#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"

namespace Engine {

class Text;

// How big a text is when drawn, for layout code that sizes panels and badges to their labels.
// The drawing platform installs the measurements of its real font; without one (tests, the plain
// headless platform) an estimate from the character count stands in, close enough for DejaVu Sans.
// Sizes are in pixels at `pixelSize` (a Text's fontSize on the canvas).
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;

  // Width of one line (no line breaks in it) and the distance from one line to the next.
  virtual float LineWidth(std::string_view line, float pixelSize, bool bold) const;
  virtual float LineHeight(float pixelSize, bool bold) const;

  // The lines `text` is drawn as: broken at '\n', and with `maxWidth` > 0 also greedily between
  // words, a word wider than a whole line being split between characters. The drawing uses exactly
  // these lines, so measuring and drawing never disagree.
  std::vector<std::string> BreakLines(std::string_view text, float pixelSize, bool bold, float maxWidth) const;
  // Width of the widest line and height of all lines.
  Vec2 Measure(std::string_view text, float pixelSize, bool bold, float maxWidth) const;

  // Whether `text` at `pixelSize` fits a box of `box` pixels: every line within the width (with
  // `wrap` the lines broken at it, and no word cut between characters) and all lines within the
  // height.
  bool Fits(std::string_view text, float pixelSize, bool bold, bool wrap, Vec2 box) const;
  // The size best fit draws a text at: `fontSize` when it fits `box`, else the largest size that
  // fits, going down a pixel at a time, but never below `minFontSize` (drawn there even when it
  // still overflows). Sizes are whole steps down from `fontSize`, so a text never grows.
  float FitFontSize(std::string_view text, float fontSize, float minFontSize, bool bold, bool wrap, Vec2 box) const;

  // The installed measurements (the estimate when none is); null uninstalls. The installer keeps
  // ownership and uninstalls before it goes away.
  static const TextMetrics& Current();
  static void Install(const TextMetrics* metrics);
};

// The size `text` is drawn at in a rectangle of `box` canvas pixels whose vertical scale is
// `scale`: its fontSize times the scale, or with bestFit what FitFontSize chooses there (with the
// installed metrics; the choice is remembered on the text until something it depends on changes).
float DisplayFontSize(const Text& text, Vec2 box, float scale = 1);

}  // namespace Engine
