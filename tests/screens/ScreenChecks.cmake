# Shared checks of the screenshot tests.

# Runs a command; fails the test with its output unless it exits 0.
function(run_ok)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nexited ${rc}\n${out}${err}")
  endif()
endfunction()

# The PNG has the given size and more than `min_colours` distinct colours (a blank or flat frame
# would have one or a handful).
function(check_png file width height min_colours)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "no screenshot at ${file}")
  endif()
  execute_process(COMMAND "${PNG_INFO}" "${file}" RESULT_VARIABLE rc OUTPUT_VARIABLE info ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "png-info ${file}: ${err}")
  endif()
  string(STRIP "${info}" info)
  string(REPLACE " " ";" info "${info}")
  list(GET info 0 w)
  list(GET info 1 h)
  list(GET info 2 colours)
  if(NOT w EQUAL width OR NOT h EQUAL height)
    message(FATAL_ERROR "${file} is ${w}x${h}, expected ${width}x${height}")
  endif()
  if(NOT colours GREATER min_colours)
    message(FATAL_ERROR "${file} has ${colours} colours, expected more than ${min_colours}")
  endif()
endfunction()

# Two files have the same bytes (`same` TRUE) or not.
function(check_same a b same)
  file(SHA256 "${a}" ha)
  file(SHA256 "${b}" hb)
  if(same AND NOT ha STREQUAL hb)
    message(FATAL_ERROR "${a} and ${b} differ; drawing must give the same bytes on every run")
  elseif(NOT same AND ha STREQUAL hb)
    message(FATAL_ERROR "${a} and ${b} are identical, but they show different frames")
  endif()
endfunction()
