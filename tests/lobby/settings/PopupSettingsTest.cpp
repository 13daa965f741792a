#include "lobby/settings/PopupSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/assets/AssetSource.h"
#include "engine/object/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyProbe.h"
#include "lobby/ui/IManagerUI.h"
#include "services/localization/Localization.h"

namespace Vexlar::Testing {
namespace {

using Strings = std::vector<std::string>;

// The popup alone under a "LobbyCanvas", over the shipped language table.
struct SettingsPanel {
  SettingsPanel() {
    runtime.SetAssets(std::make_unique<Engine::AssetSource>(std::filesystem::path(VEXLAR_SOURCE_DIR) / "assets"));
    canvas = &Engine::GameObject::Create("LobbyCanvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::RectTransform>().Stretch();
    popup = dynamic_cast<PopupSettings*>(&BuildPopupSettings(*canvas));
    popup->Close();
    popup->Init(registry);
  }
  Engine::GameObject* Find(const std::string& path) const {
    return Engine::GameObject::Find("LobbyCanvas/PopupSettings/Window/" + path);
  }
  std::string Text(const std::string& path) const { return TextShown(Find(path), path); }
  void Tap(const std::string& path) const {
    if (Engine::GameObject* object = Find(path))
      if (auto* button = object->GetComponent<Engine::Button>()) button->ClickInvoke();
  }
  // The language rows shown, in order, each with a '*' when marked.
  Strings Rows() const {
    Strings rows;
    Engine::GameObject* list = Find("Languages");
    if (list == nullptr) return rows;
    for (const auto& child : list->children()) {
      if (!child->activeSelf()) continue;
      const std::string path = "Languages/" + child->name();
      rows.push_back(Text(path + "/Name") + (IsShown(Find(path + "/Mark")) ? "*" : ""));
    }
    return rows;
  }

  Engine::Runtime runtime;
  RecordingRegistry registry;
  Engine::GameObject* canvas = nullptr;
  PopupSettings* popup = nullptr;
};

TEST(PopupSettings, ListsTheLanguagesByNameAndChoosingOneSwitchesAndStoresIt) {
  SettingsPanel s;
  EXPECT_EQ(s.popup->title, "settings");
  s.popup->Open();
  EXPECT_EQ(s.Rows(), (Strings{"Việt Nam*", "English"}));
  EXPECT_EQ(s.Text("Title"), "Cài đặt");
  EXPECT_EQ(s.Text("Caption"), "Ngôn ngữ");

  // A finger on the row, as the player chooses.
  PressAndRelease(s.runtime, "LobbyCanvas/PopupSettings/Window/Languages/en");
  EXPECT_EQ(Localization::GetCurrentLanguage(), "en");
  EXPECT_EQ(s.runtime.store().GetString(Localization::languagePref), "en");
  EXPECT_EQ(s.Rows(), (Strings{"Việt Nam", "English*"}));
  // The popup's own texts follow at once.
  EXPECT_EQ(s.Text("Title"), "Settings");
  EXPECT_EQ(s.Text("Caption"), "Language");

  // Reopened it shows the same rows, once each.
  s.popup->Close();
  s.popup->Open();
  EXPECT_EQ(s.Rows(), (Strings{"Việt Nam", "English*"}));

  s.Tap("Languages/vn");
  EXPECT_EQ(Localization::GetCurrentLanguage(), "vn");
  EXPECT_EQ(s.Rows(), (Strings{"Việt Nam*", "English"}));
}

TEST(PopupSettings, CloseGoesBackThroughTheRegistry) {
  SettingsPanel s;
  s.popup->Open();
  s.Tap("Close");
  EXPECT_EQ(s.registry.calls, (Strings{"back"}));
}

}  // namespace
}  // namespace Vexlar::Testing
