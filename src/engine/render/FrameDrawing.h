#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A text to draw. The platform breaks it into lines with TextMetrics::BreakLines at `pixelSize`
// (and at the rectangle's width when `wrap`), then places the block in `rect` by `alignment`.
struct TextDraw {
  std::string text;
  float pixelSize = 28;  // the Text's fontSize times its rectangle's vertical scale
  bool bold = false;
  bool wrap = true;
  Text::Align alignment = Text::Align::Center;
  Rect rect;
  Color color;
};

// One step of a frame's drawing, in canvas pixels, in the order it is drawn. Mesh uv (0,0) is the
// top left of the sprite; an empty sprite name is flat colour.
struct DrawCommand {
  enum class Kind { Mesh, Text };
  Kind kind = Kind::Mesh;
  bool clipped = false;  // when set, nothing outside `clip` shows
  Rect clip;
  DrawMesh mesh;
  TextDraw text;
};

struct FrameDrawing {
  Color background;
  std::vector<DrawCommand> commands;
};

// What one frame shows, read from the current runtime's tree without changing it: the main
// camera's background (a default without a camera); then every live WorldDrawable through the main
// camera (none without one), by sortingOrder and then hierarchy order, clipped by WorldRectMasks;
// then the interface, root by root in RootsInDrawOrder(), depth first: images, texts and mesh
// graphics in hierarchy order, clipped by RectMasks, images and texts faded by the product of the
// CanvasGroup alphas above them (mesh graphics fade themselves). Inactive objects, disabled graphics and invisible ones are left out.
// Keeping this free of any drawing library lets tests check order, opacity and clipping.
FrameDrawing CollectFrameDrawing();

// The triangles of an image filling `rect`: the whole sprite (kept at its native aspect and
// centred with preserveAspect) or only its filled part. Horizontal fills grow from the left,
// Vertical from the bottom, Radial360 clockwise from twelve o'clock.
DrawMesh ImageMesh(const Image& image, Rect rect, Color color);

// The overlap of two rectangles; zero-sized when they do not meet.
Rect Intersect(Rect a, Rect b);

}  // namespace Engine
