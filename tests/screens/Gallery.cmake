# The gallery: its tabs switch pages, a gem follows a press-drag, and each page matches its golden
# screenshot within a small tolerance (text edges may move with another FreeType).
# Called with -DVEXLAR -DIMAGE_DIFF -DPNG_INFO -DGOLDENS -DWORK. On a mismatch the actual picture
# and a difference picture stay in WORK; bless a picture after looking at it:
#   build/bin/image-diff --bless tests/screens/goldens/gallery-art.png build/tests/screens/gallery/gallery-art.png
include(${CMAKE_CURRENT_LIST_DIR}/ScreenChecks.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Behaviour, read from the object tree.
file(WRITE "${WORK}/tabs.vxs" "wait 0.2
expect Gallery/ArtPage active true
expect Gallery/WidgetsPage active false
tap Gallery/Tabs/Widgets
expect Gallery/WidgetsPage active true
expect Gallery/ArtPage active false
expect World active false
tap Gallery/Tabs/Motion
expect World active true
tap Gallery/Tabs/Art
press 43 163
move 93 213
move 143 263
release 143 263
dump ${WORK}/drag.json
")
run_ok("${VEXLAR}" --headless --scene Gallery --save-dir "${WORK}/save" --script "${WORK}/tabs.vxs")
file(READ "${WORK}/drag.json" dump)
string(JSON count LENGTH "${dump}" ui)
math(EXPR last "${count} - 1")
set(gem_x "")
foreach(i RANGE ${last})
  string(JSON path GET "${dump}" ui ${i} path)
  if(path STREQUAL "Gallery/ArtPage/Sprites/Cell0/gem_red")
    string(JSON gem_x GET "${dump}" ui ${i} rect 0)
    string(JSON gem_y GET "${dump}" ui ${i} rect 1)
  endif()
endforeach()
if(NOT gem_x EQUAL 123 OR NOT gem_y EQUAL 243)
  message(FATAL_ERROR "the dragged gem is at ${gem_x},${gem_y}, expected 123,243")
endif()

# Pictures.
file(WRITE "${WORK}/shots.vxs" "wait 1
screenshot ${WORK}/gallery-art.png
tap Gallery/Tabs/Widgets
wait 0.5
screenshot ${WORK}/gallery-widgets.png
tap Gallery/Tabs/Motion
wait 1.5
screenshot ${WORK}/gallery-motion.png
")
run_ok("${VEXLAR}" --headless --scene Gallery --save-dir "${WORK}/save2" --script "${WORK}/shots.vxs")
set(failed "")
foreach(page art widgets motion)
  set(actual "${WORK}/gallery-${page}.png")
  check_png("${actual}" 540 960 1000)
  execute_process(COMMAND "${IMAGE_DIFF}" --max-delta 48 --max-pixels 2500 "${GOLDENS}/gallery-${page}.png" "${actual}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(APPEND failed "gallery-${page}: ${out}${err}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "screenshots differ from their goldens (pictures in ${WORK}):\n${failed}")
endif()
file(REMOVE_RECURSE "${WORK}")
