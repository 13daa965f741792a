/*
 * Builds the battle loading screen and runs it. The builder sets up a component on an inactive
 * root; when that component starts, it draws a boss and a tip and sets a timer that loads the
 * battle scene. `Update` feeds the timer, so the load waits on frame updates. Tips and their
 * language keys are two lists paired by index, and the picks come from one lobby-wide generator
 * unless the component is given its own.
 */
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
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

Engine::Random& LobbyRandom() {
  static Engine::Random random(0x10BB'7A1E);
  return random;
}

namespace {

// The loading tips of the language table, with their English texts for a table without them.
struct LoadingTip {
  const char* key;
  const char* english;
};
// Both lists below are built from this one table in the same order, so a tip and its key share an
// index.
constexpr LoadingTip kTips[] = {
    {"tip_01", "Match 4 gems to fire their skill twice."},
    {"tip_02", "Match 5 or more gems to fire four times!"},
    {"tip_03", "Mana gems charge your companions' skills."},
    {"tip_04", "Tap a special gem to use the skill equipped on it."},
    {"tip_05", "Watch the boss's next skill icon and get ready."},
    {"tip_06", "Clear gems next to a locked tile to free it."},
    {"tip_07", "A poisoned gem is cured when you clear it."},
    {"tip_08", "Upgrade your talents with gold to grow stronger."},
    {"tip_09", "Every stage mission you complete earns a star."},
    {"tip_10", "Collect 10 fragments to unlock a companion."},
};

}  // namespace

const std::vector<std::string>& BattleLoadingTips() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::vector<std::string> tips = [] {
    std::vector<std::string> out;
    for (const LoadingTip& tip : kTips) out.emplace_back(tip.english);
    return out;
  }();
  return tips;
}

const std::vector<std::string>& BattleLoadingTipKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    for (const LoadingTip& tip : kTips) out.emplace_back(tip.key);
    return out;
  }();
  return keys;
}

void FakeLoadingGamePlay::Start() {
  timer = Timer();
  // The boss is drawn before the tip from the same generator, so swapping the two blocks would
  // change what a seeded generator shows.
  Engine::Random& rng = random != nullptr ? *random : LobbyRandom();
  if (!arrSkeletonBoss.empty() && posCreate) {
    // The pick is used as an index, so this relies on `Range` leaving out its upper bound: nine
    // bosses give 0 to 8.
    const int pick = rng.Range(0, static_cast<int>(arrSkeletonBoss.size()));
    SkeletonBossCanvas& boss = CreateSkeletonBossCanvas(*posCreate, arrSkeletonBoss[static_cast<size_t>(pick)]);
    boss.ActiveBgSkeletonLobby();
    boss.ActiveAnimIdle();
    screenLoading = &boss;
  }
  if (!arrTextTutorial.empty()) {
    const int pick = rng.Range(0, static_cast<int>(arrTextTutorial.size()));
    const auto index = static_cast<size_t>(pick);
    if (Engine::Text* tip = textTut.Get()) {
      // A tip beyond the end of `arrTipKeys` is shown as its plain text, so the key list may be
      // shorter.
      if (index < arrTipKeys.size()) LocalizeFormat(*tip, arrTipKeys[index], arrTextTutorial[index]);
      else tip->text = arrTextTutorial[index];
    }
  }
  // The callback captures nothing, so it holds no pointer to this component.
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
  loading.arrTipKeys = BattleLoadingTipKeys();
  loading.textTut = &LobbyUi::AddLabel(root, "Tip", {40, 720}, {460, 100}, "", 24);
  loading.textTut->bold = false;
  Localize(LobbyUi::AddLabel(root, "Loading", {40, 850}, {460, 40}, "Loading...", 28), "label_loading");
  // Left inactive only after the fields that `Start` reads are set, so the caller can show it when
  // it likes.
  root.SetActive(false);
  return root;
}

}  // namespace Vexlar
