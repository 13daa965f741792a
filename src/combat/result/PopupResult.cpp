/*
 * Builds and fills the popups that end a battle. Each Create lays out its tree once under the
 * canvas, keeps references to the rows that are filled later and leaves the root inactive;
 * OpenPopup then brings it to the front, activates it and fills those rows from the rewards, the
 * catalogue and the stage or chapter. Both popups share the reward tiles of PopupResultBase. The
 * leave buttons load a scene by name. Doubling runs through a rewarded ad and reports back through
 * onRewardDoubled, so the popup itself only displays amounts and never pays them.
 */
#include "combat/result/PopupResult.h"

#include <string>

#include "data/DesignText.h"
#include "data/DynamicValue.h"
#include "data/StaticData.h"
#include "engine/Runtime.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/DebugCustom.h"
#include "services/RewardedAds.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

namespace {

using Engine::GameObject;

const Engine::Color kMissionColour{0.75f, 0.75f, 0.75f, 1};
const Engine::Color kMissionSuccessColour{1, 0.85f, 0.3f, 1};
const Engine::Color kQuantityColour{0.36f, 0.2f, 0.08f, 1};
constexpr Engine::Vec2 kRewardSize{100, 110};

// A design text in the player's language, or in English from `language` when one is given (tests
// pin their texts that way).
std::string DesignTextIn(const std::string& key, const LanguageTable* language) {
  if (language == nullptr) return DesignText(key);
  // A missing row, a missing English entry and an empty one all give the key itself, so a gap in
  // the table shows up as a readable key and not as a blank.
  auto row = language->find(key);
  if (row == language->end()) return key;
  auto text = row->second.find("en");
  return text == row->second.end() || text->second.empty() ? key : text->second;
}

// The catalogue's icon wins if the currency has a record with a non-empty one. Otherwise a
// built-in sprite is picked by currency, with gold's for whatever the switch doesn't list.
std::string CurrencyIcon(Currency currency, const StaticData* catalogue) {
  if (catalogue != nullptr) {
    if (const CurrencyData* data = catalogue->currencyStaticData.GetData(currency); data != nullptr && !data->icon.empty())
      return data->icon;
  }
  switch (currency) {
    case Currency::DIAMOND: return std::string(Engine::Sprites::IconDiamond);
    case Currency::ENERGY: return std::string(Engine::Sprites::IconEnergy);
    case Currency::FRAG:
    case Currency::ITEM: return std::string(Engine::Sprites::IconChest);  // a reward whose record is missing
    default: return std::string(Engine::Sprites::IconGold);
  }
}

void Load(const char* scene) {
  // A scene that isn't known is only logged; the caller gets no result to act on.
  if (!Engine::Runtime::Current().scenes().LoadScene(scene))
    DebugCustom::LogError("result: the scene '{0}' is not known", scene);
}

// Returns the object rather than its Text, so that callers can either hide the whole label or
// fetch the component to style it.
GameObject& Label(const char* name, GameObject& parent, Engine::Vec2 anchor, Engine::Vec2 position, Engine::Vec2 size,
                  std::string text, float fontSize) {
  GameObject& object = GameObject::Create(name, &parent);
  object.AddComponent<Engine::RectTransform>().At(anchor, position, size);
  object.AddComponent<Engine::Text>(std::move(text)).fontSize = fontSize;
  return object;
}

// A label in the player's language: `text` where the table lacks `key`.
GameObject& LocalizedLabel(const char* name, GameObject& parent, Engine::Vec2 anchor, Engine::Vec2 position,
                           Engine::Vec2 size, std::string text, const char* key, float fontSize) {
  GameObject& object = Label(name, parent, anchor, position, size, std::move(text), fontSize);
  // Needs the Text component that Label has just added.
  Localize(*object.GetComponent<Engine::Text>(), key);
  return object;
}

// Callers choose only the horizontal offset from the centre. Buttons are 140 wide, so the win
// popup's three at -160, 0 and 160 stand 20 apart, and the lose popup's two at -90 and 90 stand 40
// apart. The action is a plain function pointer copied into the listener, so it holds no state
// that could go stale.
GameObject& LeaveButton(const char* name, GameObject& parent, Engine::Component& owner, float x, const char* label,
                        const char* labelKey, std::string_view sprite, void (*leave)()) {
  GameObject& object = GameObject::Create(name, &parent);
  // Inside the panel's bottom edge (the panel ends 130 above the canvas' bottom).
  object.AddComponent<Engine::RectTransform>().At({0.5f, 1}, {x, -180}, {140, 70});
  object.AddComponent<Engine::Image>().sprite = std::string(sprite);
  object.AddComponent<Engine::Button>().onClick.Add(owner, [leave] { leave(); });
  LocalizedLabel("Label", object, {0.5f, 0.5f}, {0, 0}, {130, 60}, label, labelKey, 24);
  return object;
}

// The dimmed full-screen root of a result popup: it takes every press, so nothing under it does.
GameObject& PopupRoot(const char* name, GameObject& canvas, const char* title, const char* titleKey) {
  GameObject& root = GameObject::Create(name, &canvas);
  root.AddComponent<Engine::RectTransform>().Stretch();
  root.AddComponent<Engine::Image>().color = {0, 0, 0, 0.7f};
  GameObject& panel = GameObject::Create("Panel", &root);
  panel.AddComponent<Engine::RectTransform>().At({0.5f, 0.5f}, {0, 0}, {480, 700});
  auto& back = panel.AddComponent<Engine::Image>();
  back.sprite = std::string(Engine::Sprites::Panel);
  // The panel is only a picture; presses on it are left to the root's full-screen image.
  back.raycastTarget = false;
  LocalizedLabel("Title", root, {0.5f, 0}, {0, 170}, {400, 60}, title, titleKey, 44).GetComponent<Engine::Text>()->bold =
      true;
  return root;
}

// Rows hang from the root, not from the panel, so y is measured on the full-screen root, like the
// title's 170. Width and horizontal centring are the same for all of them.
GameObject& Row(const char* name, GameObject& root, float y, float height) {
  GameObject& row = GameObject::Create(name, &root);
  row.AddComponent<Engine::RectTransform>().At({0.5f, 0}, {0, y}, {440, height});
  return row;
}

}  // namespace

