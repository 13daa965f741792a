/*
 * Builds the object tree of the campaign popup and stores its parts in the components that drive
 * it; no campaign data is read here. BuildCampaignPopup makes the banners first, then the chapter
 * detail, which in turn builds the stage detail and its boss page. Labels start empty and are left
 * for those components to fill. Clicks go through a Ref to the owning component, so a handler
 * looks its target up at the moment of the click and does nothing when that gives null. Positions
 * are offsets inside the parent box, with y growing downwards.
 */
#include "lobby/campaign/CampaignScreens.h"

#include <string>
#include <string_view>

#include "combat/hud/HudWidgets.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/campaign/CampaignPopup.h"
#include "lobby/campaign/ChapterDetailsPanel.h"
#include "lobby/campaign/StageDetailPanel.h"
#include "lobby/loading/FakeLoadingGamePlay.h"
#include "lobby/widgets/LobbyUi.h"

namespace Vexlar {

namespace {

using Engine::GameObject;
using Engine::Vec2;

const Engine::Color kTextLight{0.95f, 0.95f, 0.95f, 1};
const Engine::Color kTextGold{1, 0.85f, 0.3f, 1};
// Texts on the light chapter banner.
const Engine::Color kTextOnLight{0.36f, 0.2f, 0.08f, 1};
// A deeper gold than kTextGold, used for the star count because that sits on the light banner.
const Engine::Color kGoldOnLight{0.78f, 0.45f, 0.02f, 1};

// The text gets a box of its own, so `position` and `size` bound the area BestFit has to work
// with. Callers keep the returned reference to store it or to change its alignment.
Engine::Text& Label(GameObject& parent, std::string_view name, Vec2 position, Vec2 size, float fontSize,
                    Engine::Color color = kTextLight) {
  return Hud::BestFit(Hud::AddText(Hud::Box(parent, name, position, size), "", fontSize, color));
}

// The row is 540 wide: the arrows take 10 to 60 and 480 to 530, the chapter 70 to 470, which
// leaves 10 between neighbours. Widening one part means moving the others.
CampaignChapterBanners& BuildBanners(GameObject& root) {
  GameObject& object = Hud::Box(root, "Banners", {0, 90}, {540, 150});
  CampaignChapterBanners& banners = object.AddComponent<CampaignChapterBanners>();

  GameObject& chapter = Hud::Box(object, "Chapter", {70, 0}, {400, 150});
  ElementCampaignChapter& element = chapter.AddComponent<ElementCampaignChapter>();
  element.imgBanner = &Hud::AddImage(chapter, Engine::Sprites::PanelLight);
  element.tmpTitle = &Label(chapter, "Title", {10, 12}, {380, 44}, 32, kTextOnLight);
  GameObject& stars = Hud::Box(chapter, "Stars", {150, 96}, {100, 36});
  Hud::AddImage(Hud::Box(stars, "Icon", {0, 2}, {32, 32}), Engine::Sprites::IconStar);
  element.tmpTotalStar = &Label(stars, "Text", {38, 0}, {62, 36}, 26, kGoldOnLight);
  GameObject& lock = Hud::Cover(chapter, "Lock");
  Hud::AddImage(lock, Engine::Sprites::PanelWhite, {0, 0, 0, 0.65f});
  // Under the title, which stays readable through the veil, in place of the stars row it hides.
  Hud::AddImage(Hud::Box(lock, "Icon", {184, 58}, {32, 32}), Engine::Sprites::IconLock);
  // Covers y 92 to 144 of the 150 high banner, the strip where the stars row (96 to 132) lies.
  // Wrapping lets a long requirement use the height of the box instead of running past its width.
  Engine::Text& require = Label(lock, "RequireStars", {10, 92}, {380, 52}, 20);
  require.wrap = true;
  element.textRequireStarts = &require;
  element.goLock = &lock;
  // No chapter has been chosen at build time, so the banner starts without its lock.
  lock.SetActive(false);
  banners.elementCampaignChapter = &element;

  Engine::Button& prev = LobbyUi::AddButton(object, "Prev", {10, 45}, {50, 60}, Engine::Sprites::ButtonYellow, "<", 34);
  Engine::Button& next = LobbyUi::AddButton(object, "Next", {480, 45}, {50, 60}, Engine::Sprites::ButtonYellow, ">", 34);
  banners.btnPrev = &prev;
  banners.btnNext = &next;
  // A child of the next button, so it moves with it. At 28 + 24 = 52 across and 38 + 24 = 62 down,
  // it overhangs the corner of the 50 by 60 button by 2.
  GameObject& nextLock = Hud::Box(next.gameObject(), "Lock", {28, 38}, {24, 24});
  Hud::AddImage(nextLock, Engine::Sprites::IconLock);
  nextLock.SetActive(false);
  banners.goNextLock = &nextLock;
  // The handlers capture this Ref by value rather than the local reference, which lets them test
  // whether the component can still be reached.
  Engine::Ref<CampaignChapterBanners> self(&banners);
  prev.onClick.Add(banners, [self] {
    if (CampaignChapterBanners* b = self.Get()) b->OnClickPrev();
  });
  next.onClick.Add(banners, [self] {
    if (CampaignChapterBanners* b = self.Get()) b->OnClickNext();
  });
  return banners;
}

// Fills the boss half of `panel`. The picture object serves twice: its image becomes imgIcon and
// the object itself posBossPicture.
void BuildBossInfo(GameObject& info, StageDetailPanel& panel) {
  GameObject& picture = Hud::Box(info, "Picture", {10, 0}, {100, 100});
  panel.imgIcon = &Hud::AddImage(picture, Engine::Sprites::BadgeRound);
  panel.posBossPicture = &picture;
  panel.tmpBossTitle = &Label(info, "BossTitle", {120, 0}, {400, 34}, 24, kTextGold);
  panel.tmpBossTitle->alignment = Engine::Text::Align::Left;
  panel.tmpBossSummary = &Label(info, "BossSummary", {120, 34}, {400, 28}, 18);
  panel.tmpBossSummary->alignment = Engine::Text::Align::Left;
  panel.tmpBossSummary->bold = false;

  GameObject& stats = Hud::Box(info, "Stats", {120, 66}, {400, 30});
  // Each row ties an icon to the panel field that receives its text through a pointer to member,
  // so one loop can build every stat and a new one needs only a field and a row.
  struct Stat {
    const char* name;
    std::string_view icon;
    Engine::Ref<Engine::Text> StageDetailPanel::*text;
  };
  const Stat list[] = {{"Dmg", Engine::Sprites::IconSword, &StageDetailPanel::textValDmg},
                       {"Def", Engine::Sprites::IconShield, &StageDetailPanel::textValDef},
                       {"Res", Engine::Sprites::IconMagic, &StageDetailPanel::textValRes},
                       {"Hp", Engine::Sprites::IconHeart, &StageDetailPanel::textValHp},
                       {"Speed", Engine::Sprites::IconHourglass, &StageDetailPanel::textValSpeed}};
  // Five items of 80 fill the 400 wide stats box exactly; a sixth would start at its right edge,
  // so the step must shrink if a row is added.
  float x = 0;
  for (const Stat& stat : list) {
    GameObject& item = Hud::Box(stats, stat.name, {x, 0}, {80, 30});
    Hud::AddImage(Hud::Box(item, "Icon", {0, 3}, {24, 24}), stat.icon);
    Engine::Text& value = Label(item, "Value", {26, 0}, {54, 30}, 18);
    value.alignment = Engine::Text::Align::Left;
    panel.*stat.text = &value;
    x += 80;
  }
  panel.goBossStats = &stats;
  panel.tfParentSkill = &Hud::Box(info, "Skills", {10, 106}, {520, 140});
}

// Stacks the title, the two tabs, one page and the Fight button in a 420 high panel. The pages run
// from 96 to 346 and the button from 352 to 412, so a taller page would run into the button.
StageDetailPanel& BuildStageDetail(GameObject& parent, GameObject& lobbyCanvas) {
  GameObject& object = Hud::Box(parent, "StageDetail", {0, 160}, {540, 420});
  Hud::AddImage(object, Engine::Sprites::Panel);
  StageDetailPanel& panel = object.AddComponent<StageDetailPanel>();
  panel.tmpTitle = &Label(object, "Title", {20, 6}, {500, 40}, 28, kTextGold);

  Engine::Button& stageTab = LobbyUi::AddButton(object, "StageInfoTab", {20, 48}, {240, 40}, Engine::Sprites::ButtonBlue,
                                            "Stage", 22);
  Engine::Button& bossTab = LobbyUi::AddButton(object, "BossInfoTab", {280, 48}, {240, 40}, Engine::Sprites::ButtonRed,
                                           "Boss", 22);
  LobbyUi::LocalizeCaption(stageTab, "label_stage_info");
  LobbyUi::LocalizeCaption(bossTab, "label_boss_info");
  panel.btnStageInfo = &stageTab;
  panel.btnBossInfo = &bossTab;

  GameObject& stageInfo = Hud::Box(object, "StageInfo", {0, 96}, {540, 250});
  panel.tfParentMission = &Hud::Box(stageInfo, "Missions", {10, 0}, {520, 110});
  panel.tfParentReward = &Hud::Box(stageInfo, "Rewards", {10, 116}, {520, 100});
  panel.goStageInfo = &stageInfo;

  // Takes the same rectangle as the stage page, so only one of the two may be active at a time.
  // The stage page is the one left on at the start.
  GameObject& bossInfo = Hud::Box(object, "BossInfo", {0, 96}, {540, 250});
  BuildBossInfo(bossInfo, panel);
  bossInfo.SetActive(false);
  panel.goBossInfo = &bossInfo;

  Engine::Button& fight = LobbyUi::AddButton(object, "Fight", {170, 352}, {200, 60}, Engine::Sprites::ButtonGreen, "Fight", 30);
  LobbyUi::LocalizeCaption(fight, "btn_fight");
  panel.btnFight = &fight;

  // Handed the lobby canvas rather than this panel, because the panel is switched off whenever a
  // chapter's stages are rebuilt.
  GameObject& loading = BuildBattleLoadingScreen(lobbyCanvas);
  panel.screenLoadGame = &loading;

  Engine::Ref<StageDetailPanel> self(&panel);
  stageTab.onClick.Add(panel, [self] {
    if (StageDetailPanel* p = self.Get()) p->ShowStageInfo();
  });
  bossTab.onClick.Add(panel, [self] {
    if (StageDetailPanel* p = self.Get()) p->ShowBossInfo();
  });
  fight.onClick.Add(panel, [self] {
    if (StageDetailPanel* p = self.Get()) p->OnClickFight();
  });
  return panel;
}

// The path track takes y 0 to 150 and the stage detail 160 to 580, which uses up the full height
// of the box.
ChapterDetailsPanel& BuildChapterDetail(GameObject& root, GameObject& lobbyCanvas) {
  GameObject& object = Hud::Box(root, "ChapterDetail", {0, 280}, {540, 580});
  ChapterDetailsPanel& panel = object.AddComponent<ChapterDetailsPanel>();

  // The path scrolls sideways when a chapter has more stages than fit.
  GameObject& viewport = Hud::Box(object, "StagePath", {10, 0}, {520, 150});
  // A framed track like the detail panel below; the see-through dark panel let the background's
  // lattice show through it in bands.
  Hud::AddImage(viewport, Engine::Sprites::Panel, {1, 1, 1, 0.92f}).raycastTarget = true;
  viewport.AddComponent<Engine::RectMask>();
  // Starts as wide as the viewport; ChapterDetailsPanel::LayOutPath widens it when the path needs
  // more. It is both the scrolled content and the container for the stage buttons, and these must
  // stay the same object for the buttons to move with the scroll.
  GameObject& content = Hud::Box(viewport, "Content", {0, 0}, {520, 150});
  Engine::ScrollRect& scroll = viewport.AddComponent<Engine::ScrollRect>();
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.content = content.GetComponent<Engine::RectTransform>();
  panel.tfContainer = &content;
  panel.scrollView = &scroll;

  StageDetailPanel& detail = BuildStageDetail(object, lobbyCanvas);
  // Hidden until ChapterDetailsPanel::SelectStage has a stage to show in it.
  detail.gameObject().SetActive(false);
  panel.stageDetailPanel = &detail;
  return panel;
}

}  // namespace

BasePopup& BuildCampaignPopup(GameObject& parent) {
  GameObject& root = Hud::Cover(parent, "CampaignPopup");
  Hud::AddImage(root, Engine::Sprites::PanelBackground).raycastTarget = true;
  CampaignPopup& popup = root.AddComponent<CampaignPopup>();
  popup.title = "campaign";

  popup.campaignChapterBanners = &BuildBanners(root);

  // Fits the gap between the banners, which end at y 240, and the chapter detail, which begins at
  // 280: the badge covers 242 to 276.
  GameObject& badge = Hud::Box(root, "TotalStars", {380, 242}, {150, 34});
  Hud::AddImage(Hud::Box(badge, "Icon", {0, 1}, {32, 32}), Engine::Sprites::IconStar);
  Engine::Text& total = Label(badge, "Text", {38, 0}, {112, 34}, 24, kTextGold);
  total.alignment = Engine::Text::Align::Left;
  popup.totalStars = &badge;
  popup.textTotalStars = &total;

  ChapterDetailsPanel& detail = BuildChapterDetail(root, parent);
  popup.chapterDetailPanel = &detail;
  // goBossStats is set while the chapter detail is being built, so this copy has to come after
  // BuildChapterDetail.
  if (StageDetailPanel* stage = detail.stageDetailPanel.Get()) popup.bossInfoStats = stage->goBossStats;
  return popup;
}

}  // namespace Vexlar
