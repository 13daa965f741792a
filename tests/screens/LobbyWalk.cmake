# The new player's first walk, headless, led by the lessons: splash, loading bar, lobby with the
# welcome lesson (whose cover lets only its target through); the campaign tab, stage 1, fight
# straight into the battle; the swipe lesson on its prepared boards; a won battle back to the lobby,
# which shows the stars, the gold, the next stage and the companion lesson; the companion unlocked
# from the first stage's fragments, put in the team, and its skill cast in the second battle's lesson. Each step leaves a screenshot that must show a real
# screen. Called with -DVEXLAR=<exe> -DPNG_INFO=<tool> -DWORK=<folder>.
include(${CMAKE_CURRENT_LIST_DIR}/ScreenChecks.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(shots splash loading lobby campaign battle special result back unlock prepare skill)
file(WRITE "${WORK}/walk.vxs" "
wait 1
screenshot ${WORK}/splash.png
wait 2
screenshot ${WORK}/loading.png
wait 6
expect LobbyCanvas/HomeScreen active true
expect TutorialCanvas/Lesson/Step0 active true
screenshot ${WORK}/lobby.png
dump ${WORK}/lobby.json
expect LobbyCanvas/MainLobby/Header/Gold/Amount text 1K
expect LobbyCanvas/MainLobby/Header/Energy/Amount text 30
tap TutorialCanvas/Lesson/Step0/Message/Next
wait 0.5
# The lesson's cover lets only the Campaign tab through.
tap LobbyCanvas/MainLobby/TabBar/Shop
wait 0.5
expect LobbyCanvas/ShopPopup active false
tap LobbyCanvas/MainLobby/TabBar/Campaign
wait 0.5
expect LobbyCanvas/CampaignPopup active true
screenshot ${WORK}/campaign.png
tap LobbyCanvas/CampaignPopup/ChapterDetail/StagePath/Content/Stage1
wait 0.5
tap LobbyCanvas/CampaignPopup/ChapterDetail/StageDetail/Fight
# The first fight goes straight to the battle, with the swipe lesson on its prepared boards.
wait 4
expect TutorialCanvas/Lesson/Step0 active true
screenshot ${WORK}/battle.png
swipe 4 1 down
wait 2
tap TutorialCanvas/Lesson/Step1/Message/Next
wait 1
screenshot ${WORK}/special.png
tapcell 4 2
wait 2
tap TutorialCanvas/Lesson/Step3/Message/Next
wait 1
play 60
wait 4
screenshot ${WORK}/result.png
tap BattleCanvas/PopupWin/Lobby
wait 0.4
# Within the lobby's first second, before the companion lesson covers the screen.
tap LobbyCanvas/MainLobby/TabBar/Campaign
wait 0.2
expect LobbyCanvas/CampaignPopup/ChapterDetail/StagePath/Content/Stage1/Stars/Star0 active true
expect LobbyCanvas/CampaignPopup/ChapterDetail/StagePath/Content/Stage2/Selected active true
expect LobbyCanvas/MainLobby/Header/Gold/Amount text 1.35K
expect LobbyCanvas/MainLobby/Header/Energy/Amount text 30
wait 2.5
expect TutorialCanvas/Lesson/Step0 active true
screenshot ${WORK}/back.png
dump ${WORK}/back.json
# The companion lesson: the first stage's fragments unlock the first companion.
tap LobbyCanvas/MainLobby/TabBar/Collection
wait 0.5
tap LobbyCanvas/CollectionPopup/Tabs/Companions
wait 0.5
tap LobbyCanvas/CollectionPopup/BabyBossPanel/Viewport/Content/Entry0
wait 0.5
tap LobbyCanvas/BabyBossInfoPopup/Window/Unlock
wait 0.5
screenshot ${WORK}/unlock.png
tap LobbyCanvas/BabyBossInfoPopup/Window/Back
wait 0.5
tap LobbyCanvas/MainLobby/TabBar/Campaign
wait 0.5
tap LobbyCanvas/CampaignPopup/ChapterDetail/StageDetail/Fight
wait 1.5
# The team: the equip lesson puts the new companion in its slot.
expect LobbyCanvas/PrepareTeamUI active true
tap LobbyCanvas/PrepareTeamUI/Panel/BabyBossPanel/Slots/Slot0
wait 0.5
tap LobbyCanvas/ManagerTeamUI/Panel/BabyBossStore/Viewport/Content/Entry0
wait 0.5
screenshot ${WORK}/prepare.png
tap LobbyCanvas/PrepareTeamUI/Panel/Battle
wait 4
# The second battle: a booster, the companion's skill, a clearing.
tap BattleCanvas/BoosterBar/Slot0
wait 1.5
tap BattleCanvas/CompanionBar/Slot0
wait 4
screenshot ${WORK}/skill.png
swipe 3 1 down
wait 3
tap TutorialCanvas/Lesson/Step3/Message/Next
wait 1
dump ${WORK}/skill.json
")
run_ok("${VEXLAR}" --headless --seed 11 --save-dir "${WORK}/save" --script "${WORK}/walk.vxs")
foreach(shot IN LISTS shots)
  check_png("${WORK}/${shot}.png" 540 960 16)
endforeach()
check_same("${WORK}/lobby.png" "${WORK}/campaign.png" FALSE)
check_same("${WORK}/campaign.png" "${WORK}/battle.png" FALSE)

file(READ "${WORK}/lobby.json" lobby)
string(JSON screen GET "${lobby}" screens 0)
if(NOT screen STREQUAL "home")
  message(FATAL_ERROR "the lobby opened on ${screen}, expected home")
endif()
# Back in the lobby after the first win, the companion lesson has begun.
file(READ "${WORK}/back.json" back)
string(JSON lesson GET "${back}" tutorial current)
string(JSON done GET "${back}" tutorial completed)
if(NOT lesson STREQUAL "UNLOCK_BB" OR NOT done MATCHES "WELCOME" OR NOT done MATCHES "GUIDE_SWIPE")
  message(FATAL_ERROR "after the first win the tutorial is ${lesson} with ${done} done; expected UNLOCK_BB after WELCOME and GUIDE_SWIPE")
endif()
file(READ "${WORK}/skill.json" skill)
string(JSON lesson GET "${skill}" tutorial current)
string(JSON done GET "${skill}" tutorial completed)
foreach(need UNLOCK_BB EQUIP_BB USE_BB_SKILL)
  if(NOT done MATCHES "${need}")
    message(FATAL_ERROR "after the second battle's lesson ${done} are done; ${need} is missing")
  endif()
endforeach()
if(NOT lesson STREQUAL "NONE")
  message(FATAL_ERROR "after the second battle's lesson ${lesson} still runs")
endif()
file(REMOVE_RECURSE "${WORK}")
