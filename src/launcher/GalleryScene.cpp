/*
 * Builds a showcase of sprites, widgets and motion on three pages behind tabs. BuildGallery
 * creates the camera, a world root and the canvas, then one tab and one page per name, has a
 * builder fill each page, and shows the first. GalleryTabs switches pages by index, so names,
 * pages and tab images must stay in the same order. Skeletons and particles live under the world
 * root rather than on a page, so they are switched separately. After the build, AnimationTour and
 * Draggable react to events on their own objects.
 */
#include "launcher/GalleryScene.h"

#include <array>
#include <string>
#include <vector>

#include "engine/fx/ParticleEmitter.h"
#include "engine/input/PointerInput.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteNames.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SampleSkeletons.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Vexlar {

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vec2;

constexpr Engine::Color kInk{0.95f, 0.93f, 1.0f, 1};
constexpr Engine::Color kMuted{0.70f, 0.66f, 0.85f, 1};

// Both anchors are the same point, so the rectangle does not stretch with its parent, and the
// position counts from the parent's {0, 0} corner.
RectTransform& Place(GameObject& o, Vec2 topLeft, Vec2 size) {
  auto& rect = o.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.pivot = {0, 0};
  rect.anchoredPosition = topLeft;
  rect.sizeDelta = size;
  return rect;
}

// Adds the RectTransform itself, so callers add only what is drawn or clicked. Positions are
// relative to `parent`.
GameObject& Box(GameObject& parent, const std::string& name, Vec2 topLeft, Vec2 size) {
  GameObject& o = GameObject::Create(name, &parent);
  Place(o, topLeft, size);
  return o;
}

// The name is copied into the image, so the view need not outlive the call.
Engine::Image& AddImage(GameObject& o, std::string_view sprite, Engine::Color color = Engine::Color::White()) {
  auto& image = o.AddComponent<Engine::Image>();
  image.sprite = std::string(sprite);
  image.color = color;
  return image;
}

Engine::Text& AddText(GameObject& o, const std::string& text, float size, Engine::Color color = kInk,
                      Engine::Text::Align align = Engine::Text::Align::Center) {
  auto& t = o.AddComponent<Engine::Text>(text);
  t.fontSize = size;
  t.color = color;
  t.alignment = align;
  return t;
}

// Returns the object, not the Text; callers that want bold type fetch the component from it.
// Unlike AddText it aligns left by default.
GameObject& Label(GameObject& parent, const std::string& name, const std::string& text, Vec2 topLeft, Vec2 size,
                  float fontSize, Engine::Color color = kInk, Engine::Text::Align align = Engine::Text::Align::Left) {
  GameObject& o = Box(parent, name, topLeft, size);
  AddText(o, text, fontSize, color, align);
  return o;
}

// Follows a press-drag: the object moves with the pointer, as a gem under a finger.
class Draggable : public Engine::Component, public Engine::IPointerHandler {
 public:
  // Keeps the distance from pointer to object so that the object does not jump on the first drag:
  // at {100, 50} and pressed at {110, 60} the offset is {-10, -10}, and a drag to {200, 60} puts
  // it at {190, 50}.
  void OnPointerDown(const Engine::PointerEventData& d) override {
    auto* rect = gameObject().GetComponent<RectTransform>();
    grabOffset_ = rect->anchoredPosition - d.position;
  }
  void OnDrag(const Engine::PointerEventData& d) override {
    gameObject().GetComponent<RectTransform>()->anchoredPosition = d.position + grabOffset_;
  }

 private:
  Vec2 grabOffset_;
};

// Plays every animation of a skeleton in turn, forever, so one look shows them all.
class AnimationTour : public Engine::Component {
 public:
  // Must be filled before Start. If it is empty there, nothing subscribes, `pending_` stays false
  // and Update never takes a remainder by zero.
  std::vector<std::string> names;

