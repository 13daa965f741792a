#include "lobby/loading/FakeLoadingGamePlay.h"

#include "combat/hud/HudWidgets.h"
#include "combat/presentation/SkeletonBossCanvas.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteNames.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "lobby/widgets/LobbyUi.h"

namespace Vexlar {

Engine::Random& LobbyRandom() {
  static Engine::Random random(0x10BB'7A1E);
  return random;
}

const std::vector<std::string>& BattleLoadingTips() {
  static const std::vector<std::string> tips = {
      "Match four gems in a line to make a skill gem.",
      "Five in a line leaves the special gem: swap it to clear a whole colour.",
      "Watch the boss's countdown: when it reaches zero, the boss strikes.",
      "Blue gems fill your mana; a full bar lets your companions act.",
      "Green gems heal you. Keep some for when the boss hits hard.",
      "A spoiled cell cracks when you clear gems next to it.",
      "Boosters in your team's slots can turn a lost battle around.",
      "Upgrade your gems in the collection to hit harder.",
      "Three stars on a stage need every mission done.",
      "Talents raise your hit points and damage for every battle.",
  };
  return tips;
}

void FakeLoadingGamePlay::Start() {
  timer = Timer();
  Engine::Random& rng = random != nullptr ? *random : LobbyRandom();
  if (!arrSkeletonBoss.empty() && posCreate) {
    const int pick = rng.Range(0, static_cast<int>(arrSkeletonBoss.size()));
    SkeletonBossCanvas& boss = CreateSkeletonBossCanvas(*posCreate, arrSkeletonBoss[static_cast<size_t>(pick)]);
    boss.ActiveBgSkeletonLobby();
    boss.ActiveAnimIdle();
    screenLoading = &boss;
  }
  if (!arrTextTutorial.empty()) {
    const int pick = rng.Range(0, static_cast<int>(arrTextTutorial.size()));
    if (Engine::Text* tip = textTut.Get()) tip->text = arrTextTutorial[static_cast<size_t>(pick)];
  }
  timer.After(timeDelay, [] { Engine::Runtime::Current().scenes().LoadScene(kBattleScene); });
}

void FakeLoadingGamePlay::Update(float dt) { timer.Update(dt); }

Engine::GameObject& BuildBattleLoadingScreen(Engine::GameObject& parent) {
  Engine::GameObject& root = LobbyUi::Backdrop(parent, "LoadingGamePlay", 1);
  root.GetComponent<Engine::Image>()->color = {0.08f, 0.07f, 0.15f, 1};
  auto& loading = root.AddComponent<FakeLoadingGamePlay>();
  Engine::GameObject& picture = Hud::Box(root, "BossPicture", {20, 120}, {500, 560});
  loading.posCreate = &picture;
  loading.arrSkeletonBoss = {BossSkill::Eri,    BossSkill::Edchina,  BossSkill::Yuuko,  BossSkill::Kurumi, BossSkill::Kiana,
                             BossSkill::Valkyrie, BossSkill::Thoerys, BossSkill::Carly, BossSkill::Armala};
  loading.arrTextTutorial = BattleLoadingTips();
  loading.textTut = &LobbyUi::AddLabel(root, "Tip", {40, 720}, {460, 100}, "", 24);
  loading.textTut->bold = false;
  LobbyUi::AddLabel(root, "Loading", {40, 850}, {460, 40}, "Loading...", 28);
  root.SetActive(false);
  return root;
}

}  // namespace Vexlar
