#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"

namespace {

using Engine::CanvasViewport;
using Engine::FitCanvas;
using Engine::Vec2;

struct FitCase {
  int width, height;
  CanvasViewport expected;
};

TEST(CanvasScaler, FitsTheWholeCanvasCentredWithBars) {
  const FitCase cases[] = {
      {540, 960, {0, 0, 540, 960, 1}},             // the start size
      {1080, 1920, {0, 0, 1080, 1920, 2}},         // same shape, twice as big
      {800, 600, {231, 0, 338, 600, 0.625f}},      // landscape: bars left and right
      {540, 1200, {0, 120, 540, 960, 1}},          // a taller phone: bars above and below
      {1000, 960, {230, 0, 540, 960, 1}},          // wider only
      {0, 960, {0, 0, 0, 0, 0}},                   // minimised
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(FitCanvas(c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
}

struct PointCase {
  int width, height;
  Vec2 window;
  Vec2 canvas;
};

TEST(CanvasScaler, MapsWindowPointsToCanvasPointsAndBack) {
  const PointCase cases[] = {
      {540, 960, {100, 200}, {100, 200}},
      {1080, 1920, {540, 960}, {270, 480}},
      {800, 600, {231, 0}, {0, 0}},       // the canvas's top left corner
      {800, 600, {400, 300}, {270.4f, 480}},
      {800, 600, {100, 300}, {-209.6f, 480}},  // in the left bar: off the canvas
      {540, 1200, {270, 120}, {270, 0}},
  };
  for (const PointCase& c : cases) {
    CanvasViewport vp = FitCanvas(c.width, c.height);
    Vec2 canvas = Engine::WindowToCanvas(vp, c.window);
    EXPECT_NEAR(canvas.x, c.canvas.x, 1e-3f) << c.width << "x" << c.height << " at " << c.window.x;
    EXPECT_NEAR(canvas.y, c.canvas.y, 1e-3f) << c.width << "x" << c.height << " at " << c.window.y;
    Vec2 back = Engine::CanvasToWindow(vp, canvas);
    EXPECT_NEAR(back.x, c.window.x, 1e-3f);
    EXPECT_NEAR(back.y, c.window.y, 1e-3f);
  }
}

}  // namespace