  void Start() override {
    auto* skeleton = gameObject().GetComponent<Engine::SkeletonAnimation>();
    if (skeleton == nullptr || names.empty()) return;
    // Move on after the notification rather than inside it, so the finished pose is drawn once.
    skeleton->state().onComplete.Add(*this, [this](const Engine::TrackEntry&) { pending_ = true; });
    // Comes after the subscription so that the end of the first animation is not missed.
    skeleton->SetAnimation(0, names[0], false);
    if (caption != nullptr) caption->text = names[0];
  }
  void Update(float) override {
    if (!pending_) return;
    // Cleared before the next animation is set, so a completion reported during that call is kept
    // for the following Update.
    pending_ = false;
    auto* skeleton = gameObject().GetComponent<Engine::SkeletonAnimation>();
    // Wraps around: with six names, index 5 is followed by (5 + 1) % 6 = 0.
    index_ = (index_ + 1) % names.size();
    skeleton->SetAnimation(0, names[index_], false);
    if (caption != nullptr) caption->text = names[index_];
  }

  // Optional and not owned. The text sits on the page while the tour sits in the world, so it has
  // to live as long as the tour runs.
  Engine::Text* caption = nullptr;

 private:
  size_t index_ = 0;
  bool pending_ = false;
};

// Switches the visible page; each tab is a button with the page's name.
class GalleryTabs : public Engine::Component {
 public:
  // Runs parallel to `tabImages`: entry i of both belongs to tab i, and Show reads both with the
  // same index.
  std::vector<Engine::Ref<GameObject>> pages;
  std::vector<Engine::Ref<Engine::Image>> tabImages;
  Engine::Ref<GameObject> world;  // shown with the motion page only

  // Sets every page and tab, not just the two that change, so it needs no record of the previous
  // page and may be repeated. Objects that are gone are skipped.
  void Show(size_t index) {
    for (size_t i = 0; i < pages.size(); ++i) {
      if (GameObject* page = pages[i].Get()) page->SetActive(i == index);
      if (Engine::Image* img = tabImages[i].Get()) img->sprite = std::string(i == index ? Engine::Sprites::ButtonYellow : Engine::Sprites::ButtonGrey);
    }
    // 2 is the position of "Motion" in BuildGallery's names; reordering the tabs means changing it
    // here.
    if (GameObject* w = world.Get()) w->SetActive(index == 2);
  }
};

void BuildArtPage(GameObject& page) {
  Label(page, "Heading", "Every sprite recipe", {20, 108}, {500, 28}, 20);
  const auto sprites = Engine::AllSprites();
  const float cell = 50;
  const int perRow = 10;
  GameObject& grid = Box(page, "Sprites", {20, 140}, {perRow * cell, 0});
  for (size_t i = 0; i < sprites.size(); ++i) {
    const Engine::SpriteInfo& info = sprites[i];
    // Sprite 23 lands in column 3, row 2, at {150, 100}.
    float col = static_cast<float>(i % perRow);
    float row = static_cast<float>(i / perRow);
    // The cell is 46 wide on a step of 50, leaving a gap of 4. The sprite inside is 40 wide with a
    // margin of 3 on each side.
    GameObject& back = Box(grid, "Cell" + std::to_string(i), {col * cell, row * cell}, {cell - 4, cell - 4});
    // The backing takes no pointer hits, which leaves them to the sprite on it.
    AddImage(back, Engine::Sprites::PanelDark).raycastTarget = false;
    GameObject& sprite = Box(back, std::string(info.name), {3, 3}, {cell - 10, cell - 10});
    auto& image = AddImage(sprite, info.name);
    image.preserveAspect = true;
    // Only sprites whose names start with "gem_" can be dragged.
    if (std::string_view(info.name).rfind("gem_", 0) == 0) sprite.AddComponent<Draggable>();
  }
}

