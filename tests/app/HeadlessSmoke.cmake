# Runs the real executable headless on two small scripts: one dumps after half a second, one has a
# misspelt command. Called by CTest with -DVEXLAR=<exe> -DWORK=<folder>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/ok.vxs" "wait 0.5\ndump ${WORK}/out.json\n")
file(WRITE "${WORK}/bad.vxs" "wait 0.1\nteleport home\n")

execute_process(COMMAND "${VEXLAR}" --headless --save-dir "${WORK}/save" --script "${WORK}/ok.vxs"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scripted run exited ${rc}: ${err}")
endif()
file(READ "${WORK}/out.json" dump)
string(JSON seconds GET "${dump}" time)
string(JSON frame GET "${dump}" frame)
if(seconds LESS 0.4833 OR seconds GREATER 0.5167 OR NOT frame EQUAL 30)
  message(FATAL_ERROR "dump time ${seconds} at frame ${frame}, expected 0.5 at frame 30")
endif()

execute_process(COMMAND "${VEXLAR}" --headless --save-dir "${WORK}/save" --script "${WORK}/bad.vxs"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "^line 2: unknown command \"teleport\"")
  message(FATAL_ERROR "misspelt command: exit ${rc}, stderr '${err}'")
endif()
file(REMOVE_RECURSE "${WORK}")
