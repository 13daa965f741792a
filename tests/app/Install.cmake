# `cmake --install` into a fresh prefix, then the installed game runs from elsewhere and reads its
# content from <prefix>/share/vexlar/assets, not from the build or the source tree.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/elsewhere")
set(prefix "${WORK}/prefix")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

foreach(installed bin/vexlar share/vexlar/assets/Data/language.csv share/applications/vexlar.desktop
                  share/icons/hicolor/scalable/apps/vexlar.svg)
  if(NOT EXISTS "${prefix}/${installed}")
    message(FATAL_ERROR "the install has no ${installed}")
  endif()
endforeach()

execute_process(COMMAND "${prefix}/bin/vexlar" --headless --verbose --frames 30 --save-dir "${WORK}/save"
                WORKING_DIRECTORY "${WORK}/elsewhere"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${rc}:\n${err}")
endif()
string(FIND "${err}" "content from ${prefix}/share/vexlar/assets" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not read its installed content:\n${err}")
endif()
