// The lobby's stored keys. The first byte picks the key, the rest is its stored text:
//   0 "daily_quest", 1 "daily_all_quest", 2 "player_chest_ads", 3 "daily_reward", 4 "notification"
//   (the red-dot tree), 5 "blackmarketitem" (the market's offers), 6 a stored moment
//   ("player_get_free_gold", a chest's last opening), 7 the settings ("language" and the sound
//   switches; the text is split at NUL bytes into the language code and the two switches).
// Each value is read through the game's own reader over a store in memory: nothing may throw, an
// unreadable value is set aside. What was read, stored the way the game stores it, reads back as the
// same value with nothing set aside.
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/profile/PrefsKey.h"
#include "data/profile/StoredValues.h"
#include "engine/Runtime.h"
#include "engine/store/MemoryStore.h"
#include "lobby/login/ChestAds.h"
#include "lobby/login/DailyReward.h"
#include "lobby/quests/DataSaveDailyQuest.h"
#include "lobby/reddot/UserAlert.h"
#include "lobby/shop/BlackMarket.h"
#include "services/DayClock.h"
#include "services/localization/Localization.h"
#include "services/sound/SoundManager.h"

namespace {

using Vexlar::SaveJson;
using Vexlar::Fuzz::Check;

// Reads `key` holding `text` with `parse`; stores what it read with `write` and reads it again.
template <typename T>
void RoundTrip(std::string_view key, std::string_view text, const std::function<T(const SaveJson&)>& parse,
               const std::function<SaveJson(const T&)>& write) {
  Engine::MemoryStore store;
  store.SetString(std::string(key), std::string(text));
  std::ostringstream notices;
  Vexlar::ProfileReader reader(store, &notices);
  // The outer optional only says whether the key could be read. T may itself be an optional, as
  // for the daily quests, so a stored JSON null can give a present outer value holding an empty
  // inner one, and the test below must not confuse the two.
  const std::optional<T> read = reader.Json<T>(key, parse);
  if (!read) return;
  Check(notices.str().empty(), "a value that was read is not set aside", notices.str());

  // The baseline is the text written from the parsed value, not the fuzzed input, which may spell
  // the same value differently, for instance with other spacing.
  const std::string written = write(*read).dump();
  Engine::MemoryStore again;
  again.SetString(std::string(key), written);
  std::ostringstream moreNotices;
  Vexlar::ProfileReader rereader(again, &moreNotices);
  const std::optional<T> reread = rereader.Json<T>(key, parse);
  Check(reread.has_value() && moreNotices.str().empty(), "what the game stored reads back", written + "\n" +
                                                                                              moreNotices.str());
  // Equal values alone would not show that writing is stable, so the text is compared as well.
  // Dereferencing is sound here because a failed Check aborts the process.
  Check(*reread == *read, "what the game stored reads back as the same value", written);
  Check(write(*reread).dump() == written, "stored twice, the same text", written);
}

// Unlike RoundTrip this has no early return: whatever the input does to the first system, the tree
// it ends up with must survive a second store. Both systems get the same key list, so a difference
// can only come from storing and reading.
void RedDots(std::string_view text) {
  const std::vector<std::string> keys = Vexlar::UserAlert::GetRedDotKeys(Vexlar::Fuzz::ShippedGameData().staticData());
  Engine::MemoryStore store;
  store.SetString(std::string(Vexlar::UserAlert::kSaveKey), std::string(text));
  std::ostringstream notices;
  // Declared outside the block so the tree outlives the first system and its save, which are both
  // gone before the second pair is built.
  SaveJson tree;
  {
    auto save = std::make_shared<Vexlar::UserAlert::AlertSave>([&] { return &store; }, &notices);
    Vexlar::RedDotSystem system(keys, save);
    tree = system.ToJson();
  }
  Engine::MemoryStore again;
  again.SetString(std::string(Vexlar::UserAlert::kSaveKey), tree.dump());
  std::ostringstream moreNotices;
  auto save = std::make_shared<Vexlar::UserAlert::AlertSave>([&] { return &again; }, &moreNotices);
  Vexlar::RedDotSystem system(keys, save);
  Check(moreNotices.str().empty(), "a stored red-dot tree reads back", moreNotices.str());
  Check(system.ToJson() == tree, "a stored red-dot tree reads back as the same tree", tree.dump());
}

void Market(std::string_view text) {
  using Vexlar::BlackMarketItemsHandler;
  // Declared before the handlers, so it is destroyed after them; the store reference below belongs
  // to it.
  Engine::Runtime runtime;
  Engine::IKeyValueStore& store = runtime.store();
  const std::string today = Vexlar::DayClock::Today();
  store.SetString(std::string(BlackMarketItemsHandler::KEY_RESET_ITEM), today);
  store.SetString(std::string(BlackMarketItemsHandler::KEY_DATA_ITEM), std::string(text));
  BlackMarketItemsHandler first;
  first.ValidData();
  // Taken after the first ValidData, which may have changed the fuzzed text. The second handler is
  // held to what the first one left behind, not to the raw input.
  const std::string stored = store.GetString(BlackMarketItemsHandler::KEY_DATA_ITEM);
  // An entry added while the first handler deals with bad input is already in this count, so the
  // check at the end sees only what the second pass adds or removes.
  const size_t kept = store.Entries().size();
  BlackMarketItemsHandler second;
  second.ValidData();
  Check(second.Data == first.Data, "the market's stored offers read back as the same offers", stored);
  Check(store.GetString(BlackMarketItemsHandler::KEY_DATA_ITEM) == stored, "reading the market changes nothing");
  Check(store.Entries().size() == kept, "the market's own offers are never set aside");
}

// Text that is no moment ends the run quietly. Otherwise the parsed time point must equal its own
// reread exactly, so the parser may not keep anything finer than DateTimeText writes. The final
// DayText call has no result to compare; it only must not throw.
void Moment(std::string_view text) {
  const std::optional<Vexlar::DayClock::TimePoint> at = Vexlar::DayClock::ParseDateTime(text);
  if (!at) return;
  const std::string written = Vexlar::DayClock::DateTimeText(*at);
  const std::optional<Vexlar::DayClock::TimePoint> again = Vexlar::DayClock::ParseDateTime(written);
  Check(again.has_value() && *again == *at, "a stored moment reads back as the same moment", written);
  Check(Vexlar::DayClock::DateTimeText(*again) == written, "a moment stored twice gives the same text", written);
  (void)Vexlar::DayClock::DayText(*at);
}

void Settings(std::string_view text) {
  // Starts with one empty part so back() is valid before the first character, even for empty text.
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '\0') parts.emplace_back();
    else parts.back().push_back(c);
  }
  // Missing parts become empty and extra ones are dropped. With the text "en", NUL, "1" the parts
  // are "en", "1" and "": the first switch is stored as 1 and the other as empty text. An empty or
  // non-numeric second part gives 0 through strtol.
  parts.resize(3);
  Engine::Runtime runtime;
  Engine::IKeyValueStore& store = runtime.store();
  store.SetString(Vexlar::Localization::languagePref, parts[0]);
  store.SetInt(Vexlar::SoundManager::BGMMuteKey, static_cast<int32_t>(std::strtol(parts[1].c_str(), nullptr, 10)));
  store.SetString(Vexlar::SoundManager::MusicMuteKey, parts[2]);  // a switch stored as the wrong kind
  static const std::string table = Vexlar::Fuzz::ShippedAsset("Data/language.csv");
  Vexlar::Localization::SetLanguageFile(table);
  const std::vector<std::string> languages = Vexlar::Localization::GetLanguageList();
  const int saved = Vexlar::Localization::GetSavedLanguage();
  // -1 stands for no saved language; otherwise the value must index the list, so with three
  // languages -1 to 2 pass.
  Check(saved >= -1 && saved < static_cast<int>(languages.size()), "the saved language is known or none");
  const int current = Vexlar::Localization::GetCurrentLanguageIndex();
  // With an empty list no upper bound exists, so any index from 0 up is accepted.
  Check(current >= 0 && (languages.empty() || current < static_cast<int>(languages.size())),
        "the current language is one of the table's");
  Vexlar::SoundManager::ApplyStoredSwitches();
  const float volume = Vexlar::SoundManager::GetBGMVolume();
  // Exact float comparison is intended: the volume has to be one of the two values, not something
  // near them.
  Check(volume == 0.0f || volume == 1.0f, "a volume follows its switch");
  // One process runs many inputs and this state is reached through static calls, so it must not
  // carry over into the next input.
  Vexlar::SoundManager::Reset();
}

}  // namespace

