# Runs the checker on DIR; passes when it exits 1 and prints a line matching EXPECT.
execute_process(COMMAND ${CHECKER} ${DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit 1, got ${rc}:\n${out}${err}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "no line matching '${EXPECT}' in:\n${out}")
endif()
