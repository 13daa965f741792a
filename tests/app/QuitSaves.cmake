# Quitting keeps the progress, run by the real executable: Escape on the home screen and the
# alert's OK quit with the profile saved (headless through `key`, windowed through SDL's key events,
# where a held key's repeat is not a second press), and closing the window saves too. Each change is
# made before the lobby's first tick, so only the quit can have stored it; each script ends with an
# expectation that fails, reached only if the game did not stop.
# Called with -DVEXLAR=<exe> -DWORK=<folder> -DWINDOW=ON|OFF (whether the build has the window).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_quitting name)
  execute_process(COMMAND "${VEXLAR}" ${ARGN} --scene LobbyNew --tutorial off --save-dir "${WORK}/save"
                          --script "${WORK}/${name}.vxs"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: exited ${rc} (the game should have quit before the script's end)\n${out}${err}")
  endif()
endfunction()

function(expect_stored_gold name expected)
  execute_process(COMMAND "${VEXLAR}" --dump-prefs --save-dir "${WORK}/save"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE prefs ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--dump-prefs exited ${rc}: ${err}")
  endif()
  string(JSON gold GET "${prefs}" playercurrencydata GOLD)
  if(NOT gold EQUAL expected)
    message(FATAL_ERROR "${name}: the next launch finds ${gold} gold, expected ${expected}")
  endif()
endfunction()

set(went_on "wait 1\nexpect LobbyCanvas/HomeScreen active false\n")

# A first play: 1000 gold. Each cheat adds 20000.
file(WRITE "${WORK}/first.vxs" "wait 0.5\n")
run_quitting(first --headless)
expect_stored_gold(first 1000)

file(WRITE "${WORK}/escape.vxs" "wait 0.5
cheat gold
tap LobbyCanvas/MainLobby/Settings
wait 0.1
key escape
wait 0.05
expect LobbyCanvas/PopupSettings active false
expect AlertCanvas/Alert active false
key escape
wait 0.05
expect AlertCanvas/Alert active true
tap AlertCanvas/Alert/Box/OK
${went_on}")
run_quitting(escape --headless)
expect_stored_gold(escape 21000)

if(NOT WINDOW)
  file(REMOVE_RECURSE "${WORK}")
  return()
endif()

file(WRITE "${WORK}/window-key.vxs" "wait 0.5
cheat gold
window-key escape
window-key escape repeat
wait 0.05
dump ${WORK}/window-key.json
expect AlertCanvas/Alert active true
tap AlertCanvas/Alert/Box/OK
${went_on}")
run_quitting(window-key)
file(READ "${WORK}/window-key.json" dump)
string(JSON presses GET "${dump}" window keyPresses)
if(NOT presses EQUAL 1)
  message(FATAL_ERROR "window-key: ${presses} key presses for one press and its repeat, expected 1")
endif()
expect_stored_gold(window-key 41000)

file(WRITE "${WORK}/window-close.vxs" "wait 0.5
cheat gold
window-close
${went_on}")
run_quitting(window-close)
expect_stored_gold(window-close 61000)
file(REMOVE_RECURSE "${WORK}")
