#pragma once

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"

namespace TestSupport {

inline std::string PathOf(const Engine::GameObject& object) {
  std::string path = object.name();
  for (const Engine::GameObject* up = object.parent(); up != nullptr; up = up->parent()) path = up->name() + "/" + path;
  return path;
}

// Every shown label under `root` that does not fit its box at the size it is drawn at, as
// "path: text". Measured with the installed metrics (the estimate in tests, which errs on the wide
// side), the same way the drawing breaks and sizes it.
inline std::vector<std::string> OverflowingLabels(const std::string& root) {
  std::vector<std::string> out;
  Engine::GameObject* top = Engine::GameObject::Find(root);
  if (top == nullptr) return {"<no " + root + ">"};
  const Engine::TextMetrics& metrics = Engine::TextMetrics::Current();
  for (Engine::Text* text : top->GetComponentsInChildren<Engine::Text>()) {
    if (text->text.empty() || !text->IsActiveAndEnabled() || text->color.a <= 0) continue;
    const auto* rect = text->gameObject().GetComponent<Engine::RectTransform>();
    if (rect == nullptr) continue;
    const Engine::Rect box = rect->WorldRect();
    const float size = Engine::DisplayFontSize(*text, {box.w, box.h}, rect->WorldScale().y);
    if (!metrics.Fits(text->text, size, text->bold, text->wrap, {box.w, box.h}))
      out.push_back(PathOf(text->gameObject()) + ": " + text->text);
  }
  return out;
}

}  // namespace TestSupport