// libFuzzer calls this once before the first input, so the zone is set before any moment is parsed
// or printed.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Stored moments are local time; one zone keeps every run the same.
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is no selector, and size - 1 below would wrap around to a huge
  // length.
  if (size == 0) return 0;
  const std::string_view text = Vexlar::Fuzz::AsText(data + 1, size - 1);
  using namespace Vexlar;
  // The remainder is 0 to 7, so default means exactly 7. A byte of 13 gives 5, the market; the
  // ASCII digits '0' (48) to '7' (55) select the case of the same number, which keeps seed files
  // readable.
  switch (data[0] % 8) {
    case 0:
      // T is spelled out because it cannot be deduced from a lambda or function name passed as a
      // std::function.
      RoundTrip<std::optional<std::vector<DataSaveDailyQuest>>>(
          PrefsKey::DAILY_QUEST, text,
          [](const SaveJson& j) -> std::optional<std::vector<DataSaveDailyQuest>> {
            // A stored null is a valid value of its own, kept apart from an empty list and written
            // back as null.
            if (j.is_null()) return std::nullopt;
            return DailyQuestsFromJson(j);
          },
          [](const std::optional<std::vector<DataSaveDailyQuest>>& v) {
            return v ? DailyQuestsToJson(*v) : SaveJson(nullptr);
          });
      break;
    case 1:
      RoundTrip<DataSaveDailyQuest>(PrefsKey::DAILY_ALL_QUEST, text, DailyQuestFromJson, DailyQuestToJson);
      break;
    case 2:
      RoundTrip<std::vector<DataPlayerChestAds>>(PrefsKey::PLAYER_CHEST_ADS, text, ChestsAdsFromJson,
                                                 ChestsAdsToJson);
      break;
    case 3:
      RoundTrip<AllDataPrefReward>(PrefsKey::DAILY_REWARD, text, DailyRewardFromJson, DailyRewardToJson);
      break;
    case 4: RedDots(text); break;
    case 5: Market(text); break;
    case 6: Moment(text); break;
    default: Settings(text); break;
  }
  return 0;
}
