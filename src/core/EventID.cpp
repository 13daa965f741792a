/*
 * Turns event identifiers into readable text for messages. EventName does the mapping and the
 * stream operator is a thin layer over it, so both give the same text for the same identifier.
 * There is no shared state, and neither function depends on an earlier call.
 */
#include "core/EventID.h"

#include <ostream>

namespace Vexlar {

// Each name is spelled exactly like its enumerator, so a logged name can be searched for in the
// code. Renaming an enumerator means changing the string by hand as well, since the compiler
// checks the case label but not the text. The cases are matched by value, so their order is free,
// but two enumerators with the same number would not compile here, because a switch rejects
// duplicate case labels.
std::string EventName(EventID id) {
  // No default: the compiler reports a value added above without a name here.
  switch (id) {
    case EventID::NONE: return "NONE";
    case EventID::USER_CURRENCY_CHANGE: return "USER_CURRENCY_CHANGE";
    case EventID::CHANGE_CHAPTER: return "CHANGE_CHAPTER";
    case EventID::CHANGE_STAGE: return "CHANGE_STAGE";
    case EventID::APPLY_MANAGER_TEAM: return "APPLY_MANAGER_TEAM";
    case EventID::OPEN_MANAGER_TEAM: return "OPEN_MANAGER_TEAM";
    case EventID::BABY_BOSS_LEVELUP: return "BABY_BOSS_LEVELUP";
    case EventID::UNLOCK_GEM_SKILL: return "UNLOCK_GEM_SKILL";
    case EventID::UNLOCK_ITEM: return "UNLOCK_ITEM";
    case EventID::CHANGE_GEM_SKILL: return "CHANGE_GEM_SKILL";
    case EventID::CHANGE_ITEM: return "CHANGE_ITEM";
    case EventID::CHANGE_FRAG: return "CHANGE_FRAG";
    case EventID::TAKE_OFF_CLOTHES: return "TAKE_OFF_CLOTHES";
    case EventID::END_TURN_MOVE: return "END_TURN_MOVE";
    case EventID::PLAYER_SOURCE_ACTIVE_HIT_TEXT: return "PLAYER_SOURCE_ACTIVE_HIT_TEXT";
    case EventID::ENEMY_SOURCE_ACTIVE_HIT_TEXT: return "ENEMY_SOURCE_ACTIVE_HIT_TEXT";
    case EventID::BOSS_HURT: return "BOSS_HURT";
    case EventID::BABY_BOSS_CAST_SKILL: return "BABY_BOSS_CAST_SKILL";
    case EventID::BOSS_ACTIVE_SKILL: return "BOSS_ACTIVE_SKILL";
    case EventID::BOSS_CHANGE_PHASE: return "BOSS_CHANGE_PHASE";
    case EventID::CHANGE_GEM: return "CHANGE_GEM";
    case EventID::CHANGE_TEAM_BABY_BOSS: return "CHANGE_TEAM_BABY_BOSS";
    case EventID::UNLOCK_NEW_BABY_BOSS: return "UNLOCK_NEW_BABY_BOSS";
    case EventID::UPDATE_STATUS_MINE_ENERGY: return "UPDATE_STATUS_MINE_ENERGY";
    case EventID::TICK_TIMER: return "TICK_TIMER";
    case EventID::SELECT_CHAR_HOME: return "SELECT_CHAR_HOME";
    case EventID::SELECT_BG_HOME: return "SELECT_BG_HOME";
    case EventID::BEGIN_TUTORIAL: return "BEGIN_TUTORIAL";
    case EventID::COMPLETE_TUTORIAL: return "COMPLETE_TUTORIAL";
    case EventID::GEM_SPECIAL_DEAL_DAMAGE: return "GEM_SPECIAL_DEAL_DAMAGE";
    case EventID::GEM_SPECIAL_REMOVE_BAD_TILES: return "GEM_SPECIAL_REMOVE_BAD_TILES";
    case EventID::ON_EXPLOSION_ON_BOARD: return "ON_EXPLOSION_ON_BOARD";
    case EventID::GEM_SPECIAL_ACTIVE_RANDOM_BB: return "GEM_SPECIAL_ACTIVE_RANDOM_BB";
    case EventID::GEM_SPECIAL_ACTIVE_CREATE_SKILL_GEM: return "GEM_SPECIAL_ACTIVE_CREATE_SKILL_GEM";
    case EventID::ACTIVE_SKILL_GEM: return "ACTIVE_SKILL_GEM";
    case EventID::BABY_ACTIVE_SKILL: return "BABY_ACTIVE_SKILL";
    case EventID::BABY_ACTIVE_DMG_MAGIC: return "BABY_ACTIVE_DMG_MAGIC";
    case EventID::BABY_ACTIVE_HP_REGEN: return "BABY_ACTIVE_HP_REGEN";
    case EventID::BABY_ACTIVE_DMG_PHYSIC: return "BABY_ACTIVE_DMG_PHYSIC";
    case EventID::LOG_STAGE_PLAY: return "LOG_STAGE_PLAY";
    case EventID::LOG_STAGE_WIN: return "LOG_STAGE_WIN";
    case EventID::LOG_STAGE_LOSE: return "LOG_STAGE_LOSE";
    case EventID::CHANGE_TO_CAMPAIGN_SCREEN: return "CHANGE_TO_CAMPAIGN_SCREEN";
    case EventID::CHANGE_TAB_GEM_PREPARE_TEAM: return "CHANGE_TAB_GEM_PREPARE_TEAM";
    case EventID::REFRESH_BTN_BUY_ITEM_IN_SHOP: return "REFRESH_BTN_BUY_ITEM_IN_SHOP";
    case EventID::SHOW_DATA_REWARD_LOBBY: return "SHOW_DATA_REWARD_LOBBY";
    case EventID::UPGRADE_LEVEL_BABY: return "UPGRADE_LEVEL_BABY";
    case EventID::ACTIVE_CURSE_NEGATE_REGEN_HP: return "ACTIVE_CURSE_NEGATE_REGEN_HP";
  }
  // Reached only by a value that matches no case, such as an integer cast to EventID. It comes out
  // as its decimal number, so a value of -5 gives "-5". Without this return, such a value would
  // run off the end of the function, which is undefined behaviour.
  return std::to_string(static_cast<int32_t>(id));
}

// Being in the namespace of EventID, it is found by argument-dependent lookup from any namespace
// that includes the header. The name is inserted as one string, so a field width set on the stream
// pads the whole name.
std::ostream& operator<<(std::ostream& out, EventID id) { return out << EventName(id); }

}  // namespace Vexlar