void BuildWidgetsPage(GameObject& page) {
  Label(page, "Heading", "Widgets", {20, 108}, {500, 28}, 20);

  GameObject& panel = Box(page, "Panel", {20, 146}, {500, 250});
  AddImage(panel, Engine::Sprites::Panel);
  GameObject& header = Box(panel, "Header", {0, 0}, {500, 48});
  AddImage(header, Engine::Sprites::PanelHeader);
  AddText(header, "Stage 1-3", 24).bold = true;
  Label(panel, "Body", "Defeat the boss in 20 moves.\nTiếng Việt: Trận đấu bắt đầu! Đánh bại trùm.", {20, 60},
        {460, 70}, 18, kInk, Engine::Text::Align::TopLeft);

  // Parallel to `captions`: the grey sprite at index 4 is the "Locked" button, the one made not
  // interactable below.
  const std::array<std::string_view, 5> buttons = {Engine::Sprites::ButtonGreen, Engine::Sprites::ButtonBlue,
                                                   Engine::Sprites::ButtonRed, Engine::Sprites::ButtonYellow,
                                                   Engine::Sprites::ButtonGrey};
  const std::array<const char*, 5> captions = {"Play", "Team", "Quit", "Buy", "Locked"};
  for (size_t i = 0; i < buttons.size(); ++i) {
    // The step of 93 leaves 7 between buttons; the last runs from 392 to 478, inside the panel's
    // 500.
    GameObject& b = Box(panel, std::string("Button") + captions[i], {20 + static_cast<float>(i) * 93, 150}, {86, 56});
    AddImage(b, buttons[i]);
    auto& button = b.AddComponent<Engine::Button>();
    button.interactable = i != 4;
    GameObject& caption = Box(b, "Label", {0, 0}, {86, 50});
    AddText(caption, captions[i], 18).bold = true;
  }
  // Centred at {102, 152}, on the top right corner of the first button, which ends at x 106 and
  // starts at y 150.
  GameObject& dot = Box(panel, "RedDot", {92, 142}, {20, 20});
  AddImage(dot, Engine::Sprites::BadgeRed);

  const std::array<std::pair<std::string_view, float>, 4> bars = {
      std::pair{Engine::Sprites::BarFillRed, 0.3f}, std::pair{Engine::Sprites::BarFillGreen, 0.6f},
      std::pair{Engine::Sprites::BarFillBlue, 0.9f}, std::pair{Engine::Sprites::BarFillYellow, 1.0f}};
  for (size_t i = 0; i < bars.size(); ++i) {
    // The bars start at 420, 464, 508 and 552; the last ends at 580, above the radial sample at
    // 610.
    float y = 420 + static_cast<float>(i) * 44;
    GameObject& back = Box(page, "Bar" + std::to_string(i), {60, y}, {420, 28});
    AddImage(back, Engine::Sprites::BarBack);
    // Inset by 3 on all sides: 414 is 420 - 6 and 22 is 28 - 6.
    GameObject& fill = Box(back, "Fill", {3, 3}, {414, 22});
    auto& image = AddImage(fill, bars[i].first);
    image.fillMethod = Engine::Image::FillMethod::Horizontal;
    image.fillAmount = bars[i].second;
    // Four pixels taller than the bar and moved up by 2, so both share a centre line. Icon i
    // belongs to bar i.
    GameObject& icon = Box(page, "BarIcon" + std::to_string(i), {20, y - 2}, {32, 32});
    const std::array<std::string_view, 4> icons = {Engine::Sprites::IconHeart, Engine::Sprites::IconEnergy,
                                                   Engine::Sprites::IconMana, Engine::Sprites::IconGold};
    AddImage(icon, icons[i]);
    // The cast cuts off any fraction; these four bars show 30, 60, 90 and 100.
    Label(back, "Value", std::to_string(static_cast<int>(bars[i].second * 100)) + "%", {0, 0}, {420, 28}, 16, kInk,
          Engine::Text::Align::Center);
  }

  GameObject& radial = Box(page, "Radial", {60, 610}, {90, 90});
  AddImage(radial, Engine::Sprites::BadgeCooldown);
  GameObject& sweep = Box(radial, "Sweep", {0, 0}, {90, 90});
  auto& s = AddImage(sweep, Engine::Sprites::BadgeRound, {0, 0, 0, 0.55f});
  s.fillMethod = Engine::Image::FillMethod::Radial360;
  s.fillAmount = 0.35f;
  Label(page, "RadialNote", "Radial fill 35%", {160, 640}, {200, 30}, 16, kMuted);

  Label(page, "Sizes", "Small 12", {20, 720}, {500, 20}, 12, kMuted);
  Label(page, "Sizes2", "Medium 20", {20, 744}, {500, 28}, 20);
  Label(page, "Sizes3", "Large 32", {20, 776}, {500, 44}, 32).GetComponent<Engine::Text>()->bold = true;
  // By the TextMetrics estimate a character at size 16 is 8.96 wide, so 55 fit in 500 pixels.
  // Wrapped, the text takes three lines, 56.16 high in a box of 70.
  Label(page, "Wrap",
        "A long line wraps inside its rectangle so that descriptions of skills and boosters read well on a phone.",
        {20, 830}, {500, 70}, 16, kMuted, Engine::Text::Align::TopLeft);
}

