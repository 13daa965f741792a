/*
 * Flattens the active object tree into one ordered list of draw commands in canvas coordinates.
 * World drawables come first, gathered from all roots, sorted and mapped through the main camera;
 * the interface follows in hierarchy order, root by root. Both passes carry a clip rectangle down
 * the tree and copy it into each command, so a command can be drawn without looking back at the
 * tree. The interface pass carries a group alpha as well.
 */
#include "engine/render/FrameDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteNames.h"
#include "engine/render/WorldDrawable.h"
#include "engine/render/WorldRectMask.h"
#include "engine/ui/TextMetrics.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace Engine {

namespace {

// The same colour as the default of Camera::background, used when there is no main camera.
constexpr Color kDefaultBackground{0.06f, 0.05f, 0.12f, 1};

Color Fade(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// A rectangle with no width or height gives 0 on that axis instead of dividing by zero.
Vec2 UvOf(Vec2 p, Rect rect) {
  return {rect.w != 0 ? (p.x - rect.x) / rect.w : 0, rect.h != 0 ? (p.y - rect.y) / rect.h : 0};
}

// An axis-aligned part of `full` as a quad whose uv covers the same part of the sprite.
void AppendQuad(DrawMesh& mesh, Rect part, Rect full, Color color) {
  // Indices count from the vertices already in the mesh, so quads can be appended one after
  // another.
  int base = static_cast<int>(mesh.vertices.size());
  const Vec2 corners[4] = {{part.x, part.y}, {part.x + part.w, part.y}, {part.x + part.w, part.y + part.h},
                           {part.x, part.y + part.h}};
  for (Vec2 p : corners) mesh.vertices.push_back({p, color, UvOf(p, full)});
  for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + i);
}

// A fan from the centre of `rect` along its edge, clockwise from twelve o'clock over `amount` of
// a turn; the rectangle's corners are fan points so the covered area is exact.
void AppendRadial(DrawMesh& mesh, Rect rect, float amount, Color color) {
  constexpr float kTurn = 2 * std::numbers::pi_v<float>;
  Vec2 c = rect.Center();
  float hx = rect.w / 2, hy = rect.h / 2;
  // Goes from the centre in the direction of the angle until it meets the nearer of the side and
  // the top or bottom edge. The cosine is negated because canvas y grows downward, so angle 0
  // points up. A direction almost parallel to an edge never reaches it, hence the infinite
  // distance.
  auto edgePoint = [&](float angle) {
    float s = std::sin(angle), k = -std::cos(angle);
    float tx = std::fabs(s) > 1e-6f ? hx / std::fabs(s) : INFINITY;
    float ty = std::fabs(k) > 1e-6f ? hy / std::fabs(k) : INFINITY;
    float t = std::min(tx, ty);
    return Vec2{c.x + s * t, c.y + k * t};
  };
  // Angle from twelve o'clock to the top right corner; the others follow by symmetry. A square
  // gives 45, 135, 225 and 315 degrees. The corner points below must stay in this same clockwise
  // order.
  float corner = std::atan2(hx, hy);
  const float cornerAngles[4] = {corner, kTurn / 2 - corner, kTurn / 2 + corner, kTurn - corner};
  const Vec2 cornerPoints[4] = {{rect.x + rect.w, rect.y}, {rect.x + rect.w, rect.y + rect.h},
                                {rect.x, rect.y + rect.h}, {rect.x, rect.y}};
  float end = amount * kTurn;
  std::vector<Vec2> rim{{c.x, rect.y}};
  // Only corners strictly before the end angle join the rim; one exactly at the end is added by
  // the end point itself. Half a turn on a square gives top middle, two right corners and bottom
  // middle: four rim points, three triangles.
  for (int i = 0; i < 4; ++i) {
    if (cornerAngles[i] < end) rim.push_back(cornerPoints[i]);
  }
  // A full turn ends on the exact starting point, so rounding in sin and cos cannot leave a gap.
  rim.push_back(amount >= 1 ? Vec2{c.x, rect.y} : edgePoint(end));
  int centre = static_cast<int>(mesh.vertices.size());
  mesh.vertices.push_back({c, color, UvOf(c, rect)});
  for (Vec2 p : rim) mesh.vertices.push_back({p, color, UvOf(p, rect)});
  for (int i = 0; i + 1 < static_cast<int>(rim.size()); ++i) {
    mesh.indices.push_back(centre);
    mesh.indices.push_back(centre + 1 + i);
    mesh.indices.push_back(centre + 2 + i);
  }
}

// Shrinks the rectangle around its centre to the sprite's proportions: a square sprite in a 200 x
// 100 box gets 100 x 100, moved right by 50. An unknown sprite or an empty size leaves the
// rectangle as it is.
Rect FitAspect(Rect rect, const SpriteInfo* info) {
  if (info == nullptr || info->width <= 0 || info->height <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
  float aspect = info->width / info->height;
  if (rect.w / rect.h > aspect) {
    float w = rect.h * aspect;
    return {rect.x + (rect.w - w) / 2, rect.y, w, rect.h};
  }
  float h = rect.w / aspect;
  return {rect.x, rect.y + (rect.h - h) / 2, rect.w, h};
}

// Canvas box of a world mask: its world box through the camera (y flips).
Rect CanvasBox(const WorldRectMask& mask, const Camera& camera) {
  Rect box = mask.WorldBox();
  Vec2 a = camera.WorldToCanvas({box.x, box.y + box.h});
  Vec2 b = camera.WorldToCanvas({box.x + box.w, box.y});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void CollectWorld(FrameDrawing& frame) {
  const Camera* camera = Camera::Main();
  if (camera == nullptr) return;
  struct Entry {
    const WorldDrawable* drawable;
    bool clipped;
    Rect clip;
  };
  // Entries keep their own copy of the clip, because sorting takes them out of the hierarchy order
  // the clips were built in.
  std::vector<Entry> entries;
  for (GameObject* root : Runtime::Current().scenes().AllRoots()) {
    // The clip of every object is its parent's clip meeting its own masks, kept along the walk.
    std::vector<std::pair<const GameObject*, Entry>> stack;
    root->Walk([&](const GameObject& o) {
      if (!o.activeInHierarchy()) return false;
      while (!stack.empty() && stack.back().first != o.parent()) stack.pop_back();
      // After the pops the top of the stack is the parent's entry; a root finds the stack empty
      // and starts unclipped.
      Entry clip = stack.empty() ? Entry{nullptr, false, {}} : stack.back().second;
      // Masks are handled before any drawable is recorded, so an object's mask also clips its own
      // drawables, whatever the order of its components.
      for (const auto& c : o.components()) {
        const auto* mask = dynamic_cast<const WorldRectMask*>(c.get());
        if (mask == nullptr || !mask->IsActiveAndEnabled()) continue;
        Rect box = CanvasBox(*mask, *camera);
        clip.clip = clip.clipped ? Intersect(clip.clip, box) : box;
        clip.clipped = true;
      }
      stack.emplace_back(&o, clip);
      for (const auto& c : o.components()) {
        const auto* drawable = dynamic_cast<const WorldDrawable*>(c.get());
        if (drawable != nullptr && drawable->IsActiveAndEnabled()) entries.push_back({drawable, clip.clipped, clip.clip});
      }
      return true;
    });
  }
  // The sort has to be stable: drawables with equal sortingOrder keep their hierarchy order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.drawable->sortingOrder < b.drawable->sortingOrder; });
  std::vector<DrawMesh> meshes;
  for (const Entry& e : entries) {
    // Nothing can show through an empty clip, so the meshes are not even built.
    if (e.clipped && (e.clip.w <= 0 || e.clip.h <= 0)) continue;
    meshes.clear();
    e.drawable->CollectMeshes(meshes);
    for (DrawMesh& mesh : meshes) {
      for (DrawVertex& v : mesh.vertices) v.position = camera->WorldToCanvas(v.position);
      DrawCommand command;
      command.clipped = e.clipped;
      command.clip = e.clip;
      command.mesh = std::move(mesh);
      frame.commands.push_back(std::move(command));
    }
  }
}

// What an object inherits from those above it. It is passed by value, so changes reach the
// object's descendants but not its siblings.
struct UiState {
  float alpha = 1;
  bool clipped = false;
  Rect clip;
};

void CollectInterface(const GameObject& o, UiState state, FrameDrawing& frame) {
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
    // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. Once the product reaches zero, the whole
    // subtree is dropped.
    if (group != nullptr && group->IsActiveAndEnabled()) state.alpha *= group->alpha;
  }
  if (state.alpha <= 0) return;
  const auto* rect = o.GetComponent<RectTransform>();
  // Without a RectTransform the object's graphics and masks are skipped, but its children are
  // still visited.
  if (rect != nullptr) {
    Rect box = rect->WorldRect();
    std::vector<DrawMesh> meshes;
    for (const auto& c : o.components()) {
      const auto* graphic = dynamic_cast<const Graphic*>(c.get());
      if (graphic == nullptr || !graphic->IsActiveAndEnabled()) continue;
      Color color = Fade(graphic->color, state.alpha);
      DrawCommand command;
      command.clipped = state.clipped;
      command.clip = state.clip;
      if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        if (color.a <= 0) continue;
        command.mesh = ImageMesh(*image, box, color);
        if (command.mesh.indices.empty()) continue;
        frame.commands.push_back(std::move(command));
      } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
        if (color.a <= 0 || text->text.empty()) continue;
        command.kind = DrawCommand::Kind::Text;
        command.text = {text->text, DisplayFontSize(*text, {box.w, box.h}, rect->WorldScale().y), text->bold,
                        text->wrap, text->alignment, box, color};
        frame.commands.push_back(std::move(command));
      } else if (const auto* custom = dynamic_cast<const MeshGraphic*>(graphic)) {
        meshes.clear();
        custom->CollectCanvasMeshes(meshes);
        for (DrawMesh& mesh : meshes) {
          DrawCommand each = command;
          each.mesh = std::move(mesh);
          frame.commands.push_back(std::move(each));
        }
      }
    }
    // Masks apply after the object's own graphics are recorded, so here a mask clips only what
    // lies below it, unlike in the world pass.
    for (const auto& c : o.components()) {
      const auto* mask = dynamic_cast<const RectMask*>(c.get());
      if (mask == nullptr || !mask->IsActiveAndEnabled()) continue;
      state.clip = state.clipped ? Intersect(state.clip, box) : box;
      state.clipped = true;
    }
    if (state.clipped && (state.clip.w <= 0 || state.clip.h <= 0)) return;
  }
  for (size_t i = 0; i < o.childCount(); ++i) CollectInterface(*o.Child(i), state, frame);
}

}  // namespace

