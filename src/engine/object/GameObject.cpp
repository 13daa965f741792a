/*
 * Keeps the tree of game objects and delivers the callbacks of their components. A parent owns its
 * children and a scene its roots, so moving an object means detaching it and handing over the
 * owning pointer. Changes to the enabled and active flags lead to DeliverComponentState, which
 * compares what a component should be with what it has been told. While the runtime holds the
 * lifecycle, those callbacks are not sent from here. Destroy queues an object or a component;
 * TearDown and RemoveComponentNow carry out the ending.
 */
#include "engine/object/GameObject.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

namespace {

// The parts are views into path and must not outlive it. There is at least one, even for an empty
// path, so Find can read parts[0]; a trailing slash adds an empty last part.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// First match in hierarchy order: a depth-first search that backtracks over same-named siblings.
GameObject* MatchBelow(GameObject& from, const std::vector<std::string_view>& parts, size_t index,
                       bool activeOnly) {
  if (index == parts.size()) return &from;
  for (const auto& child : from.children()) {
    if (child->name() != parts[index] || child->IsDestroyQueued()) continue;
    if (activeOnly && !child->activeInHierarchy()) continue;
    if (GameObject* hit = MatchBelow(*child, parts, index + 1, activeOnly)) return hit;
  }
  return nullptr;
}

}  // namespace

Transform& Component::transform() const { return owner_->transform(); }

void Component::Update(float /*dt*/) {
  updateIsNoOp_ = true;
  GameObject::TouchUpdateList();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (owner_ != nullptr && !Runtime::Current().LifecycleHeld()) GameObject::DeliverComponentState(*this);
}

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  Runtime& runtime = Runtime::Current();
  if (parent != nullptr) {
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(object));
    parent->Stir();
    TouchUpdateList();
  } else {
    runtime.scenes().TargetScene().AddRoot(std::move(object));
  }
  return *raw;
}

Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  Stir();
  TouchUpdateList();
  Runtime& runtime = Runtime::Current();
  if (runtime.LifecycleHeld()) {
    runtime.NoteConstructed(*this);
  } else {
    // Awake and OnEnable can run inside this call, before the caller has set up the component's
    // fields.
    DeliverComponentState(c);
  }
}

// Calling it again without a change sends nothing, since awoken_ and live_ record what was
// delivered. A disabled component on an object that becomes active gets Awake then, and OnEnable
// when SetEnabled(true) comes.
void GameObject::DeliverComponentState(Component& c) {
  GameObject& o = *c.owner_;
  if (!c.IsAlive() || !o.IsAlive()) return;
  if (o.activeInHierarchy_ && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (!c.IsAlive()) return;
  }
  bool shouldLive = c.awoken_ && c.enabled_ && o.activeInHierarchy_ && !c.destroyQueued_;
  if (shouldLive && !c.live_) {
    // Set before the callback: if OnEnable calls SetEnabled(false), the nested call must find
    // live_ true to send OnDisable.
    c.live_ = true;
    o.Stir();
    TouchUpdateList();
    c.OnEnable();
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    TouchUpdateList();
    c.OnDisable();
  }
}

