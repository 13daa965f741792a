#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace Engine {

// Triangles handed to the renderer: positions in world units for world drawables, uv in 0..1 over
// the named sprite (an empty sprite name means flat colour).
struct DrawVertex {
  Vec2 position;
  Color color = Color::White();
  Vec2 uv;
};

struct DrawMesh {
  std::string sprite;
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;  // three per triangle

  // A quad centred on `centre` with the given size and rotation (degrees), uv over the whole sprite.
  static DrawMesh Quad(std::string sprite, Vec2 centre, Vec2 size, float rotation, Color color);
};

}  // namespace Engine
