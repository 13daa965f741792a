# The boss cheat from a script: `cheat boss1hp`, then a battle entered from the lobby. The dump of the
# battle shows the boss starting with 1 hit point; a second run without the cheat shows it whole.
# Called with -DVEXLAR=<exe> -DWORK=<folder>.
include(${CMAKE_CURRENT_LIST_DIR}/ScreenChecks.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

foreach(mode cheat plain)
  if(mode STREQUAL "cheat")
    set(first "cheat boss1hp")
  else()
    set(first "# no cheat")
  endif()
  file(WRITE "${WORK}/${mode}.vxs" "
${first}
wait 1
tap LobbyCanvas/MainLobby/TabBar/Campaign
wait 0.5
tap LobbyCanvas/CampaignPopup/ChapterDetail/StageDetail/Fight
wait 0.5
tap LobbyCanvas/PrepareTeamUI/Panel/Battle
wait 3
dump ${WORK}/${mode}.json
")
  run_ok("${VEXLAR}" --headless --tutorial off --seed 3 --scene LobbyNew --save-dir "${WORK}/save-${mode}"
         --script "${WORK}/${mode}.vxs")
  file(READ "${WORK}/${mode}.json" dump)
  string(JSON scene GET "${dump}" scene)
  string(JSON hp GET "${dump}" battle enemy currentHp)
  string(JSON maxHp GET "${dump}" battle enemy maxHp)
  string(JSON switched GET "${dump}" cheats bossOneHp)
  if(NOT scene STREQUAL "InGameMirel")
    message(FATAL_ERROR "${mode}: the script ended in ${scene}, not in the battle")
  endif()
  if(mode STREQUAL "cheat")
    if(NOT hp EQUAL 1 OR NOT switched)
      message(FATAL_ERROR "with the cheat the boss starts with ${hp} of ${maxHp} hit points (switch ${switched}); expected 1")
    endif()
  elseif(NOT hp EQUAL maxHp OR hp EQUAL 1 OR switched)
    message(FATAL_ERROR "without the cheat the boss starts with ${hp} of ${maxHp} hit points; expected all of them")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
