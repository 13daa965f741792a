#pragma once

#include <string>
#include <vector>

#include "core/Timer.h"
#include "data/DataEnums.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class GameObject;
class Random;
class Text;
}  // namespace Engine

namespace Vexlar {

class SkeletonBossCanvas;

// The lobby's own generator (loading tips and pictures), seeded once per run, so what the lobby
// shows never moves the game's shared generator and a seeded battle plays the same after it.
Engine::Random& LobbyRandom();

// The screen shown while a battle loads: when it starts it puts a random boss of `arrSkeletonBoss`
// under `posCreate` (its lobby background on, idle), shows a random tip of `arrTextTutorial`, and
// `timeDelay` seconds later loads the battle scene.
class FakeLoadingGamePlay : public Engine::Component {
 public:
  static constexpr const char* kBattleScene = "Scenes/InGameMirel";

  Timer timer;
  float timeDelay = 0.5f;
  Engine::Ref<SkeletonBossCanvas> screenLoading;
  std::vector<std::string> arrTextTutorial;
  std::vector<std::string> arrTipKeys;  // the language key of each tip, in the same order
  Engine::Ref<Engine::Text> textTut;
  std::vector<BossSkill> arrSkeletonBoss;
  Engine::Ref<Engine::GameObject> posCreate;
  Engine::Random* random = nullptr;  // LobbyRandom() when null

  void Start() override;
  void Update(float dt) override;
};

// The tips the battle loading screen picks from, in English, and their language keys in the same
// order: a tip shown follows the player's language.
const std::vector<std::string>& BattleLoadingTips();
const std::vector<std::string>& BattleLoadingTipKeys();

// The battle loading screen under `parent`, inactive: showing it starts it (a random boss picture,
// a random tip) and half a second later the battle scene loads.
Engine::GameObject& BuildBattleLoadingScreen(Engine::GameObject& parent);

}  // namespace Vexlar