// The wording comes from the catalogue's record for the mission type, or from the mission's own
// title when there is no record or its text is empty. Either is treated as a text key, and the
// required value is put in after translation: a translated "Win in {0} turns" with a value of 20
// reads "Win in 20 turns".
std::string MissionText(const StageMissionData& mission, const StaticData* catalogue, const LanguageTable* language) {
  const MissionData* data = catalogue != nullptr ? catalogue->stageMissionStaticData.GetData(mission.missionType) : nullptr;
  const std::string& format = data != nullptr && !data->des.empty() ? data->des : mission.title;
  return DebugCustom::Format(DesignTextIn(format, language), mission.requireValue);
}

// Looks for a picture from the most specific source to the least: the record carried by the
// reward, the catalogue's record for its id, then the currency's icon. A record whose own icon is
// empty also falls through to the currency.
std::string RewardIcon(const PriceData& reward, const StaticData* catalogue) {
  if (reward.currency == Currency::ITEM) {
    const ItemData* item = reward.item;
    if (item == nullptr && catalogue != nullptr) item = catalogue->itemData.GetData(reward.itemId);
    if (item != nullptr && !item->Icon.empty()) return item->Icon;
  } else if (reward.currency == Currency::FRAG) {
    const BabyBossData* baby = reward.bbFrag;
    if (baby == nullptr && catalogue != nullptr) baby = catalogue->babyBossData.GetData(reward.bbFragId);
    if (baby != nullptr && !baby->sprFrag.empty()) return baby->sprFrag;
  }
  return CurrencyIcon(reward.currency, catalogue);
}

void BackToLobby() { Load(kLobbySceneName); }

void NextStage() {
  // Set before the load, so the value is already there when the lobby scene starts.
  DynamicValue::OpenNextStage = 1;
  Load(kLobbySceneName);
}

void ReplayStage() { Load(kBattleSceneName); }

// --- RewardEndGame ------------------------------------------------------------------------------

void RewardEndGame::SetDataReward(const PriceData& data, bool withX, const StaticData* catalogue) {
  // Keeps a copy of the reward even if the icon or text is not attached; whichever of the two is
  // missing is skipped. A price of 5 reads "x5" with the prefix and "5" without it.
  reward = data;
  if (Engine::Image* image = imgIcon.Get()) image->sprite = RewardIcon(data, catalogue);
  if (Engine::Text* text = textQuantity.Get()) text->text = (withX ? "x" : "") + std::to_string(data.price);
}

// --- PopupResultBase ----------------------------------------------------------------------------

