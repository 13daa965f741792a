// Draws sample frames that use every drawing feature, through the same software renderer as the
// game's headless screenshots, so the art and the renderer can be looked at (and compared between
// runs) without a game screen that shows them yet.
//   render-sample sprites OUT.png    every sprite of the catalogue with its name
//   render-sample features OUT.png   texts and alignment, wrapping, Vietnamese, fills, masks,
//                                    group opacity, canvas order, world sprites, a skeleton
//   render-sample world OUT.png      a battle-like world: board behind its mask, boss, companion
// With --window after OUT.png the frame is drawn by the game window's renderer instead (accelerated
// when there is one), to compare it with the software one.
#include <cstdio>
#include <string>

#include "engine/Runtime.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteNames.h"
#include "engine/render/WorldDrawable.h"
#include "engine/render/WorldRectMask.h"
#include "engine/skeleton/SampleSkeletons.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/HeadlessSdlPlatform.h"
#include "platform/sdl/WindowPlatform.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Rect;
using Engine::Vec2;

// An interface object at `r` (top left and size) inside its parent's rectangle.
GameObject& Ui(GameObject* parent, const std::string& name, Rect r) {
  GameObject& o = GameObject::Create(name, parent);
  auto& rt = o.AddComponent<Engine::RectTransform>();
  // With both anchors and the pivot at the same corner, the position is simply the offset from the
  // parent's corner and sizeDelta is the full size. The coordinates in the builders below depend
  // on this.
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0, 0};
  rt.anchoredPosition = {r.x, r.y};
  rt.sizeDelta = {r.w, r.h};
  return o;
}

// Returns the new image so that a caller can go on to set its fill or aspect, as the bars and
// cooldowns do.
Engine::Image& Picture(GameObject& o, std::string_view sprite, Color color = Color::White()) {
  auto& image = o.AddComponent<Engine::Image>();
  image.sprite = sprite;
  image.color = color;
  return image;
}

// Returns the text for further settings, as BuildSprites does to turn wrapping off.
Engine::Text& Label(GameObject& o, const std::string& text, float size, Engine::Text::Align align,
                    Color color = Color::White(), bool bold = false) {
  auto& t = o.AddComponent<Engine::Text>(text);
  t.fontSize = size;
  t.alignment = align;
  t.color = color;
  t.bold = bold;
  return t;
}

// Makes a canvas without a parent that fills the whole screen. The order decides which canvas is
// drawn on top, whichever was created first.
GameObject& Screen(const std::string& name, int order = 0) {
  GameObject& canvas = GameObject::Create(name);
  canvas.AddComponent<Engine::Canvas>().sortingOrder = order;
  canvas.AddComponent<Engine::RectTransform>().Stretch();
  return canvas;
}

// Lays out the whole catalogue in a grid, so a sprite added to it appears here without a change to
// this function.
void BuildSprites() {
  GameObject& canvas = Screen("Canvas");
  Picture(canvas, Engine::Sprites::PanelBackground, {0.16f, 0.14f, 0.28f, 1});
  auto sprites = Engine::AllSprites();
  const int columns = 8;
  const float cellW = 67, cellH = 73;
  for (size_t i = 0; i < sprites.size(); ++i) {
    // The row comes from a whole-number division made before the cast to float. Sprite 10 is in
    // column 2 and row 1, so its cell starts at x = 2 + 2 * 67 = 136 and y = 4 + 73 = 77.
    float x = 2 + static_cast<float>(i % columns) * cellW, y = 4 + static_cast<float>(i / columns) * cellH;
    GameObject& cell = Ui(&canvas, std::string(sprites[i].name), {x, y, cellW, cellH});
    // The picture takes y 2 to 57 of the 73 high cell and the name starts at 57, so the two never
    // overlap.
    GameObject& picture = Ui(&cell, "Picture", {5, 2, cellW - 10, cellH - 18});
    Picture(picture, sprites[i].name).preserveAspect = true;
    GameObject& name = Ui(&cell, "Name", {0, cellH - 16, cellW, 14});
    // Wrapping is off so that a long name stays on one line instead of running down into the next
    // cell.
    Label(name, std::string(sprites[i].name), 8, Engine::Text::Align::Top, {0.85f, 0.85f, 0.95f, 1}).wrap = false;
  }
}

