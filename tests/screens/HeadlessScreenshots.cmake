# The headless executable's `screenshot`: a 540x960 PNG of the current frame that is not blank, the
# same bytes on a second run, redrawn after the scene changes, and a clear error when it cannot be
# written. Called with -DVEXLAR=<exe> -DPNG_INFO=<tool> -DWORK=<folder>.
include(${CMAKE_CURRENT_LIST_DIR}/ScreenChecks.cmake)
file(REMOVE_RECURSE "${WORK}")
foreach(run a b)
  file(MAKE_DIRECTORY "${WORK}/${run}")
  file(WRITE "${WORK}/${run}/shots.vxs"
       "wait 1\nscreenshot ${WORK}/${run}/splash.png\nscene LobbyNew\nwait 0.5\nscreenshot ${WORK}/${run}/lobby.png\n")
  run_ok("${VEXLAR}" --headless --save-dir "${WORK}/${run}/save" --script "${WORK}/${run}/shots.vxs")
endforeach()
foreach(shot splash lobby)
  check_png("${WORK}/a/${shot}.png" 540 960 16)
  check_same("${WORK}/a/${shot}.png" "${WORK}/b/${shot}.png" TRUE)
endforeach()
check_same("${WORK}/a/splash.png" "${WORK}/a/lobby.png" FALSE)

file(WRITE "${WORK}/bad.vxs" "wait 0.1\nscreenshot ${WORK}/no/such/folder/x.png\n")
execute_process(COMMAND "${VEXLAR}" --headless --save-dir "${WORK}/a/save" --script "${WORK}/bad.vxs"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "cannot write")
  message(FATAL_ERROR "a screenshot into a missing folder: exit ${rc}, stderr '${err}'")
endif()
file(REMOVE_RECURSE "${WORK}")