bool PopupResultBase::IsOpen() const { return gameObject().activeSelf(); }

// Inactive children are left out. Tiles that ClearRewards has removed remain children until the
// frame ends, and this test is what hides them.
std::vector<Engine::Ref<RewardEndGame>> PopupResultBase::RewardElements() const {
  std::vector<Engine::Ref<RewardEndGame>> out;
  if (GameObject* parent = posReward.Get()) {
    for (const auto& child : parent->children())
      if (auto* element = child->GetComponent<RewardEndGame>(); element != nullptr && child->activeSelf())
        out.emplace_back(element);
  }
  return out;
}

void PopupResultBase::ClearRewards() {
  GameObject* parent = posReward.Get();
  if (parent == nullptr) return;
  // Looping over the children while destroying them works because Destroy only queues them, so the
  // list doesn't shrink under the loop.
  for (const auto& child : parent->children()) {
    // Out of the tree's sight at once; freed at the end of the frame.
    child->SetActive(false);
    // Frees the old names at once: new tiles called "Reward0" and so on are made in the same
    // frame, and a search by name must not find an old one.
    child->SetName("RemovedReward");
    GameObject::Destroy(child.get());
  }
}

void PopupResultBase::ShowRewards(const std::vector<PriceData>& rewards) {
  ClearRewards();
  GameObject* parent = posReward.Get();
  if (parent == nullptr) return;
  // Centres the tiles, 110 apart: three rewards start at -0.5 * 2 * 110 = -110 and stand at -110,
  // 0 and 110, and a single one stands at 0. Four tiles of width 100 span 430 of the row's 440.
  // The size is cast before 1 is subtracted, because an empty list would otherwise wrap around in
  // unsigned arithmetic.
  const float first = -0.5f * (static_cast<float>(rewards.size()) - 1) * 110;
  for (size_t i = 0; i < rewards.size(); ++i) {
    GameObject& object = GameObject::Create("Reward" + std::to_string(i), parent);
    object.AddComponent<Engine::RectTransform>().At({0.5f, 0.5f}, {first + 110 * static_cast<float>(i), 0}, kRewardSize);
    auto& back = object.AddComponent<Engine::Image>();
    back.sprite = std::string(Engine::Sprites::PanelLight);
    back.raycastTarget = false;
    auto& element = object.AddComponent<RewardEndGame>();
    GameObject& icon = GameObject::Create("Icon", &object);
    icon.AddComponent<Engine::RectTransform>().At({0.5f, 0}, {0, 40}, {60, 60});
    auto& image = icon.AddComponent<Engine::Image>();
    image.raycastTarget = false;
    image.preserveAspect = true;
    // Both references must be set before SetDataReward below, which silently skips a missing one.
    element.imgIcon = &image;
    element.textQuantity = Label("Quantity", object, {0.5f, 1}, {0, -20}, {100, 30}, "", 22).GetComponent<Engine::Text>();
    element.textQuantity->color = kQuantityColour;  // white would vanish on the light tile
    element.SetDataReward(rewards[i], false, catalogue);
  }
}

// --- PopupWin -----------------------------------------------------------------------------------

