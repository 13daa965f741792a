#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/DebugCustom.h"

namespace Vexlar {

// The list machinery every lobby list and grid is made of: a panel that builds one element per data
// entry, and the element bases. `T` is the data of one entry; the lobby's entries are handles
// (shared or plain pointers), and a null handle is an empty entry (an empty slot).
//
// An element's template is a builder function rather than a hidden object in the tree: it makes one
// element, fully wired, under the parent it is given. Nothing template-like stays in the scene, so a
// path such as "Content/Entry0" always names a real entry.

// Whether an entry's data stands for "nothing here".
template <typename T>
bool IsEmptyData(const T& data) {
  if constexpr (requires { data == nullptr; }) {
    return data == nullptr;
  } else {
    return false;
  }
}

// One element of a list. Its button (when there is one) is wired when the element wakes, so a
// builder must set the fields before the tree wakes (the panel builds inside a construction scope).
template <typename T>
class BaseElementUI : public Engine::Component {
 public:
  using Action = std::function<void(int32_t)>;

  Engine::Ref<Engine::Button> btnClick;    // may be absent
  Engine::Ref<Engine::Image> imgIcon;
  Engine::Ref<Engine::Image> imgHighLight;  // may be absent
  T data{};
  int32_t slot = 0;  // the element's position in its list
  Action actionClickElement;

  void Awake() override { WireButtons(); }

  virtual void HighLight() {
    if (!imgHighLight) return;
    DebugCustom::Log("high light");
    imgHighLight->gameObject().SetActive(true);
  }
  virtual void UnHighLight() {
    if (imgHighLight) imgHighLight->gameObject().SetActive(false);
  }
  virtual void Init(T value, int32_t index, Action action) {
    data = std::move(value);
    slot = index;
    actionClickElement = std::move(action);
    InitUI();
  }
  virtual void InitUI() { gameObject().SetActive(true); }
  virtual void OnClickElement() {
    if (actionClickElement) actionClickElement(slot);
  }
  virtual bool IsEmpty() const { return true; }

  Engine::Image* GetImageIcon() const { return imgIcon.Get(); }
  void RemoveBtnClick() {
    if (btnClick) btnClick->interactable = false;
  }
  void ListenBtnClick() {
    if (btnClick) btnClick->interactable = true;
  }

 protected:
  virtual void WireButtons() {
    if (btnClick) btnClick->onClick.Add(*this, [this] { OnClickElement(); });
  }
  // Shows or hides the icon's object (an element without an icon ignores it).
  void ShowIcon(bool shown) {
    if (imgIcon) imgIcon->gameObject().SetActive(shown);
  }
};

// An element with an information button, hidden while the element holds nothing.
template <typename T>
class BaseElementInfoButtonUI : public BaseElementUI<T> {
 public:
  Engine::Ref<Engine::Button> btnInfor;  // may be absent

  void InitUI() override {
    BaseElementUI<T>::InitUI();
    if (btnInfor) btnInfor->gameObject().SetActive(!IsEmptyData(this->data));
  }
  virtual void OnClickInfor() {}

 protected:
  void WireButtons() override {
    BaseElementUI<T>::WireButtons();
    if (btnInfor) btnInfor->onClick.Add(*this, [this] { OnClickInfor(); });
  }
};

// An element that may be locked (its lock veil is `goLock`).
template <typename T>
class BaseElementStateUI : public BaseElementUI<T> {
 public:
  bool IsLock = false;
  Engine::Ref<Engine::GameObject> goLock;
};

// An element that shows a count.
template <typename T>
class BaseElementUIWithNumber : public BaseElementUI<T> {
 public:
  Engine::Ref<Engine::Text> tmpNumber;
};

// A list: one element per entry of `data`, built from `prefabSlot` under `tfContainer` and named
// `elementName` + its index ("Entry0", "Entry1", ...). Elements are laid out in rows of `columns`
// cells of `cellSize` with `spacing` between them (columns 0: one row); the container grows to hold
// them, so a scrolling viewport around it can reach the last one.
template <typename T>
class BaseStoreElementPanel : public Engine::Component {
 public:
  using Element = BaseElementUI<T>;
  using Action = std::function<void(int32_t)>;
  using Prefab = std::function<Element&(Engine::GameObject& parent)>;

