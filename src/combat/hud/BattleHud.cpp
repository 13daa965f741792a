/*
 * Builds the battle screen's objects in code and hands them to the components that drive them.
 * InstallBattleHud makes the player's panel first, because the boss's panel keeps a reference to
 * it, then the parts that belong to the battle loop, then the layer for floating numbers, and last
 * the effects, which take both finished panels. Creation order is also drawing order, so backs
 * come before fills and fills before texts. Callbacks hold Refs and test them, so a press or event
 * that arrives after its target is destroyed does nothing.
 */
#include "combat/hud/BattleHud.h"

#include <string>

#include "battle/loop/GamePlay.h"
#include "battle/loop/GamePlayUI.h"
#include "combat/battle/CombatUnits.h"
#include "combat/hud/BarEffect.h"
#include "combat/buffs/BuffHandler.h"
#include "combat/hud/EnemyUI.h"
#include "combat/hud/HudWidgets.h"
#include "combat/hud/PlayerUI.h"
#include "combat/presentation/VFXController.h"
#include "combat/units/Enemy.h"
#include "combat/units/Player.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "services/localization/LocalizationComponents.h"

namespace Vexlar {

// ---- Layout -----------------------------------------------------------------------------------------

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using Hud::AddImage;
using Hud::AddText;
using Hud::Box;

// The canvas is 540 x 960 with y down. The boss stands at y 160..330, the companion bar takes
// x 16..224 of the row y 383..447 and the board y 450..870; the HUD fits around them.
constexpr float kBossBarTop = 92;
constexpr float kBossBarLeft = 16;
constexpr Vec2 kBossBarSize{356, 28};
constexpr int32_t kBossBars = 3;
// The pips stand 12 apart, so eight of them take a strip 96 wide.
constexpr int32_t kBossPips = 8;
constexpr float kPlayerLeft = 240;
constexpr float kPlayerBarLeft = 268;
constexpr Vec2 kPlayerBarSize{172, 24};
// With bars 24 high the two rows cover y 387..411 and 419..443, inside the companion bar's row.
constexpr float kHpRowTop = 387;
constexpr float kManaRowTop = 419;
// Buff icons are made at their own size; the bars show them at half of it.
constexpr float kBuffBarScale = 0.5f;

// The index is the one used by EnemyUI::enemyHPBars: 0 is the layer that drains first.
const Color kBarLayerColors[kBossBars] = {
    {0.9f, 0.22f, 0.25f, 1},   // top
    {0.95f, 0.55f, 0.15f, 1},  // middle
    {0.95f, 0.85f, 0.25f, 1},  // bottom
};
constexpr Color kChocolate{0.45f, 0.26f, 0.12f, 0.8f};
constexpr Color kDanger{1, 0.2f, 0.15f, 1};

// Keeps a new part under the input overlay, so it takes presses only while the board does.
void BelowOverlay(GameObject& canvas, GameObject& part) {
  // Taking the overlay's own index puts the part just before it among the canvas's children.
  // Without a child named BlockInteract the part stays where it was created, at the end.
  if (GameObject* block = canvas.FindChild("BlockInteract")) part.SetSiblingIndex(block->SiblingIndex());
}

GameObject& BuffBar(GameObject& parent, Vec2 position, float width) {
  // The box is made larger by the factor the scale takes away: a width of 290 becomes 580 units,
  // drawn at half size as 290 again, and the height of 56 is drawn as 28. The pivot in the corner
  // keeps the bar's position unchanged by the scaling.
  GameObject& bar = Box(parent, "BuffBar", position, {width / kBuffBarScale, 56});
  bar.transform().localScale = {kBuffBarScale, kBuffBarScale};
  bar.AddComponent<BuffBarLayout>();
  return bar;
}

// A full-screen tint that starts transparent and inactive. It has to be activated as well as faded
// in before it shows, and it never takes presses from what lies under it.
Engine::CanvasGroup& Overlay(GameObject& parent, std::string_view name, Color tint) {
  GameObject& object = Hud::Cover(parent, name);
  AddImage(object, Engine::Sprites::FxVignette, tint);
  auto& group = object.AddComponent<Engine::CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  group.interactable = false;
  object.SetActive(false);
  return group;
}

Engine::Image& FillBar(GameObject& parent, std::string_view name, Vec2 position, Vec2 size, std::string_view sprite,
                       Color tint = Color::White()) {
  GameObject& object = Box(parent, name, position, size);
  Engine::Image& image = AddImage(object, sprite, tint);
  // Horizontal filling lets fillAmount cut the picture by width, which the bar animations rely on.
  image.fillMethod = Engine::Image::FillMethod::Horizontal;
  return image;
}

// Fills in the fields of PlayerUI as it creates the parts. For each bar the order is back, fill,
// curse cover where there is one, and text, so the text stays readable on top.
PlayerUI& BuildPlayerUI(GameObject& canvas, Player& player) {
  GameObject& root = Hud::Cover(canvas, "PlayerUI");
  BelowOverlay(canvas, root);
  auto& ui = root.AddComponent<PlayerUI>();
  ui.player = &player;
  ui.colorDanger = kDanger;

  GameObject& buffs = BuffBar(root, {kPlayerLeft, 348}, 290);
  // A unit without a buff handler still gets its bar, which then simply stays empty.
  if (BuffHandler* handler = player.buffHandler.Get()) handler->posBuffPlayer = &buffs;

  GameObject& hpIcon = Box(root, "HpIcon", {kPlayerLeft, kHpRowTop}, {24, 24});
  AddImage(hpIcon, Engine::Sprites::IconHeart);
  AddImage(Box(root, "HpBarBack", {kPlayerBarLeft, kHpRowTop}, kPlayerBarSize), Engine::Sprites::BarBack);
  // The fill is inset by 2 on each side, leaving the back visible as a frame: 168 x 20 inside 172
  // x 24.
  ui.barHpPlayer = &FillBar(root, "HpBar", {kPlayerBarLeft + 2, kHpRowTop + 2},
                            {kPlayerBarSize.x - 4, kPlayerBarSize.y - 4}, Engine::Sprites::BarFillGreen);
  GameObject& hpCurse = Box(root, "HpCurse", {kPlayerBarLeft, kHpRowTop}, kPlayerBarSize);
  AddImage(hpCurse, Engine::Sprites::PanelWhite, kChocolate);
  hpCurse.SetActive(false);
  ui.objHpBarCurseChocolate = &hpCurse;
  ui.textHp = &AddText(Box(root, "HpText", {kPlayerBarLeft, kHpRowTop}, kPlayerBarSize), "", 18);

  GameObject& manaIcon = Box(root, "ManaIcon", {kPlayerLeft, kManaRowTop}, {24, 24});
  AddImage(manaIcon, Engine::Sprites::IconMana);
  AddImage(Box(root, "ManaBarBack", {kPlayerBarLeft, kManaRowTop}, kPlayerBarSize), Engine::Sprites::BarBack);
  ui.barManaPlayer = &FillBar(root, "ManaBar", {kPlayerBarLeft + 2, kManaRowTop + 2},
                              {kPlayerBarSize.x - 4, kPlayerBarSize.y - 4}, Engine::Sprites::BarFillBlue);
  // Must come before BarEffect::Attach, which takes the image's fill as its starting value. Set
  // afterwards, the zero would be overwritten by the effect's next update.
  ui.barManaPlayer->fillAmount = 0;
  BarEffect::Attach(*ui.barHpPlayer);
  BarEffect::Attach(*ui.barManaPlayer);
  ui.textMana = &AddText(Box(root, "ManaText", {kPlayerBarLeft, kManaRowTop}, kPlayerBarSize), "0", 18);

  // The hourglass scales about its centre.
  GameObject& glass = Box(root, "Hourglass", {462, 415}, {26, 40});
  // With this pivot the box's position means its centre, so the glass covers x 449..475 and y
  // 395..435, ending just before the turn text at x 476.
  glass.GetComponent<Engine::RectTransform>()->pivot = {0.5f, 0.5f};
  AddImage(glass, Engine::Sprites::IconHourglass).preserveAspect = true;
  ui.hourGlass = &glass;
  Engine::Text& turn = AddText(Box(root, "TurnText", {476, 395}, {58, 40}), "", 20);
  turn.alignment = Engine::Text::Align::Left;
  ui.textTurnMove = &turn;

  // An empty box that only marks a place; its centre is (370, 367).
  ui.posContainText = &Box(root, "TextAnchor", {330, 352}, {80, 30});
  ui.posIconHp = &hpIcon;
  ui.posIconMana = &manaIcon;

  GameObject& boardCurse = Box(root, "BoardCurse", {472, 456}, {44, 44});
  AddImage(boardCurse, Engine::Sprites::IconLock, kChocolate);
  boardCurse.SetActive(false);
  ui.objBoardCurseChocolate = &boardCurse;

  // Made last in this panel, so both tints lie over its bars and icons.
  ui.canvasVignet = &Overlay(root, "LowHealthOverlay", {1, 0.15f, 0.1f, 1});
  ui.canvasVignetHurt = &Overlay(root, "HurtOverlay", {0.9f, 0.05f, 0.05f, 1});
  return ui;
}

// Fills in the fields of EnemyUI as it creates the parts. gamePlayUI may be null, in which case
// the panel works without the skill-ready notice.
EnemyUI& BuildEnemyUI(GameObject& canvas, Enemy& enemy, GamePlayUI* gamePlayUI, PlayerUI& playerUI) {
  GameObject& root = Hud::Cover(canvas, "EnemyUI");
  BelowOverlay(canvas, root);
  auto& ui = root.AddComponent<EnemyUI>();
  ui.enemy = &enemy;
  ui.gamePlayUI = gamePlayUI;
  ui.playerUI = &playerUI;

  // The bar's back takes the tap that shows the current hit points.
  GameObject& back = Box(root, "HpBarBack", {kBossBarLeft, kBossBarTop}, kBossBarSize);
  // AddImage turns raycastTarget off, so parts that are to be tapped have to turn it on again. The
  // fills and the label above this back keep it off and let the tap through.
  AddImage(back, Engine::Sprites::BarBack).raycastTarget = true;
  Engine::Ref<EnemyUI> ref(&ui);
  back.AddComponent<Engine::Button>().onClick.Add(ui, [ref] {
    if (ref) ref->ShowCurrentHpBoss();
  });
  // Made bottom first, so the top layer is drawn over the others.
  ui.enemyHPBars.resize(kBossBars);
  // The vector is sized beforehand because it is filled from index 2 down to 0. The signed index
  // lets the loop end at -1.
  for (int32_t j = kBossBars - 1; j >= 0; --j) {
    ui.enemyHPBars[static_cast<size_t>(j)] =
        &FillBar(root, "Bar" + std::to_string(j), {kBossBarLeft + 3, kBossBarTop + 3},
                 {kBossBarSize.x - 6, kBossBarSize.y - 6}, Engine::Sprites::BarFill, kBarLayerColors[j]);
  }
  ui.textHpEnemy = &AddText(Box(root, "HpLabel", {kBossBarLeft, kBossBarTop - 1}, {kBossBarSize.x, 30}), "", 20);
  GameObject& buffs = BuffBar(root, {kBossBarLeft, kBossBarTop + 34}, kBossBarSize.x);
  // The handler's field has the same name for both units; here it receives the boss's bar.
  if (BuffHandler* handler = enemy.buffHandler.Get()) handler->posBuffPlayer = &buffs;

  GameObject& icon = Box(root, "SkillIcon", {384, 88}, {48, 48});
  Engine::Image& iconImage = AddImage(icon, Engine::Sprites::IconMagic);
  iconImage.raycastTarget = true;
  iconImage.preserveAspect = true;
  icon.AddComponent<Engine::Button>().onClick.Add(ui, [ref] {
    if (ref) ref->ShowSkillBoss();
  });
  ui.imgSkillCast = &iconImage;
  Engine::Text& next = AddText(Box(root, "NextTurn", {436, 88}, {40, 48}), "", 30);
  ui.textNextTurnCast = &next;
  AddImage(Box(root, "NextTurnIcon", {478, 96}, {24, 32}), Engine::Sprites::IconHourglass).preserveAspect = true;
  GameObject& pips = Box(root, "Pips", {384, 140}, {kBossPips * 12.0f, 10});
  // Pip i starts at x 384 + 12 * i. All begin hidden, and OnChangeTurnMove lights as many as there
  // are moves left; with more than eight moves all are lit and only the number beside the icon
  // tells the rest.
  for (int32_t i = 0; i < kBossPips; ++i) {
    GameObject& pip = Box(pips, "Pip" + std::to_string(i), {i * 12.0f, 0}, {10, 10});
    AddImage(pip, Engine::Sprites::BadgeRound, {0.95f, 0.8f, 0.3f, 1});
    pip.SetActive(false);
    ui.arrImgTurnMoveBoss.emplace_back(&pip);
  }

  GameObject& tip = Box(root, "SkillTip", {196, 154}, {328, 84});
  AddImage(tip, Engine::Sprites::PanelDark);
  Engine::Text& tipText = AddText(Hud::Cover(tip, "Text"), "", 16);
  tipText.bold = false;
  tipText.wrap = true;
  tip.SetActive(false);
  ui.skillTip = &tip;
  ui.textSkillTip = &tipText;

  // The boss's numbers appear over its body.
  ui.posContainTextActive = &Box(root, "TextAnchor", {230, 220}, {80, 30});
  return ui;
}

void BuildLoopParts(GameObject& canvas, GamePlay& gamePlay, GamePlayUI& ui, PlayerUI& playerUI) {
  // The same rectangle as the board: x 16..524, y 450..870.
  GameObject& dim = Box(canvas, "BoardBlock", {16, 450}, {508, 420});
  // First on the canvas: the dimming lies over the board but under every panel.
  dim.SetSiblingIndex(0);
  Engine::Image& dimImage = AddImage(dim, Engine::Sprites::PanelWhite, ui.colorBoardNormal);
  dim.SetActive(false);
  ui.boardBlock = &dimImage;

  GameObject& notice = Box(canvas, "NoticeSkillReady", {300, 154}, {224, 30});
  // Parts set directly on the canvas each need this call; those inside a panel are already covered
  // by the panel's own place.
  BelowOverlay(canvas, notice);
  AddImage(notice, Engine::Sprites::PanelDark);
  Localize(AddText(Hud::Cover(notice, "Text"), "The boss is about to strike!", 18, {1, 0.85f, 0.3f, 1}),
           "label_boss_ready");
  notice.SetActive(false);
  ui.objSkillBossReady = &notice;

  GameObject& cancel = Box(canvas, "CancelBooster", {424, 836}, {100, 34});
  BelowOverlay(canvas, cancel);
  AddImage(cancel, Engine::Sprites::ButtonRed).raycastTarget = true;
  Localize(AddText(Hud::Cover(cancel, "Text"), "Cancel", 18), "btn_cancel");
  Engine::Ref<GamePlay> battle(&gamePlay);
  cancel.AddComponent<Engine::Button>().onClick.Add(cancel, [battle] {
    if (battle) battle->OffActiveItem();
  });
  cancel.SetActive(false);
  ui.btnCancleBooster = &cancel;
  Engine::Ref<GamePlayUI> uiRef(&ui);
  // The UI listens to the battle rather than to the button, so it is told whenever the battle
  // raises this event, not only after a press on Cancel.
  gamePlay.onOffActiveItem.Add(ui, [uiRef] {
    if (uiRef) uiRef->OffBtnCancelBooster();
  });

  // The buffs' descriptions, shown for 3 s when an icon is tapped.
  GameObject& tip = Box(canvas, "BuffTip", {106, 300}, {328, 70});
  BelowOverlay(canvas, tip);
  AddImage(tip, Engine::Sprites::PanelDark);
  Engine::Text& tipText = AddText(Hud::Cover(tip, "Text"), "", 16);
  tipText.bold = false;
  tipText.wrap = true;
  tip.SetActive(false);
  auto& tipTimer = tip.AddComponent<HudTooltip>();
  tipTimer.text = &tipText;
  Engine::Ref<HudTooltip> tipRef(&tipTimer);
  // The hook is static and can be called after this HUD is gone. It returns false when the panel
  // no longer exists, which tells the caller that the text was not shown.
  Buff::onShowDetail = [tipRef](const std::string& text) {
    if (!tipRef) return false;
    tipRef->Show(text);
    return true;
  };

  Engine::Ref<PlayerUI> playerRef(&playerUI);
  // GamePlayUI reaches the player's panel only through this callback and needs no knowledge of
  // PlayerUI.
  ui.onTurnOffImgHurt = [playerRef] {
    if (playerRef) playerRef->TurnOffImgHurt();
  };
}

}  // namespace