// Puts each drawing feature in a place of its own, so that a fault in the picture points to one
// feature. The coordinates are fixed and the blocks are stacked down the canvas; a taller block
// means moving those below it.
void BuildFeatures() {
  using Align = Engine::Text::Align;
  // World first: a camera, gems (one turned, one mirrored, one falling in through the board's
  // mask), and the sample boss with a burst of sparks.
  GameObject& cameraObject = GameObject::Create("Main Camera");
  auto& camera = cameraObject.AddComponent<Engine::Camera>();
  camera.orthographicSize = 5;
  GameObject& board = GameObject::Create("Board");
  board.transform().localPosition = {0, -2.9f};
  // The mask is as wide as the six cells of 0.9 together, 5.4, so it cuts nothing at the sides.
  board.AddComponent<Engine::WorldRectMask>().size = {5.4f, 1.2f};
  const std::string_view gems[] = {Engine::Sprites::GemRed, Engine::Sprites::GemBlue, Engine::Sprites::GemGreen,
                                   Engine::Sprites::GemYellow, Engine::Sprites::GemPurple, Engine::Sprites::GemSpecial};
  for (int i = 0; i < 6; ++i) {
    GameObject& cellObject = GameObject::Create("Cell" + std::to_string(i), &board);
    // The centres run from -2.25 to 2.25 in steps of 0.9, which centres the row on the board.
    cellObject.transform().localPosition = {-2.25f + 0.9f * i, 0};
    auto& cell = cellObject.AddComponent<Engine::SpriteRenderer>();
    cell.sprite = i % 2 == 0 ? Engine::Sprites::CellLight : Engine::Sprites::CellDark;
    cell.size = {0.9f, 0.9f};
    GameObject& gemObject = GameObject::Create("Gem", &cellObject);
    auto& gem = gemObject.AddComponent<Engine::SpriteRenderer>();
    gem.sprite = gems[i];
    gem.size = {0.8f, 0.8f};
    // Lifts the gem above its cell, which keeps the default order.
    gem.sortingOrder = 1;
    if (i == 1) gemObject.transform().localRotation = 30;
    if (i == 2) gem.flipX = true;
    if (i == 4) gemObject.transform().localPosition = {0, 0.7f};  // half above the mask
  }
  GameObject& boss = GameObject::Create("Boss");
  boss.transform().localPosition = {0, -0.2f};
  boss.transform().localScale = {0.9f, 0.9f};
  auto& skeleton = boss.AddComponent<Engine::SkeletonAnimation>(Engine::SampleBossSkeleton());
  // The animation loops, so the boss is still moving in whichever frame is captured.
  skeleton.SetAnimation(0, "idle", true);
  GameObject& sparks = GameObject::Create("Sparks");
  sparks.transform().localPosition = {1.6f, 1.4f};
  auto& emitter = sparks.AddComponent<Engine::ParticleEmitter>();
  emitter.sortingOrder = 5;
  emitter.startColor = {1, 0.85f, 0.3f, 1};
  // The burst is only set up here; the sparks appear and spread while main runs its frames.
  emitter.bursts = {{0, 24}};
  emitter.speed = {1, 2.5f};

  // An overlay made before the main canvas: its sorting order still puts it on top.
  GameObject& overlay = Screen("Overlay", 5);
  // Placed over the wallet's right end on purpose: the badge covers x 490 to 520 and y 86 to 116,
  // the wallet x 20 to 520 and y 88 to 132. Without the overlap the canvas order could not be
  // seen.
  GameObject& badge = Ui(&overlay, "Badge", {490, 86, 30, 30});
  Picture(badge, Engine::Sprites::BadgeRed);
  Label(Ui(&badge, "Count", {0, 0, 30, 30}), "3", 16, Align::Center, Color::White(), true);

  GameObject& canvas = Screen("Canvas");
  GameObject& header = Ui(&canvas, "Header", {70, 14, 400, 60});
  Picture(header, Engine::Sprites::PanelHeader);
  Label(Ui(&header, "Title", {0, 0, 400, 54}), "Cửa hàng · Tiếng Việt", 26, Align::Center, {0.35f, 0.16f, 0.02f, 1},
        true);
  // Currency strip, its panel under the overlay's badge.
  GameObject& wallet = Ui(&canvas, "Wallet", {20, 88, 500, 44});
  Picture(wallet, Engine::Sprites::PanelDark);
  const std::string_view icons[] = {Engine::Sprites::IconGold, Engine::Sprites::IconDiamond, Engine::Sprites::IconEnergy};
  const char* amounts[] = {"12.5K", "340", "25/30"};
  for (int i = 0; i < 3; ++i) {
    // Each currency takes 165 of the width. The third icon starts at 340 and its amount ends at
    // 490, inside the 500 wide strip.
    Picture(Ui(&wallet, "Icon", {10.0f + i * 165, 4, 36, 36}), icons[i]);
    Label(Ui(&wallet, "Amount", {50.0f + i * 165, 0, 110, 44}), amounts[i], 20, Align::Left, Color::White(), true);
  }
  // The nine alignments.
  const char* names[] = {"TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight"};
  for (int i = 0; i < 9; ++i) {
    // The index gives the column by its remainder and the row by its quotient: box 5, Right, is in
    // column 2 and row 1, at x 360 and y 198.
    GameObject& box = Ui(&canvas, names[i], {20.0f + (i % 3) * 170, 144.0f + (i / 3) * 54, 160, 48});
    Picture(box, Engine::Sprites::Panel);
    // The cast needs Align to list its values in the same order as names, row by row from TopLeft.
    // A different order would show a label in a place that does not match its text.
    Label(Ui(&box, "Text", {8, 6, 144, 36}), names[i], 14, static_cast<Align>(i));
  }
  // Wrapping in a light panel.
  GameObject& note = Ui(&canvas, "Note", {20, 312, 500, 96});
  Picture(note, Engine::Sprites::PanelLight);
  // Long enough to need several lines, with accented letters among the plain ones, so wrapping and
  // glyphs are tested together.
  Label(Ui(&note, "Text", {16, 8, 468, 80}),
        "Match three gems or more to strike the boss. Lines of four leave a skill gem, five the diamond. "
        "Đánh bại trùm để nhận phần thưởng!",
        16, Align::Center, {0.3f, 0.18f, 0.08f, 1});
  // Bars and fills.
  GameObject& bars = Ui(&canvas, "Bars", {20, 418, 330, 110});
  Picture(bars, Engine::Sprites::Panel);
  const std::string_view fills[] = {Engine::Sprites::BarFillRed, Engine::Sprites::BarFillBlue, Engine::Sprites::BarFillGreen};
  const float amountsFilled[] = {0.72f, 0.35f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    GameObject& back = Ui(&bars, "Back", {16, 14.0f + i * 30, 240, 22});
    Picture(back, Engine::Sprites::BarBack);
    auto& fill = Picture(Ui(&back, "Fill", {0, 0, 240, 22}), fills[i]);
    // The fill keeps the full 240 width of its back and fillAmount alone decides how much is
    // drawn, so the sprite is cut and not squeezed.
    fill.fillMethod = Engine::Image::FillMethod::Horizontal;
    fill.fillAmount = amountsFilled[i];
    Label(Ui(&bars, "Value", {262, 10.0f + i * 30, 60, 30}), std::to_string(static_cast<int>(amountsFilled[i] * 100)) + "%",
          14, Align::Left);
  }
  GameObject& radial = Ui(&canvas, "Radial", {362, 418, 158, 110});
  Picture(radial, Engine::Sprites::Panel);
  // A part below half a turn, one beyond it and a full turn, so the radial cut is seen on both
  // sides of the half.
  const float turns[] = {0.3f, 0.625f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    GameObject& slot = Ui(&radial, "Slot", {10.0f + i * 48, 20, 44, 44});
    // The dimmed icon lies under a bright one of the same size, so it shows wherever the radial
    // fill leaves the bright one out.
    Picture(slot, Engine::Sprites::IconGold, {0.3f, 0.3f, 0.35f, 1});
    auto& cover = Picture(Ui(&slot, "Cooldown", {0, 0, 44, 44}), Engine::Sprites::IconGold);
    cover.fillMethod = Engine::Image::FillMethod::Radial360;
    cover.fillAmount = turns[i];
  }
  auto& vertical = Picture(Ui(&radial, "Vertical", {20, 72, 118, 26}), Engine::Sprites::BarFillYellow);
  vertical.fillMethod = Engine::Image::FillMethod::Vertical;
  vertical.fillAmount = 0.5f;
  // A masked list scrolled so its first and last rows are cut, and a faded group.
  GameObject& list = Ui(&canvas, "List", {20, 538, 250, 150});
  Picture(list, Engine::Sprites::PanelDark);
  GameObject& viewport = Ui(&list, "Viewport", {8, 8, 234, 134});
  // The mask sits on the viewport and not on the list, so the list's own panel keeps its border
  // while the rows are cut.
  viewport.AddComponent<Engine::RectMask>();
  const std::string_view buttons[] = {Engine::Sprites::ButtonGreen, Engine::Sprites::ButtonBlue, Engine::Sprites::ButtonRed,
                                      Engine::Sprites::ButtonYellow};
  for (int i = 0; i < 4; ++i) {
    // The rows start at -24, 28, 80 and 132 and are 46 high. The viewport is 134 high, so the
    // first row loses its upper 24 and only 2 of the last can be seen.
    GameObject& row = Ui(&viewport, "Row", {4, -24.0f + i * 52, 226, 46});
    Picture(row, buttons[i]);
    Label(Ui(&row, "Text", {0, 0, 226, 42}), "Row " + std::to_string(i + 1), 20, Align::Center, Color::White(), true);
  }
  GameObject& faded = Ui(&canvas, "Faded", {280, 538, 240, 150});
  // Set once on the parent: the panel, the button and its text must all come out faded, though
  // none of them has an alpha of its own below 1.
  faded.AddComponent<Engine::CanvasGroup>().alpha = 0.5f;
  Picture(faded, Engine::Sprites::PanelWhite, {0.7f, 0.8f, 1, 1});
  GameObject& play = Ui(&faded, "Play", {20, 50, 200, 60});
  Picture(play, Engine::Sprites::ButtonGreen);
  Label(Ui(&play, "Text", {0, 0, 200, 54}), "Half seen", 22, Align::Center, Color::White(), true);
}