  std::vector<T> data;
  Prefab prefabSlot;
  Engine::Ref<Engine::GameObject> tfContainer;
  Engine::Ref<Engine::GameObject> goTitle;  // may be absent
  std::vector<Engine::Ref<Element>> elements;
  Action actionClickElement;

  std::string elementName = "Entry";
  Engine::Vec2 cellSize{100, 100};
  Engine::Vec2 spacing{10, 10};
  int32_t columns = 0;

  virtual void Init(std::vector<T> entries, Action actionClickElementInContainer) {
    data = std::move(entries);
    actionClickElement = std::move(actionClickElementInContainer);
    Clear();
    ShowPanel();
    CreateElements();
    UnHighLightElements();
  }
  virtual void HighLightElement(int32_t index) {
    UnHighLightElements();
    if (Element* element = ElementAt(index)) element->HighLight();
  }
  virtual void UnHighLightElements() {
    for (const auto& element : elements)
      if (Element* e = element.Get()) e->UnHighLight();
  }
  virtual void CreateElements() {
    if (data.empty() || !prefabSlot || !tfContainer) return;
    for (size_t i = 0; i < data.size(); ++i) {
      const auto index = static_cast<int32_t>(i);
      Element* made = nullptr;
      {
        // The element wakes (and wires its buttons) once the builder has set its fields.
        Engine::Runtime::ConstructionScope scope;
        made = &prefabSlot(*tfContainer);
        made->gameObject().SetName(elementName + std::to_string(i));
        Place(*made, index);
      }
      elements.emplace_back(made);
      made->Init(data[i], index, [this, index](int32_t) { OnClickElement(index); });
    }
    FitContainer();
  }
  virtual void OnClickElement(int32_t index) {
    if (actionClickElement) actionClickElement(index);
  }
  virtual void HidePanel() {
    if (goTitle) goTitle->SetActive(false);
  }
  virtual void ShowPanel() {
    if (goTitle) goTitle->SetActive(true);
  }
  // Destroys every element. They are switched off at once, so until the end of the frame (when the
  // engine removes them) nothing finds, draws or presses them.
  virtual void Clear() {
    for (const auto& element : elements) {
      if (Element* e = element.Get()) {
        e->gameObject().SetActive(false);
        Engine::GameObject::Destroy(&e->gameObject());
      }
    }
    elements.clear();
  }

  std::vector<Element*> GetAllElement() const {
    std::vector<Element*> out;
    for (const auto& element : elements)
      if (Element* e = element.Get()) out.push_back(e);
    return out;
  }
  Element* ElementAt(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= elements.size()) return nullptr;
    return elements[static_cast<size_t>(index)].Get();
  }

 private:
  Engine::Vec2 Step() const { return {cellSize.x + spacing.x, cellSize.y + spacing.y}; }
  void Place(Element& element, int32_t index) const {
    auto* rect = element.gameObject().template GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return;
    const int32_t column = columns > 0 ? index % columns : index;
    const int32_t row = columns > 0 ? index / columns : 0;
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->anchoredPosition = {static_cast<float>(column) * Step().x, static_cast<float>(row) * Step().y};
    rect->sizeDelta = cellSize;
  }
  void FitContainer() const {
    auto* rect = tfContainer->template GetComponent<Engine::RectTransform>();
    if (rect == nullptr || data.empty()) return;
    const auto count = static_cast<int32_t>(data.size());
    const int32_t perRow = columns > 0 ? columns : count;
    const int32_t rows = (count + perRow - 1) / perRow;
    // Only a container anchored at one point has a size of its own to fit.
    if (rect->anchorMin.x == rect->anchorMax.x) rect->sizeDelta.x = static_cast<float>(perRow) * Step().x;
    if (rect->anchorMin.y == rect->anchorMax.y) rect->sizeDelta.y = static_cast<float>(rows) * Step().y;
  }
};

}  // namespace Vexlar
