#pragma once

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// An interface graphic that hands the renderer its own triangles, in canvas pixels (a skeleton or
// particles shown on a screen rather than in the world). It is drawn in hierarchy order like an
// image, clipped by the masks above it. Its meshes carry their final colours: the graphic applies
// its own `color` and the alpha of the CanvasGroups above it, the renderer adds nothing.
class MeshGraphic : public Graphic {
 public:
  virtual void CollectCanvasMeshes(std::vector<DrawMesh>& out) const = 0;
};

}  // namespace Engine
