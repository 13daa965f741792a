# Runs vexlar-sim as a developer would: wrong arguments, the stage list, seeded runs, the save.
# Called by CTest with -DSIM=<exe> -DWORK=<folder>.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_sim out_rc out_stdout out_stderr)
  execute_process(COMMAND "${SIM}" ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE so ERROR_VARIABLE se)
  set(${out_rc} "${rc}" PARENT_SCOPE)
  set(${out_stdout} "${so}" PARENT_SCOPE)
  set(${out_stderr} "${se}" PARENT_SCOPE)
endfunction()

# Each wrong command line: exit 2 and one line on stderr saying what is wrong.
# A case is the arguments, separated by commas, then "|" and what the message must mention.
set(wrong_cases
  "--stage,stage_1_1,--bot,smart|smart"
  "--stage,stage_1_1,--battles,0|'0'"
  "--stage,stage_1_1,--seed,x|--seed"
  "--stage|needs a value"
  "--battles,3|--stage"
  "--stage,stage_1_1,--frobnicate|--frobnicate"
  "--stage,no_such_stage|'no_such_stage'"
  "--stage,no_such_stage|known stages: stage_1_1 "
  "--stage,stage_1_1,--profile,veteran|'veteran'"
  "--all-stages,--stage,stage_1_1|--all-stages")
foreach(case IN LISTS wrong_cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} words)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${case}" ${after} -1 mentions)
  string(REPLACE "," ";" parts "${words}")
  run_sim(rc so se ${parts})
  string(REGEX MATCHALL "\n" newlines "${se}")
  list(LENGTH newlines lines)
  string(FIND "${se}" "${mentions}" at)
  if(NOT rc EQUAL 2 OR NOT lines EQUAL 1 OR at EQUAL -1)
    message(FATAL_ERROR "'${words}': exit ${rc}, stderr '${se}' (wanted exit 2, one line mentioning '${mentions}')")
  endif()
endforeach()

# The stage list starts with the campaign's first stage.
run_sim(rc stages se --list-stages)
string(REGEX MATCH "^[^\n]*" first "${stages}")
if(NOT rc EQUAL 0 OR NOT first STREQUAL "stage_1_1")
  message(FATAL_ERROR "--list-stages: exit ${rc}, first line '${first}', stderr '${se}'")
endif()

# The progressed profile of every stage, one line each, in the order of the stage list; the first
# stage is reached with nothing won.
run_sim(rc shown se --all-stages --show-profile)
string(STRIP "${shown}" shown)
string(REPLACE "\n" ";" shown_lines "${shown}")
string(STRIP "${stages}" stage_list)
string(REPLACE "\n" ";" stage_list "${stage_list}")
list(LENGTH shown_lines shown_count)
list(LENGTH stage_list stage_count)
list(GET shown_lines 0 first_shown)
string(JSON first_won GET "${first_shown}" stagesWon)
if(NOT rc EQUAL 0 OR NOT shown_count EQUAL stage_count OR NOT first_won EQUAL 0)
  message(FATAL_ERROR "--all-stages --show-profile: exit ${rc}, ${shown_count} lines for ${stage_count} stages:\n${shown}\n${se}")
endif()

# The same seed plays the same battles, with either bot.
foreach(bot greedy random)
  run_sim(rc one se --stage ${first} --battles 2 --seed 5 --bot ${bot} --json)
  run_sim(rc2 two se2 --stage ${first} --battles 2 --seed 5 --bot ${bot} --json)
  if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT one STREQUAL two)
    message(FATAL_ERROR "two runs with seed 5 (${bot}) differ or fail (${rc}, ${rc2}):\n${one}\n---\n${two}\n${se}${se2}")
  endif()
endforeach()

# Three battles, then a summary whose wins are the battles won; battle i plays seed 1 + i.
run_sim(rc out se --stage ${first} --battles 3 --seed 1 --bot greedy --json)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "greedy run: exit ${rc}, stderr '${se}'")
endif()
string(STRIP "${out}" out)
string(REPLACE "\n" ";" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "expected 3 battle lines and a summary, got ${count} lines:\n${out}")
endif()
set(won 0)
foreach(i RANGE 2)
  list(GET lines ${i} line)
  string(JSON seed GET "${line}" seed)
  string(JSON outcome GET "${line}" outcome)
  string(JSON stage GET "${line}" stage)
  math(EXPR want "1 + ${i}")
  if(NOT seed EQUAL want OR NOT stage STREQUAL first OR NOT outcome MATCHES "^(Win|Lose)$")
    message(FATAL_ERROR "battle line ${i}: ${line}")
  endif()
  foreach(member stars movesUsed playerHpLeft enemyHpLeft companionCasts boostersUsed)
    string(JSON value GET "${line}" ${member})
    if(NOT value MATCHES "^[0-9]+$")
      message(FATAL_ERROR "battle line ${i}: ${member} is '${value}': ${line}")
    endif()
  endforeach()
  if(outcome STREQUAL "Win")
    math(EXPR won "${won} + 1")
    string(JSON bossLeft GET "${line}" enemyHpLeft)
    if(NOT bossLeft EQUAL 0)
      message(FATAL_ERROR "a won battle left the boss ${bossLeft} hit points: ${line}")
    endif()
  endif()
endforeach()
list(GET lines 3 summary)
string(JSON battles GET "${summary}" battles)
string(JSON wins GET "${summary}" wins)
if(NOT battles EQUAL 3 OR NOT wins EQUAL won)
  message(FATAL_ERROR "summary ${summary} for ${won} won battles")
endif()

# With a save folder the result is handed off and the profile saved there.
run_sim(rc out se --stage ${first} --battles 1 --seed 1 --save-dir "${WORK}/save" --json)
if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK}/save/prefs.sqlite")
  message(FATAL_ERROR "--save-dir: exit ${rc}, stderr '${se}', prefs.sqlite missing or run failed")
endif()
file(REMOVE_RECURSE "${WORK}")
