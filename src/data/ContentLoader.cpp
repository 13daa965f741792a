/*
 * Turns JSON files into typed design records and reports what does not fit. LoadFolder and
 * LoadFile parse a file with ReadObject, and ReadRecord then settles the id and passes a Reader to
 * the Read overload for the record type. The Reader copies members into the record and remembers
 * which names were asked for, so that Finish can report the rest as unknown. Problems go through
 * ContentLoader::Report, which logs and stores them, and loading carries on with default values.
 * Links to other records are stored here as id strings only.
 */
#include "data/ContentLoader.h"

#include <map>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/Campaign.h"
#include "data/GameSetting.h"
#include "engine/assets/AssetSource.h"
#include "services/DebugCustom.h"

namespace Vexlar {

using nlohmann::json;

// An empty record name leaves its separators in place, giving the file, two colons and then the
// reason.
std::string ContentProblem::Text() const { return file + ": " + record + ": " + reason; }

ContentLoader::ContentLoader(const Engine::AssetSource& assets) : assets_(assets) {}

void ContentLoader::Report(std::string file, std::string record, std::string reason) {
  ContentProblem problem{std::move(file), std::move(record), std::move(reason)};
  // The text is built before the problem is moved into the list, since a moved-from problem may
  // have lost its strings.
  DebugCustom::LogError(problem.Text());
  problems_.push_back(std::move(problem));
}

namespace {

// Reads the members of one JSON object into a record, reporting members of the wrong type and
// members the record kind does not have. A bad member keeps the record's default.
class Reader {
 public:
  // Keeps a reference to the JSON object, so that object must outlive the Reader. The file, record
  // name and prefix are copied, and each Reader starts with its own empty set of used names.
  Reader(ContentLoader& loader, std::string file, std::string record, const json& object, std::string prefix = "")
      : loader_(loader), file_(std::move(file)), record_(std::move(record)), object_(object), prefix_(std::move(prefix)) {}

  const std::string& file() const { return file_; }
  const std::string& record() const { return record_; }
  ContentLoader& loader() { return loader_; }

  // The prefix is the path to the nested object, so a bad price inside the second reward reads as
  // rewards[1].price.
  void Problem(const std::string& reason) { loader_.Report(file_, record_, prefix_ + reason); }

  // The member, marked as known; null when absent.
  const json* Take(const std::string& name) {
    // The name is noted before its type is checked, so a member of the wrong type is reported once
    // and not again by Finish. Noting an absent name does no harm, because Finish walks the keys
    // of the object.
    used_.insert(name);
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }

  void Int(const std::string& name, int32_t& out) {
    if (const json* v = Take(name)) {
      // A number written with a fraction part, such as 3.0, is not an integer to the JSON library
      // and is reported.
      if (v->is_number_integer()) out = v->get<int32_t>();
      else Problem(name + ": expected an integer");
    }
  }
  void Float(const std::string& name, float& out) {
    if (const json* v = Take(name)) {
      // Integers are accepted too, so 2 reads as 2.0.
      if (v->is_number()) out = v->get<float>();
      else Problem(name + ": expected a number");
    }
  }
  void Double(const std::string& name, double& out) {
    if (const json* v = Take(name)) {
      if (v->is_number()) out = v->get<double>();
      else Problem(name + ": expected a number");
    }
  }
  void Bool(const std::string& name, bool& out) {
    if (const json* v = Take(name)) {
      if (v->is_boolean()) out = v->get<bool>();
      else Problem(name + ": expected true or false");
    }
  }
  void String(const std::string& name, std::string& out) {
    if (const json* v = Take(name)) {
      if (v->is_string()) out = v->get<std::string>();
      else Problem(name + ": expected a string");
    }
  }
  void StringList(const std::string& name, std::vector<std::string>& out) {
    if (const json* v = Array(name)) {
      // Cleared only once the member is known to be an array, so an absent or wrongly typed member
      // keeps the default list.
      out.clear();
      for (const json& e : *v) {
        // A bad element is dropped and those after it move up: the list a, 5, b gives a and b with
        // one problem.
        if (e.is_string()) out.push_back(e.get<std::string>());
        else Problem(name + ": expected strings");
      }
    }
  }
  void IntList(const std::string& name, std::vector<int32_t>& out) {
    if (const json* v = Array(name)) {
      out.clear();
      for (const json& e : *v) {
        if (e.is_number_integer()) out.push_back(e.get<int32_t>());
        else Problem(name + ": expected integers");
      }
    }
  }
  template <typename E>
  void Enum(const std::string& name, E& out) {
    if (const json* v = Take(name)) {
      // A value that is not a string takes the same path as an unknown name, and dump shows it as
      // it stands in the file.
      std::optional<E> value = v->is_string() ? EnumFromName<E>(v->get<std::string>()) : std::nullopt;
      if (value) out = *value;
      else Problem(name + ": unknown value " + v->dump());
    }
  }
  // Null means absent or not an array, but only the second is reported. Callers can treat both as
  // nothing to read.
  const json* Array(const std::string& name) {
    const json* v = Take(name);
    if (v && !v->is_array()) {
      Problem(name + ": expected an array");
      return nullptr;
    }
    return v;
  }
  // Reads a nested object with `read(Reader&)`; its problems name the member path.
  template <typename F>
  bool Object(const std::string& name, const json& value, F read) {
    // The result tells only whether the value was an object. Bad members inside it are reported
    // but still give true.
    if (!value.is_object()) {
      Problem(name + ": expected an object");
      return false;
    }
    // The nested Reader has the same file and record and a longer prefix. It needs its own Finish,
    // called below, because this Reader's set does not cover names inside the nested object.
    Reader nested(loader_, file_, record_, value, prefix_ + name + ".");
    read(nested);
    nested.Finish();
    return true;
  }
  template <typename F>
  void ObjectMember(const std::string& name, F read) {
    // An absent member is silent and leaves the target untouched, as with the simple readers
    // above.
    if (const json* v = Take(name)) Object(name, *v, read);
  }
  template <typename T, typename F>
  void ObjectList(const std::string& name, std::vector<T>& out, F read) {
    if (const json* v = Array(name)) {
      out.clear();
      for (size_t i = 0; i < v->size(); ++i) {
        // A fresh element for each entry, so defaults do not carry over from the one before.
        T element;
        // An entry that is not an object is left out of the list. The index in messages is the
        // position in the file, which can then differ from the position in out.
        if (Object(name + "[" + std::to_string(i) + "]", (*v)[i], [&](Reader& r) { read(r, element); }))
          out.push_back(std::move(element));
      }
    }
  }

