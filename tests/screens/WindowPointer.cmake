# The game window under SDL's dummy video driver: mouse and touch events in window pixels reach the
# engine as canvas points at two window sizes (one letterboxed), a touch counts once although SDL
# also sends it as a mouse event, and a windowed screenshot is the canvas area at the window's size.
# Called with -DVEXLAR=<exe> -DPNG_INFO=<tool> -DWORK=<folder>.
include(${CMAKE_CURRENT_LIST_DIR}/ScreenChecks.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/pointer.vxs" "wait 0.05
window-size 1080 1920
wait 0.05
window-pointer mouse-down 540 960
wait 0.05
window-pointer mouse-up 540 960
wait 0.05
dump ${WORK}/tall.json
window-size 800 600
wait 0.05
window-pointer touch-down 401 300
window-pointer touch-move 431.25 300
wait 0.05
window-pointer touch-up 431.25 300
wait 0.05
dump ${WORK}/wide.json
screenshot ${WORK}/wide.png
")
run_ok("${VEXLAR}" --save-dir "${WORK}/save" --script "${WORK}/pointer.vxs")

# Values as the dump writes them (floats with a decimal point).
function(expect_window dump key expected)
  file(READ "${WORK}/${dump}.json" json)
  string(JSON value GET "${json}" window ${key})
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "${dump}: window ${key} is ${value}, expected ${expected}")
  endif()
endfunction()
# A touch point goes through SDL's 0..1 finger coordinates, so compare whole pixels.
function(expect_window_pixel dump key expected)
  file(READ "${WORK}/${dump}.json" json)
  string(JSON value GET "${json}" window ${key})
  string(REGEX REPLACE "\\..*$" "" whole "${value}")
  if(NOT whole EQUAL expected)
    message(FATAL_ERROR "${dump}: window ${key} is ${value}, expected ${expected}.x")
  endif()
endfunction()
expect_window(tall "size;0" 1080)
expect_window(tall "lastPress;0" 270.0)
expect_window(tall "lastPress;1" 480.0)
expect_window(tall "pointerEvents;press" 1)
expect_window(tall "pointerEvents;release" 1)
# 800x600: the canvas is 338x600 at x 231, 0.625 window pixels per canvas pixel, so window x 401
# is canvas x 272.
expect_window(wide "viewport;0" 231.0)
expect_window(wide "viewport;2" 338.0)
expect_window_pixel(wide "lastPress;0" 272)
expect_window(wide "lastPress;1" 480.0)
expect_window(wide "pointerEvents;press" 2)
expect_window(wide "pointerEvents;move" 1)
expect_window(wide "pointerEvents;release" 2)
check_png("${WORK}/wide.png" 338 600 16)
file(REMOVE_RECURSE "${WORK}")
