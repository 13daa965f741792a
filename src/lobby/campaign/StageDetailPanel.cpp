/*
 * Fills the stage detail panel from one StageData and starts the fight for it. Init drops the old
 * rows, builds reward and mission rows, then hands over to ShowBoss for the picture, skills and
 * stats. Every built row is remembered in one of four arrays, which is how DestroyRows finds it
 * again on the next stage. The stage is held by pointer, so it must stay alive until Clear or the
 * next Init. OnClickFight publishes the stage's id, moves the tutorial on and then opens either
 * the loading screen or team preparation.
 */
#include "lobby/campaign/StageDetailPanel.h"

#include <string>
#include <vector>

#include "combat/hud/HudWidgets.h"
#include "combat/presentation/SkeletonBossCanvas.h"
#include "combat/result/PopupResult.h"
#include "data/DynamicValue.h"
#include "data/StaticData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "lobby/campaign/CampaignPopup.h"
#include "lobby/campaign/CampaignText.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "lobby/ui/IManagerUI.h"
#include "services/DebugCustom.h"
#include "services/Extentions.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

namespace {

using Engine::GameObject;

constexpr float kMissionRowHeight = 36;
// Reward cells are 80 wide, which leaves a gap of 6; the cell at place 3 starts at 258.
constexpr float kRewardStep = 86;
constexpr float kSkillRowHeight = 34;
// First-clear rewards are typed from 10 up and star rewards by their index from 0. The two ranges
// stay apart only while a stage has at most ten star rewards.
constexpr int32_t kFirstRewardType = 10;

template <typename T>
void DestroyAll(std::vector<Engine::Ref<T>>& rows) {
  for (const auto& ref : rows) {
    if (T* row = ref.Get()) {
      GameObject& object = row->gameObject();
      // Out of the tree's sight at once; freed at the end of the frame.
      object.SetActive(false);
      // Rows built later in the same frame reuse names such as "Mission0"; the new name keeps the
      // outgoing rows from sharing them.
      object.SetName("Removed");
      GameObject::Destroy(&object);
    }
  }
  rows.clear();
}

void SetText(const Engine::Ref<Engine::Text>& ref, std::string value) {
  if (Engine::Text* text = ref.Get()) text->text = std::move(value);
}

// Where a reward cell's marks sit: above the frame's bottom rim.
constexpr float kMarkTop = 75;

GameObject& StarMark(GameObject& row, const char* name, int stars) {
  GameObject& mark = Hud::Box(row, name, {0, kMarkTop}, {80, 18});
  // Centres the stars, each 18 wide, in the 80 wide mark. Three stars start at 40 - 27 = 13 and
  // end at 67, leaving 13 on both sides; a single star spans 31 to 49.
  const float first = 40 - 9 * static_cast<float>(stars);
  for (int i = 0; i < stars; ++i)
    Hud::AddImage(Hud::Box(mark, "Star" + std::to_string(i), {first + 18 * static_cast<float>(i), 0}, {18, 18}),
                  Engine::Sprites::IconStar);
  // All marks are built hidden; ElementReward::Init switches on the one that applies.
  mark.SetActive(false);
  return mark;
}

// Makes an empty line with its star off; ElementMission::Init supplies the text and decides about
// the star. Rows are 34 high at a step of 36, so row 2 starts at 72.
ElementMission& BuildMissionRow(GameObject& parent, size_t i) {
  GameObject& row = Hud::Box(parent, "Mission" + std::to_string(i), {0, kMissionRowHeight * static_cast<float>(i)},
                             {520, kMissionRowHeight - 2});
  ElementMission& element = row.AddComponent<ElementMission>();
  GameObject& star = Hud::Box(row, "Star", {0, 4}, {26, 26});
  Hud::AddImage(star, Engine::Sprites::IconStar);
  star.SetActive(false);
  element.goStar = &star;
  Engine::Text& text = Hud::AddText(Hud::Box(row, "Text", {34, 0}, {486, kMissionRowHeight - 2}), "", 20);
  text.alignment = Engine::Text::Align::Left;
  text.bold = false;
  element.tmpDes = &text;
  return element;
}

// `place` counts cells across both kinds of reward, while `name` carries the index within one
// kind. The four marks occupy the same strip of the cell, so no more than one may be active at a
// time.
ElementReward& BuildRewardRow(GameObject& parent, const std::string& name, size_t place) {
  GameObject& row = Hud::Box(parent, name, {kRewardStep * static_cast<float>(place), 0}, {80, 100});
  Hud::AddImage(row, Engine::Sprites::PanelLight);
  ElementReward& element = row.AddComponent<ElementReward>();
  element.imgIcon = &Hud::AddImage(Hud::Box(row, "Icon", {15, 6}, {50, 50}), Engine::Sprites::IconGold);
  // Inside the frame's rim: a long amount or "first" caption shrinks rather than running over it.
  // Dark on the cell's cream face: white and pale yellow hardly showed there.
  element.tmpValue =
      &Hud::BestFit(Hud::AddText(Hud::Box(row, "Value", {6, 54}, {68, 22}), "", 20, {0.36f, 0.2f, 0.08f, 1}));
  GameObject& first = Hud::Box(row, "MarkFirst", {7, kMarkTop}, {66, 18});
  Localize(Hud::BestFit(Hud::AddText(first, "First", 14, {0.78f, 0.3f, 0.05f, 1}), 9), "label_first");
  first.SetActive(false);
  element.objRewardFirst = &first;
  element.objReward1Star = &StarMark(row, "Mark1Star", 1);
  element.objReward2Stars = &StarMark(row, "Mark2Stars", 2);
  element.objReward3Stars = &StarMark(row, "Mark3Stars", 3);
  return element;
}

// A row's place depends on its index alone. A long description wraps inside its own box and does
// not push the following rows along.
ElementSkill& BuildSkillRow(GameObject& parent, size_t i) {
  GameObject& row = Hud::Box(parent, "Skill" + std::to_string(i), {0, kSkillRowHeight * static_cast<float>(i)},
                             {520, kSkillRowHeight - 2});
  ElementSkill& element = row.AddComponent<ElementSkill>();
  element.imgIcon = &Hud::AddImage(Hud::Box(row, "Icon", {0, 1}, {30, 30}), Engine::Sprites::IconSword);
  Engine::Text& text = Hud::AddText(Hud::Box(row, "Text", {36, 0}, {484, kSkillRowHeight - 2}), "", 16);
  text.alignment = Engine::Text::Align::Left;
  text.bold = false;
  text.wrap = true;
  element.textDescription = &text;
  return element;
}

const EnemyTemplateData* BossOf(const StageData& stage) {
  // A record attached to the stage wins over the lookup by key. The result is null when there is
  // no catalogue, the key is empty or the lookup finds nothing, so callers have to check it.
  if (stage.enemyData != nullptr) return stage.enemyData;
  const StaticData* catalogue = CampaignCatalogue();
  return catalogue != nullptr && !stage.enemy.empty() ? catalogue->enemyData.GetData(stage.enemy) : nullptr;
}

}  // namespace

