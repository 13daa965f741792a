/*
 * Checks the list of draw commands that CollectFrameDrawing builds from the live scene, and the
 * meshes ImageMesh builds for single images. The scene tests create cameras, world sprites and
 * canvases, collect a frame without stepping the runtime, and then compare order, colour, clip
 * rectangle and text size. The image tests need no scene: they pass an Image and a rectangle and
 * measure the triangles that come back. Canvas coordinates run from the top left with y downwards,
 * while world coordinates have y upwards, so expected world positions are flipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawing.h"
#include "engine/render/WorldDrawable.h"
#include "engine/render/WorldRectMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"

namespace {

using Engine::DrawCommand;
using Engine::GameObject;
using Engine::Image;
using Engine::Rect;
using Engine::Vec2;

// A fresh runtime with helpers to build interface objects at canvas rectangles.
class FrameDrawing : public ::testing::Test {
 protected:
  // The method's name hides the component's inside the fixture, which is why the component is
  // written Engine::Canvas. Stretch makes the rectangle fill the canvas, so a direct child's
  // rectangle is already in canvas pixels.
  GameObject& Canvas(const std::string& name, int order = 0) {
    GameObject& canvas = GameObject::Create(name);
    canvas.AddComponent<Engine::Canvas>().sortingOrder = order;
    canvas.AddComponent<Engine::RectTransform>().Stretch();
    return canvas;
  }
  // An object with an image of `sprite` at `r` (top left and size, in its parent's rectangle).
  GameObject& Picture(GameObject& parent, const std::string& sprite, Rect r) {
    GameObject& o = GameObject::Create(sprite, &parent);
    auto& rt = o.AddComponent<Engine::RectTransform>();
    // Anchors and pivot all sit at the top left, so the position is a plain offset from the
    // parent's corner and scaling the object leaves that corner in place.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.w, r.h};
    o.AddComponent<Image>().sprite = sprite;
    return o;
  }
  static std::vector<std::string> Sprites(const Engine::FrameDrawing& frame) {
    std::vector<std::string> names;
    // Texts get a prefix so that a label can't be mistaken for a sprite of the same name.
    for (const DrawCommand& c : frame.commands) names.push_back(c.kind == DrawCommand::Kind::Text ? "text:" + c.text.text : c.mesh.sprite);
    return names;
  }
  // The reference points into the frame's own list, so the frame must outlive it and must not be
  // reassigned while it is in use.
  const DrawCommand& Find(const Engine::FrameDrawing& frame, const std::string& sprite) {
    for (const DrawCommand& c : frame.commands) {
      if (c.mesh.sprite == sprite) return c;
    }
    // Marks the test as failed but does not stop it, so some command still has to be returned.
    // That needs a frame with at least one command.
    ADD_FAILURE() << "nothing drew " << sprite;
    return frame.commands.front();
  }

  // Each test gets its own runtime, so objects made by one test do not turn up in another's frame.
  Engine::Runtime runtime;
};

TEST_F(FrameDrawing, InterfaceGoesCanvasByCanvasInSortingOrderThenDepthFirst) {
  // Created first but with the higher sorting order, so it must still come last. This tells
  // sorting order from creation order.
  GameObject& popup = Canvas("Popup", 5);
  Picture(popup, "popup", {0, 0, 100, 100});
  GameObject& main = Canvas("Main");
  GameObject& panel = Picture(main, "panel", {0, 0, 300, 300});
  Picture(panel, "panel child", {0, 0, 10, 10});
  Picture(main, "after panel", {0, 0, 10, 10});
  // Three ways to leave no command: an inactive object, a disabled image and an alpha of zero.
  Picture(main, "hidden", {0, 0, 10, 10}).SetActive(false);
  Picture(main, "disabled", {0, 0, 10, 10}).GetComponent<Image>()->SetEnabled(false);
  Picture(main, "transparent", {0, 0, 10, 10}).GetComponent<Image>()->SetAlpha(0);
  auto& label = GameObject::Create("Label", &main).AddComponent<Engine::Text>("hello");
  label.gameObject().AddComponent<Engine::RectTransform>();

  EXPECT_EQ(Sprites(Engine::CollectFrameDrawing()),
            (std::vector<std::string>{"panel", "panel child", "after panel", "text:hello", "popup"}));
}

TEST_F(FrameDrawing, CanvasGroupAlphasMultiplyDownTheTree) {
  GameObject& main = Canvas("Main");
  main.AddComponent<Engine::CanvasGroup>().alpha = 0.5f;
  GameObject& panel = Picture(main, "panel", {0, 0, 100, 100});
  panel.AddComponent<Engine::CanvasGroup>().alpha = 0.5f;
  GameObject& icon = Picture(panel, "icon", {0, 0, 10, 10});
  icon.GetComponent<Image>()->color = {1, 0, 0, 0.8f};
  GameObject& gone = Picture(main, "gone", {0, 0, 10, 10});
  // An alpha of zero drops the whole branch, not just this image: "under gone" is missing from the
  // expected list as well.
  gone.AddComponent<Engine::CanvasGroup>().alpha = 0;
  Picture(gone, "under gone", {0, 0, 10, 10});

  Engine::FrameDrawing frame = Engine::CollectFrameDrawing();
  EXPECT_EQ(Sprites(frame), (std::vector<std::string>{"panel", "icon"}));
  // Two groups at 0.5 multiply to 0.25, and the group on the panel's own object counts for the
  // panel too. The icon's own 0.8 makes 0.2, and its red stays 1 because only alpha is scaled.
  EXPECT_FLOAT_EQ(Find(frame, "panel").mesh.vertices[0].color.a, 0.25f);
  Engine::Color icon4 = Find(frame, "icon").mesh.vertices[0].color;
  EXPECT_FLOAT_EQ(icon4.a, 0.2f);
  EXPECT_FLOAT_EQ(icon4.r, 1);
}

TEST_F(FrameDrawing, RectMasksClipWhatIsBelowThemToTheOverlap) {
  GameObject& main = Canvas("Main");
  GameObject& outer = Picture(main, "outer", {100, 100, 200, 200});
  outer.AddComponent<Engine::RectMask>();
  Picture(outer, "row", {-50, 150, 300, 100});
  GameObject& inner = Picture(outer, "inner", {150, 150, 100, 100});
  inner.AddComponent<Engine::RectMask>();
  Picture(inner, "deep", {0, 0, 10, 10});
  // Starts at x = 600 on the canvas, while the outer mask ends at 300. The overlap is empty, so
  // what lies below is left out rather than sent with an empty clip.
  GameObject& elsewhere = Picture(outer, "elsewhere", {500, 0, 10, 10});
  elsewhere.AddComponent<Engine::RectMask>();
  Picture(elsewhere, "cut off", {0, 0, 10, 10});

  Engine::FrameDrawing frame = Engine::CollectFrameDrawing();
  EXPECT_FALSE(Find(frame, "outer").clipped) << "a mask does not clip its own image";
  const DrawCommand& r = Find(frame, "row");
  EXPECT_TRUE(r.clipped);
  // The clip is the mask's rectangle, not its overlap with the row. The row runs from x = 50 to
  // 350 and sticks out on both sides.
  EXPECT_EQ(r.clip, (Rect{100, 100, 200, 200}));
  // The inner mask covers 250 to 350 on both axes and the outer one ends at 300, which leaves 50
  // by 50.
  EXPECT_EQ(Find(frame, "deep").clip, (Rect{250, 250, 50, 50})) << "the inner mask reaches past the outer one";
  for (const std::string& name : Sprites(frame)) EXPECT_NE(name, "cut off") << "nothing of it can show";
}

// Area of the mesh's triangles.
float Area(const Engine::DrawMesh& mesh) {
  float area = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vec2 a = mesh.vertices[static_cast<size_t>(mesh.indices[i])].position;
    Vec2 b = mesh.vertices[static_cast<size_t>(mesh.indices[i + 1])].position;
    Vec2 c = mesh.vertices[static_cast<size_t>(mesh.indices[i + 2])].position;
    // Half the cross product of two edges, taken without its sign so that the winding doesn't
    // matter. Overlapping triangles are counted twice, so a fill that covers a spot twice shows up
    // as too large an area.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

// The covered share is stated apart from the amount because they can differ: without a fill method
// the amount is ignored, and an amount of 1.5 counts as 1.
struct FillCase {
  Image::FillMethod method;
  float amount;
  Rect rect;
  float coveredShare;
};

TEST_F(FrameDrawing, FilledImagesCoverTheirShareWithUvOverTheWholeSprite) {
  // The partial radial fills need the square. On the 200 by 100 bar an eighth of a turn from
  // twelve o'clock covers a triangle of 50 * 50 / 2 = 1250 out of 20000, a sixteenth and not an
  // eighth.
  const Rect bar{40, 20, 200, 100}, square{10, 10, 100, 100};
  // Radial fills sweep an angle; on a square every eighth of a turn covers an eighth of the area.
  const FillCase cases[] = {
      {Image::FillMethod::None, 0.3f, bar, 1},           {Image::FillMethod::Horizontal, 0.3f, bar, 0.3f},
      {Image::FillMethod::Horizontal, 1, bar, 1},        {Image::FillMethod::Vertical, 0.25f, bar, 0.25f},
      {Image::FillMethod::Radial360, 0.125f, square, 0.125f}, {Image::FillMethod::Radial360, 0.375f, square, 0.375f},
      {Image::FillMethod::Radial360, 0.625f, square, 0.625f}, {Image::FillMethod::Radial360, 1, bar, 1},
      {Image::FillMethod::Radial360, 0, bar, 0},         {Image::FillMethod::Horizontal, 1.5f, bar, 1},
  };
  for (const FillCase& c : cases) {
    Image image;
    image.sprite = "bar";
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    Engine::DrawMesh mesh = Engine::ImageMesh(image, c.rect, Engine::Color::White());
    float area = c.rect.w * c.rect.h;
    EXPECT_NEAR(Area(mesh), c.coveredShare * area, 1e-4f * area) << static_cast<int>(c.method) << " at " << c.amount;
    for (const auto& v : mesh.vertices) {
      // Texture coordinates follow the position within the full rectangle, so a partial fill crops
      // the sprite instead of squeezing it: x = 100 on the bar is (100 - 40) / 200 = 0.3 at any
      // amount.
      EXPECT_NEAR(v.uv.x, (v.position.x - c.rect.x) / c.rect.w, 1e-4f);
      EXPECT_NEAR(v.uv.y, (v.position.y - c.rect.y) / c.rect.h, 1e-4f);
    }
  }
}

TEST_F(FrameDrawing, FillsStartWhereBarsAndCooldownsDo) {
  const Rect rect{0, 0, 100, 100};
  Image image;
  image.fillAmount = 0.25f;
  // Changes the shared image's method and returns the box around the mesh. The limits start far
  // outside the rectangle the wrong way round, so the first vertex replaces them all.
  auto bounds = [&](Image::FillMethod method) {
    image.fillMethod = method;
    Engine::DrawMesh mesh = Engine::ImageMesh(image, rect, Engine::Color::White());
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& v : mesh.vertices) {
      x0 = std::min(x0, v.position.x);
      y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x);
      y1 = std::max(y1, v.position.y);
    }
    // Whole pixels: the fan's last point comes out of sin and cos.
    return Rect{std::round(x0), std::round(y0), std::round(x1 - x0), std::round(y1 - y0)};
  };
  EXPECT_EQ(bounds(Image::FillMethod::Horizontal), (Rect{0, 0, 25, 100})) << "from the left";
  // With y downwards the lowest quarter runs from 75 to 100.
  EXPECT_EQ(bounds(Image::FillMethod::Vertical), (Rect{0, 75, 100, 25})) << "from the bottom";
  EXPECT_EQ(bounds(Image::FillMethod::Radial360), (Rect{50, 0, 50, 50})) << "clockwise from twelve o'clock";

  // On a wide bar the sweep is still by angle: a tenth of a turn ends 36 degrees past twelve.
  image.fillMethod = Image::FillMethod::Radial360;
  image.fillAmount = 0.1f;
  Engine::DrawMesh mesh = Engine::ImageMesh(image, {0, 0, 200, 100}, Engine::Color::White());
  // Relies on the fan's last vertex being where the sweep ends. Taking the centre (100, 50) away
  // gives the direction from the middle.
  Vec2 end = mesh.vertices.back().position - Vec2{100, 50};
  // Passing x first and -y second makes the angle start at twelve o'clock and grow clockwise. At
  // 36 degrees the edge is met near x = 136, y = 0.
  EXPECT_NEAR(std::atan2(end.x, -end.y) * 180 / 3.14159265f, 36, 1e-3f);
}

TEST_F(FrameDrawing, PreserveAspectCentresTheSpriteAtItsNativeShape) {
  Image image;
  image.sprite = "gem_red";  // 96 x 96
  image.preserveAspect = true;
  Engine::DrawMesh mesh = Engine::ImageMesh(image, {0, 0, 200, 100}, Engine::Color::White());
  // A square sprite in a 200 by 100 rectangle is limited by the height to 100 by 100, leaving (200
  // - 100) / 2 = 50 free on each side. Vertices 0 and 2 are opposite corners.
  EXPECT_EQ(mesh.vertices[0].position, Vec2(50, 0));
  EXPECT_EQ(mesh.vertices[2].position, Vec2(150, 100));
}

TEST_F(FrameDrawing, WorldDrawablesGoFirstBySortingOrderThroughTheMainCamera) {
  GameObject& eye = GameObject::Create("Camera");
  auto& camera = eye.AddComponent<Engine::Camera>();
  camera.orthographicSize = 5;  // 96 canvas pixels per unit
  camera.background = {0.2f, 0.3f, 0.4f, 1};
  GameObject& front = GameObject::Create("Front");
  front.transform().localPosition = {1, 2};
  auto& frontSprite = front.AddComponent<Engine::SpriteRenderer>();
  frontSprite.sprite = "front";
  frontSprite.sortingOrder = 2;
  GameObject& back = GameObject::Create("Back");
  auto& backSprite = back.AddComponent<Engine::SpriteRenderer>();
  backSprite.sprite = "back";
  backSprite.sortingOrder = 1;
  GameObject& board = GameObject::Create("Board");
  // The mask is on the parent and the gem is its child, so the mask clips what is below it in the
  // tree, as the interface masks do.
  board.AddComponent<Engine::WorldRectMask>().size = {2, 1};
  GameObject& gem = GameObject::Create("Gem", &board);
  gem.AddComponent<Engine::SpriteRenderer>().sprite = "gem";
  Picture(Canvas("Hud"), "hud", {0, 0, 10, 10});

  Engine::FrameDrawing frame = Engine::CollectFrameDrawing();
  EXPECT_EQ(frame.background, camera.background);
  // The gem keeps its default sorting order, which comes before 1. Front was created before back
  // but has the higher order, so it is drawn later.
  EXPECT_EQ(Sprites(frame), (std::vector<std::string>{"gem", "back", "front", "hud"}));
  const DrawCommand& f = Find(frame, "front");
  // The world origin falls on (270, 480). Position (1, 2) moves it 96 right and 192 up to (366,
  // 288), and half a unit is 48, so the corner is (318, 240).
  EXPECT_EQ(f.mesh.vertices[0].position, Vec2(270 + 96 - 48, 480 - 192 - 48)) << "top left of a 1-unit quad";
  EXPECT_EQ(f.mesh.vertices[0].uv, Vec2(0, 0));
  const DrawCommand& g = Find(frame, "gem");
  EXPECT_TRUE(g.clipped);
  // Two by one units around the origin are 192 by 96 pixels, starting at (174, 432).
  EXPECT_EQ(g.clip, (Rect{270 - 96, 480 - 48, 192, 96}));
  EXPECT_FALSE(f.clipped);

  // f and g refer into the frame that is about to be replaced, so they must not be read beyond
  // this point.
  eye.SetActive(false);
  frame = Engine::CollectFrameDrawing();
  EXPECT_EQ(Sprites(frame), (std::vector<std::string>{"hud"})) << "no camera, no world";
}

TEST_F(FrameDrawing, TextsCarryTheirScaledSizeRectangleAndFadedColour) {
  GameObject& main = Canvas("Main");
  main.AddComponent<Engine::CanvasGroup>().alpha = 0.5f;
  GameObject& label = Picture(main, "label", {10, 20, 200, 40});
  // Only the image is switched off. The object stays active, so its text is the frame's single
  // command.
  label.GetComponent<Image>()->SetEnabled(false);
  label.transform().localScale = {2, 2};
  auto& text = label.AddComponent<Engine::Text>("Tiếng Việt");
  text.fontSize = 20;
  text.alignment = Engine::Text::Align::BottomRight;

  Engine::FrameDrawing frame = Engine::CollectFrameDrawing();
  ASSERT_EQ(frame.commands.size(), 1u);
  const Engine::TextDraw& t = frame.commands[0].text;
  EXPECT_EQ(t.text, "Tiếng Việt");
  // The scale of 2 doubles both the font size, 20 to 40, and the rectangle, 200 by 40 to 400 by
  // 80. The corner stays at (10, 20) because the pivot is there.
  EXPECT_FLOAT_EQ(t.pixelSize, 40);
  EXPECT_EQ(t.rect, (Rect{10, 20, 400, 80}));
  EXPECT_EQ(t.alignment, Engine::Text::Align::BottomRight);
  EXPECT_FLOAT_EQ(t.color.a, 0.5f);
}

// The platform draws at the size in the command, so a best-fit text must arrive already shrunk to
// what the metrics say fits its (scaled) rectangle.
TEST_F(FrameDrawing, ABestFitTextIsDrawnAtTheSizeThatFitsItsRectangle) {
  GameObject& main = Canvas("Main");
  GameObject& label = Picture(main, "label", {0, 0, 100, 40});
  label.GetComponent<Image>()->SetEnabled(false);
  label.transform().localScale = {2, 2};
  auto& text = label.AddComponent<Engine::Text>("Nhiệm vụ hằng ngày");
  text.fontSize = 20;
  // Without wrapping the text has to shrink to fit on its line, and the false passed to Fits below
  // matches this setting. The small minimum keeps the lower limit from deciding the size.
  text.wrap = false;
  text.bestFit = true;
  text.minFontSize = 4;

  // Copied by value because the collected frame is a temporary that is gone after this statement.
  // With no commands at all, at(0) throws and the test fails.
  const Engine::TextDraw t = Engine::CollectFrameDrawing().commands.at(0).text;
  const Engine::TextMetrics& metrics = Engine::TextMetrics::Current();
  // 40 is the font size of 20 times the scale of 2, the size the text would have without best fit.
  EXPECT_LT(t.pixelSize, 40);
  EXPECT_TRUE(metrics.Fits(t.text, t.pixelSize, t.bold, false, {t.rect.w, t.rect.h})) << t.pixelSize;
  // Together with the line above this pins the size from both sides: it fits, and one pixel more
  // does not.
  EXPECT_FALSE(metrics.Fits(t.text, t.pixelSize + 1, t.bold, false, {t.rect.w, t.rect.h})) << "the largest that fits";
}

}  // namespace
