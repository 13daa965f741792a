#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/Campaign.h"
#include "data/ContentLoader.h"
#include "data/DesignRecords.h"
#include "data/TileEnums.h"

namespace Vexlar {

class StaticData;

// A table of one record kind loaded from one folder; lookups search `Data` in order.
template <typename T>
class StaticDataBase {
 public:
  virtual ~StaticDataBase() = default;

  // Loads the folder once; later calls do nothing.
  virtual void LoadData(ContentLoader& loader, std::string_view path) {
    if (dataSet_) return;
    records_ = loader.LoadFolder<T>(path);
    for (const auto& record : records_) Data.push_back(record.get());
    dataSet_ = true;
    isLoadDataSuccess = true;
  }
  // The first record with that id, or null (also when not loaded); logs nothing.
  virtual const T* GetData(std::string_view id) const {
    if (!isLoadDataSuccess) return nullptr;
    for (const T* record : Data)
      if (record->id == id) return record;
    return nullptr;
  }

  // The records in load order, and whether they are loaded.
  std::vector<const T*> Data;
  bool isLoadDataSuccess = false;

 protected:
  friend class StaticData;  // resolves references once every table is loaded
  bool dataSet_ = false;
  std::vector<std::unique_ptr<T>> records_;
};

// A table that also keys its records; a repeated key is reported once and the first one kept.
template <typename T>
class StaticDataWithDictBase : public StaticDataBase<T> {
 public:
  void LoadData(ContentLoader& loader, std::string_view path) override {
    StaticDataBase<T>::LoadData(loader, path);
    this->isLoadDataSuccess = false;
    if (!this->dataSet_) return;
    Dict.clear();
    for (const T* record : this->Data) {
      auto [it, added] = Dict.emplace(GetKey(*record), record);
      if (!added)
        loader.Report(record->sourceFile, record->id,
                      "duplicate key " + it->first + " (first in " + it->second->sourceFile + "), ignored");
    }
    this->isLoadDataSuccess = true;
  }
  virtual std::string GetKey(const T& element) const { return element.id; }
  // The record under that key, or null (also when not loaded); logs nothing.
  const T* GetData(std::string_view id) const override {
    if (!this->isLoadDataSuccess) return nullptr;
    auto it = Dict.find(id);
    return it == Dict.end() ? nullptr : it->second;
  }

  // Every record under its key.
  std::map<std::string, const T*, std::less<>> Dict;
};

// The concrete tables, by record kind, folder and key.
class RarityStaticData : public StaticDataBase<RarityData> {};
class BabyBossStaticData : public StaticDataWithDictBase<BabyBossData> {};
class ItemStaticData : public StaticDataWithDictBase<ItemData> {};
class BackgroundStaticData : public StaticDataBase<BackgroundData> {};
class DailyQuestStaticData : public StaticDataWithDictBase<DataDailyQuest> {};
class TalentStaticData : public StaticDataWithDictBase<TalentData> {
 public:
  std::string GetKey(const TalentData& element) const override;
  using StaticDataWithDictBase<TalentData>::GetData;
  const TalentData* GetData(::Vexlar::TalentType type) const;
};
class CurrencyStaticData : public StaticDataWithDictBase<CurrencyData> {
 public:
  std::string GetKey(const CurrencyData& element) const override;
  using StaticDataWithDictBase<CurrencyData>::GetData;
  const CurrencyData* GetData(Currency type) const;
};
class StageMissionStaticData : public StaticDataWithDictBase<MissionData> {
 public:
  std::string GetKey(const MissionData& element) const override;
  using StaticDataWithDictBase<MissionData>::GetData;
  const MissionData* GetData(MissionType type) const;
};

// Tables of the skill and template records and of the lobby lists.
class BuffStaticData : public StaticDataWithDictBase<BuffInformation> {};
class SkillGemStaticData : public StaticDataWithDictBase<BaseSkillGemData> {};
class SkillBabyBossStaticData : public StaticDataWithDictBase<BaseSkillBabyBoss> {};
class SkillItemStaticData : public StaticDataWithDictBase<BaseSkillItem> {};
class SkillBossStaticData : public StaticDataWithDictBase<BaseSkillBoss> {};
class EnemyStaticData : public StaticDataWithDictBase<EnemyTemplateData> {};
class DailyRewardStaticData : public StaticDataBase<DataDaily> {};
class ChestAdsStaticData : public StaticDataWithDictBase<DataChestAds> {};
class TipsStaticData : public StaticDataBase<TipsData> {};

// The gems, with every gem skill they name indexed by skill id.
class GemStaticData {
 public:
  void LoadData(ContentLoader& loader, std::string_view path);
  // Called once references are resolved: fills `dictSkill` (normal skills, then each gem's
  // `arrSkills`; the first record with an id wins).
  void IndexSkills();

  const GemData* GetData(std::string_view id) const;
  const BaseSkillGemData* GetSkill(std::string_view sId) const;
  const GemData* GetDataBySkill(std::string_view skillId) const;
  const std::string& GetIconGemSkill(std::string_view id, StateTile stateGem) const;

  // The gems in load order, by id, and their skills by id.
  std::vector<const GemData*> Data;
  std::map<std::string, const GemData*, std::less<>> dict;
  std::map<std::string, const BaseSkillGemData*, std::less<>> dictSkill;
  bool isLoadDataSuccess = false;

 private:
  friend class StaticData;
  std::vector<std::unique_ptr<GemData>> records_;
};

// The campaign: chapters by level and stages by id.
class CampaignStaticData {
 public:
  void LoadData(ContentLoader& loader, std::string_view path);

  const DataChap* GetChapterData(int32_t chapterLevel) const;
  const StageData* GetStageData(std::string_view id) const;
  const std::map<std::string, const StageData*, std::less<>>& GetDictStage() const { return dictStageData; }

  // The normal mode (null when its file is missing) and every stage by id.
  std::unique_ptr<ModeGameData> normalData;
  std::map<std::string, const StageData*, std::less<>> dictStageData;
};

// The design data catalogue, built once from the content folder and read-only afterwards.
class StaticData {
 public:
  // Builds every table in order, then resolves references; problems go to `loader`.
  explicit StaticData(ContentLoader& loader);
  StaticData(const StaticData&) = delete;
  StaticData& operator=(const StaticData&) = delete;

  // The ten catalogue tables, in the order they are built.
  RarityStaticData rarityData;
  BabyBossStaticData babyBossData;
  GemStaticData gemData;
  ItemStaticData itemData;
  CampaignStaticData campaignData;
  ::Vexlar::TalentStaticData TalentStaticData;
  CurrencyStaticData currencyStaticData;
  StageMissionStaticData stageMissionStaticData;
  BackgroundStaticData backgroundStaticData;
  DailyQuestStaticData dailyQuestData;

  // The skill and template records, then the lobby lists.
  BuffStaticData buffData;
  SkillGemStaticData skillGemData;
  SkillBabyBossStaticData skillBabyBossData;
  SkillItemStaticData skillItemData;
  SkillBossStaticData skillBossData;
  EnemyStaticData enemyData;
  DailyRewardStaticData dailyRewardData;
  ChestAdsStaticData chestAdsData;
  std::unique_ptr<MarketListData> marketData;
  std::unique_ptr<FragmentChestData> fragmentChestData;
  TipsStaticData tipsData;

 private:
  void ResolveReferences(ContentLoader& loader);
};

}  // namespace Vexlar
