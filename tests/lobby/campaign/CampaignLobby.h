#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ContentFolder.h"
#include "data/DynamicValue.h"
#include "data/GameData.h"
#include "data/profile/PlayerData.h"
#include "data/progress/CampaignDataManager.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/object/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyProbe.h"
#include "lobby/campaign/CampaignPopup.h"
#include "lobby/campaign/CampaignScreens.h"
#include "lobby/tutorial/LobbyTutorial.h"
#include "lobby/ui/IManagerUI.h"
#include "services/localization/Localization.h"

namespace Vexlar::Testing {

// The shipped chapters are too few and too kind for the screen's rules, so the tests run the shipped
// content with this campaign in its place (EndChapter 5):
//   1: ten stages "c1_1".."c1_10" (the last a boss stage), open from the start;
//   2: two stages, needing 30 stars;
//   3: no stage; 4: missing;
//   5: "c5_1" whose boss template is missing, a stage without an id, then "c5_3" with four rewards.
// Every stage pays 100, 200, 300 gold for its stars and a companion fragment and a booster on its
// first clear; mission titles differ from the catalogue's mission texts.
inline nlohmann::json TestStage(const std::string& id, const std::string& chapterKey, const std::string& label,
                                const std::string& enemy, bool isBoss) {
  using nlohmann::json;
  return json{{"id", id},
              {"nameChapter", chapterKey},
              {"title", id + "_title"},
              {"rewards", json::array({{{"price", 100}, {"currency", "GOLD"}},
                                       {{"price", 200}, {"currency", "GOLD"}},
                                       {{"price", 300}, {"currency", "GOLD"}}})},
              {"firstRewards", json::array({{{"price", 10}, {"currency", "FRAG"}, {"bbFrag", "bb_valkyrie"}},
                                            {{"price", 1}, {"currency", "ITEM"}, {"item", "item_hp_potion"}}})},
              {"missions", json::array({{{"title", "own kill {0}"}, {"missionType", "KILL_ENEMY"}, {"requireValue", 1}},
                                        {{"title", "own hp {0}"}, {"missionType", "REMAIN_HP"}, {"requireValue", 50}}})},
              {"isBoss", isBoss},
              {"levelBot", label},
              {"enemy", enemy}};
}

inline std::string TestCampaign() {
  using nlohmann::json;
  json one = json::array();
  for (int i = 1; i <= 10; ++i)
    one.push_back(TestStage("c1_" + std::to_string(i), "chapter_1_title", "1-" + std::to_string(i),
                            i == 10 ? "boss_valkyrie" : "boss_slime1", i == 10));
  json five = json::array();
  five.push_back(TestStage("c5_1", "chapter_5_title", "5-1", "boss_missing", false));
  json noId = TestStage("", "chapter_5_title", "5-2", "boss_slime1", false);
  noId.erase("id");
  five.push_back(noId);
  json four = TestStage("c5_3", "chapter_5_title", "5-3", "boss_slime1", false);
  four["rewards"].push_back({{"price", 1500}, {"currency", "GOLD"}});
  five.push_back(four);
  json chapters = json::array(
      {{{"title", "chapter_1_title"}, {"requireStarToUnlock", 0}, {"iconBgChapter", "panel_light"}, {"arrStage", one}},
       {{"title", "chapter_2_title"},
        {"requireStarToUnlock", 30},
        {"iconBgChapter", "panel_dark"},
        {"arrStage", json::array({TestStage("c2_1", "chapter_2_title", "2-1", "boss_slime1", false),
                                  TestStage("c2_2", "chapter_2_title", "2-2", "boss_slime1", false)})}},
       {{"title", "chapter_3_title"}, {"requireStarToUnlock", 0}, {"arrStage", json::array()}},
       {{"title", "chapter_5_title"}, {"requireStarToUnlock", 0}, {"arrStage", five}}});
  return json{{"id", "ModeNormalData"}, {"dictMode", {{"m_keys", {1, 2, 3, 5}}, {"m_values", chapters}}}}.dump(2);
}

// A lesson the test drives: Current() is the front of `lessons` (NONE once empty); Next() drops it.
class ScriptedLobbyTutorial : public ILobbyTutorial {
 public:
  std::vector<TutorialType> lessons;
  int nextCalls = 0;

