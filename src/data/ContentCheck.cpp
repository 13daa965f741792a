/*
 * Checks loaded game content against rules that reading the JSON alone does not prove, and gathers
 * each breach as a file, a record and a reason. CheckContent loads the data from the assets,
 * starts its list with the problems found while loading, parses the language table and then
 * appends what CheckRules finds. CheckRules builds one Checker, whose Run calls one method per
 * content area in a fixed order. Those methods share small helpers for sprites, sounds, texts and
 * prices, and all append to one list. A breach is noted and checking goes on, so a single pass can
 * show many problems.
 */
#include "data/ContentCheck.h"

#include <set>

#include "data/GameData.h"
#include "engine/assets/AssetSource.h"
#include "engine/audio/GameSounds.h"
#include "engine/audio/SoundBank.h"
#include "engine/render/SpriteNames.h"
#include "services/localization/LocalizationCsv.h"

namespace Vexlar {

// The same reader and the same rules as the game's localization: the first text of a key and the
// first column of a language code win.
LanguageTable ParseLanguageCsv(std::string_view text) {
  LanguageTable table;
  std::vector<std::vector<std::string>> records = ReadLocalizationCsv(text);
  if (records.empty()) return table;
  std::vector<std::string> columns;
  std::set<std::string> seen;
  // Column 0 of the header stands above the keys, so the codes start at column 1, and columns[c -
  // 1] belongs to cell c of a row.
  for (size_t c = 1; c < records[0].size(); ++c) {
    std::string code = TrimLocalizationCell(records[0][c]);
    // A code seen before is stored as an empty name, which keeps later columns lined up while the
    // loop below skips this one. The header key,vn,en,vn gives vn, en and an empty name, so the
    // fourth cell of each row is dropped.
    columns.push_back(seen.insert(code).second ? code : std::string());
  }
  for (size_t r = 1; r < records.size(); ++r) {
    const std::vector<std::string>& row = records[r];
    auto& entry = table[TrimLocalizationCell(row[0])];
    // Cells past the last header column are ignored, and a short row simply leaves its remaining
    // languages out.
    for (size_t c = 1; c < row.size() && c - 1 < columns.size(); ++c) {
      // emplace leaves an existing text alone, even an empty one, but a later row can still add a
      // language the first one lacked. With columns vn and en, the row a,x followed by a,y,z gives
      // key a the texts x and z.
      if (!columns[c - 1].empty()) entry.emplace(columns[c - 1], row[c]);
    }
  }
  return table;
}

namespace {

constexpr const char* kLanguageFile = "Data/language.csv";
constexpr const char* kSettingsFile = "Data/Settings/GameSetting.json";

// Keeps references to the data and the language table, so both must outlive it. It is built for a
// single Run.
class Checker {
 public:
  Checker(const GameData& data, const LanguageTable& language, std::string languageFile)
      : data_(data), s_(data.staticData()), language_(language), languageFile_(std::move(languageFile)) {
    // Fills the bank with the game's sound names before any check runs; without this, Sound would
    // report every name it is given.
    Engine::AddGameSounds(sounds_);
  }

  // The order of the calls is the order of the reported problems; the sections do not depend on
  // each other's results.
  std::vector<ContentProblem> Run() {
    Gems();
    Companions();
    Boosters();
    Settings();
    Talents();
    Currencies();
    Campaign();
    Quests();
    Lobby();
    Skills();
    // A member is not moved by a plain return, so the move avoids copying the list. It also leaves
    // problems_ unfit for a second Run.
    return std::move(problems_);
  }

 private:
  void Problem(const std::string& file, const std::string& record, const std::string& reason) {
    problems_.push_back({file, record, reason});
  }
  // Names the record by its own file and id. Rules about a whole folder use the other overload,
  // with the folder as file and mostly an empty record.
  void Problem(const BaseDesignRecord& r, const std::string& reason) { Problem(r.sourceFile, r.id, reason); }