// --- ElementMission ------------------------------------------------------------------------------

void ElementMission::Init(const StageMissionData& mission, bool allowHlStar) {
  if (Engine::Text* text = tmpDes.Get()) {
    text->text = MissionText(mission, CampaignCatalogue(), nullptr);
    // Resets the colour as well, since an earlier ShowMissionEndGame may have left the success
    // colour on this line.
    text->color = colorTextDefault;
  }
  if (GameObject* star = goStar.Get()) star->SetActive(allowHlStar);
}

void ElementMission::ShowMissionEndGame(bool isSuccess, const StageMissionData& mission) {
  // Init has to come first: it restores the default colour and would wipe the success colour if it
  // ran afterwards.
  Init(mission, isSuccess);
  if (Engine::Text* text = tmpDes.Get(); text != nullptr && isSuccess) text->color = colorTextSuccess;
}

// --- ElementReward -------------------------------------------------------------------------------

void ElementReward::Init(const PriceData& rewardData, int32_t type) {
  reward = rewardData;
  typeReward = type;
  // The same row may be initialised again with another type, so every mark goes off before one is
  // chosen.
  for (const auto* mark : {&objRewardFirst, &objReward1Star, &objReward2Stars, &objReward3Stars})
    if (GameObject* object = mark->Get()) object->SetActive(false);
  gameObject().SetActive(true);
  if (Engine::Image* icon = imgIcon.Get()) icon->sprite = RewardIcon(rewardData, CampaignCatalogue());
  SetText(tmpValue, Extentions::ToShortStringK(rewardData.price));
  // ShownMark reads typeReward, which is why the field is stored before this call.
  GameObject* shown = ShownMark();
  if (shown != nullptr) shown->SetActive(true);
}

// The second entry of a stage's rewards has type 1 and gets the two-star mark; the third
// first-clear reward has type 12 and gets the first-clear mark. A fourth star reward, type 3, gets
// none.
GameObject* ElementReward::ShownMark() const {
  if (typeReward >= kFirstRewardType) return objRewardFirst.Get();
  switch (typeReward) {
    case 0: return objReward1Star.Get();
    case 1: return objReward2Stars.Get();
    case 2: return objReward3Stars.Get();
    default: return nullptr;
  }
}

