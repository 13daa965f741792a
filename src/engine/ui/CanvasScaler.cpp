/*
 * Fits the reference canvas into a window and converts points between the two spaces, each
 * conversion undoing the other for a viewport of positive scale.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Engine {

CanvasViewport FitCanvas(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return {0, 0, 0, 0, 0};
  // The smaller ratio wins so both sides fit: a 1080 x 2400 window gives min(2, 2.5) = 2, a 1080 x
  // 1920 canvas and bars of 240 above and below.
  float scale = std::min(windowWidth / RectTransform::kCanvasWidth, windowHeight / RectTransform::kCanvasHeight);
  // Whole pixels, so the bars and the canvas edge never blur into each other.
  float width = std::round(RectTransform::kCanvasWidth * scale);
  float height = std::round(RectTransform::kCanvasHeight * scale);
  float x = std::floor((windowWidth - width) / 2);
  float y = std::floor((windowHeight - height) / 2);
  return {x, y, width, height, scale};
}

Vec2 WindowToCanvas(const CanvasViewport& viewport, Vec2 windowPoint) {
  if (viewport.scale <= 0) return {0, 0};
  return {(windowPoint.x - viewport.x) / viewport.scale, (windowPoint.y - viewport.y) / viewport.scale};
}

Vec2 CanvasToWindow(const CanvasViewport& viewport, Vec2 canvasPoint) {
  return {viewport.x + canvasPoint.x * viewport.scale, viewport.y + canvasPoint.y * viewport.scale};
}

}  // namespace Engine