// Builds a still scene from fixed numbers with no random choice, so the gems and overlays are the
// same in every run and two pictures can be compared.
void BuildWorld() {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.AddComponent<Engine::Camera>().orthographicSize = 5;
  GameObject& boss = GameObject::Create("Boss");
  boss.transform().localPosition = {0.6f, 0.55f};
  boss.transform().localScale = {1.05f, 1.05f};
  boss.AddComponent<Engine::SkeletonAnimation>(Engine::SampleBossSkeleton()).SetAnimation(0, "idle", true);
  GameObject& pet = GameObject::Create("Companion");
  pet.transform().localPosition = {-1.9f, 0.6f};
  pet.transform().localScale = {0.8f, 0.8f};
  auto& petSkeleton = pet.AddComponent<Engine::SkeletonAnimation>(Engine::SampleCompanionSkeleton());
  petSkeleton.SetAnimation(0, "idle", true);
  // The skin is chosen apart from the animation, so the sample also shows a skeleton that does not
  // wear its default look.
  petSkeleton.SetSkin("fire");
  GameObject& frame = GameObject::Create("Frame");
  frame.transform().localPosition = {0, -2.55f};
  auto& back = frame.AddComponent<Engine::SpriteRenderer>();
  back.sprite = Engine::Sprites::BoardBack;
  back.size = {5.4f, 4.9f};
  // The back shares the board's centre but is not its child, so the board's smaller mask does not
  // cut its border. The order of -1 keeps it behind the cells.
  back.sortingOrder = -1;
  GameObject& board = GameObject::Create("Board");
  board.transform().localPosition = {0, -2.55f};
  // Exactly the size of the cells together: 7 * 0.7 = 4.9 wide and 6 * 0.7 = 4.2 high. A change to
  // the grid needs a change here and in the cell positions.
  board.AddComponent<Engine::WorldRectMask>().size = {4.9f, 4.2f};
  const std::string_view gems[] = {Engine::Sprites::GemRed, Engine::Sprites::GemBlue, Engine::Sprites::GemGreen,
                                   Engine::Sprites::GemYellow, Engine::Sprites::GemPurple};
  const std::string_view overlays[] = {Engine::Sprites::TileIce2, Engine::Sprites::TileChain1, Engine::Sprites::TilePoison,
                                       Engine::Sprites::TileTarget};
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 7; ++x) {
      GameObject& cell = GameObject::Create("Cell", &board);
      // The centres run from -2.1 to 2.1 across and from -1.75 to 1.75 up, so y 0 is the bottom
      // row and y 5 the top one.
      cell.transform().localPosition = {-2.1f + 0.7f * x, -1.75f + 0.7f * y};
      auto& bg = cell.AddComponent<Engine::SpriteRenderer>();
      bg.sprite = (x + y) % 2 == 0 ? Engine::Sprites::CellLight : Engine::Sprites::CellDark;
      bg.size = {0.7f, 0.7f};
      GameObject& gemObject = GameObject::Create("Gem", &cell);
      auto& gem = gemObject.AddComponent<Engine::SpriteRenderer>();
      // Mixes the colours by formula, with a result from 0 to 4 that is an index into gems. For x
      // 2 and y 3 it is (6 + 15 + 6) % 5 = 2, the green gem.
      int kind = (x * 3 + y * 5 + x * y) % 5;
      gem.sprite = gems[kind];
      // The three special cells replace the sprite chosen above, so these lines must come after
      // it.
      if (x == 3 && y == 2) gem.sprite = Engine::Sprites::GemSpecial;
      if (x == 1 && y == 4) gem.sprite = Engine::Sprites::GemRedSkill;
      if (x == 5 && y == 0) gem.sprite = Engine::Sprites::TileBlock2;
      gem.size = {0.62f, 0.62f};
      gem.sortingOrder = 1;
      // The top row is still falling in, half above the board.
      if (y == 5 && x % 2 == 1) gemObject.transform().localPosition = {0, 0.45f};
      int overlay = (x * 7 + y * 3) % 11;
      // The remainder runs from 0 to 10 and only 0 to 3 are indexes into overlays, which leaves
      // the other cells bare: x 5, y 0 gives 35 % 11 = 2, poison, and x 1, y 0 gives 7, nothing.
      // The top row gets none, since a cover would stay in its cell while the gem there is moved
      // up.
      if (overlay < 4 && !(y == 5)) {
        GameObject& cover = GameObject::Create("Overlay", &cell);
        auto& sprite = cover.AddComponent<Engine::SpriteRenderer>();
        sprite.sprite = overlays[overlay];
        sprite.size = {0.68f, 0.68f};
        // Above the gem, which has order 1, so the cover is seen over it.
        sprite.sortingOrder = 2;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Stays empty when too few arguments are given, which the check below refuses like an unknown
  // scene name, so argv[2] is read only when it exists.
  std::string what = argc >= 3 ? argv[1] : "";
  bool window = argc == 4 && std::string(argv[3]) == "--window";
  if ((what != "sprites" && what != "features" && what != "world") || (argc == 4 && !window) || argc > 4) {
    std::fprintf(stderr, "usage: render-sample sprites|features|world OUT.png [--window]\n");
    return 2;
  }
  // Made before the scene, since it is what steps and draws the objects the builders create.
  Engine::Runtime runtime;
  if (what == "sprites") BuildSprites();
  if (what == "features") BuildFeatures();
  if (what == "world") BuildWorld();
  // Half a second of frames, so animations and particles have moved.
  for (int i = 0; i < 30; ++i) runtime.Frame(1.0f / 60);
  std::string error;
  // Chosen only after the frames have run, so the scene has had the same 30 steps of a sixtieth of
  // a second with either renderer and the pictures differ only in how they are drawn.
  std::unique_ptr<Engine::Platform> platform =
      window ? Vexlar::Sdl::WindowPlatform::Open(error) : std::make_unique<Vexlar::Sdl::HeadlessSdlPlatform>();
  // The null test comes first because opening the window can fail. Both failures leave their
  // reason in error, so one message serves for the two.
  if (platform == nullptr || !platform->Screenshot(runtime, argv[2], error)) {
    std::fprintf(stderr, "render-sample: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