void PopupWin::OpenPopup(const std::vector<int32_t>& missions, const std::vector<PriceData>& rewards, bool unlocked) {
  gameObject().SetAsLastSibling();  // above the input overlay and the bars
  gameObject().SetActive(true);
  // Shows the single amounts; the doubled ones replace them only after the ad.
  ShowRewards(rewards);

  if (GameObject* lines = posMission.Get()) {
    // The old lines remain children until the end of the frame, which is why MissionLines passes
    // over those queued for destruction.
    for (const auto& child : lines->children()) GameObject::Destroy(child.get());
    // A named empty list lets the reference below bind to either vector without a copy and without
    // pointing at a temporary.
    const std::vector<StageMissionData> none;
    const std::vector<StageMissionData>& list = stage != nullptr ? stage->missions : none;
    for (size_t i = 0; i < list.size(); ++i) {
      // Results are matched to the stage's missions by index. If the result list is shorter, the
      // remaining missions are drawn as not met, and only the value 1 counts as met.
      const bool met = i < missions.size() && missions[i] == 1;
      GameObject& line = GameObject::Create("Mission" + std::to_string(i), lines);
      // Lines are 54 high and 60 apart: three missions sit at 30, 90 and 150 in a row that is 190
      // high.
      line.AddComponent<Engine::RectTransform>().At({0.5f, 0}, {0, 30 + 60 * static_cast<float>(i)}, {440, 54});
      GameObject& star = GameObject::Create("Star", &line);
      star.AddComponent<Engine::RectTransform>().At({0, 0.5f}, {30, 0}, {44, 44});
      auto& starImage = star.AddComponent<Engine::Image>();
      starImage.sprite = std::string(met ? Engine::Sprites::IconStar : Engine::Sprites::IconStarEmpty);
      starImage.raycastTarget = false;
      auto* text = Label("Text", line, {0, 0.5f}, {250, 0}, {360, 50}, MissionText(list[i], catalogue, language), 24)
                       .GetComponent<Engine::Text>();
      text->color = met ? kMissionSuccessColour : kMissionColour;
    }
  }

  listRewards = rewards;
  listRewardsDouble.clear();
  // These prices are for display. A reward of 50 is listed as 100, while onRewardDoubled grants
  // the original 50 once more; changing the factor here means changing what is granted as well.
  for (const PriceData& reward : rewards) {
    PriceData doubled = reward;
    doubled.price = reward.price * 2;
    listRewardsDouble.push_back(doubled);
  }
  // Decided once, on opening: an ad that finishes loading later doesn't bring the button up.
  if (GameObject* button = btnDouble.Get()) button->SetActive(RewardedAds::Current().IsRewardedLoaded());

  if (Engine::Text* notice = textUnlockChapter.Get()) {
    notice->gameObject().SetActive(unlocked);
    if (unlocked) {
      // The win was recorded before this popup opened, so the level read here already reflects the
      // unlock. Without a source it is 0.
      DynamicValue::nextChapterUnlock = currentChapterLevel ? currentChapterLevel() : 0;
      notice->text = "You unlock new chapter" + std::to_string(DynamicValue::nextChapterUnlock);
    }
  }
}

void PopupWin::DoubleReward() {
  // The ad may finish after the popup is gone, so the callback holds a Ref and looks the popup up
  // again instead of using this.
  Engine::Ref<PopupWin> self(this);
  RewardedAds::Current().ShowRewarded([self] {
    PopupWin* popup = self.Get();
    if (popup == nullptr) return;
    if (GameObject* button = popup->btnDouble.Get()) {
      if (!button->activeSelf()) return;  // one doubling per battle
      // Hidden before the reward is granted, so that a second callback finds the button inactive
      // and returns without paying again.
      button->SetActive(false);
    }
    if (popup->onRewardDoubled) popup->onRewardDoubled();
    popup->ShowRewards(popup->listRewardsDouble);
  });
}

// Reads the texts back from the tree in the order of the lines, so it reports what is really
// displayed.
std::vector<std::string> PopupWin::MissionLines() const {
  std::vector<std::string> out;
  if (GameObject* lines = posMission.Get()) {
    for (const auto& child : lines->children()) {
      if (child->IsDestroyQueued()) continue;
      if (GameObject* text = child->FindChild("Text"))
        if (auto* label = text->GetComponent<Engine::Text>()) out.push_back(label->text);
    }
  }
  return out;
}

PopupWin& PopupWin::Create(GameObject& canvas) {
  GameObject& root = PopupRoot("PopupWin", canvas, "Victory", "popup_victory");
  auto& popup = root.AddComponent<PopupWin>();
  popup.posMission = &Row("Missions", root, 320, 190);  // below the title
  popup.posReward = &Row("Rewards", root, 540, 120);
  GameObject& notice = Label("UnlockChapter", root, {0.5f, 0}, {0, 610}, {440, 40}, "", 26);
  popup.textUnlockChapter = notice.GetComponent<Engine::Text>();
  // Starts hidden; OpenPopup shows or hides it on each opening according to the unlock flag.
  notice.SetActive(false);

  GameObject& twice = GameObject::Create("Double", &root);
  twice.AddComponent<Engine::RectTransform>().At({0.5f, 0}, {0, 680}, {260, 70});
  twice.AddComponent<Engine::Image>().sprite = std::string(Engine::Sprites::ButtonYellow);
  Engine::Ref<PopupWin> self(&popup);
  twice.AddComponent<Engine::Button>().onClick.Add(popup, [self] {
    if (PopupWin* p = self.Get()) p->DoubleReward();
  });
  LocalizedLabel("Label", twice, {0.5f, 0.5f}, {0, 0}, {250, 60}, "Claim x2", "btn_claim_x2", 26);
  // Stays hidden until OpenPopup finds a rewarded ad loaded.
  twice.SetActive(false);
  popup.btnDouble = &twice;

  LeaveButton("Lobby", root, popup, -160, "Lobby", "btn_home", Engine::Sprites::ButtonBlue, &BackToLobby);
  LeaveButton("Replay", root, popup, 0, "Replay", "btn_replay", Engine::Sprites::ButtonBlue, &ReplayStage);
  LeaveButton("Next", root, popup, 160, "Next stage", "btn_next_stage", Engine::Sprites::ButtonGreen, &NextStage);
  // The popup waits in the tree, inactive, until the battle ends; IsOpen reads this same flag.
  root.SetActive(false);
  return popup;
}