  // An empty name passes, so leaving a sprite out is allowed and only a name that cannot be found
  // is reported.
  void Sprite(const BaseDesignRecord& r, const std::string& member, const std::string& name) {
    if (!name.empty() && !Engine::FindSprite(name)) Problem(r, member + ": no sprite \"" + name + "\"");
  }
  void Sound(const BaseDesignRecord& r, const std::string& member, const std::string& name) {
    if (!name.empty() && !sounds_.Has(name)) Problem(r, member + ": no sound \"" + name + "\"");
  }
  // A text key must have a non-empty text in both languages; formats must keep their placeholder.
  void Text(const BaseDesignRecord& r, const std::string& member, const std::string& key, bool needsArgument = false) {
    if (key.empty()) return;
    auto it = language_.find(key);
    // The languages are tested one by one, so a key missing from the table gives two problems, one
    // for vn and one for en.
    for (const char* lang : {"vn", "en"}) {
      const std::string* text = nullptr;
      if (it != language_.end()) {
        auto t = it->second.find(lang);
        // An empty text counts as missing, the same as no entry for the language.
        if (t != it->second.end() && !t->second.empty()) text = &t->second;
      }
      if (!text) Problem(r, member + ": text key \"" + key + "\" has no \"" + lang + "\" text in " + languageFile_);
      else if (needsArgument && text->find("{0}") == std::string::npos)
        Problem(r, member + ": text \"" + key + "\" (" + lang + ") lacks \"{0}\"");
    }
  }
  void Ability(const BaseDesignRecord& r, const std::string& member, const BBAbility& a) {
    Text(r, member + ".title", a.title);
    Text(r, member + ".des", a.des);
  }
  // Tests the links bbFrag and item, not the id strings the loader reads into bbFragId and itemId.
  void Price(const BaseDesignRecord& r, const std::string& member, const PriceData& p) {
    if (p.currency == Currency::FRAG && !p.bbFrag) Problem(r, member + ": a FRAG price must name its companion (bbFrag)");
    if (p.currency == Currency::ITEM && !p.item) Problem(r, member + ": an ITEM price must name its booster (item)");
    if (p.currency == Currency::NONE) Problem(r, member + ": a price needs a currency");
  }
  void Prices(const BaseDesignRecord& r, const std::string& member, const std::vector<PriceData>& list) {
    for (size_t i = 0; i < list.size(); ++i) Price(r, member + "[" + std::to_string(i) + "]", list[i]);
  }

  void Gems() {
    int special = 0;
    for (const GemData* g : s_.gemData.Data) {
      if (g->isSpecialGem) ++special;
      if (!g->normalSkill) Problem(*g, "normalSkill: every gem needs a basic skill");
      if (g->arrSkills.empty()) Problem(*g, "arrSkills: every gem needs at least one unlockable skill");
      Sprite(*g, "icon", g->icon);
      Sprite(*g, "iconSkill", g->iconSkill);
    }
    // Counted over all gems, so the breach belongs to the folder and not to one record; both none
    // and two or more are reported.
    if (special != 1)
      Problem("Data/Gem", "", "exactly one gem must set isSpecialGem (found " + std::to_string(special) + ")");
  }

  void Companions() {
    for (const BabyBossData* b : s_.babyBossData.Data) {
      if (!b->skillBaby) Problem(*b, "skillBaby: every companion needs a skill");
      Text(*b, "title", b->title);
      Text(*b, "description", b->description);
      Sprite(*b, "sprAvatar", b->sprAvatar);
      Sprite(*b, "sprFrag", b->sprFrag);
      Sprite(*b, "sprBgBoss", b->sprBgBoss);
      Sprite(*b, "sprActiveBBInGame", b->sprActiveBBInGame);
      Price(*b, "priceData", b->priceData);
    }
  }

  void Boosters() {
    for (const ItemData* i : s_.itemData.Data) {
      Text(*i, "title", i->title);
      Text(*i, "des", i->des);
      Sprite(*i, "Icon", i->Icon);
      Prices(*i, "unlockPriceData", i->unlockPriceData);
      if (i->unlockPriceData.empty()) Problem(*i, "unlockPriceData: a booster needs a price");
      if (!i->itemActive) {
        Problem(*i, "itemActive: every booster needs a booster skill");
        // The checks below read the kind through itemActive, so a booster without a skill has to
        // stop here.
        continue;
      }
      const std::string& kind = i->itemActive->kind;
      bool targetsGem = kind == "ItemRemoveGem" || kind == "ItemSetToGemSkill" || kind == "ItemSetToGemSpecial";
      // The two flags must be opposites, so equality is the breach. ItemRemoveGem targets a gem
      // and must have isInstantUse false; ItemHpLarge does not and must have it true.
      if (i->isInstantUse == targetsGem)
        Problem(*i, std::string("isInstantUse: must be ") + (targetsGem ? "false" : "true") + " for kind " + kind);
    }
  }

