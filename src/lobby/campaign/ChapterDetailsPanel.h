#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/Campaign.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace Engine

namespace Vexlar {

class StageDetailPanel;

// One stage button on the chapter's path: its number, its stars, a lock while it cannot be played,
// a boss or slime picture and the selection ring. A locked stage ignores touches.
class ElementStageLevel : public Engine::Component {
 public:
  std::vector<Engine::Ref<Engine::GameObject>> goStars;
  Engine::Ref<Engine::GameObject> goLock;
  Engine::Ref<Engine::Button> btnClick;
  Engine::Ref<Engine::Text> textStage;
  Engine::Ref<Engine::Image> imgIcon;
  Engine::Ref<Engine::Image> imgSelected;
  std::string sprIconMapBoss;
  std::string sprIconMapSlime;
  std::string sprLockBoss;
  std::string sprLockSlime;
  std::string sprSelectedBoss;
  std::string sprSelectedSlime;
  const StageData* levelData = nullptr;
  std::function<void(const std::string&)> OnSelectStage;
  bool isUnlock = false;

  const std::string& StageId() const;

  // `k` is the button's place on the path (its number is k + 1).
  void Init(const StageData& stage, std::function<void(const std::string&)> handler, int32_t k);
  void Select();
  void Unselect();
  bool IsSelected() const;
  void OnClick();
};

// The stages of the chapter shown, as a path of buttons, and the selected stage's detail. Rebuilt on
// every chapter change while it is enabled; emptied when it is hidden.
class ChapterDetailsPanel : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> tfContainer;
  Engine::Ref<Engine::ScrollRect> scrollView;
  Engine::Ref<StageDetailPanel> stageDetailPanel;
  std::vector<Engine::Ref<ElementStageLevel>> stageElements;

  // Empties the path, then makes the buttons of the chapter SelectedChapterLevel and selects one:
  // the first stage without a star, or the last stage when every stage has one.
  void CreateStages();
  void ClearStages();
  void SelectStage(const std::string& stageId);
  // The selected button, or null.
  ElementStageLevel* Selected() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnChangeChapter(const std::any& param);
  // Places the buttons made for the chapter and sizes the scrolled content to them.
  void LayOutPath(Engine::GameObject& container);
  bool listening_ = false;
};

// The look of a new stage button under `container` at path place `k` (hidden parts included).
ElementStageLevel& BuildStageButton(Engine::GameObject& container, int32_t k);

}  // namespace Vexlar
