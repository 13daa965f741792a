/*
 * Loads lesson templates, runs one lesson at a time and marks finished ones in the player's
 * profile. The lobby and the battle reach the controller through two adapters that look up the
 * live instance on each call and report no running lesson when there is none. Begin builds a
 * lesson from its template, Next forwards to it, and the lesson's completion callback clears the
 * running state and then marks the profile. Update abandons a lesson whose scene is no longer
 * active. A script command and a dump section expose the same state to tools.
 */
#include "lobby/tutorial/TutorialController.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "battle/loop/BattleTutorial.h"
#include "battle/board/GameBoard.h"
#include "data/GameData.h"
#include "data/GameSetting.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/script/Dump.h"
#include "engine/script/ScriptRunner.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "lobby/tutorial/Tutorial.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/DebugCustom.h"

namespace Vexlar {
namespace {

// Switched off by the script command `tutorial off` for the rest of the run.
bool disabledForRun = false;

std::string ActiveSceneName() {
  if (!Engine::Runtime::HasCurrent()) return {};
  return Engine::Runtime::Current().scenes().ActiveScene().name();
}

// The lobby's view of the controller; without a live controller no lesson runs.
class ControllerLobbyTutorial : public ILobbyTutorial {
 public:
  TutorialType Current() const override {
    const TutorialController* c = TutorialController::Instance();
    return c != nullptr ? c->curTutorialType : TutorialType::NONE;
  }
  bool Begin(TutorialType type) override {
    TutorialController* c = TutorialController::Instance();
    return c != nullptr && c->Begin(type);
  }
  void Next() override {
    if (TutorialController* c = TutorialController::Instance()) c->Next();
  }
  bool IsCompleted(TutorialType type) const override {
    const TutorialController* c = TutorialController::Instance();
    // The profile can still answer without a controller, so finished lessons stay finished.
    return c != nullptr ? c->IsCompleted(type) : NoLobbyTutorial().IsCompleted(type);
  }
};

// SetLobbyTutorial keeps a bare pointer, so the adapter is a static that outlives any one
// controller.
ControllerLobbyTutorial& LobbyAdapter() {
  static ControllerLobbyTutorial adapter;
  return adapter;
}

// The battle's view: the lesson number, or -1 for none.
class ControllerBattleTutorial : public IBattleTutorial {
 public:
  int32_t CurrentTutorial() const override {
    const TutorialController* c = TutorialController::Instance();
    if (c == nullptr || c->curTutorialType == TutorialType::NONE) return -1;
    return static_cast<int32_t>(c->curTutorialType);
  }
  void Next() override {
    if (TutorialController* c = TutorialController::Instance()) c->Next();
  }
  int32_t StartBattleTutorial() override {
    TutorialController* c = TutorialController::Instance();
    const GameData* data = GameData::Instance();
    const PlayerData* player = data != nullptr ? data->playerData() : nullptr;
    if (c == nullptr || player == nullptr) return -1;
    // The number of completed chapters picks the lesson: 0 gives the swipe lesson, 1 the
    // companion-skill lesson, and from 2 on there is none.
    const int32_t completed = player->campaignDataManager->GetChapterCompleteCount();
    if (completed == 0) {
      c->Begin(TutorialType::GUIDE_SWIPE);
      return GameBoard::TutorialGuideSwipe;
    }
    if (completed == 1) {
      // The lesson points at the first booster slot and a companion slot; without both it could
      // never be finished and would hold the board, so it waits for a battle that has them.
      const bool hasCompanion = player->babyBossDataManager->GetEquipCount() > 0;
      const auto& items = player->itemDataManager->EquipItems;
      // The list can hold null entries, so the first slot must both exist and be filled.
      const bool hasBooster = !items.empty() && items.front() != nullptr;
      if (hasCompanion && hasBooster) {
        c->Begin(TutorialType::USE_BB_SKILL);
      } else {
        DebugCustom::Log("Tutorial: the companion-skill lesson waits for a battle with a companion and a booster");
      }
      return GameBoard::TutorialUseBbSkill;
    }
    return -1;
  }
  bool IsOnActiveTutorialSwipe() const override {
    const TutorialController* c = TutorialController::Instance();
    // Only a running swipe lesson can carry the flow on; a pending one must not hold the board.
    return c != nullptr && c->isOnActiveTutorialSwipe && c->curTutorialType == TutorialType::GUIDE_SWIPE;
  }
};

PlayerData* ProfileFromGameData() {
  GameData* data = GameData::Instance();
  return data != nullptr ? data->playerData() : nullptr;
}

}  // namespace

void TutorialController::Awake() {
  SingletonDD<TutorialController>::Awake();
  // The base Awake runs first because it settles which instance is live; a duplicate stops here
  // and loads nothing.
  if (Instance() != this) return;
  LoadPrefabs();
}

void TutorialController::Update(float) {
  // A lesson whose scene went away (a battle left in the middle of its lesson) is dropped.
  if (!isActivating()) {
    // SetComplete does not touch the scene name, so it is emptied here while no lesson runs, ready
    // for the next one.
    lessonScene_.clear();
    return;
  }
  const std::string now = ActiveSceneName();
  if (lessonScene_.empty()) {
    // The first frame of a lesson records its scene, and later frames compare against it. A lesson
    // recorded in scene A is dropped on the first update that finds scene B active.
    lessonScene_ = now;
  } else if (now != lessonScene_) {
    Abandon();
  }
}

void TutorialController::LoadPrefabs() {
  // Emptied first so that loading again does not duplicate lessons; if the folder cannot be read,
  // the list stays empty and Begin finds no template.
  prefabs.clear();
  if (!Engine::Runtime::HasCurrent()) return;
  const Engine::AssetSource& assets = Engine::Runtime::Current().assets();
  std::vector<std::string> files;
  try {
    files = assets.ListFolder(pathPrefabs, ".json");
  } catch (const std::exception& e) {
    DebugCustom::LogError("Tutorial: the lesson folder \"{0}\" cannot be read: {1}; no lesson will run", pathPrefabs,
                          e.what());
    return;
  }
  for (const std::string& file : files) {
    // Each file has its own try block, so one unreadable lesson does not stop the others from
    // loading.
    try {
      std::string error;
      auto lesson = ParseTutorialTemplate(assets.ReadJson(file), file, error);
      if (!lesson) {
        DebugCustom::LogError("Tutorial: {0}; that lesson is left out", error);
        continue;
      }
      prefabs.push_back(std::move(*lesson));
    } catch (const std::exception& e) {
      DebugCustom::LogError("Tutorial: lesson file {0} cannot be read: {1}; that lesson is left out", file, e.what());
    }
  }
  DebugCustom::Log("Tutorial: {0} lessons from \"{1}\"", prefabs.size(), pathPrefabs);
}

// The `profile` hook, when set, replaces the game data as the source. Either may yield null, which
// callers check.
PlayerData* TutorialController::Player() const { return profile ? profile() : ProfileFromGameData(); }

// Infers finished lessons from campaign progress and never clears a mark. One completed chapter
// marks WELCOME and GUIDE_SWIPE; two also mark UNLOCK_BB and EQUIP_BB.
void TutorialController::MarkDoneFromProgress(PlayerData& player) {
  const int32_t completed = player.campaignDataManager->GetChapterCompleteCount();
  UserProfileData& record = player.profile;
  if (completed >= 1) {
    record.SetCompleteTutorial(TutorialType::WELCOME, true);
    record.SetCompleteTutorial(TutorialType::GUIDE_SWIPE, true);
  }
  if (completed >= 2) {
    record.SetCompleteTutorial(TutorialType::UNLOCK_BB, true);
    record.SetCompleteTutorial(TutorialType::EQUIP_BB, true);
  }
  // The comparison is strict: with an unlock chapter of 3, the talent lesson is marked at chapter
  // level 4, not at 3.
  if (player.setting().ChapterUnlockTalent < player.campaignDataManager->CurChapterlevel())
    record.SetCompleteTutorial(TutorialType::TALENT_TUTORIAL, true);
}

// Returns true only when a lesson was built and started. The profile marking and the swipe flag
// are updated even if the lesson is then refused as completed or not found.
bool TutorialController::Begin(TutorialType type) {
  PlayerData* player = Player();
  // The run-wide switch wins over everything; after it the isEnableTutorial hook, if set, replaces
  // the profile's setting.
  const bool enabled =
      !disabledForRun && (isEnableTutorial ? isEnableTutorial() : player != nullptr && player->setting().IsEnableTutorial);
  if (!enabled || isActivating() || player == nullptr) return false;
  MarkDoneFromProgress(*player);
  // After the marking, so a returning player's swipe lesson does not count as pending.
  isOnActiveTutorialSwipe = !IsCompleted(TutorialType::GUIDE_SWIPE);
  if (isOnActiveTutorialSwipe) DebugCustom::Log("is Active tutorial True");
  if (IsCompleted(type)) return false;
  if (tutorialInstance) {
    DebugCustom::Log(std::string("Tutorial instance exists, type=") + TutorialTypeName(type));
    return false;
  }
  // If two templates share a type, the one loaded first is used.
  const auto found = std::find_if(prefabs.begin(), prefabs.end(),
                                  [type](const TutorialTemplate& t) { return t.type == type; });
  if (found == prefabs.end()) {
    DebugCustom::Log(std::string("Tutorial not found, type=") + TutorialTypeName(type));
    return false;
  }
  // 0 matches the canvas to the width, 1 to the height and 0.5 lies halfway between; NONE is
  // handled like FULL_HEIGHT.
  switch (found->canvasScale) {
    case CanvasScaleType::FULL_WIDTH: canvasScaler.matchWidthOrHeight = 0; break;
    case CanvasScaleType::CENTER: canvasScaler.matchWidthOrHeight = 0.5f; break;
    case CanvasScaleType::NONE:
    case CanvasScaleType::FULL_HEIGHT: canvasScaler.matchWidthOrHeight = 1; break;
  }
  Tutorial& lesson = BuildTutorial(*found, gameObject());
  // Captures nothing and looks the controller up when the lesson ends, so it cannot hold a stale
  // pointer.
  lesson.onComplete = [](TutorialType done) {
    TutorialController* c = TutorialController::Instance();
    if (c == nullptr) return;
    c->SetComplete(done);
    if (PlayerData* p = c->Player()) p->profile.SetCompleteTutorial(done, true);
  };
  tutorialInstance = &lesson;
  lesson.Begin();
  curTutorialType = type;
  DebugCustom::Log(std::string("[BEGIN TUTORIAL] ") + TutorialTypeName(type));
  return true;
}

void TutorialController::Next() {
  Tutorial* lesson = tutorialInstance.Get();
  if (lesson == nullptr) return;
  DebugCustom::Log("Next Tutorial");
  lesson->Next();
}

// Clears the running state only; the profile is marked by the completion callback that calls this.
void TutorialController::SetComplete(TutorialType type) {
  if (Tutorial* lesson = tutorialInstance.Get()) Engine::GameObject::Destroy(&lesson->gameObject());
  tutorialInstance = nullptr;
  curTutorialType = TutorialType::NONE;
  isOnActiveTutorialSwipe = false;
  DebugCustom::Log(std::string("[COMPLETE TUTORIAL] ") + TutorialTypeName(type));
}

// Unlike completion, this leaves the profile unmarked, so the lesson can begin again later. It
// does nothing when no lesson is active.
void TutorialController::Abandon() {
  if (!isActivating()) return;
  DebugCustom::Log(std::string("Tutorial: ") + TutorialTypeName(curTutorialType) +
                   " left unfinished with its screen; it runs again next time");
  if (Tutorial* lesson = tutorialInstance.Get()) Engine::GameObject::Destroy(&lesson->gameObject());
  tutorialInstance = nullptr;
  curTutorialType = TutorialType::NONE;
  isOnActiveTutorialSwipe = false;
  lessonScene_.clear();
}

// A missing profile reads as not completed.
bool TutorialController::IsCompleted(TutorialType type) const {
  const PlayerData* player = Player();
  return player != nullptr && player->profile.IsCompletedTutorial(type);
}

// Can be called again: the switch and the adapter are set each time, but a live controller is
// reused instead of adding a second one.
TutorialController& InstallTutorial(bool enabled) {
  disabledForRun = !enabled;
  SetLobbyTutorial(&LobbyAdapter());
  if (TutorialController* live = TutorialController::Instance()) return *live;
  // Over the lobby's popups and the battle's canvas, under the alert and the tooltip.
  Engine::GameObject& root = LobbyUi::RootCanvas("TutorialCanvas", 90);
  return root.AddComponent<TutorialController>();
}

// Gives the lobby its fallback tutorial back and lifts the switch; the controller object itself is
// not destroyed here.
void UninstallTutorial() {
  SetLobbyTutorial(nullptr);
  disabledForRun = false;
}

// The adapter keeps no state of its own, so every instance made here reports the same live
// controller.
std::shared_ptr<IBattleTutorial> MakeBattleTutorial() { return std::make_shared<ControllerBattleTutorial>(); }

void RegisterTutorialTools() {
  using Args = std::vector<std::string>;
  Engine::ScriptRunner::RegisterCommand(
      "tutorial", {[](const Args& args) -> std::optional<std::string> {
                     // Requires exactly one known word, which lets the handler below read args[0]
                     // without checking it.
                     if (args.size() != 1 || (args[0] != "on" && args[0] != "off" && args[0] != "next"))
                       return "usage: tutorial on|off|next";
                     return std::nullopt;
                   },
                   [](Engine::ScriptHost&, const Args& args) {
                     if (args[0] == "next") {
                       TutorialController* c = TutorialController::Instance();
                       if (c == nullptr || !c->isActivating())
                         return Engine::ScriptStep::Error("tutorial next: no lesson is running");
                       c->Next();
                     } else {
                       // "on" only lifts the switch and starts no lesson, while "off" also
                       // abandons the one that is running.
                       disabledForRun = args[0] == "off";
                       if (TutorialController* c = TutorialController::Instance(); c != nullptr && disabledForRun)
                         c->Abandon();
                     }
                     return Engine::ScriptStep::Next();
                   }});
  Engine::Dump::RegisterSection("tutorial", [](nlohmann::json& member) {
    const TutorialController* c = TutorialController::Instance();
    if (c == nullptr) {
      member = nullptr;
      return;
    }
    nlohmann::json completed = nlohmann::json::array();
    // EQUIP_BB is the upper bound, so a lesson type with a higher number would not be listed.
    for (int32_t t = 1; t <= static_cast<int32_t>(TutorialType::EQUIP_BB); ++t) {
      if (c->IsCompleted(static_cast<TutorialType>(t))) completed.push_back(TutorialTypeName(static_cast<TutorialType>(t)));
    }
    const Tutorial* lesson = c->tutorialInstance.Get();
    member = {{"current", TutorialTypeName(c->curTutorialType)},
              {"step", lesson != nullptr ? nlohmann::json(lesson->curStepIndex) : nlohmann::json(nullptr)},
              {"swipePending", c->isOnActiveTutorialSwipe},
              {"enabled", !disabledForRun},
              {"completed", completed}};
  });
}

}  // namespace Vexlar
