#pragma once

#include <string>
#include <typeinfo>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "services/DebugCustom.h"
#include "services/SingletonSupport.h"
#include "services/TypeName.h"

namespace Vexlar {

// A service found on demand: Instance() answers the stored instance, else the first T in the loaded
// scenes, else a new root object named after T carrying a T (logged as "Instance New :" and the
// name). The reference is weak, so a destroyed instance is never answered; the next call finds or
// makes another. Waking does nothing.
template <typename T>
class Singleton : public Engine::Component {
 public:
  static T& Instance() {
    if (T* stored = instance_.Get()) return *stored;
    if (T* found = SingletonSupport::FindInScenes<T>()) {
      instance_ = found;
      return *found;
    }
    std::string name = ShortTypeName(typeid(T));
    DebugCustom::Log("Instance New :" + name);
    T& made = SingletonSupport::MakeHost<T>(name);
    instance_ = &made;
    return made;
  }
  static void Reset() { instance_ = nullptr; }
  static bool Exists() { return instance_.Get() != nullptr; }

 private:
  inline static Engine::Ref<T> instance_;
};

// A service that lives for the whole process once its object has woken: the first object of the
// kind to wake becomes the instance and survives scene changes (its root moves to the persistent
// scene); a later one that wakes while a live instance exists removes itself. Instance() answers
// the stored instance only (null until one has woken). A class that overrides Awake calls this
// Awake first and goes on only when Instance() is this object.
template <typename T>
class SingletonDD : public Engine::Component {
 public:
  static T* Instance() { return instance_.Get(); }
  static void Reset() { instance_ = nullptr; }
  static bool Exists() { return instance_.Get() != nullptr; }

  void Awake() override {
    T* self = static_cast<T*>(this);
    T* stored = instance_.Get();
    // Only a different live instance makes this one a duplicate; the waking object itself is what
    // gets stored, never some other object found in the scenes.
    if (stored != nullptr && stored != self) {
      SingletonSupport::RemoveDuplicate(*this);
      return;
    }
    instance_ = self;
    SingletonSupport::SurviveSceneChanges(*this);
  }

 private:
  inline static Engine::Ref<T> instance_;
};

}  // namespace Vexlar