  void Settings() {
    const GameSetting& g = data_.setting();
    // The length is tested first because the other branch indexes entries 0 to 4 directly.
    if (g.StartListGem.size() != 5) {
      Problem(kSettingsFile, "GameSetting", "StartListGem: must list five gems (the four colour gems, then the special gem)");
    } else {
      // The set drops repeats and special gems are not added, so it equals the four names only
      // when the first four entries hold each colour once, in whatever order. Physic, Physic,
      // Magic, Mana leaves three names and is reported.
      std::set<GemName> colours;
      for (size_t i = 0; i < 4; ++i)
        if (!g.StartListGem[i]->isSpecialGem) colours.insert(g.StartListGem[i]->gemName);
      if (colours != std::set<GemName>{GemName::Physic, GemName::Magic, GemName::Mana, GemName::Heal})
        Problem(kSettingsFile, "GameSetting", "StartListGem: the first four must be the Physic, Magic, Mana and Heal gems");
      if (!g.StartListGem[4]->isSpecialGem)
        Problem(kSettingsFile, "GameSetting", "StartListGem: the last must be the special gem");
    }
    // The fixed 5 matters when the list is too short: with three gems and GemMaxSlot 4 the first
    // test passes and the second still reports.
    if (g.GemMaxSlot < static_cast<int32_t>(g.StartListGem.size()) || g.GemMaxSlot < 5)
      Problem(kSettingsFile, "GameSetting", "GemMaxSlot: must be at least 5 and the length of StartListGem");
    if (g.StartChapter > g.EndChapter) Problem(kSettingsFile, "GameSetting", "StartChapter: above EndChapter");
  }

  void Talents() {
    std::map<::Vexlar::TalentType, int> count;
    for (const TalentData* t : s_.TalentStaticData.Data) {
      ++count[t->TalentType];
      if (t->gemType == GemName::None) Problem(*t, "gemType: no talent may use the gem None");
      Text(*t, "title", t->title);
      Text(*t, "des", t->des);
      Sprite(*t, "icon", t->icon);
    }
    // Looking up a type with no talent creates a zero count, so a missing type is reported as
    // found 0 and a doubled one as found 2.
    for (int v = 1; v <= 6; ++v) {
      auto type = static_cast<::Vexlar::TalentType>(v);
      if (count[type] != 1)
        Problem("Data/Talent", "", "TalentType " + std::string(EnumName(type)) + ": needs exactly one talent (found " +
                                       std::to_string(count[type]) + ")");
    }
  }

  void Currencies() {
    // Only these three currencies must have a record; others may be absent.
    for (Currency c : {Currency::GOLD, Currency::DIAMOND, Currency::ENERGY})
      if (!s_.currencyStaticData.GetData(c))
        Problem("Data/Currency", "", "no record for currency " + std::string(EnumName(c)));
    for (const CurrencyData* c : s_.currencyStaticData.Data) Sprite(*c, "icon", c->icon);
  }

