/*
 * Holds the player's profile in memory, reads it from a key-value store at start and writes it
 * back as one batch. Start-up has two halves: the constructor loads the counter, wallet, managers
 * and home choices, then HandleData adds the energy manager, computes the stats and ends the
 * loading state. Until then the alert checks return at once. Changes in the managers come back
 * through callbacks that set isDirty, and Save uses that flag to decide whether to commit.
 * TickEnergyAndSave is the periodic step that credits mined energy and then saves.
 */
#include "data/profile/PlayerData.h"

#include <iostream>
#include <utility>

#include "data/DesignRecords.h"
#include "data/GameSetting.h"
#include "data/StaticData.h"
#include "data/StaticValue.h"
#include "data/profile/BabyBossDataManager.h"
#include "data/profile/EnergyManager.h"
#include "data/profile/GemDataManager.h"
#include "data/profile/ItemDataManager.h"
#include "data/profile/PrefsKey.h"
#include "data/progress/CampaignDataManager.h"
#include "data/progress/PlayerTempData.h"
#include "data/progress/TalentDataManager.h"
#include "data/progress/UpgradeFactories.h"
#include "engine/random/Uuid.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreError.h"
#include "services/DebugCustom.h"

namespace Vexlar {

namespace {

// Companions stop showing the upgrade dot at the last level the price formulas define.
constexpr int32_t kLastPricedBabyLevel = 25;
// Within this many seconds of start a save writes even when nothing changed.
constexpr double kAlwaysSaveWindow = 3.0;

std::ostream& NoticeStream(std::ostream* notices) { return notices != nullptr ? *notices : std::cerr; }

}  // namespace

PlayerData::PlayerData(ProfileServices services) : services_(std::move(services)) {
  DebugCustom::Assert(services_.store != nullptr && services_.catalogue != nullptr && services_.setting != nullptr,
                      "PlayerData needs a store, a catalogue and settings");
  // The default generator has to be in place before Load, which copies newId into the context the
  // managers use.
  if (!services_.newId) services_.newId = [] { return Engine::NewUuid(); };
  reader_ = std::make_unique<ProfileReader>(*services_.store, services_.notices);
  Load();
}

PlayerData::~PlayerData() = default;

const std::vector<std::string>& PlayerData::quarantinedKeys() const { return reader_->quarantined(); }

void PlayerData::Post(EventID id, const std::any& payload) const {
  if (services_.postEvent) services_.postEvent(id, payload);
}

// Without a clock this stays at 0, inside the always-save window, so each Save call then commits.
double PlayerData::SecondsSinceStart() const { return services_.secondsSinceStart ? services_.secondsSinceStart() : 0; }

void PlayerData::Load() {
  Engine::IKeyValueStore& store = *services_.store;

  // 1. The launch counter. An unreadable counter next to an existing collection is not a first play:
  // treating it as one would replace the player's gems with the starting ones.
  std::optional<int32_t> stored = reader_->Int(ProfileKey::CounterOpenApp);
  int32_t previous = stored.value_or(0);
  // The counter is the reader's first read, so an entry in the quarantine list here comes from the
  // counter itself. A counter that is merely absent leaves previous at 0.
  if (!stored && !reader_->quarantined().empty() &&
      (store.HasKey(ProfileKey::GemAcquire) || store.HasKey(ProfileKey::Currency) ||
       store.HasKey(ProfileKey::BabyBossAcquire) || store.HasKey(ProfileKey::ItemAcquire)))
    previous = 1;
  // A stored -4 is treated as 0 and gives a counter of 1, while a stored 6 gives 7.
  if (previous < 0) previous = 0;
  counterOpenApp_ = previous + 1;
  if (!IsFirstPlay()) {
    // A first play's counter is committed together with its gifts (HandleData); any other is
    // committed now, and by every save should this write fail.
    try {
      store.SetInt(std::string(ProfileKey::CounterOpenApp), counterOpenApp_);
      counterStored_ = true;
    } catch (const Engine::StoreError& e) {
      DebugCustom::LogError("profile: the launch counter could not be stored: {0}", e.what());
    }
  }

  // 2. The wallet.
  dictCurrency.clear();
  std::optional<std::vector<std::pair<Currency, int32_t>>> wallet =
      reader_->Json<std::vector<std::pair<Currency, int32_t>>>(ProfileKey::Currency, [](const SaveJson& json) {
        SaveShape::RequireObject(json, "wallet");
        std::vector<std::pair<Currency, int32_t>> out;
        for (auto it = json.begin(); it != json.end(); ++it)
          out.emplace_back(SaveShape::EnumKey<Currency>(it.key(), "wallet"), SaveShape::ToInt(it.value(), it.key()));
        return out;
      });
  // With no readable wallet the list stays empty, and GetCurrency fills in starter amounts as
  // currencies are asked for.
  if (wallet) dictCurrency = std::move(*wallet);
  Post(EventID::USER_CURRENCY_CHANGE);

  // 3. The managers, each loading its own keys.
  context_ = std::make_unique<ProfileContext>(ProfileContext{*services_.catalogue, *services_.setting, *reader_,
                                                             IsFirstPlay(), services_.newId, services_.postEvent,
                                                             [this] { CheckDataResourcesUpdateBaby(); },
                                                             [this] { CheckDataResourcesUnlockBaby(); }});
  // The gem and item managers keep a reference to the context, so it must be made before them and
  // outlive them. They can also call back while being constructed, when the managers after them do
  // not exist yet.
  babyBossDataManager = std::make_unique<BabyBossDataManager>(*context_, [this] { OnBabyBossChangeData(); });
  gemDataManager = std::make_unique<GemDataManager>(*context_, [this] { OnDataUpdate(); });
  itemDataManager = std::make_unique<ItemDataManager>(*context_, [this] { OnDataUpdate(); });
  campaignDataManager = std::make_unique<CampaignDataManager>(*context_, [this] { OnDataUpdate(); });
  talentDataManager = std::make_unique<TalentDataManager>(*context_, [this] { OnDataUpdate(); },
                                                          [this] { CalculateStat(); });

  // 4. The derived stats, empty until HandleData.
  tempData = std::make_unique<PlayerTempData>();

  // 5. The home choices.
  idHomeCharacter_ = reader_->String(ProfileKey::HomeChar).value_or("");
  idHomeBG_ = reader_->String(ProfileKey::HomeBG).value_or("");
}

// Must run after construction, since it uses the reader, wallet and managers that Load set up. The
// stats are computed before isLoading_ is cleared, and the first save comes last so that it holds
// the complete new profile.
void PlayerData::HandleData() {
  energyManager = std::make_unique<EnergyManager>(
      *reader_, setting(), services_.wallNow, [this](EventID id) { Post(id); }, [this] { isDirty = true; });
  profile = UserProfileData{};
  // GetCurrency is called here for its side effect: it adds the starter entry for a currency the
  // wallet lacks. The returned amounts are not needed.
  if (IsFirstPlay()) {
    // The starting wallet is part of the first play's gifts, so the first save holds it.
    for (Currency currency : {Currency::GOLD, Currency::DIAMOND, Currency::ENERGY}) GetCurrency(currency);
  }
  CalculateStat();
  isLoading_ = false;
  // Unreadable values fall back to their defaults; the next save writes those.
  if (!reader_->quarantined().empty()) isDirty = true;
  // A failed commit leaves isDirty set, so a later unforced Save tries again.
  if (IsFirstPlay() && !Save(true))
    NoticeStream(services_.notices) << "vexlar: the new profile could not be saved yet; the game retries\n";
}

void PlayerData::OnDataUpdate() { isDirty = true; }

// Companion changes feed the derived stats, so they are recomputed here as well as marked for
// saving. During loading only the mark is made, and HandleData computes the stats once at the end.
void PlayerData::OnBabyBossChangeData() {
  if (!isLoading_) CalculateStat();
  isDirty = true;
}

void PlayerData::CalculateStat() {
  // Callbacks can arrive while Load is still creating the managers, so nothing is computed until
  // all the inputs exist.
  if (!tempData || !gemDataManager || !babyBossDataManager || !talentDataManager) return;
  tempData->CalculateStat(catalogue(), setting(), *gemDataManager, *babyBossDataManager, *talentDataManager);
}

// The pointer leads into dictCurrency and may dangle once another currency is added, so use it at
// once and do not keep it.
int32_t* PlayerData::FindCurrency(Currency currency) {
  for (auto& [key, amount] : dictCurrency)
    if (key == currency) return &amount;
  return nullptr;
}

int32_t PlayerData::GetValueStarter(Currency currency) const {
  switch (currency) {
    case Currency::GOLD: return setting().StartGold;
    case Currency::DIAMOND: return setting().StartDiamond;
    case Currency::ENERGY: return setting().MaxEnergy;
    default: return 0;
  }
}

// Not a plain read: the first request for a missing currency stores its starter amount, and later
// calls return that entry. With StartGold at 100, an absent gold entry is created as 100 and 100
// is returned.
int32_t PlayerData::GetCurrency(Currency currency) {
  if (int32_t* amount = FindCurrency(currency)) return *amount;
  int32_t starter = GetValueStarter(currency);
  dictCurrency.emplace_back(currency, starter);
  return starter;
}

void PlayerData::AddCurrency(Currency currency, int32_t amount) {
  if (int32_t* held = FindCurrency(currency))
    *held += amount;
  else
    dictCurrency.emplace_back(currency, amount);
  Post(EventID::USER_CURRENCY_CHANGE);
  // The companion upgrade and talent checks compare prices with the wallet, so they must come
  // after the amount has changed.
  CheckDataResourcesUpdateBaby();
  CheckDataResourcesUnlockBaby();
  CheckResourcesUpgradeTalent();
  Post(EventID::REFRESH_BTN_BUY_ITEM_IN_SHOP);
  isDirty = true;
}

// Each reward's price field is the amount granted, scaled by multiple: a price of 50 with a
// multiple of 3 grants 150. For boosters and fragments the linked record's id is used when there
// is one, otherwise the id text stored in the reward.
void PlayerData::GainArrReward(const std::vector<PriceData>& arrRewards, int32_t multiple) {
  for (const PriceData& reward : arrRewards) {
    const int32_t amount = reward.price * multiple;
    switch (reward.currency) {
      case Currency::ITEM:
        itemDataManager->AddQuantityItem(reward.item != nullptr ? std::string_view(reward.item->id) : reward.itemId,
                                         amount);
        break;
      case Currency::FRAG:
        babyBossDataManager->AddFrag(reward.bbFrag != nullptr ? std::string_view(reward.bbFrag->id) : reward.bbFragId,
                                     amount);
        break;
      case Currency::GOLD: AddCurrency(Currency::GOLD, amount); break;
      default: break;
    }
  }
}

void PlayerData::SetHomeChar(const std::string& id) {
  idHomeCharacter_ = id;
  isDirty = true;
}

void PlayerData::SetHomeBG(const std::string& id) {
  idHomeBG_ = id;
  isDirty = true;
}

int32_t PlayerData::GetLevelTalent(TalentType type) { return talentDataManager->GetLevel(type); }

// Sets or clears the upgrade alert of each owned companion. Ready means that both the first listed
// price and the needed fragments are covered, and having exactly the required amounts is enough.
// Null entries and companions without a catalogue record are passed over.
void PlayerData::CheckDataResourcesUpdateBaby() {
  if (isLoading_) return;
  FactoryBabyBossUpgradePriceData prices;
  for (const auto& baby : babyBossDataManager->AcquireUserBabyBoss) {
    if (!baby) continue;
    const BabyBossData* record = babyBossDataManager->RecordOf(*baby);
    if (record == nullptr) continue;
    const std::string_view name = EnumName(record->babyName);
    bool ready = false;
    // Level 24 still gets a price check; from level 25 on, ready stays false, so the alert is
    // switched off.
    if (baby->level < kLastPricedBabyLevel) {
      BBUpgradeData price = prices.Execute(baby->level, record->statValue);
      // With no price to compare, the alert keeps whatever state it had.
      if (price.priceData.empty()) continue;
      ready = GetCurrency(price.priceData.front().currency) >= price.priceData.front().price &&
              babyBossDataManager->GetFragCount(record->id) >= price.numberFrag;
    }
    if (services_.alerts == nullptr) continue;
    if (ready)
      services_.alerts->SetActiveNotifyUpgrade(name);
    else
      services_.alerts->SetOffNotifyUpgrade(name);
  }
}

// Considers only catalogue companions the player does not own, and is ready once the fragment
// count reaches numberUnlockBB.
void PlayerData::CheckDataResourcesUnlockBaby() {
  if (isLoading_) return;
  for (const BabyBossData* record : catalogue().babyBossData.Data) {
    BabyBossDataManager::BabyPtr owned;
    if (babyBossDataManager->IsUnlock(record->id, owned)) continue;
    const bool ready = babyBossDataManager->GetFragCount(record->id) >= StaticValue::numberUnlockBB;
    if (services_.alerts == nullptr) continue;
    if (ready)
      services_.alerts->SetActiveNotifyUnlockBaby(EnumName(record->babyName));
    else
      services_.alerts->SetOffNotifyUnlockBaby(EnumName(record->babyName));
  }
}

// Prices each talent at its current level and compares only the first price entry with the wallet:
// 300 held against a price of 300 is ready. Talents with an empty price list keep their alert as
// it is.
void PlayerData::CheckResourcesUpgradeTalent() {
  if (isLoading_) return;
  FactoryTalentUpgradeData prices;
  for (const TalentData* talent : catalogue().TalentStaticData.Data) {
    UpgradeData price = prices.Execute(talentDataManager->GetLevel(talent->TalentType), talent->TalentType);
    if (price.priceData.empty()) continue;
    const bool ready = GetCurrency(price.priceData.front().currency) >= price.priceData.front().price;
    if (services_.alerts == nullptr) continue;
    if (ready)
      services_.alerts->SetActiveNotifyTalent(EnumName(talent->TalentType));
    else
      services_.alerts->SetOffNotifyTalent(EnumName(talent->TalentType));
  }
}

// True means either that the commit succeeded or that there was nothing to write. A clean profile
// is skipped at 10 seconds but written at 2, and isForceSave writes regardless.
bool PlayerData::Save(bool isForceSave) {
  if (!isForceSave && !isDirty && SecondsSinceStart() > kAlwaysSaveWindow) return true;
  return Commit(nullptr);
}

// Commits whatever the dirty flag says, with the caller's operations and the profile going to the
// store in one Apply call.
bool PlayerData::SaveTogether(const ProfileWriter& alongside) { return Commit(&alongside); }

// Builds the batch from the whole profile, not just the parts that changed. The flags are updated
// only after Apply returns or throws, so isDirty is cleared only by a write that went through.
bool PlayerData::Commit(const ProfileWriter* alongside) {
  ProfileWriter writer;
  writer.Int(std::string(ProfileKey::CounterOpenApp), counterOpenApp_);
  SaveJson wallet = SaveJson::object();
  for (const auto& [currency, amount] : dictCurrency) wallet[std::string(EnumName(currency))] = amount;
  writer.Json(std::string(ProfileKey::Currency), wallet);
  babyBossDataManager->Save(writer);
  gemDataManager->Save(writer);
  itemDataManager->Save(writer);
  campaignDataManager->Save(writer);
  talentDataManager->Save(writer);
  writer.String(std::string(ProfileKey::HomeBG), idHomeBG_);
  writer.String(std::string(ProfileKey::HomeChar), idHomeCharacter_);
  // Before HandleData there is no energy manager, so a commit made then carries no energy values
  // from it.
  if (energyManager) energyManager->Save(writer);
  Engine::StoreBatch batch = writer.batch();
  if (alongside != nullptr) {
    // The caller's operations are appended after the profile's own, in the order they were
    // recorded.
    for (const Engine::StoreBatch::Op& op : alongside->batch().Ops()) {
      const Engine::StoreEntry& entry = op.entry;
      switch (op.type) {
        case Engine::StoreBatch::Op::Type::Set:
          // The entry's kind tells which value field to read; a kind other than String or Int is
          // written as a float.
          if (entry.kind == Engine::StoreKind::String) batch.SetString(entry.key, entry.stringValue);
          else if (entry.kind == Engine::StoreKind::Int) batch.SetInt(entry.key, entry.intValue);
          else batch.SetFloat(entry.key, entry.floatValue);
          break;
        case Engine::StoreBatch::Op::Type::DeleteKey: batch.DeleteKey(entry.key); break;
        case Engine::StoreBatch::Op::Type::DeleteAll: batch.DeleteAll(); break;
      }
    }
  }

  try {
    services_.store->Apply(batch);
  } catch (const Engine::StoreError& e) {
    // Set even for a forced save of a clean profile, so that the next unforced Save does not skip
    // the retry.
    isDirty = true;
    DebugCustom::LogError("profile: save failed, kept for the next try: {0}", e.what());
    if (!saveFailing_)
      NoticeStream(services_.notices) << "vexlar: the game could not be saved (" << e.what()
                                      << "); it keeps trying\n";
    // Remembers that the player has been told: a run of failures prints one notice, though each is
    // logged, and the first success after it prints one recovery notice.
    saveFailing_ = true;
    return false;
  }
  if (saveFailing_) NoticeStream(services_.notices) << "vexlar: the game is saved again\n";
  saveFailing_ = false;
  counterStored_ = true;
  isDirty = false;
  return true;
}

// A tick either asks the energy manager to check whether mining should begin or credits what has
// been mined, never both. The energy amount is read once, before any credit.
void PlayerData::TickEnergyAndSave() {
  if (energyManager) {
    const int32_t energy = GetCurrency(Currency::ENERGY);
    if (!energyManager->IsMineEnergy()) {
      energyManager->CheckStateMine(energy);
    } else {
      const int32_t amount = energyManager->CalculateMineStaminaAmount(energy);
      if (amount > 0) AddCurrency(Currency::ENERGY, amount);
    }
  }
  // Credited energy has set isDirty through AddCurrency, so this call writes it. The result can be
  // ignored because a failed write stays dirty and the next tick tries again.
  Save(false);
}

}  // namespace Vexlar