// --- ElementSkill --------------------------------------------------------------------------------

void ElementSkill::Init(const BaseSkillBoss& skill) {
  if (Engine::Image* icon = imgIcon.Get()) icon->sprite = skill.iconSkill;
  std::vector<std::string> values;
  // The values keep their stored order when they are handed to the description's formatter.
  for (int32_t v : skill.contentSkill.value) values.push_back(std::to_string(v));
  SetText(textDescription, DebugCustom::FormatTexts(DesignText(skill.contentSkill.des), values));
}

// --- StageDetailPanel ----------------------------------------------------------------------------

void StageDetailPanel::DestroyRows() {
  DestroyAll(arrMission);
  DestroyAll(arrReward);
  // Skill rows are removed here and not in ClearBoss. ShowBoss only appends to arrSkill, so it
  // relies on DestroyRows having run before it.
  DestroyAll(arrSkill);
  DestroyAll(arrRewardFirst);
}

void StageDetailPanel::Clear() {
  // Dropped before the early return, so a click on the fight button does nothing even on a panel
  // that is being destroyed.
  stageData = nullptr;
  if (gameObject().IsDestroyQueued()) return;
  DestroyRows();
  SetText(tmpTitle, "");
  ClearBoss();
}

void StageDetailPanel::Init(const StageData& stage) {
  stageData = &stage;
  SetText(tmpTitle, DesignText(stage.title));
  // New rows take the same positions as the old ones, so the old ones have to go first.
  DestroyRows();

  // May be null; the stage then counts as never won and its first-clear rewards are listed.
  const CampaignDataManager* progress = CampaignProgress();
  if (GameObject* parent = tfParentReward.Get()) {
    // Runs on through both loops: with three star rewards, "FirstReward0" gets place 3 and sits
    // right after them.
    size_t place = 0;
    for (size_t k = 0; k < stage.rewards.size(); ++k) {
      ElementReward& row = BuildRewardRow(*parent, "Reward" + std::to_string(k), place++);
      // The index doubles as the reward type, so the order of stage.rewards decides which star
      // mark each cell shows.
      row.Init(stage.rewards[k], static_cast<int32_t>(k));
      arrReward.emplace_back(&row);
    }
    // First-clear rewards only while the stage has never been won.
    if (progress == nullptr || progress->GetStageStar(stage.id) <= 0) {
      for (size_t k = 0; k < stage.firstRewards.size(); ++k) {
        ElementReward& row = BuildRewardRow(*parent, "FirstReward" + std::to_string(k), place++);
        row.Init(stage.firstRewards[k], kFirstRewardType + static_cast<int32_t>(k));
        arrRewardFirst.emplace_back(&row);
      }
    }
  }
  if (GameObject* parent = tfParentMission.Get()) {
    for (size_t i = 0; i < stage.missions.size(); ++i) {
      ElementMission& row = BuildMissionRow(*parent, i);
      // No star is lit here: the panel lists the missions without saying whether they were met.
      row.Init(stage.missions[i], false);
      arrMission.emplace_back(&row);
    }
  }
  // Comes last because it may return early when the stage has no boss record; rewards and missions
  // are complete by then.
  ShowBoss(stage);
}

void StageDetailPanel::ClearBoss() {
  if (SkeletonBossCanvas* picture = bossPicture.Get()) {
    GameObject& object = picture->gameObject();
    object.SetActive(false);
    object.SetName("Removed");
    GameObject::Destroy(&object);
  }
  // The object is freed only later, so the Ref is reset now to keep the old picture from being
  // used or removed twice.
  bossPicture = nullptr;
  for (const auto* text : {&tmpBossTitle, &tmpBossSummary, &textValDmg, &textValDef, &textValRes, &textValHp,
                           &textValSpeed})
    SetText(*text, "");
  // The summary follows the language; cleared, it must stay empty.
  if (Engine::Text* summary = tmpBossSummary.Get()) Unlocalize(*summary, "");
}