void HudTooltip::Show(const std::string& content) {
  if (Engine::Text* label = text.Get()) label->text = content;
  gameObject().SetActive(true);
  // Drops the previous hide before starting a new one, so each text gets its full time. With texts
  // shown at 0 s and 2 s the panel closes at 5 s; without the clear the first timer would close it
  // at 3 s.
  timer.Clear();
  Engine::Ref<Engine::GameObject> self(&gameObject());
  timer.After(timeShow, [self] {
    if (self) self->SetActive(false);
  });
}

// Clears the static hook together with the panel it points to.
void HudTooltip::OnDestroy() {
  timer.Clear();
  Buff::onShowDetail = nullptr;
}

void InstallBattleHud(Engine::GameObject& canvas, GamePlay& gamePlay, CombatUnits& units) {
  // The component on the canvas has priority; the battle's own reference is used only when the
  // canvas has none.
  GamePlayUI* gamePlayUI = canvas.GetComponent<GamePlayUI>();
  if (gamePlayUI == nullptr) gamePlayUI = gamePlay.gamePlayUI.Get();
  PlayerUI& playerUI = BuildPlayerUI(canvas, units.player());
  EnemyUI& enemyUI = BuildEnemyUI(canvas, units.enemy(), gamePlayUI, playerUI);
  // Without a GamePlayUI both unit panels are still built, but the board's dimming, the notice,
  // the cancel button and the buff descriptions are left out.
  if (gamePlayUI != nullptr) BuildLoopParts(canvas, gamePlay, *gamePlayUI, playerUI);

  // Numbers float over everything and take no presses.
  GameObject& numbers = Hud::Cover(canvas, "FloatingTexts");
  playerUI.textLayer = &numbers;

  // Needs the icons and anchors stored in both panels, so it has to follow their building.
  VFXController::Install(canvas, gamePlay, units, playerUI, enemyUI);
}

}  // namespace Vexlar
