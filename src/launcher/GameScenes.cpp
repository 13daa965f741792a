#include "launcher/GameScenes.h"

#include <string>

#include "battle/scene/BattleScene.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "launcher/GalleryScene.h"

namespace Vexlar {

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vec2;

GameObject& MakeCanvas(const std::string& name) {
  GameObject& canvas = GameObject::Create(name);
  canvas.AddComponent<Engine::Canvas>();
  canvas.AddComponent<RectTransform>().Stretch();
  auto& bg = canvas.AddComponent<Engine::Image>();
  bg.sprite = "panel_background";
  bg.color = {0.10f, 0.09f, 0.18f, 1};
  return canvas;
}

GameObject& MakeLabel(GameObject& parent, const std::string& name, const std::string& text, float y,
                      float size) {
  GameObject& label = GameObject::Create(name, &parent);
  label.AddComponent<RectTransform>().At({0.5f, 0}, {0, y}, {500, size * 1.6f});
  auto& t = label.AddComponent<Engine::Text>(text);
  t.fontSize = size;
  return label;
}

// Shows the title for two seconds, then opens the lobby.
class SplashScreen : public Engine::Component {
 public:
  void Update(float dt) override {
    elapsed_ += dt;
    if (!leaving_ && elapsed_ > 2.0f) {
      leaving_ = true;
      Engine::Runtime::Current().scenes().LoadScene("LobbyNew");
    }
  }

 private:
  float elapsed_ = 0;
  bool leaving_ = false;
};

void BuildSplash(Engine::Scene&) {
  GameObject& canvas = MakeCanvas("Canvas");
  canvas.AddComponent<SplashScreen>();
  MakeLabel(canvas, "Title", "Vexlar", 400, 56).GetComponent<Engine::Text>()->bold = true;
  MakeLabel(canvas, "Loading", "Loading...", 560, 24);
}

GameObject& BuildPlaceholder(const std::string& title, const std::string& note) {
  GameObject& canvas = MakeCanvas("Canvas");
  MakeLabel(canvas, "Title", title, 360, 48).GetComponent<Engine::Text>()->bold = true;
  MakeLabel(canvas, "Note", note, 460, 22);
  return canvas;
}

// A blue button on the placeholder lobby that opens a scene.
void MakeSceneButton(GameObject& canvas, const std::string& name, const std::string& caption, float y,
                     std::string_view sprite, const std::string& scene) {
  GameObject& button = GameObject::Create(name, &canvas);
  button.AddComponent<RectTransform>().At({0.5f, 0}, {0, y}, {240, 64});
  button.AddComponent<Engine::Image>().sprite = std::string(sprite);
  button.AddComponent<Engine::Button>().onClick.Add(button, [scene] {
    Engine::Runtime::Current().scenes().LoadScene(scene);
  });
  MakeLabel(button, "Label", caption, 0, 24).GetComponent<RectTransform>()->At({0.5f, 0.5f}, {0, -3}, {240, 40});
}

// Until the lobby exists, its placeholder leads to a battle on the default stage and to the
// developers' gallery.
void BuildLobbyPlaceholder() {
  GameObject& canvas = BuildPlaceholder("Vexlar", "The lobby is not built yet.");
  MakeSceneButton(canvas, "Battle", "Battle", 560, Engine::Sprites::ButtonGreen, "Scenes/InGameMirel");
  MakeSceneButton(canvas, "Gallery", "Gallery", 650, Engine::Sprites::ButtonBlue, "Gallery");
}

}  // namespace

void RegisterGameScenes(Engine::SceneManager& scenes) {
  scenes.Register("Splash", BuildSplash);
  scenes.Register("Gallery", BuildGallery);
  scenes.Register("LobbyNew", [](Engine::Scene&) { BuildLobbyPlaceholder(); });
  scenes.Register("Scenes/InGameMirel", BuildBattleScene);
}

}  // namespace Vexlar
