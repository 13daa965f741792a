#pragma once

#include <span>
#include <string_view>

namespace Engine {

// Every procedural sprite the game can draw, by name. Game code and content refer to sprites by
// these names; the drawing platform holds a recipe for each (src/platform/sdl/art/) and draws a
// magenta checker for any other name, so a typo shows on screen. An empty name draws flat colour.
// `width` x `height` is the sprite's native size in canvas pixels: its aspect for preserveAspect,
// and the size a "native size" image takes. Sprites are drawn at the size they are shown.
namespace Sprites {

// Gems: one silhouette and one colour per kind, so the kinds stay apart without colour vision.
inline constexpr std::string_view GemRed = "gem_red";
inline constexpr std::string_view GemBlue = "gem_blue";
inline constexpr std::string_view GemGreen = "gem_green";
inline constexpr std::string_view GemYellow = "gem_yellow";
inline constexpr std::string_view GemPurple = "gem_purple";
inline constexpr std::string_view GemSpecial = "gem_special";

// Skill gems: the gem with its kind's emblem and a glow; the glow alone is an overlay to tint.
inline constexpr std::string_view GemRedSkill = "gem_red_skill";
inline constexpr std::string_view GemBlueSkill = "gem_blue_skill";
inline constexpr std::string_view GemGreenSkill = "gem_green_skill";
inline constexpr std::string_view GemYellowSkill = "gem_yellow_skill";
inline constexpr std::string_view GemPurpleSkill = "gem_purple_skill";
inline constexpr std::string_view GemSkillGlow = "gem_skill_glow";

// Spoiled tiles: pictures that replace a gem (blocks) or lie over it; the number is the hit points left.
inline constexpr std::string_view TileBlock1 = "tile_block_1";
inline constexpr std::string_view TileBlock2 = "tile_block_2";
inline constexpr std::string_view TileBlock3 = "tile_block_3";
inline constexpr std::string_view TileLock = "tile_lock";
inline constexpr std::string_view TileLock2 = "tile_lock_2";
inline constexpr std::string_view TileIce1 = "tile_ice_1";
inline constexpr std::string_view TileIce2 = "tile_ice_2";
inline constexpr std::string_view TileIce3 = "tile_ice_3";
inline constexpr std::string_view TileChain1 = "tile_chain_1";
inline constexpr std::string_view TileChain2 = "tile_chain_2";
inline constexpr std::string_view TilePoison = "tile_poison";
inline constexpr std::string_view TileTarget = "tile_target";

// The board: cell backgrounds in two shades and the frame behind them.
inline constexpr std::string_view CellLight = "cell_light";
inline constexpr std::string_view CellDark = "cell_dark";
inline constexpr std::string_view BoardBack = "board_back";

// Badges: the red dot of notifications, a plain round one to tint, cooldown and hit-point badges.
inline constexpr std::string_view BadgeRed = "badge_red";
inline constexpr std::string_view BadgeRound = "badge_round";
inline constexpr std::string_view BadgeCooldown = "badge_cooldown";
inline constexpr std::string_view BadgeHp1 = "badge_hp_1";
inline constexpr std::string_view BadgeHp2 = "badge_hp_2";
inline constexpr std::string_view BadgeHp3 = "badge_hp_3";

// Icons: currencies first, then the HUD's and the menus' symbols.
inline constexpr std::string_view IconGold = "icon_gold";
inline constexpr std::string_view IconDiamond = "icon_diamond";
inline constexpr std::string_view IconEnergy = "icon_energy";
inline constexpr std::string_view IconHeart = "icon_heart";
inline constexpr std::string_view IconMana = "icon_mana";
inline constexpr std::string_view IconStar = "icon_star";
inline constexpr std::string_view IconStarEmpty = "icon_star_empty";
inline constexpr std::string_view IconHourglass = "icon_hourglass";
inline constexpr std::string_view IconSword = "icon_sword";
inline constexpr std::string_view IconMagic = "icon_magic";
inline constexpr std::string_view IconShield = "icon_shield";
inline constexpr std::string_view IconGear = "icon_gear";
inline constexpr std::string_view IconClose = "icon_close";
inline constexpr std::string_view IconBack = "icon_back";
inline constexpr std::string_view IconPlus = "icon_plus";
inline constexpr std::string_view IconLock = "icon_lock";
inline constexpr std::string_view IconChest = "icon_chest";
inline constexpr std::string_view IconBrush = "icon_brush";
inline constexpr std::string_view IconCheck = "icon_check";

// Panels, drawn at the size they are shown, so corners stay round at any size. `panel_white` and
// `panel_background` are light greys meant to be tinted by the image colour.
inline constexpr std::string_view Panel = "panel";
inline constexpr std::string_view PanelLight = "panel_light";
inline constexpr std::string_view PanelDark = "panel_dark";
inline constexpr std::string_view PanelWhite = "panel_white";
inline constexpr std::string_view PanelHeader = "panel_header";
inline constexpr std::string_view PanelBackground = "panel_background";

// Buttons: a raised body over a darker lip; `button_white` is for tinting.
inline constexpr std::string_view ButtonGreen = "button_green";
inline constexpr std::string_view ButtonBlue = "button_blue";
inline constexpr std::string_view ButtonRed = "button_red";
inline constexpr std::string_view ButtonYellow = "button_yellow";
inline constexpr std::string_view ButtonGrey = "button_grey";
inline constexpr std::string_view ButtonWhite = "button_white";

// Bars: the sunken back and fills (`bar_fill` is light grey, for tinting), used as filled images.
inline constexpr std::string_view BarBack = "bar_back";
inline constexpr std::string_view BarFill = "bar_fill";
inline constexpr std::string_view BarFillRed = "bar_fill_red";
inline constexpr std::string_view BarFillGreen = "bar_fill_green";
inline constexpr std::string_view BarFillBlue = "bar_fill_blue";
inline constexpr std::string_view BarFillYellow = "bar_fill_yellow";

// Effects: white shapes for particles and overlays, tinted by whoever draws them.
inline constexpr std::string_view FxGlow = "fx_glow";
inline constexpr std::string_view FxSpark = "fx_spark";
inline constexpr std::string_view FxCircle = "fx_circle";
inline constexpr std::string_view FxRing = "fx_ring";
inline constexpr std::string_view FxSmoke = "fx_smoke";
inline constexpr std::string_view FxBolt = "fx_bolt";
inline constexpr std::string_view FxShadow = "fx_shadow";
inline constexpr std::string_view FxVignette = "fx_vignette";

// Boss parts, one sprite per bone so a skeleton can move them. Limbs, wings and tails lie along +x
// with the joint at the left end; horns stand up from their base. Bodies are near white with
// shading, so a skin's palette colour (the slot colour) gives them their colour.
inline constexpr std::string_view PartTorso = "part_torso";
inline constexpr std::string_view PartBelly = "part_belly";
inline constexpr std::string_view PartHead = "part_head";
inline constexpr std::string_view PartEye = "part_eye";
inline constexpr std::string_view PartMouth = "part_mouth";
inline constexpr std::string_view PartHorn = "part_horn";
inline constexpr std::string_view PartArm = "part_arm";
inline constexpr std::string_view PartForearm = "part_forearm";
inline constexpr std::string_view PartClaw = "part_claw";
inline constexpr std::string_view PartLeg = "part_leg";
inline constexpr std::string_view PartFoot = "part_foot";
inline constexpr std::string_view PartWing = "part_wing";
inline constexpr std::string_view PartTail = "part_tail";
inline constexpr std::string_view PartCrown = "part_crown";

// Companion parts: a small round creature, same conventions as the boss parts.
inline constexpr std::string_view PartPetBody = "part_pet_body";
inline constexpr std::string_view PartPetHead = "part_pet_head";
inline constexpr std::string_view PartPetEar = "part_pet_ear";
inline constexpr std::string_view PartPetEye = "part_pet_eye";
inline constexpr std::string_view PartPetWing = "part_pet_wing";
inline constexpr std::string_view PartPetTail = "part_pet_tail";
inline constexpr std::string_view PartPetFoot = "part_pet_foot";

// Scenes behind the home screen's companion, and a companion's portrait and fragment.
inline constexpr std::string_view BgMeadow = "bg_meadow";
inline constexpr std::string_view BgRuins = "bg_ruins";
inline constexpr std::string_view BgCitadel = "bg_citadel";
inline constexpr std::string_view PetPortrait = "pet_portrait";
inline constexpr std::string_view PetFragment = "pet_fragment";

}  // namespace Sprites

struct SpriteInfo {
  std::string_view name;
  float width = 0;
  float height = 0;
};

// The whole catalogue in the order above (a gallery shows it as is); Find gives null for an
// unknown name.
std::span<const SpriteInfo> AllSprites();
const SpriteInfo* FindSprite(std::string_view name);

}  // namespace Engine
