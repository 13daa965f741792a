# The new player's first walk through the lobby, headless: splash, loading bar, lobby; the campaign
# tab, chapter 1, stage 1, fight, team preparation, battle; a won battle back to the lobby, which
# shows the stars, the gold and the next stage. Each step leaves a screenshot that must show a real
# screen. Called with -DVEXLAR=<exe> -DPNG_INFO=<tool> -DWORK=<folder>.
include(${CMAKE_CURRENT_LIST_DIR}/ScreenChecks.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(shots splash loading lobby campaign prepare battle result back)
file(WRITE "${WORK}/walk.vxs" "
wait 1
screenshot ${WORK}/splash.png
wait 2
screenshot ${WORK}/loading.png
wait 5
expect LobbyCanvas/HomeScreen active true
screenshot ${WORK}/lobby.png
dump ${WORK}/lobby.json
expect LobbyCanvas/MainLobby/Header/Gold/Amount text 1K
expect LobbyCanvas/MainLobby/Header/Energy/Amount text 30
tap LobbyCanvas/MainLobby/TabBar/Campaign
wait 0.5
expect LobbyCanvas/CampaignPopup active true
screenshot ${WORK}/campaign.png
tap LobbyCanvas/CampaignPopup/ChapterDetail/StagePath/Content/Stage1
tap LobbyCanvas/CampaignPopup/ChapterDetail/StageDetail/Fight
wait 0.5
expect LobbyCanvas/PrepareTeamUI active true
screenshot ${WORK}/prepare.png
dump ${WORK}/prepare.json
tap LobbyCanvas/PrepareTeamUI/Panel/Battle
wait 2
screenshot ${WORK}/battle.png
play 60
wait 4
screenshot ${WORK}/result.png
tap BattleCanvas/PopupWin/Lobby
wait 2
tap LobbyCanvas/MainLobby/TabBar/Campaign
wait 0.5
expect LobbyCanvas/CampaignPopup/ChapterDetail/StagePath/Content/Stage1/Stars/Star0 active true
expect LobbyCanvas/CampaignPopup/ChapterDetail/StagePath/Content/Stage2/Selected active true
expect LobbyCanvas/MainLobby/Header/Gold/Amount text 1.35K
expect LobbyCanvas/MainLobby/Header/Energy/Amount text 25
screenshot ${WORK}/back.png
dump ${WORK}/back.json
")
run_ok("${VEXLAR}" --headless --seed 11 --save-dir "${WORK}/save" --script "${WORK}/walk.vxs")
foreach(shot IN LISTS shots)
  check_png("${WORK}/${shot}.png" 540 960 16)
endforeach()
check_same("${WORK}/lobby.png" "${WORK}/campaign.png" FALSE)
check_same("${WORK}/campaign.png" "${WORK}/prepare.png" FALSE)

file(READ "${WORK}/lobby.json" lobby)
string(JSON screen GET "${lobby}" screens 0)
if(NOT screen STREQUAL "home")
  message(FATAL_ERROR "the lobby opened on ${screen}, expected home")
endif()
file(READ "${WORK}/prepare.json" prepare)
string(JSON popup GET "${prepare}" popups 0)
if(NOT popup STREQUAL "prepareteam")
  message(FATAL_ERROR "the fight button opened ${popup}, expected prepareteam")
endif()
file(REMOVE_RECURSE "${WORK}")
