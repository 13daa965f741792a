// The profile's stored keys. The input is a list of values separated by NUL bytes; each value's first
// byte picks the key (its low bits) and whether the value is stored as an integer (0x80; the rest
// of the value read as a decimal number) or as text (the rest as it is). The values go over a
// profile the game saved at a first play, in a store in memory, and then:
//   - the profile loads (no throw; an unreadable value is set aside under ".corrupt");
//   - what it saves loads again with nothing set aside, and saves byte for byte the same
//     (only the launch counter moves on).
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/profile/PlayerData.h"
#include "data/profile/PrefsKey.h"
#include "engine/store/MemoryStore.h"

namespace {

using Vexlar::Fuzz::Check;
namespace Key = Vexlar::ProfileKey;

constexpr std::string_view kKeys[] = {
    Key::CounterOpenApp, Key::Currency,      Key::HomeChar,      Key::HomeBG,         Key::TimeMineEnergy,
    Key::BabyBossEquip,  Key::BabyBossAcquire, Key::BabyBossFragment, Key::GemEquip,   Key::GemAcquire,
    Key::SkillEquip,     Key::SkillAcquire,  Key::ItemAcquire,   Key::ItemEquip,      Key::ChapterLevel,
    Key::CampaignSave,   Key::UnlockAvatarBoss, Key::TalentLevel,
};

// One launch over `store` at a fixed moment, with ids that follow each other.
struct Launch {
  std::ostringstream notices;
  std::unique_ptr<Vexlar::PlayerData> profile;

  explicit Launch(Engine::IKeyValueStore& store) {
    const Vexlar::GameData& game = Vexlar::Fuzz::ShippedGameData();
    Vexlar::ProfileServices services;
    services.store = &store;
    services.catalogue = &game.staticData();
    services.setting = &game.setting();
    // Unique for the whole process, as the game's generated ids are: a new record never takes the
    // id of one already stored.
    services.newId = [] {
      static long ids = 0;
      return "fuzz-id-" + std::to_string(++ids);
    };
    services.wallNow = [] { return std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 56)); };
    services.secondsSinceStart = [] { return 10.0; };
    services.notices = &notices;
    profile = std::make_unique<Vexlar::PlayerData>(std::move(services));
    profile->HandleData();
  }
};

std::map<std::string, Engine::StoreEntry> Entries(const Engine::IKeyValueStore& store) {
  std::map<std::string, Engine::StoreEntry> out;
  for (const Engine::StoreEntry& e : store.Entries())
    if (e.key != Key::CounterOpenApp) out[e.key] = e;
  return out;
}

std::string Describe(const std::map<std::string, Engine::StoreEntry>& a,
                     const std::map<std::string, Engine::StoreEntry>& b) {
  std::string out;
  for (const auto& [key, entry] : a) {
    auto it = b.find(key);
    if (it == b.end()) out += key + ": only in the first save\n";
    else if (!(it->second == entry)) out += key + ": " + entry.stringValue + " | " + it->second.stringValue + "\n";
  }
  for (const auto& [key, entry] : b)
    if (!a.count(key)) out += key + ": only in the second save\n";
  return out;
}

const std::vector<Engine::StoreEntry>& FirstPlay() {
  static const std::vector<Engine::StoreEntry> entries = [] {
    Engine::MemoryStore store;
    Launch launch(store);
    return store.Entries();
  }();
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::MemoryStore store;
  {
    Engine::StoreBatch batch;
    for (const Engine::StoreEntry& e : FirstPlay()) {
      if (e.kind == Engine::StoreKind::Int) batch.SetInt(e.key, e.intValue);
      else batch.SetString(e.key, e.stringValue);
    }
    const std::string_view input = Vexlar::Fuzz::AsText(data, size);
    size_t start = 0;
    while (start < input.size()) {
      size_t end = input.find('\0', start);
      if (end == std::string_view::npos) end = input.size();
      const std::string_view value = input.substr(start, end - start);
      start = end + 1;
      if (value.empty()) continue;
      const auto selector = static_cast<uint8_t>(value[0]);
      const std::string key(kKeys[(selector & 0x7F) % std::size(kKeys)]);
      const std::string rest(value.substr(1));
      if (selector & 0x80) batch.SetInt(key, static_cast<int32_t>(std::strtol(rest.c_str(), nullptr, 10)));
      else batch.SetString(key, rest);
    }
    store.Apply(batch);
  }

  Launch first(store);
  Check(first.profile->Save(true), "a loaded profile saves");
  const auto saved = Entries(store);

  Launch second(store);
  Check(second.notices.str().empty(), "what the profile saved loads with nothing set aside", second.notices.str());
  Check(second.profile->Save(true), "a reloaded profile saves");
  const auto again = Entries(store);
  Check(saved == again, "a profile saved, loaded and saved again stores the same", Describe(saved, again));
  return 0;
}
