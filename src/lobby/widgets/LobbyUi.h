#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vec2.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

// Builders the lobby's screens share, on top of Hud's boxes, images and texts: a root canvas, a
// button with a caption, and the frame of a screen or a popup.
namespace LobbyUi {

// A root object with a Canvas drawn at `sortingOrder` and a rectangle covering the canvas.
Engine::GameObject& RootCanvas(const std::string& name, int sortingOrder);
// A pressable child: `sprite` under a centred caption (a "Label" child a little narrower than the
// button; no caption for ""), which shrinks to fit when a language runs long.
Engine::Button& AddButton(Engine::GameObject& parent, std::string_view name, Engine::Vec2 position, Engine::Vec2 size,
                          std::string_view sprite, const std::string& caption, float fontSize = 26);
// The button's caption ("Label") shows `key` in the player's language and follows its changes.
void LocalizeCaption(Engine::Button& button, std::string key);
// A text child laid out in the given rectangle, wrapping and shrinking to fit it.
Engine::Text& AddLabel(Engine::GameObject& parent, std::string_view name, Engine::Vec2 position, Engine::Vec2 size,
                       const std::string& text, float fontSize);
// A list that may run past the screen: a masked viewport ("Viewport") that scrolls its "Content",
// which it answers.
Engine::GameObject& ScrollingList(Engine::GameObject& parent, Engine::Vec2 position, Engine::Vec2 size);
// A list element's picture ("Icon"), inset inside the element, keeping its aspect.
Engine::Image& ElementIcon(Engine::GameObject& element, float inset);
// A list element's frame ("Element"): `sprite` taking presses.
Engine::GameObject& ElementFrame(Engine::GameObject& parent, std::string_view sprite);
// The pressable body every list element shares: its frame, the element and the button on it.
template <typename E>
E& ElementBody(Engine::GameObject& parent, std::string_view sprite) {
  Engine::GameObject& object = ElementFrame(parent, sprite);
  auto& element = object.AddComponent<E>();
  element.btnClick = &object.AddComponent<Engine::Button>();
  return element;
}
// A full-canvas object dimming what is beneath and taking every press there.
Engine::GameObject& Backdrop(Engine::GameObject& parent, std::string_view name, float alpha = 0.6f);

}  // namespace LobbyUi

}  // namespace Vexlar
