// The content files. The first byte picks the file the rest of the input becomes:
//   low bits: one design record of a folder, a single-file record, the settings overlay, a tutorial
//     map file or a lesson file;
//   0x80: the record replaces a shipped one inside a copy of the shipped content, so references to
//     and from it resolve against real records; without it the record is alone in its folder.
// The catalogue is then built and checked: every problem must come back as a report, never a
// throw. A tutorial map file or a lesson that parsed, written back as JSON, parses to the same value.
#include <unistd.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "battle/board/TutorialMaps.h"
#include "data/ContentCheck.h"
#include "lobby/tutorial/Tutorial.h"
#include "lobby/tutorial/TutorialLessons.h"

namespace {

namespace fs = std::filesystem;
using Vexlar::Fuzz::Check;

// Where the fuzzed file goes: a record folder, or a single file (path without ".json").
struct Slot {
  const char* folder;
  const char* file;  // the shipped file replaced (with 0x80), relative to the folder
};

constexpr std::array<Slot, 22> kSlots{{
    {"Data/Rarity", "01_common.json"},          {"Data/Babyboss", "01_BabyValkyrie.json"},
    {"Data/Gem", "01_Physic.json"},             {"Data/Item", "01_ManaPotion.json"},
    {"Data/Campaign", "ModeNormalData.json"},   {"Data/Talent", "01_hp_max.json"},
    {"Data/Currency", "01_gold.json"},          {"Data/StageMission", "01_kill_enemy.json"},
    {"Data/Background", "01_meadow.json"},      {"Data/DailyQuest", "01_winStage.json"},
    {"Data/Buff", "buff_bb_armala_phys1.json"}, {"Data/SkillGem", "skill_heal_basic.json"},
    {"Data/SkillBabyBoss", "bbskill_armala_wall_breaker.json"},
    {"Data/SkillItem", "itemskill_hammer.json"}, {"Data/SkillBoss", "bs_armala_earthbreaker.json"},
    {"Data/Enemy", "boss_armala.json"},         {"Data/DailyReward", "01_week1.json"},
    {"Data/ChestAds", "01_chest_wood.json"},    {"Data/Shop", "BlackMarket.json"},
    {"Data/Shop", "FragmentChest.json"},        {"Data/Tips", "loading_tips.json"},
    {"Data/Settings", "GameSetting.json"},
}};
constexpr int kTutorialMap = static_cast<int>(kSlots.size());
constexpr int kLesson = kTutorialMap + 1;
constexpr int kKinds = kLesson + 1;

// Two content folders of this process in the temporary folder: "alone" (emptied for every input)
// and "shipped" (a copy of the game's content, one file swapped per input and put back after).
struct Folders {
  fs::path alone;
  fs::path shipped;
  Folders() {
    const fs::path base = fs::temp_directory_path() / ("vexlar-fuzz-content-" + std::to_string(::getpid()));
    fs::remove_all(base);
    alone = base / "alone";
    shipped = base / "shipped";
    fs::create_directories(alone);
    fs::create_directories(shipped);
    fs::copy(fs::path(VEXLAR_SOURCE_DIR) / "assets" / "Data", shipped / "Data", fs::copy_options::recursive);
  }
  ~Folders() {
    std::error_code ignored;
    fs::remove_all(alone.parent_path(), ignored);
  }
};

void Write(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Made before fuzzing starts (LLVMFuzzerInitialize), while no timer signal can interrupt the copy.
const Folders& TheFolders() {
  static const Folders folders;
  return folders;
}

void Catalogue(const Slot& slot, bool amongShipped, std::string_view text) {
  const Folders& folders = TheFolders();
  const fs::path root = amongShipped ? folders.shipped : folders.alone;
  const fs::path file = root / slot.folder / slot.file;
  if (!amongShipped) {
    fs::remove_all(folders.alone / "Data");
  }
  // The shipped text is put back by writing it, not by copying the file: libFuzzer's timer signal
  // interrupts a file copy.
  const std::string original = amongShipped ? Vexlar::Fuzz::ShippedAsset(std::string(slot.folder) + "/" + slot.file) : "";
  Write(file, text);
  // Loads the catalogue and the settings, then runs every rule over them.
  (void)Vexlar::CheckContent(Engine::AssetSource(root));
  if (amongShipped) Write(file, original);
}

void TutorialMap(std::string_view text) {
  const Vexlar::TutorialMapFile file = Vexlar::ParseTutorialMaps(text);
  if (!file.Parsed()) {
    Check(file.maps.empty(), "a map file that did not parse gives no maps");
    return;
  }
  Check(file.problems.size() == file.maps.size(), "one problem entry per map");
  for (const std::string& p : file.problems)
    if (!p.empty()) return;  // a map with a bad row keeps it empty, which is not what was written
  nlohmann::json written = nlohmann::json::array();
  for (const Vexlar::MapData& map : file.maps) {
    nlohmann::json object = nlohmann::json::object();
    for (int n = 1; n <= 7; ++n) object["row_" + std::to_string(n)] = *map.Row(n);
    written.push_back(std::move(object));
  }
  const Vexlar::TutorialMapFile again = Vexlar::ParseTutorialMaps(written.dump());
  Check(again.Parsed() && again.maps.size() == file.maps.size(), "a map file written back parses", written.dump());
  for (size_t i = 0; i < file.maps.size(); ++i)
    for (int n = 1; n <= 7; ++n)
      Check(*again.maps[i].Row(n) == *file.maps[i].Row(n), "a map file written back has the same rows");
}

nlohmann::json LessonJson(const Vexlar::TutorialTemplate& lesson) {
  static constexpr std::array<const char*, 4> kScales{"NONE", "FULL_WIDTH", "FULL_HEIGHT", "CENTER"};
  static constexpr std::array<const char*, 3> kSteps{"StepClick", "StepReading", "StepResetBoard"};
  nlohmann::json out = nlohmann::json::object();
  out["type"] = Vexlar::TutorialTypeName(lesson.type);
  out["canvasScale"] = kScales.at(static_cast<size_t>(lesson.canvasScale));
  out["delayTimeStart"] = lesson.delayTimeStart;
  out["steps"] = nlohmann::json::array();
  for (const Vexlar::TutorialStepTemplate& s : lesson.steps) {
    nlohmann::json step = nlohmann::json::object();
    step["kind"] = kSteps.at(static_cast<size_t>(s.kind));
    step["mess"] = s.mess;
    step["targets"] = s.targets;
    step["holeSize"] = {s.holeSize.x, s.holeSize.y};
    step["holePadding"] = s.holePadding;
    step["hand"] = s.hand;
    step["handOffset"] = {s.handOffset.x, s.handOffset.y};
    step["messageY"] = s.messageY;
    step["delayStartTime"] = s.delayStartTime;
    step["logFinish"] = s.logFinish;
    out["steps"].push_back(std::move(step));
  }
  return out;
}

void Lesson(std::string_view text) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) return;
  std::string error;
  const std::optional<Vexlar::TutorialTemplate> lesson = Vexlar::ParseTutorialTemplate(json, "fuzz.json", error);
  if (!lesson) {
    Check(!error.empty(), "a refused lesson says why");
    return;
  }
  const nlohmann::json written = LessonJson(*lesson);
  std::string again;
  const std::optional<Vexlar::TutorialTemplate> reread = Vexlar::ParseTutorialTemplate(written, "fuzz.json", again);
  Check(reread.has_value(), "a lesson written back parses", again + "\n" + written.dump());
  Check(LessonJson(*reread) == written, "a lesson written back parses to the same lesson", written.dump());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  (void)TheFolders();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text = Vexlar::Fuzz::AsText(data + 1, size - 1);
  const int kind = (data[0] & 0x7F) % kKinds;
  if (kind == kTutorialMap) TutorialMap(text);
  else if (kind == kLesson) Lesson(text);
  else Catalogue(kSlots[static_cast<size_t>(kind)], (data[0] & 0x80) != 0, text);
  return 0;
}