void StageDetailPanel::ShowBoss(const StageData& stage) {
  // Clearing before the lookup leaves the boss texts blank when no boss is found.
  ClearBoss();
  const EnemyTemplateData* boss = BossOf(stage);
  if (boss == nullptr) {
    // Nothing of the boss is shown rather than another stage's.
    DebugCustom::LogError("MISS DATA IN CHAPTER " + stage.nameChapter + " AND STAGE: " + stage.levelBot);
    return;
  }
  // Boss templates carry no name of their own; the text table names them "<template id>_name".
  SetText(tmpBossTitle, DesignText(boss->id + "_name"));
  if (Engine::Text* summary = tmpBossSummary.Get()) {
    // The chapter's name is asked again on each change, so all of the line follows the language.
    auto args = [chapter = stage.nameChapter, level = stage.levelBot] {
      // Both strings were captured by value, so a later call for a new language does not need the
      // stage. The chapter is looked up in the text table, while the level is used as stored.
      return std::vector<std::string>{DesignText(chapter), level};
    };
    if (stage.isBoss) LocalizeFormat(*summary, "fmt_stage_summary_boss", "{0} {1} - Boss stage", args);
    else LocalizeFormat(*summary, "fmt_stage_summary", "{0} {1}", args);
  }
  if (Engine::Image* icon = imgIcon.Get())
    icon->sprite = std::string(stage.isBoss ? Engine::Sprites::BadgeRed : Engine::Sprites::BadgeRound);
  if (GameObject* parent = posBossPicture.Get()) {
    SkeletonBossCanvas& picture = CreateSkeletonBossCanvas(*parent, boss->bossNameSet);
    picture.ActiveAnimIdle();
    bossPicture = &picture;
  }

  if (GameObject* parent = tfParentSkill.Get()) {
    // Gathers the skills in display order: normal attack, listed skills, ultimate. Null entries
    // are dropped before rows are numbered, so a boss without a normal attack but with two skills
    // and an ultimate fills rows 0 to 2 without a gap.
    std::vector<const BaseSkillBoss*> skills;
    if (boss->bossData.normalAtk != nullptr) skills.push_back(boss->bossData.normalAtk);
    for (const BaseSkillBoss* skill : boss->bossData.arrSkillsBoss)
      if (skill != nullptr) skills.push_back(skill);
    if (boss->bossData.ultiBoss != nullptr) skills.push_back(boss->bossData.ultiBoss);
    for (size_t i = 0; i < skills.size(); ++i) {
      ElementSkill& row = BuildSkillRow(*parent, i);
      row.Init(*skills[i]);
      arrSkill.emplace_back(&row);
    }
  }
  SetText(textValDmg, std::to_string(boss->atkPhysic));
  SetText(textValDef, std::to_string(boss->armour));
  SetText(textValRes, std::to_string(boss->resist));
  SetText(textValHp, std::to_string(boss->maxHp));
  SetText(textValSpeed, std::to_string(boss->speedMove));
}

void StageDetailPanel::ShowStageInfo() {
  if (GameObject* info = goStageInfo.Get()) info->SetActive(true);
  if (GameObject* boss = goBossInfo.Get()) boss->SetActive(false);
}

void StageDetailPanel::ShowBossInfo() {
  if (GameObject* info = goStageInfo.Get()) info->SetActive(false);
  if (GameObject* boss = goBossInfo.Get()) boss->SetActive(true);
  // The stats block has its own switch, so activating the boss tab around it would not bring it
  // back once it was hidden.
  if (GameObject* stats = goBossStats.Get()) stats->SetActive(true);
}

void StageDetailPanel::OnClickFight() {
  if (stageData == nullptr) return;
  // Set before any screen opens, so whatever reads the selection next finds this stage.
  DynamicValue::SelectedStageId = stageData->id;
  ILobbyTutorial& tutorial = LobbyTutorial();
  // The first lesson goes straight into the battle, without team preparation.
  const bool straightToBattle = tutorial.Current() == TutorialType::WELCOME;
  // The answer was taken before Next moves the lesson on; the return further down still needs it.
  if (straightToBattle) {
    tutorial.Next();
    if (GameObject* screen = screenLoadGame.Get()) {
      // The last sibling is drawn over the others, so the loading screen covers the lobby.
      screen->SetAsLastSibling();
      screen->SetActive(true);
    }
  }
  // Each check reads the current step afresh. If Next leads from EQUIP_BB to UNLOCK_BB, a single
  // click moves past both.
  if (tutorial.Current() == TutorialType::EQUIP_BB) tutorial.Next();
  if (tutorial.Current() == TutorialType::UNLOCK_BB) tutorial.Next();
  // Team preparation is also skipped when one of the steps above has just led to WELCOME.
  if (straightToBattle || tutorial.Current() == TutorialType::WELCOME) return;
  // The panel's own registry comes first; the enclosing CampaignPopup's is used only when that is
  // unset.
  IManagerUI* registry = manager;
  if (registry == nullptr)
    if (const CampaignPopup* popup = gameObject().GetComponentInParent<CampaignPopup>()) registry = popup->manager;
  if (registry != nullptr) registry->OpenPopup("prepareteam");
  else DebugCustom::LogWarning("campaign: no registry to open team preparation");
}

}  // namespace Vexlar
