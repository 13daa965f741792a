#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A loaded scene: its name and the root objects it owns. The persistent scene holds the objects that
// survive scene loads.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  GameObject& AddRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> RemoveRoot(GameObject* object);
  GameObject* FindRoot(const std::string& name) const;

 private:
  friend class GameObject;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Engine
