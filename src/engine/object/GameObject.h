#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace Engine {

class Scene;

// A node of the object tree: a name, an own active flag, a transform, children and components.
// A parent owns its children and components; a scene owns its root objects. Destroying is deferred
// to the end of the frame; until then the object is still there.
class GameObject : public Object {
 public:
  // Makes a new object under `parent`, or a root of the scene being built / the active scene.
  static GameObject& Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  GameObject* parent() const { return parent_; }
  Scene* scene() const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  size_t childCount() const { return children_.size(); }
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  // Moves this object under another parent (null: to the roots of its scene), keeping it alive.
  void SetParent(GameObject* newParent);

  // Direct child by name, or a path "A/B/C" below this object (first match in hierarchy order).
  // Objects queued for destruction are never found: they are gone as far as the game is concerned.
  GameObject* FindChild(std::string_view path) const;
  // "A/B/C" from a root of the active scene or a persistent root; first match in hierarchy order.
  static GameObject* Find(std::string_view path, bool activeOnly = false);
  // "Root/Child/..." of this object, as scripts and dumps name it.
  std::string Path() const;

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Walk([&](const GameObject& o) {
      if (found != nullptr) return false;
      if (!includeInactive && !o.activeInHierarchy()) return false;
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Walk([&](const GameObject& o) {
      if (!includeInactive && !o.activeInHierarchy()) return false;
      for (const auto& c : o.components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      }
      return true;
    });
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Depth-first, pre-order walk of this object and its descendants. `visit` returns false to skip
  // the children of the object it was given.
  template <typename Visit>
  void Walk(Visit&& visit) const {
    if (!visit(*this)) return;
    // Index walk: a visit may add children.
    for (size_t i = 0; i < children_.size(); ++i) static_cast<const GameObject&>(*children_[i]).Walk(visit);
  }
  template <typename Visit>
  void Walk(Visit&& visit) {
    if (!visit(*this)) return;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(visit);
  }

  // Deferred removal, at the end of the frame (this object and all below it).
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // A rebuilt list's old entries: each child switched off at once (it stops drawing and taking
  // presses this frame) and destroyed at the end of the frame.
  static void DestroyChildren(GameObject& parent);
  bool IsDestroyQueued() const { return destroyQueued_; }

  // Changes whenever the set of components a frame updates, or their order, may have changed: the
  // tree's shape or order, an object's active state, a component's live state, a component found
  // to have nothing to update. The runtime rebuilds its update list only when this moves.
  static uint64_t UpdateListVersion() { return updateListVersion_; }

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Runtime;
  friend class Component;

  explicit GameObject(std::string name);
  static void TouchUpdateList() { ++updateListVersion_; }
  // This object and every object above it may now hold something to update (see subtreeQuiet_).
  void Stir() {
    for (GameObject* o = this; o != nullptr; o = o->parent_) o->subtreeQuiet_ = false;
  }
  void Attach(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);
  void DeliverLifecycle();  // Awake/OnEnable/OnDisable for the current active state
  static void DeliverComponentState(Component& c);
  // Runs OnDisable/OnDestroy over the subtree and marks it dead; the caller frees it.
  void TearDown();
  std::unique_ptr<GameObject> Detach();
  void RemoveComponentNow(Component* component);

  std::string name_;
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  // Set by the runtime's walk when nothing in this subtree had anything to update; the next walk
  // then skips it. Whatever can give a component something to update (a component added or
  // enabled, an object switched on or moved in) stirs the object and everything above it.
  bool subtreeQuiet_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // for roots only
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  inline static uint64_t updateListVersion_ = 0;
};

}  // namespace Engine
