/*
 * Turns world-space sprites into coloured, textured triangles and maps between world units (y up)
 * and canvas pixels (y down). SpriteRenderer feeds its transform to DrawMesh::Quad, and both
 * Camera conversions share PixelsPerUnit and an eye point that includes the shake, so one undoes
 * the other.
 */
#include <cmath>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldDrawable.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// Rotation is in degrees, counter-clockwise with y up. Corners are scaled before they are rotated,
// and run from the top left, where uv is (0,0).
DrawMesh DrawMesh::Quad(std::string sprite, Vec2 centre, Vec2 size, float rotation, Color color) {
  DrawMesh mesh;
  mesh.sprite = std::move(sprite);
  float rad = rotation * 3.14159265358979323846f / 180.0f;
  float c = std::cos(rad), s = std::sin(rad);
  const Vec2 corners[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = corners[i] * size;
    mesh.vertices.push_back({{centre.x + p.x * c - p.y * s, centre.y + p.x * s + p.y * c}, color, uvs[i]});
  }
  mesh.indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

void SpriteRenderer::CollectMeshes(std::vector<DrawMesh>& out) const {
  Vec2 scale = transform().lossyScale();
  DrawMesh quad = DrawMesh::Quad(sprite, transform().position(), size * scale, transform().rotation(), color);
  // Mirrors only the picture; the corners stay where they are.
  if (flipX) {
    for (auto& v : quad.vertices) v.uv.x = 1 - v.uv.x;
  }
  out.push_back(std::move(quad));
}

Rect SpriteRenderer::WorldBounds() const {
  Vec2 s = size * transform().lossyScale();
  Vec2 p = transform().position();
  // A negative scale mirrors the sprite, but the box still needs positive sides. Rotation is not
  // taken into account.
  float w = std::fabs(s.x), h = std::fabs(s.y);
  return {p.x - w / 2, p.y - h / 2, w, h};
}

// The first camera in hierarchy order, active scene before persistent; null when there is none.
Camera* Camera::Main() {
  Camera* found = nullptr;
  for (GameObject* root : Runtime::Current().scenes().AllRoots()) {
    if (found != nullptr) break;
    found = root->GetComponentInChildren<Camera>();
  }
  return found;
}

// orthographicSize is half the visible height: 5 fits 10 units into the canvas height. Zero or
// less counts as 1, which keeps the divisor positive.
float Camera::PixelsPerUnit() const {
  return RectTransform::kCanvasHeight / (2 * (orthographicSize > 0 ? orthographicSize : 1));
}

Vec2 Camera::WorldToCanvas(Vec2 world) const {
  Vec2 eye = transform().position() + shakeOffset;
  float ppu = PixelsPerUnit();
  return {RectTransform::kCanvasWidth / 2 + (world.x - eye.x) * ppu,
          RectTransform::kCanvasHeight / 2 - (world.y - eye.y) * ppu};
}

Vec2 Camera::CanvasToWorld(Vec2 canvas) const {
  Vec2 eye = transform().position() + shakeOffset;
  float ppu = PixelsPerUnit();
  return {eye.x + (canvas.x - RectTransform::kCanvasWidth / 2) / ppu,
          eye.y - (canvas.y - RectTransform::kCanvasHeight / 2) / ppu};
}

}  // namespace Engine
