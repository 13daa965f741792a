#pragma once

#include "engine/math/Vec2.h"

namespace Engine {

// Where the 540 x 960 reference canvas sits in a window: the largest whole-canvas fit, centred,
// with bars on the two sides that do not fit (letterboxing). `x`, `y`, `width`, `height` are in
// window pixels; `scale` is window pixels per canvas pixel.
struct CanvasViewport {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  float scale = 1;

  bool operator==(const CanvasViewport&) const = default;
};

// Pure fitting math, shared by drawing and by pointer input so both always agree. A window with no
// area gets an empty viewport of scale 0.
CanvasViewport FitCanvas(int windowWidth, int windowHeight);
// A window point in canvas pixels; points in the bars land outside 0..540 x 0..960, which the
// pointer path treats as "over nothing" (a drag may still leave the canvas and come back).
Vec2 WindowToCanvas(const CanvasViewport& viewport, Vec2 windowPoint);
Vec2 CanvasToWindow(const CanvasViewport& viewport, Vec2 canvasPoint);

}  // namespace Engine
