#pragma once

#include <memory>

namespace Engine {

// Base of everything that lives in the object tree (game objects and components). It carries the
// liveness token that weak handles watch, so a handle to a destroyed object reads as null instead
// of dangling.
class Object {
 public:
  Object() : life_(std::make_shared<bool>(true)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False from the moment the object is destroyed (its OnDestroy has run), even before it is freed.
  bool IsAlive() const { return *life_; }

  std::weak_ptr<const bool> LifeToken() const { return life_; }
  // The flag the token owns, for handles that check the token before reading it (see Ref::Get).
  const bool* LifeFlag() const { return life_.get(); }

 protected:
  void MarkDead() { *life_ = false; }

 private:
  std::shared_ptr<bool> life_;
};

}  // namespace Engine
