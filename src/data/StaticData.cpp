/*
 * Loads the design tables and links their records by turning authored ids into pointers. The
 * StaticData constructor first fills the tables, then resolves references across them, then
 * indexes gem skills from the resolved pointers. Tables own their records and the links are plain
 * pointers, so a record must keep its address as long as the catalogue lives. Content problems go
 * to the loader during the build, while later lookups return null on a miss, some of them with an
 * error log.
 */
#include "data/StaticData.h"

#include <string>

#include "services/DebugCustom.h"
#include "services/Extentions.h"

namespace Vexlar {

// Enum-keyed tables store each record under ToDictionaryKey(value).
std::string TalentStaticData::GetKey(const TalentData& element) const {
  return Extentions::ToDictionaryKey(static_cast<int32_t>(element.TalentType));
}
const TalentData* TalentStaticData::GetData(::Vexlar::TalentType type) const {
  // Has to build the key exactly as GetKey does, or the lookup would ask for keys that were never
  // stored.
  return GetData(Extentions::ToDictionaryKey(static_cast<int32_t>(type)));
}
std::string CurrencyStaticData::GetKey(const CurrencyData& element) const {
  return Extentions::ToDictionaryKey(static_cast<int32_t>(element.type));
}
const CurrencyData* CurrencyStaticData::GetData(Currency type) const {
  return GetData(Extentions::ToDictionaryKey(static_cast<int32_t>(type)));
}
std::string StageMissionStaticData::GetKey(const MissionData& element) const {
  return Extentions::ToDictionaryKey(static_cast<int32_t>(element.type));
}
const MissionData* StageMissionStaticData::GetData(MissionType type) const {
  return GetData(Extentions::ToDictionaryKey(static_cast<int32_t>(type)));
}

// The gem table.
void GemStaticData::LoadData(ContentLoader& loader, std::string_view path) {
  // Frees the gems of an earlier load, so the views below are emptied and rebuilt. The base tables
  // instead skip a second load.
  records_ = loader.LoadFolder<GemData>(path);
  Data.clear();
  dict.clear();
  dictSkill.clear();
  for (const auto& gem : records_) {
    Data.push_back(gem.get());
    dict.emplace(gem->id, gem.get());  // ids are unique: the loader dropped repeats
  }
  // An empty folder counts as not loaded here, unlike in the base tables, which set the flag even
  // with no records.
  isLoadDataSuccess = !Data.empty();
}

void GemStaticData::IndexSkills() {
  dictSkill.clear();
  for (const GemData* gem : Data) {
    if (gem->normalSkill) dictSkill.emplace(gem->normalSkill->id, gem->normalSkill);
    // A skill shared by several gems comes up more than once. emplace ignores the repeats, which
    // point to the same record because they were all looked up in skillGemData.
    for (const BaseSkillGemData* skill : gem->arrSkills) dictSkill.emplace(skill->id, skill);
  }
}

const GemData* GemStaticData::GetData(std::string_view id) const {
  if (!isLoadDataSuccess) {
    DebugCustom::LogError("Gem null or empty");
    return nullptr;
  }
  auto it = dict.find(id);
  if (it == dict.end()) {
    DebugCustom::LogError("GemData null or empty :" + std::string(id));
    return nullptr;
  }
  return it->second;
}

// Finds only skills that some gem names. One that is loaded in skillGemData but used by no gem is
// a miss and gets logged.
const BaseSkillGemData* GemStaticData::GetSkill(std::string_view sId) const {
  auto it = dictSkill.find(sId);
  if (it == dictSkill.end()) {
    DebugCustom::LogError("Skill Data null or empty :" + std::string(sId));
    return nullptr;
  }
  return it->second;
}

// Searches arrSkills alone, in load order: a skill shared by two gems returns the first gem, and
// an id used only as a normalSkill returns null without a log.
const GemData* GemStaticData::GetDataBySkill(std::string_view skillId) const {
  for (const GemData* gem : Data)
    for (const BaseSkillGemData* skill : gem->arrSkills)
      if (skill->id == skillId) return gem;
  return nullptr;
}

const std::string& GemStaticData::GetIconGemSkill(std::string_view id, StateTile stateGem) const {
  // Gives the returned reference a lasting target when the gem is unknown.
  static const std::string kNone;
  const GemData* gem = GetData(id);
  if (!gem) return kNone;
  return stateGem == StateTile::Normal ? gem->icon : gem->iconSkill;
}

// The campaign table.
void CampaignStaticData::LoadData(ContentLoader& loader, std::string_view path) {
  normalData = loader.LoadFile<ModeGameData>(path, true);
  // Emptied before the null check because the old entries pointed into the mode just replaced. A
  // failed load then leaves no stages instead of dangling pointers.
  dictStageData.clear();
  if (!normalData) return;
  for (const auto& [level, chapter] : normalData->dictMode.map())
    for (const StageData& stage : chapter.arrStage) {
      // Points into the chapter's own arrStage, so stages may later be edited in place but not
      // added, removed or moved. A stage with a repeated id stays in its chapter but cannot be
      // reached by id.
      auto [it, added] = dictStageData.emplace(stage.id, &stage);
      if (!added)
        loader.Report(stage.sourceFile, stage.id,
                      "duplicate stage id (chapter " + std::to_string(level) + "), ignored; the first is kept");
    }
}

const DataChap* CampaignStaticData::GetChapterData(int32_t chapterLevel) const {
  const DataChap* chapter = normalData ? normalData->dictMode.Find(chapterLevel) : nullptr;
  if (!chapter) DebugCustom::LogError("Not available Chapter Data :" + std::to_string(chapterLevel));
  return chapter;
}

const StageData* CampaignStaticData::GetStageData(std::string_view id) const {
  auto it = dictStageData.find(id);
  if (it == dictStageData.end()) {
    DebugCustom::LogError("Not available level Data :" + std::string(id));
    return nullptr;
  }
  return it->second;
}

// The catalogue.
StaticData::StaticData(ContentLoader& loader) {
  rarityData.LoadData(loader, "Data/Rarity");
  babyBossData.LoadData(loader, "Data/Babyboss");
  gemData.LoadData(loader, "Data/Gem");
  itemData.LoadData(loader, "Data/Item");
  campaignData.LoadData(loader, "Data/Campaign/ModeNormalData");
  TalentStaticData.LoadData(loader, "Data/Talent");
  currencyStaticData.LoadData(loader, "Data/Currency");
  stageMissionStaticData.LoadData(loader, "Data/StageMission");
  backgroundStaticData.LoadData(loader, "Data/Background");
  dailyQuestData.LoadData(loader, "Data/DailyQuest");
  buffData.LoadData(loader, "Data/Buff");
  skillGemData.LoadData(loader, "Data/SkillGem");
  skillBabyBossData.LoadData(loader, "Data/SkillBabyBoss");
  skillItemData.LoadData(loader, "Data/SkillItem");
  skillBossData.LoadData(loader, "Data/SkillBoss");
  enemyData.LoadData(loader, "Data/Enemy");
  dailyRewardData.LoadData(loader, "Data/DailyReward");
  chestAdsData.LoadData(loader, "Data/ChestAds");
  marketData = loader.LoadFile<MarketListData>("Data/Shop/BlackMarket", false);
  fragmentChestData = loader.LoadFile<FragmentChestData>("Data/Shop/FragmentChest", false);
  tipsData.LoadData(loader, "Data/Tips");
  // Needs the tables filled first, since references run in both directions: gems name skills
  // loaded after them, and daily quests name gems loaded before them.
  ResolveReferences(loader);
  // Reads the pointers set by ResolveReferences, so it has to come last.
  gemData.IndexSkills();
}

namespace {

// Looks `id` up in `table`; "" is none; a miss is reported against the referring record.
template <typename Table>
auto Find(const Table& table, const std::string& id, ContentLoader& loader, const BaseDesignRecord& from,
          const std::string& member, const char* kind) -> decltype(table.GetData(id)) {
  if (id.empty()) return nullptr;
  auto found = table.GetData(id);
  // An unknown gem id leaves two traces, this report and the error logged by
  // GemStaticData::GetData. The dictionary tables log nothing themselves.
  if (!found) loader.Report(from.sourceFile, from.id, member + ": no " + kind + " \"" + id + "\"");
  return found;
}

}  // namespace

// Writes through records_ because Data exposes the records as const; StaticData is a friend of the
// tables for this. A miss gives a null pointer in a single reference and is left out of a list, so
// resolving carries on.
void StaticData::ResolveReferences(ContentLoader& loader) {
  auto price = [&](PriceData& p, const BaseDesignRecord& from, const std::string& member) {
    p.bbFrag = Find(babyBossData, p.bbFragId, loader, from, member + ".bbFrag", "companion");
    p.item = Find(itemData, p.itemId, loader, from, member + ".item", "booster");
  };
  auto prices = [&](std::vector<PriceData>& list, const BaseDesignRecord& from, const std::string& member) {
    // The index completes the path in the report: a bad booster id in the second price of
    // unlockPriceData is reported as unlockPriceData[1].item.
    for (size_t i = 0; i < list.size(); ++i) price(list[i], from, member + "[" + std::to_string(i) + "]");
  };
  auto buff = [&](const std::string& id, const BaseDesignRecord& from, const std::string& member) {
    return Find(buffData, id, loader, from, member, "buff");
  };
  auto targets = [&](SkillBuffTargets& t, const BaseDesignRecord& from) {
    t.playerBuff = buff(t.playerBuffId, from, "playerBuff");
    t.enemyBuff = buff(t.enemyBuffId, from, "enemyBuff");
  };
  auto kindBuffs = [&](SkillKindFields& fields, const BaseDesignRecord& from) {
    // Only buffs that were found enter the map, so a name present in buffIds can be absent from
    // buffs.
    for (const auto& [name, id] : fields.buffIds)
      if (const BuffInformation* b = buff(id, from, name)) fields.buffs[name] = b;
  };

  for (auto& r : rarityData.records_) price(r->priceEnhantBabyBoss, *r, "priceEnhantBabyBoss");
  for (auto& b : babyBossData.records_) {
    b->skillBaby = Find(skillBabyBossData, b->skillBabyId, loader, *b, "skillBaby", "companion skill");
    price(b->priceData, *b, "priceData");
    // Only checks that the stage exists; matchBossId stays an id. The index is queried directly
    // because GetStageData would also log the miss.
    if (!b->matchBossId.empty() && !campaignData.dictStageData.count(b->matchBossId))
      loader.Report(b->sourceFile, b->id, "matchBossId: no stage \"" + b->matchBossId + "\"");
  }
  for (auto& g : gemData.records_) {
    g->normalSkill = Find(skillGemData, g->normalSkillId, loader, *g, "normalSkill", "gem skill");
    // Unknown ids are reported and dropped, empty ones are dropped silently. Ids a, x, b with x
    // unknown give two pointers, so b moves from position 2 to 1 and positions must not be matched
    // between the two lists.
    g->arrSkills.clear();
    for (const std::string& id : g->arrSkillsIds)
      if (const BaseSkillGemData* s = Find(skillGemData, id, loader, *g, "arrSkills", "gem skill")) g->arrSkills.push_back(s);
  }
  for (auto& i : itemData.records_) {
    i->itemActive = Find(skillItemData, i->itemActiveId, loader, *i, "itemActive", "booster skill");
    prices(i->unlockPriceData, *i, "unlockPriceData");
  }
  if (campaignData.normalData) {
    // Walks the chapters rather than the id index, so stages with a repeated id are resolved too.
    // The edits are made in place, which lets the pointers in dictStageData see them.
    for (auto& [level, chapter] : campaignData.normalData->dictMode.map())
      for (StageData& s : chapter.arrStage) {
        s.enemyData = Find(enemyData, s.enemy, loader, s, "enemy", "boss template");
        prices(s.rewards, s, "rewards");
        prices(s.firstRewards, s, "firstRewards");
      }
  }
  for (auto& q : dailyQuestData.records_) {
    q->gemClear = Find(gemData, q->gemClearId, loader, *q, "gemClear", "gem");
    q->itemUse = Find(itemData, q->itemUseId, loader, *q, "itemUse", "booster");
  }
  for (auto& s : skillGemData.records_) {
    // The record is passed twice: as the buff targets to fill and as the source named in reports.
    targets(*s, *s);
    prices(s->unlockPriceData, *s, "unlockPriceData");
    kindBuffs(*s, *s);
  }
  for (auto& s : skillBabyBossData.records_) kindBuffs(*s, *s);
  for (auto& s : skillItemData.records_) {
    targets(*s, *s);
    kindBuffs(*s, *s);
  }
  for (auto& s : skillBossData.records_) {
    targets(*s, *s);
    // The target sits in the same table and may come later in it, which works because the whole
    // table is loaded before linking starts.
    s->lockTileData.skillActive =
        Find(skillBossData, s->lockTileData.skillActiveId, loader, *s, "lockTileData.skillActive", "boss skill");
    kindBuffs(*s, *s);
  }
  for (auto& e : enemyData.records_) {
    EnemyInfoData& info = e->bossData;
    info.normalAtk = Find(skillBossData, info.normalAtkId, loader, *e, "bossData.normalAtk", "boss skill");
    info.ultiBoss = Find(skillBossData, info.ultiBossId, loader, *e, "bossData.ultiBoss", "boss skill");
    // Follows the same rule as a gem's arrSkills: dropped ids shift the later positions.
    info.arrSkillsBoss.clear();
    for (const std::string& id : info.arrSkillsBossIds)
      if (const BaseSkillBoss* s = Find(skillBossData, id, loader, *e, "bossData.arrSkillsBoss", "boss skill"))
        info.arrSkillsBoss.push_back(s);
  }
  // The day is part of the report path, so a bad booster in the first reward of day 3 reads
  // "dictDailyReward day 3[0].item".
  for (auto& d : dailyRewardData.records_)
    for (auto& [day, reward] : d->dictDailyReward.map())
      prices(reward.arrDataReceive, *d, "dictDailyReward day " + std::to_string(day));
  if (marketData) {
    // These two lists are appended to without a clear, which relies on this method running once,
    // from the constructor.
    for (const std::string& id : marketData->arrItemDefaultIds)
      if (const ItemData* i = Find(itemData, id, loader, *marketData, "arrItemDefault", "booster"))
        marketData->arrItemDefault.push_back(i);
    for (const std::string& id : marketData->arrItemOtherIds)
      if (const ItemData* i = Find(itemData, id, loader, *marketData, "arrItemOther", "booster"))
        marketData->arrItemOther.push_back(i);
  }
  if (fragmentChestData) price(fragmentChestData->priceData, *fragmentChestData, "priceData");
}

}  // namespace Vexlar
