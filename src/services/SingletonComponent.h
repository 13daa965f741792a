#pragma once

#include <string>
#include <typeinfo>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/util/Log.h"
#include "services/SingletonSupport.h"
#include "services/TypeName.h"

namespace Vexlar {

// The library kind of singleton: the first object to wake is stored; one that wakes while a
// different live instance is stored logs a warning and is removed at once, without OnAwake. The
// stored reference is weak, so it reads empty once the instance is destroyed. Subclasses put their
// wake-up work in OnAwake.
template <typename T>
class SingletonComponent : public Engine::Component {
 public:
  static T* Instance() { return instance_.Get(); }
  static bool Initialized() { return instance_.Get() != nullptr; }

  void Awake() override {
    T* self = static_cast<T*>(this);
    if (IsDuplicate(self)) {
      Engine::Log::Warning("[Singleton] Class " + ShortTypeName(typeid(T)) + " (" + FullTypeName(typeid(T)) +
                           ") already has an instance, removing this one");
      SingletonSupport::RemoveDuplicate(*this);
      return;
    }
    instance_ = self;
    OnAwake();
  }

 protected:
  virtual void OnAwake() {}

  static bool IsDuplicate(const T* self) {
    const T* stored = instance_.Get();
    return stored != nullptr && stored != self;
  }

  inline static Engine::Ref<T> instance_;
};

// Found or made on demand: Instance() answers the stored instance, else the first T in the loaded
// scenes, else a new root object named after T (with the engine-log warning
// "[Singleton] Class {0} not found! Create empty instance").
template <typename T>
class SingletonFree : public SingletonComponent<T> {
  using Base = SingletonComponent<T>;

 public:
  static T& Instance() {
    if (T* stored = Base::instance_.Get()) return *stored;
    if (T* found = SingletonSupport::FindInScenes<T>()) {
      Base::instance_ = found;
      return *found;
    }
    std::string name = ShortTypeName(typeid(T));
    Engine::Log::Warning("[Singleton] Class " + name + " not found! Create empty instance");
    T& made = SingletonSupport::MakeHost<T>(name);
    Base::instance_ = &made;  // at once: inside a scene build its Awake comes later
    return made;
  }
};

// As SingletonFree, and the instance survives scene changes. A duplicate is not moved to the
// persistent scene: it is removed, and moving its root would carry the rest of its scene along.
template <typename T>
class SingletonFreeAlive : public SingletonFree<T> {
  using Base = SingletonFree<T>;

 public:
  static bool HasInstance() { return Base::instance_.Get() != nullptr; }

  void Awake() override {
    if (!Base::IsDuplicate(static_cast<T*>(this))) SingletonSupport::SurviveSceneChanges(*this);
    Base::Awake();
  }
};

}  // namespace Vexlar