  // Reports every member that was never asked for.
  void Finish() {
    // Call this only after all reads are done, since a name not yet asked for counts as unknown.
    // This is how a misspelled member name comes to light.
    for (auto it = object_.begin(); it != object_.end(); ++it)
      if (!used_.count(it.key())) Problem(it.key() + ": not a member of this record");
  }

 private:
  ContentLoader& loader_;
  std::string file_;
  std::string record_;
  const json& object_;
  std::string prefix_;
  std::set<std::string> used_;
};

// Shared shapes.
void Read(Reader& r, PriceData& p) {
  // The JSON member and the field differ here: bbFrag and item hold ids and go to bbFragId and
  // itemId. The Read overloads for nested shapes leave Finish to Reader::Object.
  r.Int("price", p.price);
  r.Enum("currency", p.currency);
  r.String("bbFrag", p.bbFragId);
  r.String("item", p.itemId);
}
void Read(Reader& r, BBAbility& a) {
  r.String("title", a.title);
  r.String("des", a.des);
  r.IntList("value", a.value);
}
void Read(Reader& r, StageMissionData& m) {
  r.String("title", m.title);
  r.Enum("missionType", m.missionType);
  r.Int("requireValue", m.requireValue);
}
void Read(Reader& r, LockTileData& l) {
  r.String("spriteLock", l.spriteLock);
  r.Int("hpBadTile", l.hpBadTile);
  r.Int("cooldownSkill", l.cooldownSkill);
  r.String("skillActive", l.skillActiveId);
  r.Enum("stateLock", l.stateLock);
  r.Int("numbTilesLock", l.numbTilesLock);
  r.Bool("isStackLock", l.isStackLock);
  r.Enum("typeFreeze", l.typeFreeze);
}
void Price(Reader& r, const std::string& name, PriceData& out) {
  r.ObjectMember(name, [&](Reader& n) { Read(n, out); });
}
void PriceList(Reader& r, const std::string& name, std::vector<PriceData>& out) {
  r.ObjectList(name, out, [](Reader& n, PriceData& p) { Read(n, p); });
}
void Ability(Reader& r, const std::string& name, BBAbility& out) {
  r.ObjectMember(name, [&](Reader& n) { Read(n, out); });
}

// An authored map: parallel arrays "m_keys" and "m_values" rebuilt by the map's rule.
template <typename K, typename V, typename FK, typename FV>
void AuthoredMap(Reader& r, const std::string& name, SerializableDictionary<K, V>& out, FK readKey, FV readValue) {
  r.ObjectMember(name, [&](Reader& n) {
    if (const json* keys = n.Array("m_keys")) {
      // Makes the key list present even for an empty array, which the check at the end tells apart
      // from an absent one.
      out.m_keys.emplace();
      for (const json& k : *keys) {
        K key{};
        // A bad key is skipped while a bad value below still takes its place. One bad key in three
        // therefore leaves two keys for three values, and the whole map reads as empty.
        if (readKey(n, k, key)) out.m_keys->push_back(key);
      }
    }
    if (const json* values = n.Array("m_values")) {
      out.m_values.emplace();
      for (size_t i = 0; i < values->size(); ++i) {
        V value{};
        readValue(n, "m_values[" + std::to_string(i) + "]", (*values)[i], value);
        // Pushed whether or not the value could be read, so a bad value becomes a default entry
        // and later values stay paired with their keys.
        out.m_values->push_back(std::move(value));
      }
    }
  });
  // Rebuild runs even when the member is absent; the second test keeps that case silent and
  // reports only when at least one of the arrays is there.
  if (!out.Rebuild() && (out.m_keys || out.m_values))
    r.Problem(name + ": m_keys and m_values differ in length; the map reads as empty");
}
// The return value tells AuthoredMap whether to keep the key; on false, out is unchanged.
bool IntKey(Reader& r, const json& k, int32_t& out) {
  if (k.is_number_integer()) {
    out = k.get<int32_t>();
    return true;
  }
  r.Problem("m_keys: expected integers");
  return false;
}

// The members a skill kind adds: numbers with their defaults, or buff ids.
struct KindField {
  // Serves both as the JSON member name and as the key under which ReadKind stores the value, so
  // code that looks the value up must use the same spelling.
  const char* name;
  bool isBuff;
  // Used only for numbers; a buff id has no default.
  double defaultValue;
};
using KindTable = std::map<std::string, std::vector<KindField>, std::less<>>;

// The value defaults to 0, so N("valueHeal") reads as 0 when the content leaves it out.
constexpr KindField N(const char* name, double value = 0) { return {name, false, value}; }
constexpr KindField B(const char* name) { return {name, true, 0}; }

// Built on the first call and shared afterwards. A kind with an empty list is known but adds no
// members; a kind missing from the table is reported by ReadKind.
const KindTable& GemKinds() {
  static const KindTable kinds = {
      {"PhysicOnly", {}}, {"MagicOnly", {}}, {"HealOnly", {}}, {"ManaOnly", {}},
      {"PhysicCurseDmgReduce", {}}, {"MagicCurseReduceDmg", {}},
      {"PhysicTransferHp", {N("percentRegen", 0.1)}}, {"MagicStunEnemy", {N("numberTurnDelay", 1)}},
      {"ManaBuffDamage", {}}, {"ManaRandomCastSkillBaby", {N("chanceToCast", 25)}},
      {"HealCreateSkillGem", {}}, {"HealReduceHpBadTiles", {N("numbBadTilesReduceHp", 5)}},
      {"SpecialDealDmg", {}}, {"SpecialCreateGemSkill", {N("numbersTilesCreate", 3)}},
      {"SpecialRemoveBadTiles", {N("maxNumberTilesNegate", 100)}}, {"SpecialRandomCastSkill", {}},
  };
  return kinds;
}

// The names must match the JSON exactly, irregular spellings included: numberTilesGemReduceHp and
// numbTilesGemReduceHp belong to different kinds. Changing one here means changing the content and
// the code that looks it up as well.
const KindTable& BabyKinds() {
  static const KindTable kinds = {
      {"SkillMirel01", {N("basePercentPhysDmgDeal", 150), N("pctAddPhysDmgLvl1", 0), N("pctAddPhysDmgLvl2", 200),
                        B("buffPhysDmgLvl1"), B("buffPhysDmgLvl2"), N("numberTilesGemReduceHp", 2)}},
      {"SkillMirel02", {N("basePercentMagicDmgDeal", 150), N("pctAddMagicDmgLvl1", 0), N("pctAddMagicDmgLvl2", 200),
                        N("regenManaUseLvl1", 15), N("regenManaUseLvl2", 30), N("numbTilesGemReduceHp", 2)}},
      {"SkillMirel03", {N("basePercentPhysDmgDeal", 150), N("pctAddPhysDmgLvl1", 0), N("pctAddPhysDmgLvl2", 200),
                        B("curseReduceDmgEnemyLvl1"), B("curseReduceDmgEnemyLvl2"), B("buffPlayerPhysicDmg")}},
      {"SkillMirel04", {N("basePctPhysDmgDeal", 120), N("pctAddPhysDmgLvl1", 40), N("pctAddPhysDmgLvl2", 40),
                        N("pctHealRegenLvl1", 150), N("pctHealRegenLvl2", 200), N("numbTilesConvertToSkillGem", 2)}},
      {"SkillMirel05", {N("basePercentMagicDmgDeal", 150), N("pctAddMagicDmgLvl1", 50), N("pctAddMagicDmgLvl2", 50),
                        B("buffAutoHpRegenLvl1"), B("buffAutoHpRegenLvl2")}},
      {"SkillMirel06", {N("basePercentPhysDmgDeal", 150), N("pctAddPhysDmgLvl1", 30), N("pctAddPhysDmgLvl2", 40),
                        B("buffPhysicDmgLvl1"), B("buffPhysicDmgLvl2"), B("buffPhysicDmgLvl3")}},
      {"SkillMirel07", {N("basePercentMagicDmgDeal", 150), N("pctAddPhysDmgLvl1", 30), N("pctAddPhysDmgLvl2", 40),
                        B("curseRedDmgEnemyLvl1"), B("curseRedDmgEnemyLvl2"), B("buffMagicDmgLvl1")}},
      {"SkillMirel08", {N("basePercenRegenHpLvl1", 150), N("basePercenRegenHpLvl2", 30), N("basePercenRegenHpLvl3", 40),
                        N("numbTilesUnlockLvl1", 3), N("numbTilesUnlockLvl2", 4), N("numbTilesUnlockLvl3", 6)}},
      {"SkillMirel09", {N("basePctPhysicDeal", 300), N("pctIncPhysicLvl1", 30), N("pctIncPhysicLvl2", 40),
                        B("buffPhysLvl1"), B("buffPhysLvl2"), B("buffPhysLvl3")}},
      {"SkillBB01", {}}, {"SkillBB02", {B("buffPlayer")}}, {"SkillBB03", {}}, {"SkillBB04", {B("buffPlayer")}},
  };
  return kinds;
}

const KindTable& ItemKinds() {
  static const KindTable kinds = {
      {"ItemHpLarge", {N("valueHeal")}}, {"ItemManaLarge", {N("valueMana")}}, {"ItemBuffPlayer", {}},
      {"ItemExtraMove", {N("numberMoveAdd", 10)}}, {"ItemSilenceBoss", {}},
      {"ItemRemoveBadTile", {N("numbTilesRemove", 5)}}, {"ItemRemoveGem", {}}, {"ItemSetToGemSkill", {}},
      {"ItemSetToGemSpecial", {}},
  };
  return kinds;
}

// Numbers given here apply when the content is silent: BossSpiritDrain without scaleDmg gets 2.0.
const KindTable& BossKinds() {
  static const KindTable kinds = {
      {"BossAttackPhysic", {}}, {"BossAttackMagic", {}}, {"BossHardBleed", {}}, {"BossPollenFlare", {}},
      {"BossBuffIncrDmg", {}}, {"BossSpiritDrain", {N("percentReduceMaxMana", 0.3), N("scaleDmg", 2.0)}},
      {"BossBarberRose", {N("percentDrainHpPlayer", 0.35), N("percentRegenEnemy", 0.2)}},
      {"BossHealing", {}}, {"BossBuffYourself", {}}, {"BossCurseTakeMoreDmg", {}}, {"BossNegateGemEffect", {}},
      {"BossCursePlayer", {}}, {"BossOverride", {}}, {"BossNegateRegenHp", {}}, {"BossLockTilesNormal", {}},
      {"BossLockTileUlti", {}}, {"BossSetTilesPoison", {}}, {"BossSetTilesClone", {}}, {"BossSeedOfLight", {}},
  };
  return kinds;
}

void ReadKind(Reader& r, SkillKindFields& out, const KindTable& kinds) {
  // The kind must be read first, because it decides which further members to ask for. They stand
  // beside the common members in the same JSON object, not in a nested one.
  r.String("kind", out.kind);
  auto it = kinds.find(out.kind);
  if (it == kinds.end()) {
    r.Problem("kind: unknown kind \"" + out.kind + "\"");
    // Without a table row the kind's members are not asked for, so Finish reports those as unknown
    // too. One wrong kind can therefore give several problems.
    return;
  }
  for (const KindField& field : it->second) {
    if (field.isBuff) {
      std::string id;
      r.String(field.name, id);
      // An empty or absent id adds no entry, so code using buffIds must expect the name to be
      // missing.
      if (!id.empty()) out.buffIds[field.name] = id;
    } else {
      // Double writes only when it finds a number, so the default survives an absent or wrongly
      // typed member. The number is stored either way, which means each numeric field of a known
      // kind has an entry. BossSpiritDrain with only scaleDmg 3 stores 0.3 and 3.0.
      double value = field.defaultValue;
      r.Double(field.name, value);
      out.numbers[field.name] = value;
    }
  }
}

void ReadBuffTargets(Reader& r, SkillBuffTargets& d) {
  r.String("playerBuff", d.playerBuffId);
  r.String("enemyBuff", d.enemyBuffId);
}

// The record kinds.
void Read(Reader& r, RarityData& d) {
  r.Enum("rarity", d.rarity);
  r.String("title", d.title);
  r.String("description", d.description);
  Price(r, "priceEnhantBabyBoss", d.priceEnhantBabyBoss);
  r.Int("bbMaxLevel", d.bbMaxLevel);
}
void Read(Reader& r, BabyBossData& d) {
  r.String("matchBossId", d.matchBossId);
  r.Enum("babyName", d.babyName);
  r.String("title", d.title);
  r.String("description", d.description);
  r.Enum("rarity", d.rarity);
  r.String("sprAvatar", d.sprAvatar);
  r.String("sprFrag", d.sprFrag);
  r.String("sprBgBoss", d.sprBgBoss);
  r.String("sprActiveBBInGame", d.sprActiveBBInGame);
  r.String("vfxActive", d.vfxActive);
  r.String("skeletonBossCanvas", d.skeletonBossCanvas);
  r.IntList("requireLevelUnlockStar", d.requireLevelUnlockStar);
  r.Enum("statType", d.statType);
  r.Int("statValue", d.statValue);
  r.String("skillBaby", d.skillBabyId);
  Price(r, "priceData", d.priceData);
}
void Read(Reader& r, GemData& d) {
  r.Enum("gemName", d.gemName);
  r.String("icon", d.icon);
  r.String("iconSkill", d.iconSkill);
  r.Int("baseValue", d.baseValue);
  r.String("normalSkill", d.normalSkillId);
  r.StringList("arrSkills", d.arrSkillsIds);
  r.Bool("isSpecialGem", d.isSpecialGem);
}
void Read(Reader& r, ItemData& d) {
  // Member names are case-sensitive: this one is Icon, and a lower-case icon would be reported as
  // unknown.
  r.String("Icon", d.Icon);
  r.String("title", d.title);
  r.String("des", d.des);
  r.String("itemActive", d.itemActiveId);
  PriceList(r, "unlockPriceData", d.unlockPriceData);
  r.Bool("isInstantUse", d.isInstantUse);
}
void Read(Reader& r, TalentData& d) {
  r.Enum("TalentType", d.TalentType);
  r.String("title", d.title);
  r.String("des", d.des);
  r.Enum("gemType", d.gemType);
  r.String("icon", d.icon);
}
void Read(Reader& r, CurrencyData& d) {
  r.Enum("type", d.type);
  r.String("icon", d.icon);
}
void Read(Reader& r, MissionData& d) {
  r.String("des", d.des);
  r.Enum("type", d.type);
}
void Read(Reader& r, BackgroundData& d) {
  r.String("title", d.title);
  r.String("icon", d.icon);
  r.String("sprBackground", d.sprBackground);
  r.String("objBg", d.objBg);
}
void Read(Reader& r, DataDailyQuest& d) {
  r.Int("indexQuest", d.indexQuest);
  r.Enum("typeQuestDaily", d.typeQuestDaily);
  r.Int("priorityForQuest", d.priorityForQuest);
  r.Int("sizeItem", d.sizeItem);
  r.Int("sizeFragBaby", d.sizeFragBaby);
  r.String("gemClear", d.gemClearId);
  r.String("itemUse", d.itemUseId);
  r.Bool("isQuestInGame", d.isQuestInGame);
  r.String("contentQuest", d.contentQuest);
  r.Int("maxProgress", d.maxProgress);
  r.Int("goldReceive", d.goldReceive);
}
void Read(Reader& r, BuffInformation& d) {
  r.Enum("nameBuff", d.nameBuff);
  // The map pairs a buff type, given by name, with an integer.
  AuthoredMap(
      r, "dataBuff", d.dataBuff,
      [](Reader& n, const json& k, TypeBuff& out) {
        std::optional<TypeBuff> v = k.is_string() ? EnumFromName<TypeBuff>(k.get<std::string>()) : std::nullopt;
        if (!v) n.Problem("m_keys: unknown value " + k.dump());
        else out = *v;
        // False drops the key, so a single unknown buff name empties the whole map through the
        // length rule in AuthoredMap.
        return v.has_value();
      },
      [](Reader& n, const std::string& where, const json& v, int32_t& out) {
        // A bad value leaves the 0 that AuthoredMap starts with, and the entry stays in the map
        // under its key.
        if (v.is_number_integer()) out = v.get<int32_t>();
        else n.Problem(where + ": expected an integer");
      });
  r.String("iconBuff", d.iconBuff);
  r.Int("durationBuff", d.durationBuff);
  r.String("desBuff", d.desBuff);
}
void Read(Reader& r, BaseSkillGemData& d) {
  r.String("icon", d.icon);
  r.String("title", d.title);
  r.String("des", d.des);
  Ability(r, "contentSkill", d.contentSkill);
  PriceList(r, "unlockPriceData", d.unlockPriceData);
  r.String("objParticleEnemy", d.objParticleEnemy);
  r.String("objParticleTile", d.objParticleTile);
  r.Bool("isActiveBuffPlayer", d.isActiveBuffPlayer);
  r.Bool("isActiveBuffEnemy", d.isActiveBuffEnemy);
  ReadBuffTargets(r, d);
  r.Float("scaleValue", d.scaleValue);
  ReadKind(r, d, GemKinds());
}
void Read(Reader& r, BaseSkillBabyBoss& d) {
  r.String("iconSkillBaby", d.iconSkillBaby);
  r.Int("manaCost", d.manaCost);
  Ability(r, "active", d.active);
  // Each passive must be an object; one that is not is dropped, which shifts the passives after it
  // to lower indexes.
  r.ObjectList("passive", d.passive, [](Reader& n, BBAbility& a) { Read(n, a); });
  r.IntList("arrManaCost", d.arrManaCost);
  ReadKind(r, d, BabyKinds());
}
void Read(Reader& r, BaseSkillItem& d) {
  r.Enum("boosterName", d.boosterName);
  r.Bool("isActiveBuffPlayer", d.isActiveBuffPlayer);
  r.Bool("isActiveCurseOnEnemy", d.isActiveCurseOnEnemy);
  ReadBuffTargets(r, d);
  ReadKind(r, d, ItemKinds());
}
void Read(Reader& r, BaseSkillBoss& d) {
  r.String("iconSkill", d.iconSkill);
  Ability(r, "contentSkill", d.contentSkill);
  r.String("soundSkill", d.soundSkill);
  r.Enum("typeSkillBoss", d.typeSkillBoss);
  r.Enum("nameAttackBoss", d.nameAttackBoss);
  r.String("vfxActiveSkill", d.vfxActiveSkill);
  r.Bool("isLockTiles", d.isLockTiles);
  r.ObjectMember("lockTileData", [&](Reader& n) { Read(n, d.lockTileData); });
  r.Bool("isActiveBuffPlayer", d.isActiveBuffPlayer);
  r.Bool("isActiveBuffEnemy", d.isActiveBuffEnemy);
  ReadBuffTargets(r, d);
  r.Float("scaleValue", d.scaleValue);
  ReadKind(r, d, BossKinds());
}
void Read(Reader& r, EnemyTemplateData& d) {
  r.Enum("bossNameSet", d.bossNameSet);
  r.Int("maxHp", d.maxHp);
  r.Int("atkPhysic", d.atkPhysic);
  r.Int("atkMagic", d.atkMagic);
  r.Int("armour", d.armour);
  r.Int("resist", d.resist);
  r.Int("speedMove", d.speedMove);
  r.Enum("phaseStart", d.phaseStart);
  r.Enum("phaseEnd", d.phaseEnd);
  r.String("bgEnemy", d.bgEnemy);
  r.String("skeletonEnemy", d.skeletonEnemy);
  // The members must be asked of n, the Reader for the nested object. Asking r would look in the
  // outer object and leave these unread.
  r.ObjectMember("bossData", [&](Reader& n) {
    n.String("normalAtk", d.bossData.normalAtkId);
    n.StringList("arrSkillsBoss", d.bossData.arrSkillsBossIds);
    n.String("ultiBoss", d.bossData.ultiBossId);
  });
}
void Read(Reader& r, StageData& d) {
  r.String("nameChapter", d.nameChapter);
  r.String("title", d.title);
  PriceList(r, "rewards", d.rewards);
  PriceList(r, "firstRewards", d.firstRewards);
  r.ObjectList("missions", d.missions, [](Reader& n, StageMissionData& m) { Read(n, m); });
  r.Bool("isBoss", d.isBoss);
  r.String("levelBot", d.levelBot);
  // Only the name of the template is read; enemyData keeps its null default here.
  r.String("enemy", d.enemy);
}
void Read(Reader& r, DataChap& d) {
  r.String("title", d.title);
  r.Int("requireStarToUnlock", d.requireStarToUnlock);
  r.String("iconBgChapter", d.iconBgChapter);
  r.StringList("arrSuggestSkill", d.arrSuggestSkillIds);
  r.StringList("arrSuggestBooster", d.arrSuggestBoosterIds);
  // Stages sit inside a chapter and do not pass through ReadRecord, so their id and source file
  // are set here. Without that, problems found later for a stage could not name it.
  r.ObjectList("arrStage", d.arrStage, [&](Reader& n, StageData& s) {
    n.String("id", s.id);
    s.sourceFile = r.file();
    Read(n, s);
    // The stage stays in the list even without an id; the problem is only reported.
    if (s.id.empty()) n.Problem("id: a stage needs an id");
  });
}
void Read(Reader& r, ModeGameData& d) {
  AuthoredMap(r, "dictMode", d.dictMode, IntKey, [](Reader& n, const std::string& where, const json& v, DataChap& out) {
    // Object extends the path, so a fault in a stage reads like
    // dictMode.m_values[0].arrStage[2].title. A chapter that is not an object stays in the map as
    // a default chapter with no stages.
    n.Object(where, v, [&](Reader& c) { Read(c, out); });
  });
}
void Read(Reader& r, DataDaily& d) {
  AuthoredMap(r, "dictDailyReward", d.dictDailyReward, IntKey,
              [](Reader& n, const std::string& where, const json& v, DataDailyReward& out) {
                // The day's reward has one member, so it is read in place and not through a Read
                // overload of its own.
                n.Object(where, v, [&](Reader& c) { PriceList(c, "arrDataReceive", out.arrDataReceive); });
              });
}
void Read(Reader& r, DataChestAds& d) {
  r.Float("timeCooldownChest", d.timeCooldownChest);
  r.Int("sizeFrag", d.sizeFrag);
  r.Int("sizeItem", d.sizeItem);
  r.Int("minGold", d.minGold);
  r.Int("maxGold", d.maxGold);
  r.String("nameChestAnim", d.nameChestAnim);
}
void Read(Reader& r, MarketListData& d) {
  r.StringList("arrItemDefault", d.arrItemDefaultIds);
  r.StringList("arrItemOther", d.arrItemOtherIds);
}
void Read(Reader& r, FragmentChestData& d) { Price(r, "priceData", d.priceData); }
void Read(Reader& r, TipsData& d) { r.StringList("tips", d.tips); }

// Settings absent from the file keep whatever the passed object held before the call.
void Read(Reader& r, GameSetting& s) {
  r.Int("StartHP", s.StartHP);
  r.Int("StartMP", s.StartMP);
  r.Int("StartAtkPhysic", s.StartAtkPhysic);
  r.Int("StartAtkMagic", s.StartAtkMagic);
  r.Int("StartRegenHP", s.StartRegenHP);
  r.Int("StartRegenMP", s.StartRegenMP);
  r.Int("StartGold", s.StartGold);
  r.Int("StartDiamond", s.StartDiamond);
  r.Int("StartBBFragment", s.StartBBFragment);
  r.Int("StartGemLevel", s.StartGemLevel);
  r.Int("StartTalentLevel", s.StartTalentLevel);
  r.Int("StartChapter", s.StartChapter);
  r.Int("EndChapter", s.EndChapter);
  r.Bool("isTestEnemy", s.isTestEnemy);
  r.StringList("StartListGem", s.StartListGemIds);
  r.StringList("StartListOwnerBB", s.StartListOwnerBBIds);
  r.Int("equipBBCount", s.equipBBCount);
  r.Int("BBMaxSlot", s.BBMaxSlot);
  r.Int("GemMaxSlot", s.GemMaxSlot);
  r.Int("ItemMaxSlot", s.ItemMaxSlot);
  r.Int("BBtoFrag", s.BBtoFrag);
  r.Int("MaxLevelBabyBoss", s.MaxLevelBabyBoss);
  r.Bool("IsEnableTutorial", s.IsEnableTutorial);
  r.Int("ChapterUnlockTalent", s.ChapterUnlockTalent);
  r.Int("TimeMineOneEnergyUnit", s.TimeMineOneEnergyUnit);
  r.Int("MaxEnergy", s.MaxEnergy);
  r.Int("EnergyPlay", s.EnergyPlay);
  r.Int("startItemNumb", s.startItemNumb);
  r.Float("valueRewardSharing", s.valueRewardSharing);
  r.Float("valueRewardLose", s.valueRewardLose);
  r.StringList("ListItemAddTutorial", s.ListItemAddTutorialIds);
  r.Int("StartGemSlotLevel", s.StartGemSlotLevel);
  r.Int("StartBBLevel", s.StartBBLevel);
  r.Int("equipItemCount", s.equipItemCount);
  r.Int("GemFreeSkillCount", s.GemFreeSkillCount);
  r.Int("SkillMaxSlot", s.SkillMaxSlot);
  r.Int("MaxLevelGem", s.MaxLevelGem);
  r.String("idBabyLobbySetFirst", s.idBabyLobbySetFirst);
}

// The file's object, or null with the reason reported.
std::optional<json> ReadObject(ContentLoader& loader, const std::string& file) {
  try {
    json value = loader.assets().ReadJson(file);
    // Every read below works by member name, so an array or a bare value at the top of a file is
    // refused here.
    if (!value.is_object()) {
      loader.Report(file, "", "expected one JSON object");
      return std::nullopt;
    }
    // Exceptions from reading or parsing end in the handler below as a report with an empty record
    // name, since no id is known yet.
    return value;
  } catch (const std::exception& e) {
    loader.Report(file, "", e.what());
    return std::nullopt;
  }
}

// Gives the file name without its folders and its last extension: Data/Gem/Red.v2.json gives
// Red.v2, and a name without a dot is returned whole.
std::string Stem(const std::string& file) {
  size_t slash = file.rfind('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

template <typename T>
std::unique_ptr<T> ReadRecord(ContentLoader& loader, const std::string& file, const json& object) {
  auto record = std::make_unique<T>();
  record->sourceFile = file;
  // The file name serves as the id until the JSON gives one, and stays the id when that member is
  // absent, empty or not a string.
  record->id = Stem(file);
  // This first Reader only fetches the id, and its problems name the record by file name. It gets
  // no Finish, which would report all the other members as unknown.
  Reader reader(loader, file, record->id, object);
  if (const json* id = reader.Take("id")) {
    if (id->is_string() && !id->get<std::string>().empty()) record->id = id->get<std::string>();
    else reader.Problem("id: expected a non-empty string");
  }
  // A Reader copies the record name when it is built, so a second one is needed to report under
  // the final id.
  Reader named(loader, file, record->id, object);
  // The second Reader has its own set of used names, so id has to be marked again or Finish would
  // report it.
  named.Take("id");
  try {
    Read(named, *record);
  } catch (const std::exception& e) {
    // The record is kept with whatever was read before the exception. Finish still runs, so
    // members not reached by then are reported as unknown too.
    named.Problem(e.what());
  }
  named.Finish();
  return record;
}

}  // namespace

// The body is in this source file, so other files can use it only for the types instantiated at
// the end. A new record kind needs a Read overload and a line there, or the program will not link.
template <typename T>
std::vector<std::unique_ptr<T>> ContentLoader::LoadFolder(std::string_view folder) {
  std::vector<std::unique_ptr<T>> out;
  std::map<std::string, std::string> seen;  // id -> the file that brought it first
  for (const std::string& file : assets_.ListFolder(folder, ".json")) {
    std::optional<json> object = ReadObject(*this, file);
    if (!object) continue;
    // A duplicate is read in full before its id is compared, so its own problems are reported even
    // though it is then dropped.
    std::unique_ptr<T> record = ReadRecord<T>(*this, file, *object);
    // emplace does not replace an entry, so the first file in the order ListFolder gives keeps the
    // id, and it->second is that file.
    auto [it, added] = seen.emplace(record->id, file);
    if (!added) {
      Report(file, record->id, "duplicate id (first in " + it->second + "), ignored");
      continue;
    }
    // Each record has its own allocation, so its address stays the same when the list grows or is
    // moved.
    out.push_back(std::move(record));
  }
  return out;
}

template <typename T>
std::unique_ptr<T> ContentLoader::LoadFile(std::string_view path, bool required) {
  std::string file = std::string(path) + ".json";
  if (!assets_.Exists(file)) {
    // Required matters only for an absent file. One that exists but cannot be read is reported in
    // either case, and both cases return null.
    if (required) Report(file, "", "missing file");
    return nullptr;
  }
  std::optional<json> object = ReadObject(*this, file);
  if (!object) return nullptr;
  return ReadRecord<T>(*this, file, *object);
}

bool ContentLoader::LoadSettings(std::string_view path, GameSetting& setting) {
  std::string file = std::string(path) + ".json";
  // Returns without a report and without touching the settings; reporting the absent file is left
  // to the caller.
  if (!assets_.Exists(file)) return false;
  std::optional<json> object = ReadObject(*this, file);
  if (!object) return false;
  // Settings have no id, so problems use the fixed name GameSetting, and an id member in the file
  // would be reported as unknown.
  Reader reader(*this, file, "GameSetting", *object);
  Read(reader, setting);
  reader.Finish();
  // True means the file was read as an object; single members may still have been reported and
  // kept their earlier values.
  return true;
}

// The record kinds read from folders or single files.
template std::vector<std::unique_ptr<RarityData>> ContentLoader::LoadFolder<RarityData>(std::string_view);
template std::vector<std::unique_ptr<BabyBossData>> ContentLoader::LoadFolder<BabyBossData>(std::string_view);
template std::vector<std::unique_ptr<GemData>> ContentLoader::LoadFolder<GemData>(std::string_view);
template std::vector<std::unique_ptr<ItemData>> ContentLoader::LoadFolder<ItemData>(std::string_view);
template std::vector<std::unique_ptr<TalentData>> ContentLoader::LoadFolder<TalentData>(std::string_view);
template std::vector<std::unique_ptr<CurrencyData>> ContentLoader::LoadFolder<CurrencyData>(std::string_view);
template std::vector<std::unique_ptr<MissionData>> ContentLoader::LoadFolder<MissionData>(std::string_view);
template std::vector<std::unique_ptr<BackgroundData>> ContentLoader::LoadFolder<BackgroundData>(std::string_view);
template std::vector<std::unique_ptr<DataDailyQuest>> ContentLoader::LoadFolder<DataDailyQuest>(std::string_view);
template std::vector<std::unique_ptr<BuffInformation>> ContentLoader::LoadFolder<BuffInformation>(std::string_view);
template std::vector<std::unique_ptr<BaseSkillGemData>> ContentLoader::LoadFolder<BaseSkillGemData>(std::string_view);
template std::vector<std::unique_ptr<BaseSkillBabyBoss>> ContentLoader::LoadFolder<BaseSkillBabyBoss>(
    std::string_view);
template std::vector<std::unique_ptr<BaseSkillItem>> ContentLoader::LoadFolder<BaseSkillItem>(std::string_view);
template std::vector<std::unique_ptr<BaseSkillBoss>> ContentLoader::LoadFolder<BaseSkillBoss>(std::string_view);
template std::vector<std::unique_ptr<EnemyTemplateData>> ContentLoader::LoadFolder<EnemyTemplateData>(
    std::string_view);
template std::vector<std::unique_ptr<DataDaily>> ContentLoader::LoadFolder<DataDaily>(std::string_view);
template std::vector<std::unique_ptr<DataChestAds>> ContentLoader::LoadFolder<DataChestAds>(std::string_view);
template std::vector<std::unique_ptr<TipsData>> ContentLoader::LoadFolder<TipsData>(std::string_view);
// Kinds that live in one file each; the bool is the required flag.
template std::unique_ptr<ModeGameData> ContentLoader::LoadFile<ModeGameData>(std::string_view, bool);
template std::unique_ptr<MarketListData> ContentLoader::LoadFile<MarketListData>(std::string_view, bool);
template std::unique_ptr<FragmentChestData> ContentLoader::LoadFile<FragmentChestData>(std::string_view, bool);

}  // namespace Vexlar
