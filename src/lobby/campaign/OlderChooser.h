#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/Campaign.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/util/Signal.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

// The older stage chooser (mode list, then chapter list, then a stage list that was never filled),
// driven by the battle scene's game manager; the campaign screen replaced it in the lobby.

// The game manager's callbacks that the chooser's popups install. The game manager is not built
// yet: until it is, nothing in the game invokes these, and a test or tool may drive them directly.
struct ChooserHooks {
  static inline std::function<void(const ModeGameDictionary&)> showPopupModeGame;
  static inline std::function<void(const MapDataDictionary&)> showPopupChapter;
  static inline Engine::Signal<> turnOffPopupMap;
  static void Reset();
};

// A popup of the chooser: Init installs its show callback, TurnOffPopup empties and hides it.
class PopupRegisterEvent : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> container;

  virtual void Init() {}
  virtual void TurnOffPopup();
  // The live rows of its list.
  std::vector<Engine::GameObject*> Rows() const;

 protected:
  void ClearRows();
  void InstallTurnOff();
};

// Starts the chooser's popups and turns them all off on request.
class PopupEvent : public Engine::Component {
 public:
  std::vector<Engine::Ref<PopupRegisterEvent>> popups;

  void Start() override;
  void TurnOffAll();
};

// One game mode of the list; a touch reports it through `onChooseMode`.
class PrefabModePlay : public Engine::Component {
 public:
  static inline std::function<void(ModeGame)> onChooseMode;
  Engine::Ref<Engine::Text> textMode;
  ModeGame mode = ModeGame::Normal;

  void Init(ModeGame value);
  void OnClick();
};

// One chapter of a mode: its picture and "Chapter " + its number; a touch reports it through
// `onChooseChapter`.
class PrefabChapter : public Engine::Component {
 public:
  static inline std::function<void(int32_t, const DataChap&)> onChooseChapter;
  Engine::Ref<Engine::Image> imgChapter;
  Engine::Ref<Engine::Text> textChapter;
  int32_t chapterLevel = 0;
  const DataChap* chapterData = nullptr;

  void Init(int32_t level, const DataChap& chapter);
  void OnClick();
};

// One stage of a chapter: "Level " + its number and its stars out of 3.
class PrefabLevel : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> textLevel;
  Engine::Ref<Engine::Text> textStars;

  void Init(int32_t number, int32_t stars);
};

// The game modes. Keeps the first data it is shown with.
class PopupModeGame : public PopupRegisterEvent {
 public:
  const ModeGameDictionary* data = nullptr;

  void Init() override;
  void Start() override { InstallTurnOff(); }
  void ShowPopupModeGame(const ModeGameDictionary& modes);
};

// The chapters of a mode. Keeps the first data it is shown with.
class PopupChapter : public PopupRegisterEvent {
 public:
  const MapDataDictionary* data = nullptr;

  void Init() override;
  void Start() override { InstallTurnOff(); }
  void ShowPopupChapter(const MapDataDictionary& chapters);
};

// The stages of a chosen chapter: never filled, so the chooser ends at the chapter list.
class PopupLevel : public PopupRegisterEvent {
 public:
  void Init() override;
  void Start() override { InstallTurnOff(); }
  void ShowPopupLevel(int32_t chapterLevel, const DataChap& chapter);
};

// The chooser under `parent`: a "PopupEvent" object holding the three popups, each hidden.
PopupEvent& BuildOlderChooser(Engine::GameObject& parent);

}  // namespace Vexlar
