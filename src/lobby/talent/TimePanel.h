#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

// The energy regeneration timer: shown while energy is regenerating, counting down the time to the
// next point as "MM:SS" on every tick of the lobby.
class TimePanel : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> goMain;
  Engine::Ref<Engine::Text> tmpTimer;
  Engine::Ref<Engine::Image> imgIconEnergy;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void CheckStatus();
  void OnTick();

 private:
  bool listening_ = false;
};

// A TimePanel ("EnergyTimer") under the lobby header's energy amount, when the header exists.
void AddEnergyTimePanel(Engine::GameObject& lobbyCanvas);

}  // namespace Vexlar