// Centred on the object, with y at the lower edge. Absolute values keep the size positive under a
// mirrored scale; rotation is not applied.
Rect WorldRectMask::WorldBox() const {
  Vec2 s = size * transform().lossyScale();
  float w = std::fabs(s.x), h = std::fabs(s.y);
  Vec2 p = transform().position();
  return {p.x - w / 2, p.y - h / 2, w, h};
}

// Rectangles that do not meet give a size of zero, never a negative one: spans 0 to 10 and 20 to
// 30 give x 20, width 0. The collectors test for that to skip hidden content.
Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

DrawMesh ImageMesh(const Image& image, Rect rect, Color color) {
  DrawMesh mesh;
  mesh.sprite = image.sprite;
  // Fitting comes before filling, so fillAmount measures the fitted picture and not the box around
  // it.
  if (image.preserveAspect) rect = FitAspect(rect, FindSprite(image.sprite));
  // An empty rectangle, like a fill of zero, returns a mesh without indices, which the interface
  // pass drops.
  if (rect.w <= 0 || rect.h <= 0) return mesh;
  float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  switch (image.fillMethod) {
    case Image::FillMethod::None:
      AppendQuad(mesh, rect, rect, color);
      break;
    case Image::FillMethod::Horizontal:
      if (amount > 0) AppendQuad(mesh, {rect.x, rect.y, rect.w * amount, rect.h}, rect, color);
      break;
    case Image::FillMethod::Vertical:
      // Fills from the bottom up: at height 100 and amount 0.25 the part starts 75 down and is 25
      // high. Passing the full rectangle for the uv crops the sprite instead of squeezing it.
      if (amount > 0) AppendQuad(mesh, {rect.x, rect.y + rect.h * (1 - amount), rect.w, rect.h * amount}, rect, color);
      break;
    case Image::FillMethod::Radial360:
      if (amount > 0) AppendRadial(mesh, rect, amount, color);
      break;
  }
  return mesh;
}

FrameDrawing CollectFrameDrawing() {
  FrameDrawing frame;
  const Camera* camera = Camera::Main();
  frame.background = camera != nullptr ? camera->background : kDefaultBackground;
  CollectWorld(frame);
  // Each root starts from a fresh state, with full alpha and no clip.
  for (GameObject* root : RootsInDrawOrder()) CollectInterface(*root, {}, frame);
  return frame;
}

}  // namespace Engine
