#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/render/DrawList.h"

namespace Engine {

// Anything drawn in world space (sprites, skeletons, particles). The renderer draws every active
// one, lowest `sortingOrder` first and hierarchy order within an order, through the main camera,
// before the interface canvases.
class WorldDrawable : public Component {
 public:
  int sortingOrder = 0;
  // Appends this frame's triangles in world units.
  virtual void CollectMeshes(std::vector<DrawMesh>& out) const = 0;
};

// A sprite drawn at the object's world position, rotation and scale; `size` is in world units
// before scaling.
class SpriteRenderer : public WorldDrawable {
 public:
  std::string sprite;
  Color color = Color::White();
  Vec2 size{1, 1};
  bool flipX = false;

  void CollectMeshes(std::vector<DrawMesh>& out) const override;
  // The world-space box the sprite covers (for pointer hits on world objects).
  Rect WorldBounds() const;
};

}  // namespace Engine
