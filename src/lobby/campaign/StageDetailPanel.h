#pragma once

#include <cstdint>
#include <vector>

#include "data/Campaign.h"
#include "data/DesignRecords.h"
#include "engine/math/Vec2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Vexlar {

class IManagerUI;
class SkeletonBossCanvas;

// One mission line: the mission's text, and a star when it is met.
class ElementMission : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> goStar;
  Engine::Ref<Engine::Text> tmpDes;
  Engine::Color colorTextSuccess{1, 0.85f, 0.3f, 1};
  Engine::Color colorTextDefault{0.9f, 0.9f, 0.9f, 1};

  // The line as the stage panel shows it; `allowHlStar` lights the star.
  void Init(const StageMissionData& mission, bool allowHlStar);
  // The line at the end of a battle: a met mission takes the success colour and its star.
  void ShowMissionEndGame(bool isSuccess, const StageMissionData& mission);
};

// One reward of a stage: its icon, its amount in the short form and the mark that says what pays
// it (first clear, one, two or three stars).
class ElementReward : public Engine::Component {
 public:
  Engine::Ref<Engine::Image> imgIcon;
  Engine::Ref<Engine::Text> tmpValue;
  Engine::Ref<Engine::GameObject> objRewardFirst;
  Engine::Ref<Engine::GameObject> objReward1Star;
  Engine::Ref<Engine::GameObject> objReward2Stars;
  Engine::Ref<Engine::GameObject> objReward3Stars;
  PriceData reward;
  int32_t typeReward = 0;

  // `typeReward`: 0, 1, 2 the star rewards; 10 and above the first-clear ones; anything else no mark.
  void Init(const PriceData& rewardData, int32_t type);
  // The mark shown, or null.
  Engine::GameObject* ShownMark() const;
};

// One skill of the stage's boss: its icon and its description.
class ElementSkill : public Engine::Component {
 public:
  Engine::Ref<Engine::Image> imgIcon;
  Engine::Ref<Engine::Text> textDescription;

  void Init(const BaseSkillBoss& skill);
};

// The selected stage in detail: its missions and rewards on the stage tab, its boss's skills and
// stats on the boss tab, and the fight button that leads to team preparation (or, during the first
// lesson, straight to the battle's loading screen).
class StageDetailPanel : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> tmpTitle;
  Engine::Ref<Engine::GameObject> tfParentMission;
  Engine::Ref<Engine::GameObject> tfParentReward;
  Engine::Ref<Engine::GameObject> tfParentSkill;
  Engine::Ref<Engine::Image> imgIcon;
  // Where the boss's picture is made, and the one made for the stage shown.
  Engine::Ref<Engine::GameObject> posBossPicture;
  Engine::Ref<SkeletonBossCanvas> bossPicture;
  Engine::Ref<Engine::Text> tmpBossTitle;
  Engine::Ref<Engine::Text> tmpBossSummary;
  Engine::Ref<Engine::Text> textValDmg;
  Engine::Ref<Engine::Text> textValDef;
  Engine::Ref<Engine::Text> textValRes;
  Engine::Ref<Engine::Text> textValHp;
  Engine::Ref<Engine::Text> textValSpeed;
  Engine::Ref<Engine::Button> btnFight;
  Engine::Ref<Engine::GameObject> goStageInfo;
  Engine::Ref<Engine::GameObject> goBossInfo;
  // The boss's stats block: the campaign screen hides it when it closes, the boss tab shows it.
  Engine::Ref<Engine::GameObject> goBossStats;
  Engine::Ref<Engine::Button> btnStageInfo;
  Engine::Ref<Engine::Button> btnBossInfo;
  std::vector<Engine::Ref<ElementMission>> arrMission;
  std::vector<Engine::Ref<ElementReward>> arrReward;
  std::vector<Engine::Ref<ElementSkill>> arrSkill;
  std::vector<Engine::Ref<ElementReward>> arrRewardFirst;
  const StageData* stageData = nullptr;
  // The battle loading screen: shown instead of team preparation during the first lesson.
  Engine::Ref<Engine::GameObject> screenLoadGame;
  // Who opens team preparation; the campaign screen's registry when unset.
  IManagerUI* manager = nullptr;

  void Init(const StageData& stage);
  // Forgets the stage and its rows (the stage list is empty).
  void Clear();

  void ShowStageInfo();
  void ShowBossInfo();
  void OnClickFight();

 private:
  void DestroyRows();
  void ShowBoss(const StageData& stage);
  void ClearBoss();
};

}  // namespace Vexlar
