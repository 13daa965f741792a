# Runs the real executable for a few frames with an audio driver that cannot open: it must carry
# on silently, exit 0, and say so in exactly one line, without ALSA's own complaints.
# Called by CTest with -DVEXLAR=<exe> -DWORK=<folder>. The window opens on SDL's dummy video
# driver, so no display is needed.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(drivers bogus)
# ALSA fails the same way only on a machine without a sound card.
file(GLOB cards /dev/snd/pcm*)
if(NOT cards)
  list(APPEND drivers alsa)
endif()

foreach(driver IN LISTS drivers)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=${driver}
                          "${VEXLAR}" --save-dir "${WORK}/save" --frames 10
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "SDL_AUDIODRIVER=${driver}: exit ${rc}; stderr:\n${err}")
  endif()
  # Counted by length: the line holds a semicolon, which CMake lists would split on.
  set(line "vexlar: no sound device; playing silent\n")
  string(REPLACE "${line}" "" rest "${err}")
  string(LENGTH "${err}" all)
  string(LENGTH "${rest}" left)
  string(LENGTH "${line}" one)
  math(EXPR count "(${all} - ${left}) / ${one}")
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "SDL_AUDIODRIVER=${driver}: the no-sound line appeared ${count} times; stderr:\n${err}")
  endif()
  if(err MATCHES "ALSA lib")
    message(FATAL_ERROR "SDL_AUDIODRIVER=${driver}: the driver's own errors reached stderr:\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
