/*
 * Joins the static hooks raised around the game to one emit function, giving each value a hook
 * passes a parameter name. FillReportHooks puts the emit function behind a shared pointer, builds
 * a handler to fit each hook's signature and registers it under the owner. When a hook is raised,
 * its handler packs the arguments into an ordered list and passes it on with the event.
 * EmptyReportHooks later visits the same hooks and takes off what that owner registered.
 */
#include "services/analytics/AnalyticsHooks.h"

#include <memory>
#include <string>
#include <utility>

#include "battle/board/GameBoard.h"
#include "battle/loop/GamePlay.h"
#include "combat/boosters/BoosterInGame.h"
#include "combat/companions/BabyBossInGame.h"
#include "combat/result/BattleResult.h"
#include "lobby/collection/BabyBossInfoPopup.h"
#include "lobby/collection/PreviewPanels.h"
#include "lobby/main/MainLobby.h"
#include "lobby/shop/ChestElement.h"
#include "lobby/shop/ShopPopup.h"
#include "lobby/talent/TalentPopup.h"
#include "lobby/team/PrepareTeamUI.h"
#include "lobby/tutorial/Tutorial.h"
#include "services/ads/MobileAdsNetwork.h"
#include "services/analytics/OwnedHook.h"

namespace Vexlar {

namespace {

using Text = const std::string&;

// The value is always stored as text, so numbers have to be turned into strings by the caller.
AnalyticsParameter P(const char* name, std::string value) { return {name, AnalyticsValue(std::move(value))}; }

// Calls `visit(hook)` for every report hook, so filling and emptying walk the same list.
template <typename Visit>
void ForEachReportHook(Visit&& visit) {
  // Only EmptyReportHooks walks this list, while FillReportHooks names its hooks one by one. A
  // hook added there needs a line here too, or its handler stays in place after emptying.
  visit(GamePlay::OnLogStagePlay);
  visit(BattleResult::OnLogStageWin);
  visit(BattleResult::OnLogStageLose);
  visit(GamePlay::OnLogSkillGemInGame);
  visit(BabyBossInGame::OnLogBabyUsedInGame);
  visit(BoosterInGame::OnLogBoosterUse);
  visit(PrefabBoosterUse::OnLogBoosterResetByAds);
  visit(ShopPopup::OnBoosterBuy);
  visit(ShopPopup::OnBoosterBuyFree);
  visit(ChestElement::OnLogOpenChest);
  visit(ItemTalentUpgrade::OnLogTalentUpdate);
  visit(BabyBossInfoPopup::OnUpdateBaby);
  visit(PreviewSkillPanel::OnLogUnlockSkillGem);
  visit(MainLobby::OnLogTutorialStart);
  visit(MainLobby::OnLogTutorialWelcome);
  visit(MainLobby::OnLogTutorialUnlock);
  visit(PrepareTeamUI::OnLogTutorialEquipBaby);
  visit(LogTrackFinishTutorial::OnFinishTutorial);
  visit(GameBoard::onCheckTutorialStep);
  visit(MobileAdsNetwork::OnAdsOpen);
  visit(MobileAdsNetwork::OnAdLoadFail);
}

}  // namespace

void FillReportHooks(Engine::Component& owner, EmitTrackedEvent emit) {
  // The handlers outlive this call, so they share ownership of the emit function; it lasts as long
  // as one of them is still held.
  auto send = std::make_shared<EmitTrackedEvent>(std::move(emit));
  // For hooks that pass a single text. The name is kept as a bare pointer, so it must be a literal
  // or something else that outlives the handler.
  auto one = [send](TrackedEvent event, const char* name) {
    return std::function<void(Text)>([send, event, name](Text value) { (*send)(event, {P(name, value)}); });
  };
  // For hooks that pass a chapter and a stage: a call with "2" and "5" sends chapter "2", then
  // stage "5".
  auto stage = [send](TrackedEvent event) {
    return std::function<void(Text, Text)>(
        [send, event](Text chapter, Text stageId) { (*send)(event, {P("chapter", chapter), P("stage", stageId)}); });
  };
  // Shared by the use and the reset of a booster, which pass the same three texts and differ only
  // in the event.
  auto booster = [send](TrackedEvent event) {
    return std::function<void(Text, Text, Text)>([send, event](Text title, Text chapter, Text stageId) {
      (*send)(event, {P("booster", title), P("chapter", chapter), P("stage", stageId)});
    });
  };

  FillOwnedHook(GamePlay::OnLogStagePlay, owner, stage(TrackedEvent::StagePlay));
  FillOwnedHook(BattleResult::OnLogStageWin, owner, stage(TrackedEvent::StageWin));
  FillOwnedHook(BattleResult::OnLogStageLose, owner, stage(TrackedEvent::StageLose));
  // All five skills are sent whether or not they are empty, so this event has seven parameters
  // each time.
  FillOwnedHook(GamePlay::OnLogSkillGemInGame, owner,
                std::function<void(Text, Text, Text, Text, Text, Text, Text)>(
                    [send](Text s1, Text s2, Text s3, Text s4, Text s5, Text chapter, Text stageId) {
                      (*send)(TrackedEvent::SkillGemInGame,
                              {P("skill1", s1), P("skill2", s2), P("skill3", s3), P("skill4", s4), P("skill5", s5),
                               P("chapter", chapter), P("stage", stageId)});
                    }));
  // The chapter arrives as a number here and is sent as text, 3 as "3", so that "chapter" has the
  // same type as in the stage events.
  FillOwnedHook(BabyBossInGame::OnLogBabyUsedInGame, owner,
                std::function<void(Text, Text, Text, int32_t, Text)>(
                    [send](Text b1, Text b2, Text b3, int32_t chapter, Text stageId) {
                      (*send)(TrackedEvent::BabyUsedInGame, {P("baby1", b1), P("baby2", b2), P("baby3", b3),
                                                             P("chapter", std::to_string(chapter)),
                                                             P("stage", stageId)});
                    }));
  FillOwnedHook(BoosterInGame::OnLogBoosterUse, owner, booster(TrackedEvent::BoosterUsed));
  FillOwnedHook(PrefabBoosterUse::OnLogBoosterResetByAds, owner, booster(TrackedEvent::BoosterReset));
  // The signature matches that of the `booster` builder, but the second and third texts are a
  // price and an amount, so that builder would give them the wrong names.
  FillOwnedHook(ShopPopup::OnBoosterBuy, owner,
                std::function<void(Text, Text, Text)>([send](Text title, Text price, Text amount) {
                  (*send)(TrackedEvent::BuyBooster, {P("booster", title), P("price", price), P("amount", amount)});
                }));
  FillOwnedHook(ShopPopup::OnBoosterBuyFree, owner, one(TrackedEvent::BuyBoosterFree, "booster"));
  FillOwnedHook(ChestElement::OnLogOpenChest, owner, one(TrackedEvent::OpenChestFrag, "quantity"));
  // The level goes out as "lvl_talent" here and as "lvl" for a baby, so the two similar handlers
  // cannot share one builder without passing the name.
  FillOwnedHook(ItemTalentUpgrade::OnLogTalentUpdate, owner,
                std::function<void(Text, int32_t)>([send](Text type, int32_t level) {
                  (*send)(TrackedEvent::UpdateTalent, {P("talent", type), P("lvl_talent", std::to_string(level))});
                }));
  FillOwnedHook(BabyBossInfoPopup::OnUpdateBaby, owner,
                std::function<void(Text, int32_t)>([send](Text name, int32_t level) {
                  (*send)(TrackedEvent::UpdateLvlBaby, {P("baby", name), P("lvl", std::to_string(level))});
                }));
  FillOwnedHook(PreviewSkillPanel::OnLogUnlockSkillGem, owner, one(TrackedEvent::UnlockSkillGem, "skill"));
  FillOwnedHook(MainLobby::OnLogTutorialStart, owner, one(TrackedEvent::TutorialStart, "tutorial"));
  FillOwnedHook(MainLobby::OnLogTutorialWelcome, owner, one(TrackedEvent::TutorialWelcome, "tutorial"));
  FillOwnedHook(MainLobby::OnLogTutorialUnlock, owner, one(TrackedEvent::TutorialUnlockBb, "tutorial"));
  FillOwnedHook(PrepareTeamUI::OnLogTutorialEquipBaby, owner, one(TrackedEvent::TutorialEquipBb, "tutorial"));
  FillOwnedHook(LogTrackFinishTutorial::OnFinishTutorial, owner, one(TrackedEvent::TutorialFinish, "finish"));
  // The hook passes a view, whose characters belong to the caller, so the step is copied into a
  // string the parameter can own.
  FillOwnedHook(GameBoard::onCheckTutorialStep, owner, std::function<void(std::string_view)>([send](std::string_view step) {
                  (*send)(TrackedEvent::TutorialSwipeStep, {P("step", std::string(step))});
                }));
  // The text comes straight from MobileAdsNetwork, so "type_ads" carries phrases such as "open
  // inter" or "Load ad reward fail".
  FillOwnedHook(MobileAdsNetwork::OnAdsOpen, owner, one(TrackedEvent::AdOpen, "type_ads"));
  FillOwnedHook(MobileAdsNetwork::OnAdLoadFail, owner, one(TrackedEvent::AdFailed, "type_ads"));
}

void EmptyReportHooks(const Engine::Component& owner) {
  // The parameter is `auto&` because the hooks have different signatures, and a reference because
  // emptying a copy would leave the real hook filled.
  ForEachReportHook([&owner](auto& hook) { EmptyOwnedHook(hook, &owner); });
}

}  // namespace Vexlar