// --- PopupLose ----------------------------------------------------------------------------------

void PopupLose::OpenPopup(const std::vector<PriceData>& rewards) {
  gameObject().SetAsLastSibling();
  gameObject().SetActive(true);
  ShowRewards(rewards);
  // The rewards are already on show by now, so a missing chapter or catalogue costs only the
  // suggestions.
  if (chapter == nullptr || catalogue == nullptr) return;
  // Shared by skills and boosters, which differ only in how an id is turned into an icon. An empty
  // icon name means that the id has no record.
  auto suggest = [](GameObject* anchor, const std::vector<std::string>& ids, auto iconOf) {
    if (anchor == nullptr) return;
    for (const auto& child : anchor->children()) GameObject::Destroy(child.get());
    for (size_t i = 0; i < ids.size(); ++i) {
      const std::string icon = iconOf(ids[i]);
      if (icon.empty()) {
        DebugCustom::LogWarning("result: suggestion '{0}' is not in the catalogue; not shown", ids[i]);
        // The skipped id keeps its place, because offsets are worked out from the full list: three
        // ids stand at -80, 0 and 80, and an unknown second one leaves the middle free.
        continue;
      }
      GameObject& object = GameObject::Create("Suggest" + std::to_string(i), anchor);
      // Centred under their title, as the rewards are.
      const float offset = (static_cast<float>(i) - 0.5f * (static_cast<float>(ids.size()) - 1)) * 80;
      object.AddComponent<Engine::RectTransform>().At({0.5f, 0.5f}, {offset, 0}, {64, 64});
      auto& image = object.AddComponent<Engine::Image>();
      image.sprite = icon;
      image.raycastTarget = false;
    }
  };
  const StaticData& data = *catalogue;
  suggest(posSuggestSkill.Get(), chapter->arrSuggestSkillIds, [&data](const std::string& id) {
    const BaseSkillGemData* skill = data.skillGemData.GetData(id);
    // A skill that is known but has no picture gets a general icon, so the empty string is left to
    // mean an unknown id and nothing else. Boosters do the same with the chest.
    return skill != nullptr ? (skill->icon.empty() ? std::string(Engine::Sprites::IconMagic) : skill->icon) : std::string();
  });
  suggest(posSuggestBooster.Get(), chapter->arrSuggestBoosterIds, [&data](const std::string& id) {
    const ItemData* item = data.itemData.GetData(id);
    return item != nullptr ? (item->Icon.empty() ? std::string(Engine::Sprites::IconChest) : item->Icon) : std::string();
  });
}

PopupLose& PopupLose::Create(GameObject& canvas) {
  GameObject& root = PopupRoot("PopupLose", canvas, "Defeat", "popup_defeat");
  auto& popup = root.AddComponent<PopupLose>();
  // This row and the two suggestion rows must be set before the popup opens, since filling a row
  // that isn't set does nothing.
  popup.posReward = &Row("Rewards", root, 300, 120);
  LocalizedLabel("SuggestTitle", root, {0.5f, 0}, {0, 420}, {440, 40}, "Try these next time", "popup_suggest", 26);
  popup.posSuggestSkill = &Row("SuggestSkill", root, 490, 80);
  popup.posSuggestBooster = &Row("SuggestBooster", root, 580, 80);
  LeaveButton("Lobby", root, popup, -90, "Lobby", "btn_home", Engine::Sprites::ButtonBlue, &BackToLobby);
  LeaveButton("Replay", root, popup, 90, "Replay", "btn_replay", Engine::Sprites::ButtonGreen, &ReplayStage);
  root.SetActive(false);
  return popup;
}

}  // namespace Vexlar
