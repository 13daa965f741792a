#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexlar {

class ContentLoader;
class StaticData;
struct BabyBossData;
struct GemData;
struct ItemData;

// The tunable numbers of the game. A new one holds the defaults; the shipped overlay
// ("Data/Settings/GameSetting") replaces the members it names. Lists are authored as ids.
struct GameSetting {
  // Starting stats and wallet.
  int32_t StartHP = 100;
  int32_t StartMP = 10;
  int32_t StartAtkPhysic = 20;
  int32_t StartAtkMagic = 20;
  int32_t StartRegenHP = 100;
  int32_t StartRegenMP = 10;
  int32_t StartGold = 0;
  int32_t StartDiamond = 0;
  int32_t StartBBFragment = 0;
  int32_t StartGemLevel = 1;
  int32_t StartTalentLevel = 1;
  // The campaign's chapter range and the test switch.
  int32_t StartChapter = 1;
  int32_t EndChapter = 3;
  bool isTestEnemy = false;
  // The starting collection, authored as ids and resolved against the catalogue.
  std::vector<std::string> StartListGemIds;
  std::vector<std::string> StartListOwnerBBIds;
  std::vector<const GemData*> StartListGem;
  std::vector<const BabyBossData*> StartListOwnerBB;
  int32_t equipBBCount = 1;
  // Slots, caps, energy and rewards.
  int32_t BBMaxSlot = 3;
  int32_t GemMaxSlot = 4;
  int32_t ItemMaxSlot = 4;
  int32_t BBtoFrag = 5;
  int32_t MaxLevelBabyBoss = 100;
  bool IsEnableTutorial = false;
  int32_t ChapterUnlockTalent = 2;
  int32_t TimeMineOneEnergyUnit = 1;
  int32_t MaxEnergy = 30;
  int32_t EnergyPlay = 5;
  int32_t startItemNumb = 0;
  float valueRewardSharing = 0.3f;
  float valueRewardLose = 500;
  std::vector<std::string> ListItemAddTutorialIds;
  std::vector<const ItemData*> ListItemAddTutorial;
  // Carried by the record, read by no logic.
  int32_t StartGemSlotLevel = 1;
  int32_t StartBBLevel = 1;
  int32_t equipItemCount = 2;
  int32_t GemFreeSkillCount = 2;
  int32_t SkillMaxSlot = 4;
  int32_t MaxLevelGem = 100;
  std::string idBabyLobbySetFirst = "1";

  // Resolves the id lists against the catalogue; unknown ids are reported and skipped.
  void Resolve(const StaticData& data, ContentLoader& loader, const std::string& sourceFile);
};

}  // namespace Vexlar