  void Campaign() {
    const GameSetting& g = data_.setting();
    const std::string file = "Data/Campaign/ModeNormalData.json";
    if (!s_.campaignData.normalData) return;  // the loader reported the missing file
    for (int32_t level = g.StartChapter; level <= g.EndChapter; ++level)
      if (!s_.campaignData.normalData->dictMode.Find(level))
        Problem(file, s_.campaignData.normalData->id, "dictMode: no chapter " + std::to_string(level));
    // Starts below zero so that a first chapter needing 0 stars passes.
    int32_t lastStars = -1;
    for (const auto& [level, chapter] : s_.campaignData.normalData->dictMode.map()) {
      const BaseDesignRecord& mode = *s_.campaignData.normalData;
      Text(mode, "chapter " + std::to_string(level) + " title", chapter.title);
      Sprite(mode, "chapter " + std::to_string(level) + " iconBgChapter", chapter.iconBgChapter);
      if (chapter.requireStarToUnlock < lastStars)
        Problem(mode, "chapter " + std::to_string(level) + " requireStarToUnlock: lower than the chapter before");
      // Updated even after a breach, so each chapter is compared with its direct predecessor.
      // Requirements of 0, 10, 8, 9 report only the 8; equal neighbours are accepted.
      lastStars = chapter.requireStarToUnlock;
      if (chapter.arrStage.empty()) Problem(mode, "chapter " + std::to_string(level) + ": has no stage");
      for (const StageData& st : chapter.arrStage) {
        Text(st, "title", st.title);
        Text(st, "nameChapter", st.nameChapter);
        // Stage problems carry the stage's own id, which the loader fills in for each stage. The
        // else keeps normalAtk from being read through a null template.
        if (!st.enemyData) Problem(st, "enemy: every stage needs a boss template");
        else if (!st.enemyData->bossData.normalAtk) Problem(st, "enemy: boss template " + st.enemy + " has no normalAtk");
        // Missions stand for stars here: three missions with two rewards is a breach, while extra
        // rewards are accepted.
        if (st.rewards.size() < st.missions.size())
          Problem(st, "rewards: fewer entries than the stars the stage pays (" + std::to_string(st.missions.size()) + ")");
        // A win pays each star's entry as gold whatever its currency says, so any other currency
        // would show the player a reward the battle never pays.
        for (size_t k = 0; k < st.rewards.size(); ++k)
          if (st.rewards[k].currency != Currency::GOLD)
            Problem(st, "rewards[" + std::to_string(k) + "]: a star reward is paid in gold; currency must be GOLD, not " +
                            std::string(EnumName(st.rewards[k].currency)));
        bool kill = false;
        for (const StageMissionData& m : st.missions) {
          kill = kill || m.missionType == MissionType::KILL_ENEMY;
          Text(st, "missions title", m.title);
          if (!s_.stageMissionStaticData.GetData(m.missionType))
            Problem(st, "missions: no mission text for " + std::string(EnumName(m.missionType)));
        }
        if (!kill) Problem(st, "missions: must include the KILL_ENEMY mission");
        if (st.missions.size() > 3) Problem(st, "missions: at most 3");
        // Checks the links of each price. A reward with currency NONE is therefore reported twice,
        // here and by the gold rule above.
        Prices(st, "rewards", st.rewards);
        Prices(st, "firstRewards", st.firstRewards);
      }
    }
    // Mission texts are formats, so both languages must contain {0}.
    for (const MissionData* m : s_.stageMissionStaticData.Data) Text(*m, "des", m->des, true);
  }

  void Quests() {
    std::set<int32_t> priorities;
    for (const DataDailyQuest* q : s_.dailyQuestData.Data) {
      priorities.insert(q->priorityForQuest);
      Text(*q, "contentQuest", q->contentQuest);
      if (q->maxProgress <= 0) Problem(*q, "maxProgress: must be above 0");
    }
    // Each priority from 1 to 5 needs at least one template; several templates may share one, and
    // other priorities pass unreported.
    for (int32_t p = 1; p <= 5; ++p)
      if (!priorities.count(p)) Problem("Data/DailyQuest", "", "no quest template of priority " + std::to_string(p));
  }

  void Lobby() {
    if (!s_.marketData) {
      Problem("Data/Shop/BlackMarket.json", "", "missing file");
    } else if (s_.marketData->arrItemOther.size() < 6) {
      Problem(*s_.marketData, "arrItemOther: needs at least 6 market boosters");
    }
    if (!s_.fragmentChestData) Problem("Data/Shop/FragmentChest.json", "", "missing file");
    else Price(*s_.fragmentChestData, "priceData", s_.fragmentChestData->priceData);
    for (const DataDaily* week : s_.dailyRewardData.Data) {
      for (int32_t day = 1; day <= 7; ++day)
        if (!week->dictDailyReward.Find(day)) Problem(*week, "dictDailyReward: no day " + std::to_string(day));
      // Walks the days actually present, so prices of a day outside 1 to 7 are checked too.
      for (const auto& [day, reward] : week->dictDailyReward.map())
        Prices(*week, "dictDailyReward day " + std::to_string(day), reward.arrDataReceive);
    }
    for (const DataChestAds* c : s_.chestAdsData.Data)
      if (c->minGold > c->maxGold) Problem(*c, "minGold: above maxGold");
    for (const TipsData* t : s_.tipsData.Data)
      for (const std::string& key : t->tips) Text(*t, "tips", key);
    for (const BackgroundData* b : s_.backgroundStaticData.Data) {
      Text(*b, "title", b->title);
      Sprite(*b, "icon", b->icon);
      Sprite(*b, "sprBackground", b->sprBackground);
    }
    for (const RarityData* r : s_.rarityData.Data) Price(*r, "priceEnhantBabyBoss", r->priceEnhantBabyBoss);
  }