void GameObject::DeliverLifecycle() {
  // Index walk: a callback may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) DeliverComponentState(*components_[i]);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActive(parent_ == nullptr || parent_->activeInHierarchy_);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  // Settle the flags of the whole subtree first, so every callback sees a consistent tree.
  std::vector<Ref<GameObject>> changed;
  std::function<void(GameObject&, bool)> settle = [&](GameObject& o, bool parentOn) {
    bool on = parentOn && o.activeSelf_;
    if (on == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = on;
    o.subtreeQuiet_ = false;
    changed.emplace_back(&o);
    for (auto& child : o.children_) settle(*child, on);
  };
  settle(*this, parentActive);
  Stir();
  TouchUpdateList();
  if (Runtime::Current().LifecycleHeld()) {
    for (auto& o : changed) Runtime::Current().NoteConstructed(*o);
    return;
  }
  // Parents come before their children. A callback may switch objects again: DeliverLifecycle goes
  // by the flags as they are now, not as they were when the list was made.
  for (auto& ref : changed) {
    if (GameObject* o = ref.Get()) o->DeliverLifecycle();
  }
}

size_t GameObject::SiblingIndex() const {
  const auto& list = parent_ != nullptr ? parent_->children_ : scene()->roots_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

// `index` is the place after the move: in A, B, C, moving A to 1 gives B, A, C. Larger values mean
// the end, which SetAsLastSibling relies on.
void GameObject::SetSiblingIndex(size_t index) {
  auto& list = parent_ != nullptr ? parent_->children_ : scene()->roots_;
  size_t from = SiblingIndex();
  index = std::min(index, list.size() - 1);
  if (index == from) return;
  auto self = std::move(list[from]);
  TouchUpdateList();
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }

// Hands the owning pointer to the caller, who must store it or the object is freed. The active
// flags are left as they were; SetParent refreshes them after the move.
std::unique_ptr<GameObject> GameObject::Detach() {
  TouchUpdateList();
  if (parent_ != nullptr) {
    auto& list = parent_->children_;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() == this) {
        auto self = std::move(*it);
        list.erase(it);
        parent_ = nullptr;
        return self;
      }
    }
    return nullptr;
  }
  Scene* owner = scene_;
  if (owner == nullptr) return nullptr;
  return owner->RemoveRoot(this);
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p != nullptr; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // Read before Detach: scene() climbs to the root, which is out of reach once parent_ is cleared.
  Scene* home = scene();
  std::unique_ptr<GameObject> self = Detach();
  if (!self) return;
  if (newParent != nullptr) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    Stir();
    TouchUpdateList();
  } else {
    (home != nullptr ? *home : Runtime::Current().scenes().ActiveScene()).AddRoot(std::move(self));
  }
  // Sends callbacks just when the effective state changes: a move between two active parents
  // brings no OnDisable or OnEnable.
  RefreshActive(parent_ == nullptr || parent_->activeInHierarchy_);
}

GameObject* GameObject::FindChild(std::string_view path) const {
  return MatchBelow(const_cast<GameObject&>(*this), SplitPath(path), 0, false);
}

// The first part names a root and the rest is matched below it. FindChild takes a path that leaves
// out the starting object's own name.
GameObject* GameObject::Find(std::string_view path, bool activeOnly) {
  auto parts = SplitPath(path);
  for (GameObject* root : Runtime::Current().scenes().AllRoots()) {
    if (root->name() != parts[0] || root->IsDestroyQueued()) continue;
    if (activeOnly && !root->activeInHierarchy()) continue;
    if (GameObject* hit = MatchBelow(*root, parts, 1, activeOnly)) return hit;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* p = parent_; p != nullptr; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

// The flag keeps an object from being queued twice, and Find and FindChild skip it from now on; it
// stays in the tree until the queue is worked off.
void GameObject::Destroy(GameObject* object) {
  if (object == nullptr || !object->IsAlive() || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  Runtime::Current().QueueDestroy(*object);
}

void GameObject::DestroyChildren(GameObject& parent) {
  for (const auto& child : parent.children()) {
    if (child->IsDestroyQueued()) continue;
    child->SetActive(false);
    Destroy(child.get());
  }
}

void GameObject::Destroy(Component* component) {
  if (component == nullptr || !component->IsAlive() || component->destroyQueued_) return;
  component->destroyQueued_ = true;
  Runtime::Current().QueueDestroy(*component);
}

// Ends the object's own components first, then its children, and marks the object dead last. A
// component that was not woken gets no OnDestroy. Nothing is freed here, and the index loops allow
// for callbacks that add entries.
void GameObject::TearDown() {
  if (!IsAlive()) return;
  destroyQueued_ = true;
  TouchUpdateList();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.IsAlive()) continue;
    if (c.live_) {
      c.live_ = false;
      c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    c.MarkDead();
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->TearDown();
  MarkDead();
}

void GameObject::RemoveComponentNow(Component* component) {
  if (!component->IsAlive()) return;
  TouchUpdateList();
  if (component->live_) {
    component->live_ = false;
    component->OnDisable();
  }
  if (component->awoken_) component->OnDestroy();
  component->MarkDead();
  // Looked up after the callbacks, which may have changed the vector. The erase frees the
  // component, so `component` must not be used afterwards.
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& c) { return c.get() == component; });
  if (it != components_.end()) components_.erase(it);
}

}  // namespace Engine