void BuildMotionPage(GameObject& page, GameObject& world) {
  Label(page, "Heading", "Skeletons, particles and eases", {20, 108}, {500, 28}, 20);

  const std::vector<std::string> animations = {"idle", "attack", "hurt", "cast", "win", "lose"};
  // Puts the skeleton in the world and its caption on the page. The two positions use different
  // coordinates and are chosen by hand, so moving one does not move the other.
  auto addSkeleton = [&](const char* name, std::shared_ptr<const Engine::SkeletonData> data, Vec2 at, float scale,
                         const char* skin, Vec2 captionAt) {
    GameObject& o = GameObject::Create(name, &world);
    o.transform().localPosition = at;
    o.transform().localScale = {scale, scale};
    auto& skeleton = o.AddComponent<Engine::SkeletonAnimation>(std::move(data));
    skeleton.SetSkin(skin);
    auto& tour = o.AddComponent<AnimationTour>();
    tour.names = animations;
    // Starts empty; the tour writes the animation's name into it from Start on.
    GameObject& caption = Label(page, std::string(name) + "Animation", "", captionAt, {240, 24}, 16, kMuted,
                                Engine::Text::Align::Center);
    tour.caption = caption.GetComponent<Engine::Text>();
  };
  addSkeleton("Boss", Engine::SampleBossSkeleton(), {-1.25f, 0.75f}, 0.72f, "default", {20, 470});
  addSkeleton("Companion", Engine::SampleCompanionSkeleton(), {1.45f, 0.9f}, 1.0f, "fire", {280, 470});

  GameObject& sparks = GameObject::Create("Sparks", &world);
  sparks.transform().localPosition = {0.1f, 0.4f};
  auto& emitter = sparks.AddComponent<Engine::ParticleEmitter>();
  emitter.looping = true;
  emitter.rate = 30;
  emitter.startColor = {1.0f, 0.85f, 0.3f, 1};
  // Alpha 0 at the end lets a particle fade out while it turns from yellow to pink.
  emitter.endColor = {1.0f, 0.3f, 0.6f, 0};
  emitter.speed = {0.6f, 1.4f};
  emitter.gravity = {0, -1.5f};
  emitter.startSize = {0.08f, 0.16f};
  emitter.sortingOrder = 10;

  // One lane per ease: a dot going back and forth.
  for (int e = 0; e < Engine::kEaseCount; ++e) {
    // The cast relies on the eases being numbered from 0 to kEaseCount - 1 without gaps.
    auto ease = static_cast<Engine::Ease>(e);
    // Sixteen lanes make a column: ease 17 is column 1, row 1, at {282, 532}. The second column
    // ends at 532 of 540, so there is room for 32 eases.
    float column = static_cast<float>(e / 16);
    float row = static_cast<float>(e % 16);
    Vec2 at{20 + column * 262, 505 + row * 27};
    GameObject& lane = Box(page, "Ease" + std::string(Engine::EaseName(ease)), at, {250, 24});
    Label(lane, "Name", std::string(Engine::EaseName(ease)), {0, 2}, {92, 20}, 12, kMuted);
    GameObject& track = Box(lane, "Track", {96, 9}, {150, 6});
    AddImage(track, Engine::Sprites::BarBack);
    // Centred on the track at y 12. Its centre travels from x 100 to 242, staying 4 inside the
    // track's ends at 96 and 246.
    GameObject& dot = Box(lane, "Dot", {92, 4}, {16, 16});
    AddImage(dot, Engine::Sprites::BadgeRound, {0.55f + 0.015f * static_cast<float>(e), 0.8f, 1.0f, 1});
    Engine::Tweens::MoveAnchored(*dot.GetComponent<RectTransform>(), {234, 4}, 1.6f)
        .SetEase(ease)
        .SetLoops(-1, Engine::LoopType::Yoyo);
  }
}

}  // namespace

