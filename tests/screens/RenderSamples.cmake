# The renderer's features (every sprite recipe, texts, fills, masks, group opacity, canvas order,
# rotated world sprites, skeletons, particles) drawn by render-sample: 540x960, far from flat, the
# same bytes on a second run. The sprite sheet also checks that the catalogue of names and the
# recipes agree. Called with -DRENDER_SAMPLE -DSPRITE_SHEET -DPNG_INFO -DWORK.
include(${CMAKE_CURRENT_LIST_DIR}/ScreenChecks.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(sample sprites features world)
  run_ok("${RENDER_SAMPLE}" ${sample} "${WORK}/${sample}-a.png")
  run_ok("${RENDER_SAMPLE}" ${sample} "${WORK}/${sample}-b.png")
  check_png("${WORK}/${sample}-a.png" 540 960 1000)
  check_same("${WORK}/${sample}-a.png" "${WORK}/${sample}-b.png" TRUE)
endforeach()
run_ok("${SPRITE_SHEET}" "${WORK}/sheet.png" 32)
file(REMOVE_RECURSE "${WORK}")
