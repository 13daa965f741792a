/*
 * Builds a JSON snapshot of the game from the runtime, its object tree and the sections registered
 * by name in one static map. Build writes its own members first, lets each section edit the member
 * of its name, and adds the store last. Rectangles and stored floats go through FloatValue, so
 * they print in short form.
 */
#include "engine/script/Dump.h"

#include <charconv>
#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// The local static is created on first use, so registering from another file's static initialiser
// works in whatever order those run.
std::map<std::string, Dump::Section>& Sections() {
  static std::map<std::string, Dump::Section> sections;
  return sections;
}
}  // namespace

void Dump::RegisterSection(const std::string& name, Section section) { Sections()[name] = std::move(section); }
void Dump::UnregisterSection(const std::string& name) { Sections().erase(name); }

nlohmann::json Dump::FloatValue(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Reading the shortest float text as a double keeps 0.1f as 0.1 rather than 0.10000000149...
  return std::strtod(std::string(buffer, result.ptr).c_str(), nullptr);
}

nlohmann::json Dump::Prefs(const IKeyValueStore& store) {
  // Starting as an object makes an empty store dump as {} rather than null.
  nlohmann::json out = nlohmann::json::object();
  for (const StoreEntry& e : store.Entries()) {
    switch (e.kind) {
      case StoreKind::String: out[e.key] = e.stringValue; break;
      case StoreKind::Int: out[e.key] = e.intValue; break;
      case StoreKind::Float: out[e.key] = FloatValue(e.floatValue); break;
    }
  }
  return out;
}

nlohmann::json Dump::Build(Runtime& runtime) {
  nlohmann::json dump = nlohmann::json::object();
  dump["scene"] = runtime.scenes().ActiveSceneName();
  dump["time"] = runtime.gameTime();
  dump["frame"] = runtime.frameCount();

  nlohmann::json ui = nlohmann::json::array();
  for (GameObject* root : runtime.scenes().AllRoots()) {
    root->Walk([&](const GameObject& o) {
      const auto* rect = o.GetComponent<RectTransform>();
      const auto* text = o.GetComponent<Text>();
      if (rect == nullptr && text == nullptr) return true;
      nlohmann::json item = {{"path", o.Path()}, {"active", o.activeInHierarchy()}};
      if (text != nullptr) item["text"] = text->text;
      if (rect != nullptr) {
        Rect r = rect->WorldRect();
        item["rect"] = {FloatValue(r.x), FloatValue(r.y), FloatValue(r.w), FloatValue(r.h)};
      }
      ui.push_back(std::move(item));
      return true;
    });
  }
  dump["ui"] = std::move(ui);
  dump["screens"] = nlohmann::json::array();
  dump["popups"] = nlohmann::json::array();
  dump["battle"] = nullptr;
  // The defaults above have to be in place by now, since a section gets the existing member by
  // reference; a name without one is created here as null. Sections run in name order.
  for (auto& [name, section] : Sections()) {
    nlohmann::json& member = dump[name];
    section(member);
  }
  // Set after the sections, so the store's content replaces whatever a section named "prefs"
  // wrote.
  dump["prefs"] = Prefs(runtime.store());
  return dump;
}

}  // namespace Engine
