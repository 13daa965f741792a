/*
 * Assembles the object tree of a battle and wires its parts together before anything runs. The
 * interface is built first, because GamePlay needs its GamePlayUI; the battle object is then
 * created switched off, given its board, gem source and input handlers, and handed to the
 * registered extension. Control passes to LoadingDelayInGame, which holds the finished battle and
 * switches it on later.
 */
#include "battle/scene/BattleScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/BoardLayoutConfig.h"
#include "battle/board/CatalogueBattleGems.h"
#include "battle/board/GameBoard.h"
#include "battle/board/TileComponent.h"
#include "battle/data/StageData.h"
#include "battle/input/BoardRaycaster.h"
#include "battle/input/MoveHint.h"
#include "battle/input/TilePointerHandler.h"
#include "battle/loop/GameConfig.h"
#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "battle/scene/BattleStageSelection.h"
#include "battle/scene/LoadingDelayInGame.h"
#include "data/ContentCheck.h"
#include "data/DesignText.h"
#include "data/GameData.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/PlayerData.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/audio/GameSounds.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/localization/LocalizationComponents.h"
#include "services/sound/SoundServices.h"

namespace Vexlar {

using Engine::GameObject;
using Engine::RectTransform;

namespace {

// The function-local static is built on first use, so SetBattleExtension works however early in
// start-up it is called.
BattleExtension& Extension() {
  static BattleExtension extension;
  return extension;
}

}  // namespace

// Replaces the earlier extension, if there was one, and affects battles built from then on.
void SetBattleExtension(BattleExtension extension) { Extension() = std::move(extension); }

void BuildBattleScene(Engine::Scene&) {
  const StageData& stage = SelectedBattleStage();

  GameObject& camera = GameObject::Create("Camera");
  camera.AddComponent<Engine::Camera>().orthographicSize = 8;
  AddSceneMusic({std::string(Engine::Sounds::kMusicBattle)});

  // No background on the canvas: the board is drawn in the world, under the interface.
  GameObject& canvas = GameObject::Create("BattleCanvas");
  canvas.AddComponent<Engine::Canvas>();
  canvas.AddComponent<RectTransform>().Stretch();
  auto& ui = canvas.AddComponent<GamePlayUI>();
  GameObject& title = GameObject::Create("StageTitle", &canvas);
  title.AddComponent<RectTransform>().At({0.5f, 0}, {0, 60}, {500, 44});
  auto& titleText = title.AddComponent<Engine::Text>();
  // The names are asked again on each change, so the whole title follows the language.
  LocalizeFormat(titleText, "fmt_stage_title", "{0} - {1}", [chapter = stage.nameChapter, name = stage.title] {
    // The lambda holds its own chapter and name, so it does not depend on the local stage
    // reference after the scene is built.
    return std::vector<std::string>{DesignText(chapter), DesignText(name)};
  });
  titleText.fontSize = 28;
  titleText.bold = true;
  // Invisible, but it takes every press while active: input is closed until Swipe opens it.
  GameObject& block = GameObject::Create("BlockInteract", &canvas);
  block.AddComponent<RectTransform>().Stretch();
  block.AddComponent<Engine::Image>().color = {0, 0, 0, 0};
  // GamePlayUI reaches the overlay through this pointer, so it must be set before the battle
  // starts to open and close input.
  ui.blockInteract = &block;

  GameObject& battle = GameObject::Create("GamePlay");
  // Switched off before its components are added, so the battle does not start half wired.
  battle.SetActive(false);
  auto& config = battle.AddComponent<GameConfig>();
  GameObject& boardObject = GameObject::Create("Board", &battle);
  auto& board = boardObject.AddComponent<GameBoard>();
  BoardLayoutConfig{}.ApplyTo(board);
  // The player's equipped gems; the starting gems while no profile is loaded (a battle built by a
  // test); the built-in set without a catalogue.
  if (const GameData* data = GameData::Instance()) {
    std::vector<CatalogueBattleGems::EquippedGem> equipped;
    if (const PlayerData* profile = data->playerData()) {
      for (const auto& gem : profile->gemDataManager->EquipUserGem)
        if (gem) equipped.emplace_back(gem->id, profile->gemDataManager->RecordOf(*gem));
    }
    // none_of is also true for an empty list, so a missing profile, empty slots and gems without a
    // record all lead to the starting gems. One slot with a record is enough to use the equipped
    // list, which may then still hold null records.
    if (std::none_of(equipped.begin(), equipped.end(), [](const auto& slot) { return slot.second != nullptr; }))
      board.gemSource = std::make_shared<CatalogueBattleGems>(data->setting(), data->staticData().gemData);
    else
      board.gemSource = std::make_shared<CatalogueBattleGems>(equipped, data->staticData().gemData);
  }
  // Gives a created tile its own pointer handler; it has to be in place before the board makes its
  // tiles.
  board.tilePrefabCreate = {[](TileComponent& tile) { tile.gameObject().AddComponent<TilePointerHandler>(); }};
  boardObject.AddComponent<BoardRaycaster>().board = &board;
  auto& gamePlay = battle.AddComponent<GamePlay>();
  gamePlay.gameBoard = &board;
  gamePlay.gameConfig = &config;
  gamePlay.gamePlayUI = &ui;
  gamePlay.stage = stage;
  battle.AddComponent<MoveHint>();
  // Runs after the board, config, interface and stage are set, so the extension can use them all.
  // The test is needed because calling an empty std::function throws.
  if (Extension()) Extension()(battle, gamePlay);

  GameObject& loading = GameObject::Create("LoadingDelayInGame");
  // A separate root object, since something active has to switch the inactive battle on.
  loading.AddComponent<LoadingDelayInGame>().prefabGamePlay = &battle;
}

}  // namespace Vexlar
