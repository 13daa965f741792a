/*
 * Shows the day's quests as rows with progress, rewards and buttons, and carries presses back to
 * the quest logic. Enabling the panel runs ShowPopupQuest, which makes sure today's quests exist,
 * reads them and builds a row for each. A row only displays data and calls its hooks; WireRow ties
 * those to the panel, whose Claim asks a fresh LogicQuestDaily and marks the row only when the
 * claim went through. The store is thus the one state shared between the passes, and the widgets
 * are just a picture of it.
 */
#include "lobby/quests/PopupDailyQuest.h"

#include <algorithm>

#include "combat/hud/HudWidgets.h"
#include "combat/result/PopupResult.h"
#include "data/DesignText.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/main/BtnMainMenuLobby.h"
#include "lobby/main/MainLobby.h"
#include "lobby/ui/UIManager.h"
#include "lobby/widgets/AlertPopupUI.h"
#include "lobby/widgets/LobbyUi.h"
#include "services/localization/LocalizationComponents.h"
#include "services/DayClock.h"
#include "services/DebugCustom.h"
#include "services/RewardedAds.h"

namespace Vexlar {

namespace {

using Engine::GameObject;
using Engine::Vec2;

const char* const kNoVideo = "There are no videos available at the moment.\n Please try again later.";
constexpr Vec2 kRowSize{460, 92};
// Rows are 92 high, so a step of 100 leaves a gap of 8 between them.
constexpr float kRowStep = 100;
constexpr Vec2 kRewardSize{44, 44};

void SetShown(const Engine::Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}
template <typename T>
void SetShown(const Engine::Ref<T>& component, bool shown) {
  // Switches the component's whole object, children included, not just the component. An unset
  // reference is ignored, so a row may lack some of its parts.
  if (T* c = component.Get()) c->gameObject().SetActive(shown);
}

// Out of sight at once (a rebuild reuses the names), freed at the end of the frame.
void Discard(GameObject& object) {
  object.SetActive(false);
  GameObject::Destroy(&object);
}

void ShowAlert(const std::string& text) {
  if (AlertPopupUI* alert = AlertPopupUI::Instance()) {
    alert->Show(text, nullptr, "");
    return;
  }
  DebugCustom::LogWarning("quests: no alert box to say: {0}", text);
}

}  // namespace

// --- QuestDaily -------------------------------------------------------------------------------------

void QuestDaily::HideAll() {
  // Clears every state first, so SetData and SetDataBig only have to switch on the parts of one
  // state.
  SetShown(btnGoto, false);
  SetShown(btnClaim, false);
  SetShown(btnClaimX2, false);
  SetShown(objComplete, false);
  SetShown(objProgress, false);
}

void QuestDaily::ShowRewards(const std::vector<PriceData>& rewards, const StaticData* catalogue) {
  listRewardGain = rewards;
  GameObject* parent = posContainReward.Get();
  if (parent == nullptr) return;
  // Earlier reward boxes go first, so calling SetData again does not pile them up.
  GameObject::DestroyChildren(*parent);
  for (size_t i = 0; i < rewards.size(); ++i) {
    // Boxes are 44 wide and 48 apart: three rewards start at x 0, 48 and 96 and end at 140, the
    // full width of the "Rewards" box built below.
    GameObject& object =
        Hud::Box(*parent, "Reward" + std::to_string(i), {static_cast<float>(i) * (kRewardSize.x + 4), 0}, kRewardSize);
    auto& element = object.AddComponent<RewardEndGame>();
    // A smaller picture above its amount, so the amount never covers it nor runs off the row.
    Engine::Image& icon = Hud::AddImage(Hud::Box(object, "Icon", {7, 0}, {30, 30}), Engine::Sprites::BadgeRound);
    icon.preserveAspect = true;
    element.imgIcon = &icon;
    element.textQuantity =
        &Hud::AddText(Hud::Box(object, "Quantity", {0, 29}, {kRewardSize.x, 15}), "", 13, {0.36f, 0.2f, 0.08f, 1});
    element.SetDataReward(rewards[i], true, catalogue);
  }
}

void QuestDaily::SetData(const DataSaveDailyQuest& quest, const DataDailyQuest* base, int32_t goal,
                         const std::vector<PriceData>& rewards, const StaticData* catalogue) {
  index = quest.indexQuest;
  // Without a template the row counts as not played in a battle, so its "Go" button leads to the
  // hall.
  isQuestInGame = base != nullptr && base->isQuestInGame;
  HideAll();
  if (Engine::Text* text = textContent.Get()) text->text = base != nullptr ? DesignText(base->contentQuest) : "";
  if (Engine::Image* bar = imgProgress.Get()) {
    // Progress 5 of 20 fills a quarter of the bar. A goal of zero or less shows a full bar and
    // avoids the division.
    const float ratio = goal > 0 ? static_cast<float>(quest.curProgressQuest) / static_cast<float>(goal) : 1.0f;
    bar->fillAmount = std::clamp(ratio, 0.0f, 1.0f);
    bar->gameObject().SetActive(true);
  }
  if (Engine::Text* count = textProgress.Get()) {
    count->text = std::to_string(quest.curProgressQuest) + "/" + std::to_string(goal);
    count->gameObject().SetActive(true);
  }
  // The claim buttons follow the same rule as the claim itself: complete and not yet claimed.
  if (quest.isClaim) {
    SetShown(objComplete, true);
  } else if (quest.isComplete) {
    SetShown(btnClaim, true);
    SetShown(btnClaimX2, true);
  } else {
    SetShown(objProgress, true);
    SetShown(btnGoto, true);
  }
  ShowRewards(rewards, catalogue);
}

void QuestDaily::SetDataBig(const DataSaveDailyQuest& quest, int32_t completed, int32_t needed,
                            const std::vector<PriceData>& rewards, const StaticData* catalogue) {
  index = DataSaveDailyQuest::kBigQuestIndex;
  isQuestInGame = false;
  HideAll();
  SetShown(textProgress, false);
  SetShown(imgProgress, false);
  // Claimed is tested first, because a claimed big quest also has all its quests complete. With 4
  // of 5 complete the progress part shows, with 5 the claim button. The double claim stays hidden
  // throughout.
  if (quest.isClaim) SetShown(objComplete, true);
  else if (completed < needed) SetShown(objProgress, true);
  else SetShown(btnClaim, true);
  ShowRewards(rewards, catalogue);
}

void QuestDaily::ShowClaimed() {
  // Leaves the text and the rewards in place; only the state parts change.
  HideAll();
  SetShown(objComplete, true);
}

void QuestDaily::OpenPopupQuest() {
  const auto& go = isQuestInGame ? onGoToCampaign : onGoToHall;
  if (go) go();
}

void QuestDaily::ClaimQuest() {
  // The row does not mark itself as claimed. It waits for the panel to call ShowClaimed, so a
  // refused claim leaves the button available.
  if (onClaimQuest) onClaimQuest(index, 1);
}

void QuestDaily::ClaimByWatchAds() {
  IRewardedAds& ads = RewardedAds::Current();
  if (!ads.IsRewardedLoaded()) {
    ShowAlert(kNoVideo);
    return;
  }
  // The video outlasts this call and the row may be destroyed by a rebuild in the meantime, so the
  // callback holds a Ref and checks it rather than using `this`.
  Engine::Ref<QuestDaily> self(this);
  ads.ShowRewarded([self] {
    QuestDaily* row = self.Get();
    if (row != nullptr && row->onClaimQuest) row->onClaimQuest(row->index, 2);
  });
}

// --- PopupDailyQuest --------------------------------------------------------------------------------

void PopupDailyQuest::OnEnable() { ShowPopupQuest(); }

void PopupDailyQuest::InitCheck() {
  today = DayClock::Today();
  // This pass is local, and a draw it makes reaches others only through the store. Whoever needs
  // the quests must construct a LogicQuestDaily after this call.
  LogicQuestDaily logic(services ? services() : QuestServices::FromGame());
  logic.InitCheck();
  dayChecked = today;
}

void PopupDailyQuest::ResetQuestDaily() {
  // Changes the stored quests only; the rows on screen keep the old ones until ShowPopupQuest runs
  // again.
  LogicQuestDaily logic(services ? services() : QuestServices::FromGame());
  logic.ResetQuestDaily();
}

void PopupDailyQuest::WireRow(QuestDaily& row) {
  // The hooks live in the row and may be called after the panel is gone, so they go through a
  // checked Ref.
  Engine::Ref<PopupDailyQuest> self(this);
  row.onGoToCampaign = [self] {
    if (PopupDailyQuest* p = self.Get()) p->GoToPopupCampaign();
  };
  row.onGoToHall = [self] {
    if (PopupDailyQuest* p = self.Get()) p->GoToPopupHall();
  };
  row.onClaimQuest = [self](int32_t index, int32_t multiple) {
    if (PopupDailyQuest* p = self.Get()) p->Claim(index, multiple);
  };
}

void PopupDailyQuest::ShowPopupQuest() {
  for (const auto& row : arrMiniQuestDaily)
    if (QuestDaily* r = row.Get()) Discard(r->gameObject());
  arrMiniQuestDaily.clear();

  const QuestServices given = services ? services() : QuestServices::FromGame();
  // Must run before `logic` is made, because the constructor reads the list from the store; in the
  // other order the rows would show yesterday's quests after a change of day.
  InitCheck();
  LogicQuestDaily logic(given);
  dataBigQuestDaily = logic.ReadBigQuest();

  if (GameObject* parent = posContainQuest.Get()) {
    for (size_t i = 0; i < logic.arrQuestPlayer.size(); ++i) {
      const DataSaveDailyQuest& quest = logic.arrQuestPlayer[i];
      QuestDaily& row = BuildQuestDailyRow(*parent, "Quest" + std::to_string(i), {0, kRowStep * static_cast<float>(i)});
      WireRow(row);
      row.SetData(quest, logic.TemplateOf(quest.indexQuest), logic.GoalOf(quest), logic.RewardsOf(quest), given.catalogue);
      arrMiniQuestDaily.emplace_back(&row);
    }
  }
  if (QuestDaily* big = bigQuest.Get()) {
    WireRow(*big);
    // With no stored big quest the row shows this default one: unclaimed, without boosters or
    // fragments, and with 0 gold.
    DataSaveDailyQuest data;
    data.indexQuest = DataSaveDailyQuest::kBigQuestIndex;
    if (dataBigQuestDaily) data = *dataBigQuestDaily;
    big->SetDataBig(data, logic.CountComplete(), LogicQuestDaily::numberQuest1Day, logic.RewardsOf(data),
                    given.catalogue);
  }
}

QuestClaim PopupDailyQuest::Claim(int32_t index, int32_t multiple) {
  // A fresh pass reads the quests as stored now, so the decision does not rest on what the rows
  // display. Any refusal returns before a widget is touched.
  LogicQuestDaily logic(services ? services() : QuestServices::FromGame());
  const QuestClaim result = logic.ClaimQuest(index, multiple);
  if (result != QuestClaim::Claimed) return result;
  if (index == DataSaveDailyQuest::kBigQuestIndex) {
    // Read again so that the panel's copy carries the claim mark just stored.
    dataBigQuestDaily = logic.ReadBigQuest();
    if (QuestDaily* big = bigQuest.Get()) big->ShowClaimed();
    return result;
  }
  for (const auto& row : arrMiniQuestDaily)
    if (QuestDaily* r = row.Get(); r != nullptr && r->index == index) r->ShowClaimed();
  return result;
}

void PopupDailyQuest::GoTo(const char* screen, bool campaignTab) {
  // A manager set on the panel takes precedence over the global one.
  IManagerUI* registry = manager != nullptr ? manager : UIManager::Instance();
  // The tabs open their screens this way too; opening a screen also closes this panel.
  Close();
  if (registry != nullptr) registry->OpenScreen(screen);
  else DebugCustom::LogWarning("quests: no registry to open '{0}'", screen);
  if (MainLobby* lobby = MainLobby::Instance.Get()) {
    // All labels are reset before the target tab is marked, so the previous tab does not stay lit.
    // Outside the lobby this step is skipped.
    lobby->UnActiveAll();
    const Engine::Ref<BtnMainMenuLobby>& label = campaignTab ? lobby->btnMenuCampaign : lobby->btnMenuCollection;
    if (BtnMainMenuLobby* l = label.Get()) l->SetOnActive();
  }
}

void PopupDailyQuest::GoToPopupHall() { GoTo("collection", false); }

void PopupDailyQuest::GoToPopupCampaign() { GoTo("campaign", true); }

// --- The row ----------------------------------------------------------------------------------------

QuestDaily& BuildQuestDailyRow(GameObject& parent, const std::string& name, Vec2 position) {
  // Builds the row once with the parts of every state in it; SetData later chooses which are
  // visible. "Go" (y 24 to 68) overlaps both "Claim" (4 to 44) and "Double" (48 to 88), so it must
  // not be shown together with them.
  GameObject& object = Hud::Box(parent, name, position, kRowSize);
  Hud::AddImage(object, Engine::Sprites::PanelLight);
  QuestDaily& row = object.AddComponent<QuestDaily>();

  Engine::Text& text = Hud::AddText(Hud::Box(object, "Text", {12, 6}, {300, 34}), "", 20, {0.36f, 0.2f, 0.08f, 1});
  text.alignment = Engine::Text::Align::Left;
  row.textContent = &text;

  // The bar and the count are children of this box, so hiding objProgress hides them as well,
  // whatever their own active flags say.
  GameObject& progress = Hud::Box(object, "Progress", {12, 48}, {190, 30});
  Hud::AddImage(progress, Engine::Sprites::BarBack);
  GameObject& bar = Hud::Cover(progress, "Bar");
  Engine::Image& fill = Hud::AddImage(bar, Engine::Sprites::BarFillGreen);
  fill.fillMethod = Engine::Image::FillMethod::Horizontal;
  row.imgProgress = &fill;
  row.textProgress = &Hud::AddText(Hud::Cover(progress, "Count"), "", 18);
  row.objProgress = &progress;

  row.posContainReward = &Hud::Box(object, "Rewards", {208, 44}, {140, 44});

  // The button handlers capture this checked Ref, not the local reference `row`.
  Engine::Ref<QuestDaily> self(&row);
  Engine::Button& go = LobbyUi::AddButton(object, "Go", {352, 24}, {98, 44}, Engine::Sprites::ButtonBlue, "Go", 22);
  LobbyUi::LocalizeCaption(go, "btn_go");
  go.onClick.Add(row, [self] {
    if (QuestDaily* r = self.Get()) r->OpenPopupQuest();
  });
  row.btnGoto = &go;
  Engine::Button& claim =
      LobbyUi::AddButton(object, "Claim", {352, 4}, {98, 40}, Engine::Sprites::ButtonGreen, "Claim", 20);
  LobbyUi::LocalizeCaption(claim, "btn_claim");
  claim.onClick.Add(row, [self] {
    if (QuestDaily* r = self.Get()) r->ClaimQuest();
  });
  row.btnClaim = &claim;
  Engine::Button& twice =
      LobbyUi::AddButton(object, "Double", {352, 48}, {98, 40}, Engine::Sprites::ButtonYellow, "x2", 20);
  twice.onClick.Add(row, [self] {
    if (QuestDaily* r = self.Get()) r->ClaimByWatchAds();
  });
  row.btnClaimX2 = &twice;

  // Covers the whole row and takes its touches, so nothing under it can be pressed once claimed.
  // A light dim keeps the title and rewards readable; the "done" mark sits where the buttons were.
  GameObject& done = Hud::Cover(object, "Complete");
  Hud::AddImage(done, Engine::Sprites::PanelWhite, {0, 0, 0, 0.3f}).raycastTarget = true;
  GameObject& mark = Hud::Box(done, "Mark", {348, 10}, {104, 72});
  Hud::AddImage(mark, Engine::Sprites::PanelDark);
  Hud::AddImage(Hud::Box(mark, "Check", {35, 5}, {34, 34}), Engine::Sprites::IconCheck);
  Engine::Text& label = Hud::AddText(Hud::Box(mark, "Label", {4, 40}, {96, 28}), "Done", 18, {0.6f, 0.95f, 0.5f, 1});
  Localize(Hud::BestFit(label, 12), "label_done");
  row.objComplete = &done;
  // Starts hidden, since it would otherwise take the touches meant for the buttons before SetData
  // has picked a state.
  done.SetActive(false);
  return row;
}

}  // namespace Vexlar
