/*
 * Keeps one map, shared by all callers, from names to builder functions, and runs the builder a
 * name selects. The map is made on first use, and its transparent comparison lets lookups take a
 * string_view without building a string.
 */
#include "engine/object/Templates.h"

#include <map>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"

namespace Engine {

namespace {
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
  static std::map<std::string, Templates::Builder, std::less<>> registry;
  return registry;
}
}  // namespace

// Registering a name again replaces its earlier builder.
void Templates::Register(std::string name, Builder builder) { Registry()[std::move(name)] = std::move(builder); }

void Templates::Unregister(std::string_view name) {
  if (auto it = Registry().find(name); it != Registry().end()) Registry().erase(it);
}

bool Templates::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

std::vector<std::string> Templates::Names() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : Registry()) names.push_back(name);
  return names;
}

GameObject* Templates::Instantiate(std::string_view name, GameObject* parent) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Error("No template named '" + std::string(name) + "'");
    return nullptr;
  }
  // The scope has to open before the builder runs and stay open until it returns, so it spans the
  // making of the whole tree.
  Runtime::ConstructionScope scope;
  return &it->second(parent);
}

}  // namespace Engine