void BuildGallery(Engine::Scene&) {
  GameObject& camera = GameObject::Create("Camera");
  camera.AddComponent<Engine::Camera>().background = {0.10f, 0.09f, 0.18f, 1};

  GameObject& world = GameObject::Create("World");

  GameObject& canvas = GameObject::Create("Gallery");
  canvas.AddComponent<Engine::Canvas>();
  canvas.AddComponent<RectTransform>().Stretch();

  GameObject& top = Box(canvas, "Top", {0, 0}, {540, 96});
  AddImage(top, Engine::Sprites::PanelHeader);
  Label(top, "Title", "Vexlar gallery", {20, 8}, {500, 34}, 26).GetComponent<Engine::Text>()->bold = true;

  auto& tabs = canvas.AddComponent<GalleryTabs>();
  // The row ends at y 92, within the 96 of the top bar; page headings start at 108.
  GameObject& tabRow = Box(canvas, "Tabs", {20, 48}, {500, 44});
  const std::array<const char*, 3> names = {"Art", "Widgets", "Motion"};
  std::vector<GameObject*> pages;
  // Each pass adds one tab image and one page, which keeps the two lists in GalleryTabs parallel.
  for (size_t i = 0; i < names.size(); ++i) {
    GameObject& tab = Box(tabRow, names[i], {static_cast<float>(i) * 168, 0}, {160, 42});
    auto& image = AddImage(tab, Engine::Sprites::ButtonGrey);
    auto& button = tab.AddComponent<Engine::Button>();
    // The callback holds a Ref instead of a plain pointer, so a click after the tabs are gone does
    // nothing. `i` is captured by value because the loop variable changes.
    Engine::Ref<GalleryTabs> tabsRef(&tabs);
    button.onClick.Add(tabs, [tabsRef, i] {
      if (GalleryTabs* t = tabsRef.Get()) t->Show(i);
    });
    GameObject& caption = Box(tab, "Label", {0, 0}, {160, 38});
    AddText(caption, names[i], 18).bold = true;
    tabs.tabImages.emplace_back(&image);

    // Starts at the canvas corner, so positions on a page equal positions on the canvas.
    GameObject& page = Box(canvas, std::string(names[i]) + "Page", {0, 0}, {540, 960});
    pages.push_back(&page);
    tabs.pages.emplace_back(&page);
  }
  // Has to be set before Show, which hides the world for the first page; otherwise the skeletons
  // would stay visible behind it.
  tabs.world = &world;
  BuildArtPage(*pages[0]);
  BuildWidgetsPage(*pages[1]);
  BuildMotionPage(*pages[2], world);
  // No page has been hidden until this call; it leaves only "Art" active and gives its tab the
  // yellow sprite.
  tabs.Show(0);
}

}  // namespace Vexlar
