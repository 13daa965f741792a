#pragma once

#include <string>

#include "engine/math/Vec2.h"
#include "engine/object/Component.h"

namespace Engine {

// Something drawn in the interface: a colour with alpha, and whether pointer presses stop on it.
// Pointer routing hits the topmost active graphic with `raycastTarget` under the pointer.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
};

// The opacity of a whole subtree, multiplied down; `blocksRaycasts` false lets presses fall through.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// An image: a sprite drawn by name (the sprite registry draws it), tinted by `color`. A filled image
// shows only `fillAmount` of itself (bars).
class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  std::string sprite;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  bool preserveAspect = false;
};

// Text drawn with the game's font: UTF-8, size in canvas pixels, alignment in its rectangle.
// With `bestFit` a text too big for its rectangle is drawn smaller, down to `minFontSize`
// (TextMetrics::FitFontSize chooses the size; drawing and layout both ask it).
class Text : public Graphic {
 public:
  enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

  Text() { raycastTarget = false; }
  explicit Text(std::string value) : text(std::move(value)) { raycastTarget = false; }

  std::string text;
  float fontSize = 28;
  bool bold = false;
  Align alignment = Align::Center;
  bool wrap = true;
  bool bestFit = false;
  float minFontSize = 14;

  // The last size best fit chose and what it was chosen for: most texts stay put from frame to
  // frame, and measuring them again every frame would cost more than drawing them.
  struct FitMemo {
    std::string text;
    const void* metrics = nullptr;
    float fontSize = 0, minFontSize = 0, width = -1, height = -1;
    bool bold = false, wrap = false;
    float chosen = 0;
  };
  mutable FitMemo fitMemo;
};

}  // namespace Engine
