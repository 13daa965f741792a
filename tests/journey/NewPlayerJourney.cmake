# A new player's first sessions, headless, on a fresh save, led by the lessons wherever they lead:
# splash, loading, the welcome lesson on the home screen, the campaign, the first battle with the
# swipe lesson, its rewards; the companion unlocked, put in the team and its skill cast in the second
# battle; a talent and the companion raised with the gold won, and the third stage won by the greedy
# player without help; then the login gift, the shop's free gold, a daily quest, an advertisement
# chest, three more talents and the fourth stage, and the language switched to English in the
# settings. The player then quits as players do, Escape and the quit question's OK, and the game is
# started again on the same save, which must still hold all of it.
# Every step leaves a screenshot that must show a real screen, different from the step before.
# Called with -DVEXLAR=<exe> -DPNG_INFO=<tool> -DWORK=<folder> [-DKEEP=ON to keep the folder]; with
# -DSHOTS=OFF (a build without SDL, such as the sanitized one) the same journey runs without pictures.
include(${CMAKE_CURRENT_LIST_DIR}/../screens/ScreenChecks.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(save "${WORK}/save")
set(shots "${WORK}/shots")
file(MAKE_DIRECTORY "${shots}")
set(clock 2026-12-18T10:00:00)
if(NOT DEFINED SHOTS)
  set(SHOTS ON)
endif()

function(expect_equal what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}: found '${actual}', expected '${expected}'")
  endif()
endfunction()

# The first object of the dump's interface tree whose path matches `regex`, and its text.
function(ui_find json regex out_path out_text)
  string(JSON count LENGTH "${json}" ui)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON p GET "${json}" ui ${i} path)
    if(p MATCHES "${regex}")
      string(JSON text ERROR_VARIABLE none GET "${json}" ui ${i} text)
      if(none)
        set(text "")
      endif()
      set(${out_path} "${p}" PARENT_SCOPE)
      set(${out_text} "${text}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out_path} "" PARENT_SCOPE)
  set(${out_text} "" PARENT_SCOPE)
endfunction()

# The path of the object whose text is exactly `text` (empty when there is none).
function(ui_with_text json text out_path)
  string(JSON count LENGTH "${json}" ui)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON shown ERROR_VARIABLE none GET "${json}" ui ${i} text)
    if(NOT none AND shown STREQUAL "${text}")
      string(JSON p GET "${json}" ui ${i} path)
      set(${out_path} "${p}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out_path} "" PARENT_SCOPE)
endfunction()

# --- The settings' English button, found on a scratch save ----------------------------------------
# The settings popup is laid out by its own screen, so its language button is looked up rather than
# named here: the button whose caption (or a child's) reads "English", else the one named "en".
file(WRITE "${WORK}/probe.vxs" "
wait 7
tap LobbyCanvas/MainLobby/Settings
wait 0.5
dump ${WORK}/probe.json
")
run_ok("${VEXLAR}" --headless --tutorial off --seed 11 --clock ${clock} --save-dir "${WORK}/probe-save"
       --script "${WORK}/probe.vxs")
file(READ "${WORK}/probe.json" probe)
ui_with_text("${probe}" "English" english)
if(english MATCHES "/(Name|Label|Text)$")
  string(REGEX REPLACE "/[^/]+$" "" english "${english}")
endif()
if(NOT english MATCHES "^LobbyCanvas/PopupSettings/")
  ui_find("${probe}" "^LobbyCanvas/PopupSettings/.*/en$" english none)
endif()
if(english STREQUAL "")
  message(FATAL_ERROR "the settings popup shows no English button")
endif()
message(STATUS "the English button: ${english}")

# --- The first session --------------------------------------------------------------------------
set(tabs LobbyCanvas/MainLobby/TabBar)
set(campaign LobbyCanvas/CampaignPopup/ChapterDetail)
set(lesson TutorialCanvas/Lesson)
set(login LobbyCanvas/Popup2DailyRewards)
set(quest LobbyCanvas/PopupDailyQuest/Window/Quests/Quest0)
set(info LobbyCanvas/BabyBossInfoPopup/Window)
set(talent LobbyCanvas/TalentPopup/Viewport/Content/Talent0)
file(WRITE "${WORK}/journey.vxs" "
wait 1
screenshot ${shots}/01-splash.png
wait 2
screenshot ${shots}/02-loading.png
wait 6
# The welcome lesson; its cover lets only the Campaign tab through.
expect ${lesson}/Step0 active true
screenshot ${shots}/03-home.png
dump ${WORK}/home.json
tap ${lesson}/Step0/Message/Next
wait 0.5
tap ${tabs}/Campaign
wait 0.5
expect LobbyCanvas/CampaignPopup active true
screenshot ${shots}/04-campaign.png
tap ${campaign}/StagePath/Content/Stage1
wait 0.5
tap ${campaign}/StageDetail/Fight
wait 4
# The swipe lesson on its prepared boards, then the bot plays the battle out.
expect ${lesson}/Step0 active true
screenshot ${shots}/05-battle.png
swipe 4 1 down
wait 2
tap ${lesson}/Step1/Message/Next
wait 1
tapcell 4 2
wait 2
tap ${lesson}/Step3/Message/Next
wait 1
play 60
wait 4
expect BattleCanvas/PopupWin active true
screenshot ${shots}/06-result.png
tap BattleCanvas/PopupWin/Lobby
wait 3
# The companion lesson: the first stage's fragments unlock the first companion.
expect ${lesson}/Step0 active true
tap ${tabs}/Collection
wait 0.5
tap LobbyCanvas/CollectionPopup/Tabs/Companions
wait 0.5
tap LobbyCanvas/CollectionPopup/BabyBossPanel/Viewport/Content/Entry0
wait 0.5
tap ${info}/Unlock
wait 0.5
screenshot ${shots}/07-companion-unlock.png
tap ${info}/Back
wait 0.5
tap ${tabs}/Campaign
wait 0.5
tap ${campaign}/StageDetail/Fight
wait 1.5
# The equip lesson puts the new companion in the team.
expect LobbyCanvas/PrepareTeamUI active true
tap LobbyCanvas/PrepareTeamUI/Panel/BabyBossPanel/Slots/Slot0
wait 0.5
tap LobbyCanvas/ManagerTeamUI/Panel/BabyBossStore/Viewport/Content/Entry0
wait 0.5
screenshot ${shots}/08-team.png
tap LobbyCanvas/PrepareTeamUI/Panel/Battle
wait 4
# The second battle's lesson: a booster, the companion's skill, a clearing; then played out.
tap BattleCanvas/BoosterBar/Slot0
wait 1.5
tap BattleCanvas/CompanionBar/Slot0
wait 4
screenshot ${shots}/09-skill.png
swipe 3 1 down
wait 3
tap ${lesson}/Step3/Message/Next
wait 1
play 150
wait 4
expect BattleCanvas/PopupWin active true
screenshot ${shots}/10-result-stage2.png
tap BattleCanvas/PopupWin/Next
wait 3
# Before the third stage the player spends the first battles' gold: the health talent and the
# companion a level each, the companion from the team screen on the way into the fight. The
# collection opens no page for a companion in the team, so it is reached from the team's chooser,
# where holding an entry opens it (the first entry, at 112 284).
expect LobbyCanvas/CampaignPopup active true
screenshot ${shots}/11-campaign-stage3.png
tap ${tabs}/Talent
wait 0.5
tap ${talent}/Levelup
wait 1.2
expect ${talent}/Level text lv.2
screenshot ${shots}/12-talent.png
dump ${WORK}/talent.json
tap ${tabs}/Campaign
wait 0.5
tap ${campaign}/StageDetail/Fight
wait 1.5
tap LobbyCanvas/PrepareTeamUI/Panel/BabyBossPanel/Slots/Slot0
wait 0.5
press 112 284
wait 1.2
release 112 284
wait 0.5
expect LobbyCanvas/BabyBossInfoPopup active true
tap ${info}/Upgrade
wait 1.2
expect ${info}/Level text \"Level 2\"
screenshot ${shots}/13-companion.png
tap ${info}/Back
wait 0.5
tap LobbyCanvas/ManagerTeamUI/Panel/Back
wait 0.5
# The third stage, played out by the greedy player: the biggest clear each move, the companion's
# skill whenever it is ready, special gems fired as they come. The fight draws from the journey's
# seed again, so what the lobby drew before (a changed screen may draw more or less) leaves it as
# it is: won with 32 of 615 hit points left (about five seeds in six win it).
seed 11
tap LobbyCanvas/PrepareTeamUI/Panel/Battle
wait 4
play 60 greedy
wait 4
expect BattleCanvas/PopupWin active true
screenshot ${shots}/14-result-stage3.png
tap BattleCanvas/PopupWin/Lobby
wait 3
# More than one stage won: the home screen opens the day's login gift.
expect ${login} active true
screenshot ${shots}/15-login.png
tap ${login}/Window/Claim
wait 1.5
tap ${login}/PopupGainReward/Window/Close
wait 1
screenshot ${shots}/16-login-claimed.png
tap ${login}/Window/Close
wait 0.5
dump ${WORK}/login.json
tap ${tabs}/Shop
wait 0.5
tap LobbyCanvas/ShopPopup/FreeGold/Claim
wait 2
tap LobbyCanvas/ShopPopup/PopupGainReward/Window/Close
wait 1
screenshot ${shots}/17-shop.png
dump ${WORK}/shop.json
tap ${tabs}/Home
wait 0.5
tap LobbyCanvas/HomeScreen/DailyQuest
wait 0.5
# Three stages won today: the first quest is done.
expect ${quest}/Claim active true
tap ${quest}/Claim
wait 2
dump ${WORK}/quest.json
screenshot ${shots}/18-quests.png
tap LobbyCanvas/PopupDailyQuest/Window/Close
wait 0.5
# An advertisement chest: the stand-in video plays, its reward opens the chest.
tap LobbyCanvas/HomeScreen/ChestAds
wait 0.5
tap LobbyCanvas/PopupChestAds/Chests/Chest0/Open
wait 4
tap AdStandIn/Panel/Close
wait 3
expect LobbyCanvas/PopupChestAds/RewardChest active true
screenshot ${shots}/19-chest.png
dump ${WORK}/chest.json
tap LobbyCanvas/PopupChestAds/RewardChest/Close
wait 0.5
tap LobbyCanvas/PopupChestAds/Window/Close
wait 0.5
# The day's gold goes on talents (health, then both attacks), and the fourth stage is won the same
# way from the same seed, with 458 of 690 hit points left (six seeds in seven win it).
tap ${tabs}/Talent
wait 0.5
tap ${talent}/Levelup
wait 1.2
tap LobbyCanvas/TalentPopup/Viewport/Content/Talent5/Levelup
wait 1.2
tap LobbyCanvas/TalentPopup/Viewport/Content/Talent4/Levelup
wait 1.2
expect ${talent}/Level text lv.3
expect LobbyCanvas/TalentPopup/Viewport/Content/Talent5/Level text lv.2
expect LobbyCanvas/TalentPopup/Viewport/Content/Talent4/Level text lv.2
screenshot ${shots}/20-talents.png
tap ${tabs}/Campaign
wait 0.5
tap ${campaign}/StageDetail/Fight
wait 1.5
seed 11
tap LobbyCanvas/PrepareTeamUI/Panel/Battle
wait 4
play 80 greedy
wait 4
expect BattleCanvas/PopupWin active true
screenshot ${shots}/21-result-stage4.png
tap BattleCanvas/PopupWin/Lobby
wait 3
# The win opens the second chapter: the lobby says so over the campaign until a tap.
expect LobbyCanvas/MainLobby/UnlockChapter active true
screenshot ${shots}/22-chapter-unlocked.png
tap LobbyCanvas/MainLobby/UnlockChapter
wait 0.5
expect LobbyCanvas/MainLobby/UnlockChapter active false
tap ${tabs}/Home
wait 0.5
expect LobbyCanvas/HomeScreen active true
# ---- The language, by tapping the settings popup's English button (found by the probe above).
# ---- A rebuilt settings popup needs only these lines and the probe to change.
tap LobbyCanvas/MainLobby/Settings
wait 0.5
screenshot ${shots}/23-settings.png
dump ${WORK}/before-english.json
tap ${english}
wait 0.5
screenshot ${shots}/24-settings-english.png
tap LobbyCanvas/PopupSettings/Window/Close
wait 0.5
# ---- End of the language block.
screenshot ${shots}/25-home-english.png
dump ${WORK}/end.json
# The player's way out: Escape on the home screen asks first, and OK saves and closes the game.
key escape
wait 0.5
expect AlertCanvas/Alert active true
expect AlertCanvas/Alert/Box/Title text \"Quit the game?\"
screenshot ${shots}/26-quit.png
tap AlertCanvas/Alert/Box/OK
wait 1
# Never reached once OK has closed the game; a game still running fails the journey here.
expect LobbyCanvas/HomeScreen active false
")
if(NOT SHOTS)
  file(READ "${WORK}/journey.vxs" text)
  string(REGEX REPLACE "\nscreenshot [^\n]*" "" text "${text}")
  file(WRITE "${WORK}/journey.vxs" "${text}")
endif()
run_ok("${VEXLAR}" --headless --seed 11 --clock ${clock} --save-dir "${save}" --script "${WORK}/journey.vxs")

# Every step shows a real screen, and no step shows the same frame as the one before.
file(GLOB pictures "${shots}/*.png")
if(NOT SHOTS)
  set(pictures "")
endif()
list(SORT pictures)
set(previous "")
foreach(picture IN LISTS pictures)
  check_png("${picture}" 540 960 16)
  if(previous)
    check_same("${previous}" "${picture}" FALSE)
  endif()
  set(previous "${picture}")
endforeach()
list(LENGTH pictures taken)
if(SHOTS AND taken LESS 26)
  message(FATAL_ERROR "the journey left ${taken} screenshots; some step took none")
endif()

file(READ "${WORK}/home.json" dump)
string(JSON screen GET "${dump}" screens 0)
expect_equal("the first screen" "${screen}" "home")
string(JSON lesson GET "${dump}" tutorial current)
expect_equal("the first lesson" "${lesson}" "WELCOME")

# What the first session leaves; the quests claimed are read from the saved quests.
file(READ "${WORK}/end.json" dump)
string(JSON language GET "${dump}" language current)
expect_equal("the language after the switch" "${language}" "en")
ui_find("${dump}" "^${tabs}/Home/Label$" none homeCaption)
file(READ "${WORK}/before-english.json" before)
ui_find("${before}" "^${tabs}/Home/Label$" none homeBefore)
if(homeCaption STREQUAL homeBefore OR NOT homeCaption STREQUAL "Home")
  message(FATAL_ERROR "the Home tab read '${homeBefore}' before the switch and '${homeCaption}' after it")
endif()
string(JSON done GET "${dump}" tutorial completed)
foreach(need WELCOME GUIDE_SWIPE UNLOCK_BB EQUIP_BB USE_BB_SKILL)
  if(NOT done MATCHES "${need}")
    message(FATAL_ERROR "after the journey the lessons done are ${done}; ${need} is missing")
  endif()
endforeach()
string(JSON gold GET "${dump}" profile currency GOLD)
string(JSON companions GET "${dump}" profile companions)
string(JSON stars GET "${dump}" prefs playercampaignsave)
string(JSON talents GET "${dump}" prefs playertalentlevel)
string(JSON quests GET "${dump}" prefs daily_quest)
string(JSON loginDays GET "${dump}" prefs daily_reward)
foreach(stage stage_1_1 stage_1_2 stage_1_3 stage_1_4)
  string(JSON n ERROR_VARIABLE missing GET "${stars}" ${stage})
  if(missing OR n LESS 1)
    message(FATAL_ERROR "${stage} has no star after its win: ${stars}")
  endif()
endforeach()
string(JSON hpTalent GET "${talents}" HP_MAX)
expect_equal("the raised talent's level" "${hpTalent}" 3)
if(NOT companions MATCHES "\"level\" *: *2")
  message(FATAL_ERROR "the raised companion: ${companions}")
endif()
if(NOT loginDays MATCHES "true")
  message(FATAL_ERROR "no login day is saved as claimed: ${loginDays}")
endif()
if(NOT quests MATCHES "\"isClaim\":true")
  message(FATAL_ERROR "no daily quest is saved as claimed: ${quests}")
endif()
file(READ "${WORK}/shop.json" shop)
file(READ "${WORK}/login.json" afterLogin)
string(JSON goldBeforeShop GET "${afterLogin}" profile currency GOLD)
string(JSON goldAfterShop GET "${shop}" profile currency GOLD)
if(NOT goldAfterShop GREATER goldBeforeShop)
  message(FATAL_ERROR "the shop's free gold paid nothing: ${goldBeforeShop} -> ${goldAfterShop}")
endif()

# --- The next start, on the same save --------------------------------------------------------------
file(WRITE "${WORK}/again.vxs" "
wait 8
expect LobbyCanvas/HomeScreen active true
# The day's gift is claimed: it does not open again.
expect ${login} active false
expect ${tabs}/Home/Label text Home
dump ${WORK}/again.json
")
run_ok("${VEXLAR}" --headless --seed 12 --clock 2026-12-18T11:00:00 --save-dir "${save}" --script "${WORK}/again.vxs")
file(READ "${WORK}/again.json" again)
string(JSON v GET "${again}" language current)
expect_equal("the language after a restart" "${v}" "en")
string(JSON v GET "${again}" profile currency GOLD)
expect_equal("the gold after a restart" "${v}" "${gold}")
string(JSON v GET "${again}" profile companions)
expect_equal("the companions after a restart" "${v}" "${companions}")
foreach(key playercampaignsave playertalentlevel daily_quest daily_reward player_chest_ads)
  string(JSON v GET "${again}" prefs ${key})
  string(JSON was GET "${dump}" prefs ${key})
  expect_equal("the saved ${key} after a restart" "${v}" "${was}")
endforeach()

# The store itself, read without starting the game.
execute_process(COMMAND "${VEXLAR}" --dump-prefs --save-dir "${save}" RESULT_VARIABLE rc OUTPUT_VARIABLE prefs
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--dump-prefs exited ${rc}: ${err}")
endif()
string(JSON v GET "${prefs}" language)
expect_equal("the stored language" "${v}" "en")
string(JSON v GET "${prefs}" playertalentlevel HP_MAX)
expect_equal("the stored talent level" "${v}" 3)
string(JSON v GET "${prefs}" playerbabybossacquire 0 level)
expect_equal("the stored companion level" "${v}" 2)
string(JSON v GET "${prefs}" daily_quest 0 isClaim)
expect_equal("the first stored quest's claim" "${v}" ON)

if(NOT KEEP)
  file(REMOVE_RECURSE "${WORK}")
endif()