  TutorialType Current() const override { return lessons.empty() ? TutorialType::NONE : lessons.front(); }
  bool Begin(TutorialType type) override {
    lessons.insert(lessons.begin(), type);
    return true;
  }
  void Next() override {
    ++nextCalls;
    if (!lessons.empty()) lessons.erase(lessons.begin());
  }
  bool IsCompleted(TutorialType) const override { return false; }
};

// The campaign screen alone under a "LobbyCanvas", over the test campaign and a fresh profile in
// memory, closed as the registry leaves it, with a scripted lesson installed.
class CampaignLobby {
 public:
  CampaignLobby() {
    DynamicValue::Reset();
    const std::filesystem::path shipped = std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets";
    std::filesystem::copy(shipped, folder_.Assets().root(), std::filesystem::copy_options::recursive |
                                                                std::filesystem::copy_options::overwrite_existing);
    folder_.Write("Data/Campaign/ModeNormalData.json", TestCampaign());
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(shipped / "Data/Settings/GameSetting.json"));
    settings["EndChapter"] = 5;
    folder_.Write("Data/Settings/GameSetting.json", settings.dump(2));
    runtime.SetAssets(std::make_unique<Engine::AssetSource>(folder_.Assets()));
    // The screens' expected texts are the English ones.
    runtime.store().SetString(Localization::languagePref, "en");
    GameData& data = GameData::Load(folder_.Assets());
    ProfileServices services;
    services.store = &store;
    services.newId = [this] { return "u" + std::to_string(++ids_); };
    services.notices = &notices;
    player = &data.LoadProfile(std::move(services));
    SetLobbyTutorial(&tutorial);

    canvas = &Engine::GameObject::Create("LobbyCanvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::RectTransform>().Stretch();
    popup = dynamic_cast<CampaignPopup*>(&BuildCampaignPopup(*canvas));
    popup->Close();
    popup->Init(registry);
  }
  ~CampaignLobby() {
    SetLobbyTutorial(nullptr);
    GameData::Unload();
    DynamicValue::Reset();
  }
  CampaignLobby(const CampaignLobby&) = delete;
  CampaignLobby& operator=(const CampaignLobby&) = delete;

  CampaignDataManager& progress() { return *player->campaignDataManager; }
  // Best stars per stage, as wins would have left them.
  void SetStars(const std::vector<std::pair<std::string, int32_t>>& stars) { progress().dictStar = stars; }
  // Stars on the first `count` stages of chapter 1.
  void StarChapterOne(int count, int32_t stars = 3) {
    std::vector<std::pair<std::string, int32_t>> list;
    for (int i = 1; i <= count; ++i) list.emplace_back("c1_" + std::to_string(i), stars);
    SetStars(list);
  }

  void Open(int32_t chapter) {
    DynamicValue::SetSelectedChapterLevel(chapter);
    popup->Open();
  }

  Engine::GameObject* Find(const std::string& path) const {
    return Engine::GameObject::Find("LobbyCanvas/CampaignPopup/" + path);
  }
  bool Active(const std::string& path) const { return Testing::IsShown(Find(path)); }
  std::string Text(const std::string& path) const { return Testing::TextShown(Find(path), path); }
  void Tap(const std::string& path) const {
    Engine::GameObject* object = Find(path);
    Engine::Button* button = object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
    if (button != nullptr) button->ClickInvoke();
  }
  // The names of the live children of an object (rows, stage buttons) in order.
  std::vector<std::string> Children(const std::string& path) const {
    std::vector<std::string> names;
    if (Engine::GameObject* object = Find(path))
      for (const auto& child : object->children())
        if (child->activeSelf()) names.push_back(child->name());
    return names;
  }

  Engine::Runtime runtime;
  Engine::MemoryStore store;
  std::ostringstream notices;
  ScriptedLobbyTutorial tutorial;
  RecordingRegistry registry;
  PlayerData* player = nullptr;
  Engine::GameObject* canvas = nullptr;
  CampaignPopup* popup = nullptr;

 private:
  ContentFolder folder_;
  int ids_ = 0;
};

}  // namespace Vexlar::Testing