  // Companion kinds read entries of `active.value` and `passive[i].value`: they must exist.
  void BabyArrays(const BaseSkillBabyBoss& s) {
    // passive index -> entries read
    std::map<std::string, std::vector<std::pair<size_t, size_t>>> reads = {
        {"SkillBB01", {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {"SkillBB02", {{0, 1}, {1, 2}, {3, 1}}},
        {"SkillBB03", {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {"SkillBB04", {{0, 1}, {1, 1}, {2, 1}}},
    };
    // A kind without an entry in the table is not checked here, so a kind that starts reading
    // these arrays needs a row. In each pair the first number is the passive index and the second
    // the least length of its value list.
    auto it = reads.find(s.kind);
    if (it == reads.end()) return;
    if (s.active.value.empty()) Problem(s, "active.value: kind " + s.kind + " reads entry 0");
    // The index is tested before the passive is touched. SkillBB02 with only two passives is
    // reported for passive[3], and for passive[1] if that holds fewer than two values.
    for (auto [index, entries] : it->second)
      if (index >= s.passive.size() || s.passive[index].value.size() < entries)
        Problem(s, "passive[" + std::to_string(index) + "].value: kind " + s.kind + " reads " +
                       std::to_string(entries) + " entr" + (entries == 1 ? "y" : "ies"));
  }

  void Skills() {
    for (const BaseSkillGemData* s : s_.skillGemData.Data) {
      Text(*s, "title", s->title);
      Text(*s, "des", s->des);
      Ability(*s, "contentSkill", s->contentSkill);
      Sprite(*s, "icon", s->icon);
      Prices(*s, "unlockPriceData", s->unlockPriceData);
    }
    for (const BaseSkillBabyBoss* s : s_.skillBabyBossData.Data) {
      if (s->arrManaCost.size() != 6) Problem(*s, "arrManaCost: needs 6 mana costs");
      Ability(*s, "active", s->active);
      for (size_t i = 0; i < s->passive.size(); ++i) Ability(*s, "passive[" + std::to_string(i) + "]", s->passive[i]);
      Sprite(*s, "iconSkillBaby", s->iconSkillBaby);
      BabyArrays(*s);
    }
    for (const BaseSkillBoss* s : s_.skillBossData.Data) {
      Ability(*s, "contentSkill", s->contentSkill);
      Sprite(*s, "iconSkill", s->iconSkill);
      Sprite(*s, "lockTileData.spriteLock", s->lockTileData.spriteLock);
      Sound(*s, "soundSkill", s->soundSkill);
      // Ice or chains with no hit points would hold their gem for ever: every line through it
      // cracks nothing and the cascade never settles.
      const StateLock lock = s->lockTileData.stateLock;
      if ((lock == StateLock::Freeze || lock == StateLock::Chain) && s->lockTileData.hpBadTile < 1) {
        Problem(*s, "lockTileData.hpBadTile: must be at least 1 for a Freeze or Chain spoil");
      }
    }
    for (const BuffInformation* b : s_.buffData.Data) {
      Text(*b, "desBuff", b->desBuff);
      Sprite(*b, "iconBuff", b->iconBuff);
    }
  }

  const GameData& data_;
  const StaticData& s_;
  const LanguageTable& language_;
  std::string languageFile_;
  Engine::SoundBank sounds_;
  std::vector<ContentProblem> problems_;
};

}  // namespace

// The Checker is a temporary that lives only for this expression, so its references to the
// arguments stay valid throughout.
std::vector<ContentProblem> CheckRules(const GameData& data, const LanguageTable& language,
                                       const std::string& languageFile) {
  return Checker(data, language, languageFile).Run();
}

std::vector<ContentProblem> CheckContent(const Engine::AssetSource& assets) {
  GameData data(assets);
  std::vector<ContentProblem> problems = data.problems();
  // LoadSettings returns false without a report when its file is absent, so the gap is reported
  // here.
  if (!assets.Exists(std::string(kSettingsFile)))
    problems.push_back({kSettingsFile, "GameSetting", "missing file"});
  // Stays empty when the file is missing or cannot be read. The rules still run, and then report
  // each non-empty text key they check for both languages.
  LanguageTable language;
  if (!assets.Exists(kLanguageFile)) {
    problems.push_back({kLanguageFile, "", "missing file"});
  } else {
    try {
      language = ParseLanguageCsv(assets.ReadText(kLanguageFile));
    } catch (const std::exception& e) {
      problems.push_back({kLanguageFile, "", e.what()});
    }
  }
  // The returned list is a temporary kept alive for the loop, so its entries can be moved from.
  // Loading problems stay ahead of rule problems.
  for (ContentProblem& p : CheckRules(data, language, kLanguageFile)) problems.push_back(std::move(p));
  return problems;
}

}  // namespace Vexlar
